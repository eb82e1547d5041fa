/*
 * Converts between the bytes of a profile file, single characters as char32_t, and UTF-8.
 * CharacterAt decodes one character at an offset and Encoded writes characters back; both go
 * through a code page table that Table() builds with iconv when it is first needed. ASCII takes a
 * short cut past the table, so a plain ASCII file never causes it to be built. AnsiCarries is the
 * gate for writing: Encoded refuses a whole text if one character fails it.
 */
#include "platform/posix/profile_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::posix {
namespace {

constexpr char32_t kDefaultCharacter = 0x30FB;  // the code page's default, bytes 81 45
constexpr char32_t kReplacement = 0xFFFD;

// Owns an iconv handle, which the destructor closes, hence no copies. When iconv_open fails, the
// object still exists and each conversion gives nullopt.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole of `in` converted, or nullopt when iconv refuses any of it.
  // `in` is one character: at most four bytes.
  std::optional<std::string> Convert(std::string_view in) const {
    std::array<char, 4> in_copy{};
    if (!Valid() || in.size() > in_copy.size()) return std::nullopt;
    // Puts the handle back in its initial state, so that a conversion refused earlier cannot
    // affect this one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // iconv takes a pointer to non-const input, so it works on a copy.
    in.copy(in_copy.data(), in.size());
    std::array<char, 16> out{};
    char* in_at = in_copy.data();
    std::size_t in_left = in.size();
    char* out_at = out.data();
    std::size_t out_left = out.size();
    if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
      return std::nullopt;
    }
    return std::string(out.data(), out.size() - out_left);
  }

 private:
  bool Valid() const {
    // iconv_open's documented failure value.
    return handle_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  }
  iconv_t handle_;
};

std::optional<char32_t> AsUtf32(const std::optional<std::string>& utf32le) {
  // Exactly four bytes is one character; a result of several characters is refused here.
  if (!utf32le || utf32le->size() != 4) return std::nullopt;
  char32_t code = 0;
  // The highest byte comes last in the input, so the loop runs backwards: 42 30 00 00 gives
  // 0x3042.
  for (int i = 3; i >= 0; --i) code = code << 8 | static_cast<unsigned char>((*utf32le)[i]);
  return code;
}

std::string Utf32Le(char32_t code) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(code >> (8 * i) & 0xFF);
  return bytes;
}

// Code page 932 both ways, drawn once from the C library's table. The bytes that the library
// leaves out read as Windows reads them: 80 as U+0080, both ways; A0 and FD-FF as private
// characters that no ANSI function hands over.
struct CodePage932 {
  std::array<char32_t, 256> single{};
  // Indexed by lead << 8 | trail. A pair that iconv cannot decode keeps the default character it
  // is filled with.
  std::vector<char32_t> pair = std::vector<char32_t>(std::size_t{0x10000}, kDefaultCharacter);
  std::unordered_map<char32_t, std::string> carried;  // character -> the bytes Windows writes

  CodePage932() {
    // If the library does not know the code page, nothing decodes, and of the non-ASCII characters
    // only U+0080 ends up in `carried`.
    const Converter decode("UTF-32LE", "CP932");
    const Converter encode("CP932", "UTF-32LE");
    std::vector<char32_t> characters;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const std::string bytes(1, static_cast<char>(byte));
      const std::optional<char32_t> code = AsUtf32(decode.Convert(bytes));
      single[byte] = code.value_or(kReplacement);
      if (code) characters.push_back(*code);
    }
    // These come after the loop, which would overwrite them. They are not added to `characters`,
    // so the pass below does not take them from here.
    single[0x80] = 0x0080;
    single[0xA0] = 0xF8F0;
    single[0xFD] = 0xF8F1;
    single[0xFE] = 0xF8F2;
    single[0xFF] = 0xF8F3;
    for (unsigned lead = 0x81; lead < 256; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 1; trail < 256; ++trail) {
        const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
        if (const std::optional<char32_t> code = AsUtf32(decode.Convert(bytes))) {
          pair[lead << 8 | trail] = *code;
          characters.push_back(*code);
        }
      }
    }
    // Entered first, because emplace leaves an existing entry alone.
    carried.emplace(0x0080, "\x80");
    for (const char32_t code : characters) {
      const std::optional<std::string> bytes = encode.Convert(Utf32Le(code));
      // Several byte pairs can decode to one character, and encoding gives just one of them, so a
      // character counts as carried only if its bytes decode to it again. Decoded reads `single`
      // and `pair`, so both must be filled before this pass.
      if (bytes && Decoded(*bytes) == code) carried.emplace(code, *bytes);
    }
  }

  char32_t Decoded(std::string_view bytes) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    // A lead byte without its trail byte is no character of its own and reads as the default.
    // `bytes` must hold at least one byte.
    if (bytes.size() == 1) return IsLeadByte(first) ? kDefaultCharacter : single[first];
    return pair[first << 8 | static_cast<unsigned char>(bytes[1])];
  }
};

