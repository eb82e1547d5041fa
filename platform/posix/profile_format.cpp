#include "platform/posix/profile_format.h"

#include "platform/ascii.h"

namespace platform::posix {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Offsets [begin, end) into the text, narrowed past white space on both sides.
struct Span {
  std::size_t begin;
  std::size_t end;
};

Span Trimmed(std::string_view text, Span span) {
  while (span.begin < span.end && IsBlank(text[span.begin])) ++span.begin;
  while (span.end > span.begin && IsBlank(text[span.end - 1])) --span.end;
  return span;
}

std::string_view Slice(std::string_view text, Span span) {
  return text.substr(span.begin, span.end - span.begin);
}

}  // namespace

std::optional<EntryLocation> FindEntry(std::string_view text, std::string_view section,
                                       std::string_view key) {
  bool in_section = false;
  // A UTF-8 byte-order mark is no part of the first line, as on Windows.
  std::size_t line_begin = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  while (line_begin < text.size()) {
    std::size_t line_end = line_begin;
    while (line_end < text.size() && !IsLineEnd(text[line_end])) ++line_end;
    const Span line = Trimmed(text, {line_begin, line_end});
    line_begin = line_end + 1;
    if (line.begin == line.end || text[line.begin] == ';') continue;

    if (text[line.begin] == '[') {
      // Only the first section of the name is searched, as on Windows.
      if (in_section) return std::nullopt;
      const std::size_t close = Slice(text, line).find(']');
      const std::size_t name_end = close == std::string_view::npos ? line.end : line.begin + close;
      in_section =
          SameIgnoringAsciiCase(Slice(text, Trimmed(text, {line.begin + 1, name_end})), section);
      continue;
    }
    if (!in_section) continue;

    const std::size_t equals = Slice(text, line).find('=');
    if (equals == std::string_view::npos) {
      if (SameIgnoringAsciiCase(Slice(text, line), key))
        return EntryLocation{line.end, line.end, false};
      continue;
    }
    if (!SameIgnoringAsciiCase(Slice(text, Trimmed(text, {line.begin, line.begin + equals})), key))
      continue;
    const Span value = Trimmed(text, {line.begin + equals + 1, line.end});
    return EntryLocation{value.begin, value.end, true};
  }
  return std::nullopt;
}

bool IsUtf16Text(std::string_view text) {
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::string_view UnquotedValue(std::string_view raw_value) {
  if (raw_value.size() >= 2 && raw_value.front() == raw_value.back() &&
      (raw_value.front() == '"' || raw_value.front() == '\'')) {
    return raw_value.substr(1, raw_value.size() - 2);
  }
  return raw_value;
}

std::string ReplaceValue(std::string_view text, const EntryLocation& entry,
                         std::string_view value) {
  const std::string_view raw = text.substr(entry.value_begin, entry.value_end - entry.value_begin);
  const bool quoted = UnquotedValue(raw).size() != raw.size();
  std::string result(text.substr(0, entry.value_begin));
  if (!entry.has_equals) result += '=';
  if (quoted) result += raw.front();
  result += value;
  if (quoted) result += raw.back();
  result += text.substr(entry.value_end);
  return result;
}

}  // namespace platform::posix
