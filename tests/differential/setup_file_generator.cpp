/*
 * Makes random setup files, each with a key to edit and the choice to show or hide it. Next
 * creates a Writer, which draws from the generator's random engine and gathers lines from tables
 * of pieces, as ANSI bytes or as Unicode characters. Finish then gives the file's bytes, encoding
 * the Unicode text as UTF-16 behind a byte-order mark. The order of the draws is part of the
 * result: one draw more or less changes everything that follows for the same seed.
 */
#include "tests/differential/setup_file_generator.h"

#include <array>
#include <string_view>
#include <vector>

#include "component_file/component_roster.h"

namespace differential {
namespace {

using namespace std::string_literals;

// A piece of text: its bytes in an ANSI file, its characters in a Unicode one. Pieces that
// only one kind of file can hold leave the other empty.
struct Piece {
  std::string ansi;
  std::u32string unicode;
};

// Widens byte by byte, so the text must be below 0x80. NULs survive only if the caller's string
// holds them, hence the s suffix on such literals.
Piece Ascii(const std::string& text) { return {text, std::u32string(text.begin(), text.end())}; }

const std::vector<Piece>& Blanks() {
  // Repeated entries are weights: three empty ones in nine add nothing a third of the time.
  static const std::vector<Piece> pieces = {
      Ascii(""),       Ascii(""),     Ascii(""),
      Ascii(" "),      Ascii("\t"),   Ascii("\x1a"),
      Ascii(" \x1a "), Ascii("\v\f"), {"\x81\x40", U"\u3000"},
  };
  return pieces;
}

// What a value is made of.
const std::vector<Piece>& ValuePieces() {
  // The two halves of a piece need not be the same character. Pieces are joined with nothing
  // between them, so a lone lead byte such as "\x82" can take the first byte of the next piece as
  // its trail byte.
  static const std::vector<Piece> pieces = {
      Ascii("ocgen.dll"),
      Ascii(","),
      Ascii(",OcEntry,"),
      Ascii("games.inf"),
      Ascii(",HIDE,"),
      Ascii("hide"),
      Ascii(",,"),
      Ascii("7"),
      Ascii(" "),
      Ascii("\t"),
      Ascii("\x1a"),
      Ascii("\""),
      Ascii("'"),
      Ascii("="),
      Ascii("["),
      Ascii("]"),
      Ascii(";"),
      Ascii("\0"s),
      {"\x82\xa0", U"\u3042"},                              // あ
      {"\x83\x51\x81\x5b\x83\x80", U"\u30b2\u30fc\u30e0"},  // ゲーム
      {"\xed\x40", U"\u7e8a"},                              // NEC's selection of IBM's extensions
      {"\x87\x90", U"\u2252"},                              // NEC's row 13
      {"\xfa\x5c", U"\u7e8a"},                              // IBM's extensions
      {"\x81\xca", U"\uffe2"},                              // three codes for one character
      {"\xee\xf9", U"\uffe2"},
      {"\x83\x5d", U"\u30f3"},  // a trail byte ']'
      {"\x81\x40", U"\u3000"},  // the ideographic space
      {"\xf0\x40", U"\ue000"},  // a character of the user's own
      {"\xb1", U"\uff71"},      // half-width katakana
      {"\x88\x78", U"\u30fb"},  // an unassigned code; its reading
      {"\x82", U"\u00e9"},      // a lone lead byte; no ANSI character
      {"\x81\x7f", U"\u20ac"},
      {"\x80", U"\U0001f600"},
      {"\xa0", U"\uff3d"},                            // Windows' private mapping; ］
      {"\xfd", std::u32string(1, char32_t{0xD800})},  // a lone surrogate
  };
  return pieces;
}

const std::vector<Piece>& SectionHeaders() {
  // Near misses of the section's name stand beside the real one, which is listed twice to come up
  // more often. In "[Components\x83]" the ANSI lead byte takes the ']' as its trail byte. The
  // header with "\x40" is split into two literals because the C after it would count as a hex
  // digit.
  static const std::vector<Piece> pieces = {
      Ascii("[Components]"),
      Ascii("[Components]"),
      Ascii("[components]"),
      Ascii("[ COMPONENTS ]"),
      Ascii("[Components]]"),
      Ascii("[Components"),
      Ascii("[Components] ;x"),
      Ascii("[Components]x]"),
      Ascii("[Compo\0nents]"s),
      Ascii("[Components\0x]"s),
      Ascii("[ Components \0x]"s),
      Ascii("[Version]"),
      Ascii("[Other]"),
      Ascii("["),
      Ascii("[]"),
      Ascii("]"),
      {"[\x9f]", U"[\u30fb]"},
      {"[Components\x83]", U"[Components\uff3d"},
      {"[\x81\x40"
       "Components]",
       U"[\u3000Components]"},
      {"[Components\x82]", U"[Components\u3042]"},
  };
  return pieces;
}

const std::vector<Piece>& LineEnds() {
  static const std::vector<Piece> pieces = {Ascii("\r\n"), Ascii("\n"), Ascii("\r")};
  return pieces;
}

// Holds one file in the making. Only bytes_ or text_ is filled, as the flag given at the start
// decides, and Finish reads that same one.
class Writer {
 public:
  Writer(std::mt19937& random, bool unicode) : random_(random), unicode_(unicode) {}

