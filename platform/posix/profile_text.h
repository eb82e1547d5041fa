// The text of a profile file as the Windows profile functions see it: characters, not bytes.
// A file that starts with a UTF-16 byte-order mark is Unicode; any other is text in the ANSI
// code page of a Japanese Windows, 932 (Shift-JIS with Microsoft's extensions), whatever its
// first bytes: a UTF-8 byte-order mark is three bytes of that text, as on Windows.
//
// Code page 932 is read as Windows reads it, through Unicode:
//  - a lead byte (81-9F, E0-FC) and the byte after it are one character, whatever that byte
//    is, a line end included; only a NUL or the end of the file stops it, and the lead byte
//    then stands alone;
//  - a pair that is no character of the code page, and a lead byte standing alone, read as
//    the code page's default character U+30FB (bytes 81 45);
//  - codes that two tables share (NEC's and IBM's extensions) read as one character, which
//    goes back into the bytes Windows prefers (ED40 reads as U+7E8A, written back as FA5C).
// The program's strings are UTF-8 (platform/profile.h); they cross into the file's encoding
// here, and a character that the code page cannot carry both ways is never written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

enum class TextEncoding { kAnsi, kUtf16Le, kUtf16Be };

// The encoding that the file's first bytes announce.
TextEncoding EncodingOf(std::string_view text);

// Where the text proper starts: after a UTF-16 byte-order mark.
std::size_t TextStart(TextEncoding encoding);

// One character of the text and the bytes it takes.
struct Character {
  char32_t code = 0;
  std::size_t size = 0;
};

// The character at byte offset `at`, which is below text.size(). In UTF-16, one code unit,
// as Windows counts them; an odd last byte is a character of its own, U+FFFD.
Character CharacterAt(std::string_view text, std::size_t at, TextEncoding encoding);

// The size in bytes of the character at `at`, and its code when that is ASCII (U+0000 to
// U+007F); every other character reads as kNotAscii here. The quick way through a text
// whose structure is all ASCII.
inline constexpr char32_t kNotAscii = 0x80;
inline Character AsciiCharacterAt(std::string_view text, std::size_t at, TextEncoding encoding);

// Whether the ANSI functions hand the character over as it is: the code page holds it, and
// it comes back from there unchanged. Windows puts '?' or a look-alike in place of others.
bool AnsiCarries(char32_t code);

// The characters in UTF-8, and back; nullopt for text that is not UTF-8.
std::string ToUtf8(std::u32string_view text);
std::optional<std::u32string> FromUtf8(std::string_view utf8);

// The characters in the file's encoding; nullopt when one of them is not carried by the
// ANSI code page (the only text the ANSI functions can be given).
std::optional<std::string> Encoded(std::u32string_view text, TextEncoding encoding);

// Inline: it is called for every byte of the file.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

inline Character AsciiCharacterAt(std::string_view text, std::size_t at, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) return {byte, 1};
    const bool pair = IsLeadByte(byte) && at + 1 < text.size() && text[at + 1] != '\0';
    return {kNotAscii, pair ? 2u : 1u};
  }
  const Character c = CharacterAt(text, at, encoding);
  return {c.code < 0x80 ? c.code : kNotAscii, c.size};
}

}  // namespace platform::posix
