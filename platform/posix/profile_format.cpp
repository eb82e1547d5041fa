/*
 * Finds an entry in the raw bytes of a profile and reads or replaces its value there. FindEntry
 * walks the text line by line: ScanLine gathers the offsets of a line in one pass, and NameIs
 * compares section and key names at those offsets. The EntryLocation it returns holds byte
 * offsets, so ValueText and ReplaceValue must be given the very text that was searched. They must
 * also get the whole of it, since the encoding is told from its first bytes.
 */
#include "platform/posix/profile_format.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ascii.h"
#include "platform/posix/profile_text.h"

namespace platform::posix {
namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A; }
bool IsLineEnd(char32_t c) { return c == '\n' || c == '\r'; }

constexpr std::size_t kNone = std::string_view::npos;

// What one pass over a line finds, as byte offsets. "end" offsets stand after the
// character they name.
struct LineFacts {
  std::size_t next = 0;                 // the start of the next line
  std::size_t first = kNone;            // the first character that is not blank
  std::size_t last_end = kNone;         // the end of the last character that is not blank
  std::size_t equals = kNone;           // the first '='
  std::size_t name_end = kNone;         // the end of the last non-blank character before it
  std::size_t close = kNone;            // the last ']'
  std::size_t in_brackets_end = kNone;  // the end of the last non-blank character before it
};

// What a byte of ANSI text is to ScanLine.
enum ByteClass : unsigned char { kOther, kBlank, kLineEnd, kEquals, kClose, kLead };

// Built at compile time, so that the scan spends one lookup on each ordinary byte.
constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (const unsigned char c : {' ', '\t', '\v', '\f', '\x1A'}) classes[c] = kBlank;
  classes['\n'] = classes['\r'] = kLineEnd;
  classes['='] = kEquals;
  classes[']'] = kClose;
  for (unsigned b = 0; b < 256; ++b) {
    if (IsLeadByte(static_cast<unsigned char>(b))) classes[b] = kLead;
  }
  return classes;
}();

// The tests for ']' and '=' come before last_end moves, so last_end is still the end of the
// non-blank character before them. In "[ab ]" the ']' stands at 4 and in_brackets_end becomes 3,
// which leaves the blank out. Each later ']' overwrites the one before, while the first '=' stays.
void Note(LineFacts& line, char32_t code, std::size_t at, std::size_t size) {
  if (code == ']') {
    line.close = at;
    line.in_brackets_end = line.last_end;
  } else if (code == '=' && line.equals == kNone) {
    line.equals = at;
    line.name_end = line.last_end;
  }
  if (!IsBlank(code)) {
    if (line.first == kNone) line.first = at;
    line.last_end = at + size;
  }
}

// The one loop over every byte of the file: kept tight for ANSI text.
LineFacts ScanAnsiLine(std::string_view text, std::size_t at) {
  LineFacts line;
  const std::size_t size = text.size();
  while (at < size) {
    const ByteClass kind = kByteClasses[static_cast<unsigned char>(text[at])];
    if (kind == kOther) {
      if (line.first == kNone) line.first = at;
      line.last_end = ++at;
      continue;
    }
    if (kind == kLineEnd) {
      // A CR LF pair ends two lines: the LF is then scanned as an empty line, which FindEntry
      // passes over.
      line.next = at + 1;
      return line;
    }
    // The second byte of a pair can have the value of ']' or another ASCII character, so both
    // bytes are stepped over together. The pairing rule must stay the same as in CharacterAt, or
    // the offsets found here would fall inside characters there.
    const std::size_t length = kind == kLead && at + 1 < size && text[at + 1] != '\0' ? 2 : 1;
    Note(line, kind == kLead ? kNotAscii : static_cast<unsigned char>(text[at]), at, length);
    at += length;
  }
  line.next = at;
  return line;
}

LineFacts ScanLine(std::string_view text, std::size_t at, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi) return ScanAnsiLine(text, at);
  LineFacts line;
  while (at < text.size()) {
    const Character c = AsciiCharacterAt(text, at, encoding);
    if (IsLineEnd(c.code)) {
      line.next = at + c.size;
      return line;
    }
    Note(line, c.code, at, c.size);
    at += c.size;
  }
  line.next = at;
  return line;
}

// The offset of the first character at or after `at`, before `end`, that is not blank.
std::size_t SkipBlanks(std::string_view text, std::size_t at, std::size_t end,
                       TextEncoding encoding) {
  while (at < end) {
    const Character c = AsciiCharacterAt(text, at, encoding);
    if (!IsBlank(c.code)) return at;
    at += c.size;
  }
  return end;
}

// Whether the characters of [begin, end), up to a NUL, are `name` regardless of ASCII case.
bool NameIs(std::string_view text, std::size_t begin, std::size_t end, TextEncoding encoding,
            std::u32string_view name) {
  std::size_t matched = 0;
  for (std::size_t at = begin; at < end;) {
    Character c = AsciiCharacterAt(text, at, encoding);
    if (c.code == 0) break;
    if (matched == name.size()) return false;
    // The full decoding is done only when the name itself has a non-ASCII character here; against
    // an ASCII one, kNotAscii already settles the mismatch.
    if (c.code == kNotAscii && name[matched] >= 0x80) c = CharacterAt(text, at, encoding);
    if (AsciiUpper(c.code) != AsciiUpper(name[matched])) return false;
    ++matched;
    at += c.size;
  }
  // A text that ends early is no match either: "ab" against the name "abc" leaves matched at 2 of
  // 3.
  return matched == name.size();
}