  // Gives 0 to n - 1; n must not be 0, as n - 1 would wrap round.
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

  void Add(const Piece& piece) {
    if (unicode_) {
      text_ += piece.unicode;
    } else {
      bytes_ += piece.ansi;
    }
  }
  void AddAny(const std::vector<Piece>& pieces) { Add(pieces[Below(pieces.size())]); }

  std::string Key() {
    std::string key(
        component_file::kComponentRoster[Below(component_file::kComponentRoster.size())]);
    // Five times in eight the name stays as it is; otherwise it is put in capitals, gains an X or
    // loses its last letter, to try the matching of keys.
    switch (Below(8)) {
      case 0:
        for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        break;
      case 1:
        key += "X";
        break;
      case 2:
        key.pop_back();
        break;
      default:
        break;
    }
    return key;
  }

  void KeyLine() {
    AddAny(Blanks());
    Add(Ascii(Key()));
    // Puts a NUL after the name, with or without more text behind it.
    if (OneIn(8)) Add(Ascii(OneIn(2) ? "\0junk"s : "\0"s));
    if (OneIn(10)) Add({"\x81\x40", U"\u3000"});
    AddAny(Blanks());
    if (OneIn(10)) return;  // a key without '='
    Add(Ascii("="));
    AddAny(Blanks());
    if (OneIn(12)) {
      LongValue();
    } else {
      const std::size_t pieces = Below(8);
      for (std::size_t i = 0; i < pieces; ++i) AddAny(ValuePieces());
    }
    AddAny(Blanks());
  }

  // Around the 1023 characters that the work buffer holds, quoted or not.
  void LongValue() {
    const std::string quote = OneIn(2) ? "\"" : "";
    // Gives 1016 to 1031 characters, half of the lengths within 1023 and half beyond. Quotes come
    // on top of that.
    const std::size_t length = 1016 + Below(16);
    std::string value = "ocgen.dll,OcEntry,games.inf,HIDE,";
    value += std::string(length - value.size(), 'x');
    Add(Ascii(quote + value + quote));
  }

  void Line() {
    // Of twenty draws, 0 to 3 give a header, 4 to 15 a key line, 16 and 17 up to three loose
    // pieces, and 18 and 19 nothing. The line end is left to Next.
    const std::size_t kind = Below(20);
    if (kind < 4) {
      AddAny(Blanks());
      AddAny(SectionHeaders());
      AddAny(Blanks());
    } else if (kind < 16) {
      KeyLine();
    } else if (kind < 18) {
      for (std::size_t i = Below(4); i > 0; --i) AddAny(ValuePieces());
    }  // else a blank line
  }

  std::string Finish() {
    if (!unicode_) return bytes_;
    const bool little = !OneIn(4);
    std::string bytes = little ? "\xff\xfe" : "\xfe\xff";
    for (char32_t c : text_) {
      std::u16string units;
      if (c >= 0x10000) {
        // A surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
        units = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                 static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
      } else {
        // A lone surrogate also comes this way and is written unchanged, leaving ill-formed
        // UTF-16.
        units = {static_cast<char16_t>(c)};
      }
      for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
      }
    }
    return bytes;
  }

 private:
  std::mt19937& random_;
  bool unicode_;
  std::string bytes_;
  std::u32string text_;
};

}  // namespace

GeneratedFile SetupFileGenerator::Next() {
  // One file in eight is Unicode.
  Writer writer(random_, std::uniform_int_distribution<int>(0, 7)(random_) == 0);
  // Most files have the section first; others start with lines before it.
  if (!writer.OneIn(4)) {
    writer.Add(Ascii("[Components]"));
    writer.AddAny(LineEnds());
  }
  // One draw settles the style for the whole file: 0 to 2 pick a line end, 3 picks a new one for
  // each line.
  const std::size_t line_end_style = writer.Below(LineEnds().size() + 1);  // the last: mixed
  const std::size_t lines = 2 + writer.Below(10);
  for (std::size_t i = 0; i < lines; ++i) {
    writer.Line();
    if (i + 1 == lines && writer.OneIn(3)) break;  // no line end after the last line
    if (line_end_style < LineEnds().size()) {
      writer.Add(LineEnds()[line_end_style]);
    } else {
      writer.AddAny(LineEnds());
    }
  }
  GeneratedFile file;
  file.bytes = writer.Finish();
  // Chosen apart from the lines written, so the file may lack this key or hold it more than once.
  file.key =
      component_file::kComponentRoster[writer.Below(component_file::kComponentRoster.size())];
  file.show = !writer.OneIn(3);
  return file;
}

}  // namespace differential