const CodePage932& Table() {
  // A local static is initialized once, even when several threads come here first together.
  static const CodePage932 table;
  return table;
}

}  // namespace

TextEncoding EncodingOf(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return TextEncoding::kUtf16Le;
  if (text.starts_with("\xFE\xFF")) return TextEncoding::kUtf16Be;
  // Only the two UTF-16 marks are looked for; text with a UTF-8 mark counts as ANSI.
  return TextEncoding::kAnsi;
}

std::size_t TextStart(TextEncoding encoding) { return encoding == TextEncoding::kAnsi ? 0 : 2; }

// `at` must be inside the text. The size returned is at least 1, so a loop that adds it reaches
// the end.
Character CharacterAt(std::string_view text, std::size_t at, TextEncoding encoding) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (encoding != TextEncoding::kAnsi) {
    // An odd byte left at the end of UTF-16 text is half a unit: it reads as a replacement of size
    // 1.
    if (at + 1 >= text.size()) return {kReplacement, 1};
    const bool little = encoding == TextEncoding::kUtf16Le;
    const unsigned low = little ? byte(at) : byte(at + 1);
    const unsigned high = little ? byte(at + 1) : byte(at);
    // One 16-bit unit at a time: a surrogate pair comes out as two characters, one for each half.
    return {static_cast<char32_t>(high << 8 | low), 2};
  }
  if (byte(at) < 0x80) return {byte(at), 1};
  // A NUL is never taken as a trail byte, so a lead byte in front of one stands alone.
  const bool pair = IsLeadByte(byte(at)) && at + 1 < text.size() && byte(at + 1) != 0;
  const std::size_t size = pair ? 2 : 1;
  return {Table().Decoded(text.substr(at, size)), size};
}

bool AnsiCarries(char32_t code) { return code < 0x80 || Table().carried.contains(code); }

std::string ToUtf8(std::u32string_view text) {
  std::string utf8;
  for (char32_t code : text) {
    // Surrogate halves have no UTF-8 form, so each becomes U+FFFD.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: 0x3042 gives E3 81 82.
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | code >> 18);
      utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

std::optional<std::u32string> FromUtf8(std::string_view utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto first = static_cast<unsigned char>(utf8[i]);
    const std::size_t size = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    // 80 to BF cannot start a character, and C0 and C1 could only start overlong forms. The length
    // check keeps the loop below inside the text.
    if ((first >= 0x80 && first < 0xC2) || first > 0xF4 || i + size > utf8.size()) {
      return std::nullopt;
    }
    // The mask keeps the payload bits of the first byte: for size 3 it is 0x0F, so E3 gives 3.
    char32_t code = size == 1 ? first : first & (0x7F >> size);
    for (std::size_t k = 1; k < size; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    // The shortest form only, and no surrogates: anything else is not UTF-8.
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80, for example, decodes to 0, below the 0x800 that three bytes must reach.
    if (code < kSmallest[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    text += code;
    i += size;
  }
  return text;
}

std::optional<std::string> Encoded(std::u32string_view text, TextEncoding encoding) {
  std::string bytes;
  for (const char32_t code : text) {
    // Asked for UTF-16 files too, since ValueText would not give such a character back. It also
    // keeps the code within one 16-bit unit, which the two bytes written below rely on.
    if (!AnsiCarries(code)) return std::nullopt;
    if (encoding == TextEncoding::kAnsi) {
      if (code < 0x80) {
        bytes += static_cast<char>(code);
      } else {
        bytes += Table().carried.at(code);
      }
      continue;
    }
    const char low = static_cast<char>(code & 0xFF);
    const char high = static_cast<char>(code >> 8);
    bytes += encoding == TextEncoding::kUtf16Le ? low : high;
    bytes += encoding == TextEncoding::kUtf16Le ? high : low;
  }
  return bytes;
}

}  // namespace platform::posix