std::u32string Characters(std::string_view text, std::size_t begin, std::size_t end) {
  const TextEncoding encoding = EncodingOf(text);
  std::u32string characters;
  for (std::size_t at = begin; at < end;) {
    const Character c = CharacterAt(text, at, encoding);
    characters += c.code;
    at += c.size;
  }
  return characters;
}

bool IsQuoted(std::u32string_view value) {
  // At least two characters are needed, or a lone quote would count as both the opening and the
  // closing one.
  return value.size() >= 2 && value.front() == value.back() &&
         (value.front() == '"' || value.front() == '\'');
}

}  // namespace

std::optional<EntryLocation> FindEntry(std::string_view text, std::string_view section,
                                       std::string_view key) {
  const std::optional<std::u32string> section_name = FromUtf8(section);
  const std::optional<std::u32string> key_name = FromUtf8(key);
  // A name that is not UTF-8 gives the same answer as an entry that is missing.
  if (!section_name || !key_name) return std::nullopt;
  const TextEncoding encoding = EncodingOf(text);
  const auto is = [&](std::size_t begin, std::size_t end, std::u32string_view name) {
    return NameIs(text, begin, end, encoding, name);
  };
  bool in_section = false;
  // Starts after the byte-order mark, which would otherwise count as the first character of the
  // first line.
  for (std::size_t at = TextStart(encoding); at < text.size();) {
    const LineFacts line = ScanLine(text, at, encoding);
    at = line.next;
    if (line.first == kNone) continue;

    if (AsciiCharacterAt(text, line.first, encoding).code == '[' && line.close != kNone) {
      // Only the first section of the name is searched, as on Windows.
      if (in_section) return std::nullopt;
      const std::size_t name_begin = SkipBlanks(
          text, line.first + (encoding == TextEncoding::kAnsi ? 1 : 2), line.close, encoding);
      // For "[ ]" the last non-blank character before the ']' is the '[' itself, so
      // in_brackets_end is 1 while name_begin is 2. The max makes that an empty name instead of a
      // range that runs backwards.
      in_section = is(name_begin, std::max(name_begin, line.in_brackets_end), *section_name);
      continue;
    }
    if (!in_section) continue;

    if (line.equals == kNone) {
      if (is(line.first, line.last_end, *key_name)) {
        // Both offsets stand after the name, so that a value written here goes between the name
        // and any blanks that follow it.
        return EntryLocation{line.last_end, line.last_end, false};
      }
      continue;
    }
    // A line that starts with '=' has nothing before it, so its name is the empty range at
    // line.first.
    const std::size_t name_end = line.name_end == kNone ? line.first : line.name_end;
    if (!is(line.first, std::max(line.first, name_end), *key_name)) continue;
    const std::size_t after_equals = line.equals + (encoding == TextEncoding::kAnsi ? 1 : 2);
    // In "a = b " the '=' is at 2, so the search starts at 3 and the value is [4, 5). In "a="
    // followed by blanks, last_end is the end of the '=' itself, so the value is empty and stands
    // directly after it.
    const std::size_t value_begin = SkipBlanks(text, after_equals, line.last_end, encoding);
    const std::size_t value_end = std::max(value_begin, line.last_end);
    return EntryLocation{value_begin, value_end, true};
  }
  return std::nullopt;
}

std::optional<std::string> ValueText(std::string_view text, const EntryLocation& entry) {
  std::u32string value = Characters(text, entry.value_begin, entry.value_end);
  if (value.find(U'\0') != std::u32string::npos) return std::nullopt;
  if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
  // Checked once the quotes are off, on the characters that would really be handed over.
  if (!std::all_of(value.begin(), value.end(), AnsiCarries)) return std::nullopt;
  return ToUtf8(value);
}

std::optional<std::string> ReplaceValue(std::string_view text, const EntryLocation& entry,
                                        std::string_view value) {
  // The length is given because a view made from the literal alone would end at the NUL and leave
  // it out of the set.
  constexpr std::u32string_view kLineBreaksAndNul(U"\r\n\0", 3);
  const std::optional<std::u32string> characters = FromUtf8(value);
  if (!characters || characters->find_first_of(kLineBreaksAndNul) != std::u32string::npos) {
    return std::nullopt;
  }
  // The old value is looked at with its quotes, since ValueText takes them off: replacing "a" in
  // quotes by b has to give "b" in quotes. No quotes are added to a value that had none, so the
  // caller reads the result back to see whether blanks or quotes at the ends survived.
  const std::u32string raw = Characters(text, entry.value_begin, entry.value_end);
  std::u32string spliced;
  // A key written as a name alone becomes "name=value"; its range is empty, so nothing is cut out.
  if (!entry.has_equals) spliced += U'=';
  if (IsQuoted(raw)) spliced += raw.front();
  spliced += *characters;
  if (IsQuoted(raw)) spliced += raw.back();
  const std::optional<std::string> bytes = Encoded(spliced, EncodingOf(text));
  if (!bytes) return std::nullopt;
  std::string result(text.substr(0, entry.value_begin));
  result += *bytes;
  // value_end stands before the trailing blanks and the line end, so both are carried over
  // unchanged.
  result += text.substr(entry.value_end);
  return result;
}

}  // namespace platform::posix
