// Kelto2000.exe must start on Windows 2000: a 32-bit x86 GUI program for NT 5.0 at most that
// imports nothing Windows 2000 lacks. Every function it imports is listed here, each one
// that Windows 2000 has; a new import fails the test until it is checked and added.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// "DLL!function", the DLL in lower case.
const std::set<std::string> kWindows2000Imports = {
    "gdi32.dll!BitBlt",
    "gdi32.dll!CreateCompatibleBitmap",
    "gdi32.dll!CreateCompatibleDC",
    "gdi32.dll!CreateFontW",
    "gdi32.dll!CreateSolidBrush",
    "gdi32.dll!DeleteDC",
    "gdi32.dll!DeleteObject",
    "gdi32.dll!GetDeviceCaps",
    "gdi32.dll!GetObjectW",
    "gdi32.dll!GetStockObject",
    "gdi32.dll!SelectObject",
    "gdi32.dll!SetBkMode",
    "gdi32.dll!SetBrushOrgEx",
    "gdi32.dll!SetStretchBltMode",
    "gdi32.dll!SetTextColor",
    "gdi32.dll!StretchBlt",
    "kernel32.dll!CloseHandle",
    "kernel32.dll!CreateFileA",
    "kernel32.dll!ExitProcess",
    "kernel32.dll!GetCommandLineA",
    "kernel32.dll!GetFileType",
    "kernel32.dll!GetLastError",
    "kernel32.dll!GetModuleHandleW",
    "kernel32.dll!GetPrivateProfileStringA",
    "kernel32.dll!GetPrivateProfileStringW",
    "kernel32.dll!GetStartupInfoW",
    "kernel32.dll!GetWindowsDirectoryA",
    "kernel32.dll!MultiByteToWideChar",
    "kernel32.dll!SetLastError",
    "kernel32.dll!WideCharToMultiByte",
    "kernel32.dll!WritePrivateProfileStringA",
    // The C runtime of Windows 2000 (msvcrt.dll 6.1).
    "msvcrt.dll!free",
    "msvcrt.dll!malloc",
    "msvcrt.dll!memchr",
    "msvcrt.dll!memcmp",
    "msvcrt.dll!memcpy",
    "msvcrt.dll!memmove",
    "user32.dll!AdjustWindowRectEx",
    "user32.dll!BeginPaint",
    "user32.dll!CreateWindowExW",
    "user32.dll!DefWindowProcW",
    "user32.dll!DestroyIcon",
    "user32.dll!DestroyWindow",
    "user32.dll!DispatchMessageW",
    "user32.dll!DrawTextW",
    "user32.dll!EndPaint",
    "user32.dll!FillRect",
    "user32.dll!GetClassInfoExW",
    "user32.dll!GetClientRect",
    "user32.dll!GetDC",
    "user32.dll!GetDlgCtrlID",
    "user32.dll!GetFocus",
    "user32.dll!GetMessageW",
    "user32.dll!GetNextDlgTabItem",
    "user32.dll!GetParent",
    "user32.dll!GetSystemMetrics",
    "user32.dll!GetWindowLongW",
    "user32.dll!GetWindowRect",
    "user32.dll!GetWindowTextLengthW",
    "user32.dll!GetWindowTextW",
    "user32.dll!InvalidateRect",
    "user32.dll!IsChild",
    "user32.dll!IsDialogMessageW",
    "user32.dll!IsWindow",
    "user32.dll!LoadCursorW",
    "user32.dll!LoadImageW",
    "user32.dll!MessageBoxW",
    "user32.dll!PostQuitMessage",
    "user32.dll!RedrawWindow",
    "user32.dll!RegisterClassExW",
    "user32.dll!ReleaseDC",
    "user32.dll!SendMessageW",
    "user32.dll!SetFocus",
    "user32.dll!SetWindowLongW",
    "user32.dll!SetWindowPos",
    "user32.dll!SetWindowTextW",
    "user32.dll!ShowWindow",
    "user32.dll!SystemParametersInfoW",
    "user32.dll!TranslateMessage",
    "user32.dll!UpdateWindow",
};

// Binary mode keeps the C runtime from turning CR LF into LF or stopping at a Ctrl+Z, either of
// which would put every file offset out of place. A file that cannot be opened gives an empty
// string, which Headers() then answers with nullopt.
std::string ReadProgram() {
  std::ifstream in(KELTO_PROGRAM, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The headers and imports of a 32-bit PE file, read with bounds checked at every step.
class PeFile {
 public:
  explicit PeFile(std::string bytes) : bytes_(std::move(bytes)) {}

  // Copies a T out of the file instead of pointing into it, as nothing promises that `offset` is
  // aligned for T. Gives nullopt unless the whole T lies within the file: in 100 bytes, a DWORD at
  // 96 can be read, one at 97 cannot.
  template <typename T>
  std::optional<T> At(std::size_t offset) const {
    // The order matters: the subtraction is unsigned and would wrap if `offset` were past the end.
    // Adding sizeof(T) to `offset` instead could wrap for a huge offset and let it through.
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }

  // Goes from the DOS header through e_lfanew to the NT headers, and takes only the 32-bit
  // optional header, since the 64-bit one lays out its fields differently. On the way it leaves
  // nt_offset_ set, which FileOffset() relies on.
  std::optional<IMAGE_NT_HEADERS32> Headers() const {
    const auto dos = At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
    // e_lfanew is signed: a negative one becomes a huge offset here, which At() refuses.
    nt_offset_ = static_cast<std::size_t>(dos->e_lfanew);
    const auto nt = At<IMAGE_NT_HEADERS32>(nt_offset_);
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
      return std::nullopt;
    }
    return nt;
  }

  // Where the byte at `rva` lies in the file.
  std::optional<std::size_t> FileOffset(DWORD rva) const {
    // Called for its effect on nt_offset_ as much as for the headers, so it must come before the
    // section table is located.
    const auto nt = Headers();
    if (!nt) return std::nullopt;
    // The section table starts right after the optional header, whose length the file itself
    // states. With NT headers at 0x80 and an optional header of 0xE0 bytes, it is at 0x80 + 0x18 +
    // 0xE0 = 0x178.
    const std::size_t sections = nt_offset_ + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                                 nt->FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const auto section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
      if (!section) return std::nullopt;
      const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
      // Comparing the distance into the section, once `rva` is known not to lie before it, avoids
      // a sum that could overflow. For a section at 0x5000 whose data starts at 0x1200 in the
      // file, rva 0x5010 gives 0x1210.
      if (rva >= section->VirtualAddress && rva - section->VirtualAddress < size) {
        return section->PointerToRawData + (rva - section->VirtualAddress);
      }
    }
    return std::nullopt;
  }

  // The text at `rva` up to its NUL, which is left out. An address in no section, or a text that
  // runs to the end of the file without a NUL, gives nullopt.
  std::optional<std::string> String(DWORD rva) const {
    const auto offset = FileOffset(rva);
    if (!offset || *offset >= bytes_.size()) return std::nullopt;
    const std::size_t end = bytes_.find('\0', *offset);
    if (end == std::string::npos) return std::nullopt;
    return bytes_.substr(*offset, end - *offset);
  }

  // "dll!function" for each import, "dll!#ordinal" for one by number; nullopt when the
  // table cannot be read.
  std::optional<std::vector<std::string>> Imports() const {
    const auto nt = Headers();
    if (!nt) return std::nullopt;
    const IMAGE_DATA_DIRECTORY& table =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> imports;
    // The table has no count: a descriptor whose Name is 0 ends it. Each address goes through
    // FileOffset() anew, so a table that lacks its end runs into an unreadable place and gives
    // nullopt, not a partial list.
    for (DWORD entry = table.VirtualAddress;; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto at = FileOffset(entry);
      const auto descriptor = at ? At<IMAGE_IMPORT_DESCRIPTOR>(*at) : std::nullopt;
      if (!descriptor) return std::nullopt;
      if (descriptor->Name == 0) break;
      auto dll = String(descriptor->Name);
      if (!dll) return std::nullopt;
      // Windows ignores case in DLL names, and kWindows2000Imports has them in lower case.
      // Function names are case-sensitive and stay as they are. The lambda takes unsigned char
      // because tolower is undefined for negative values.
      std::transform(dll->begin(), dll->end(), dll->begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      // OriginalFirstThunk leads to the names. Some linkers leave it 0, and then FirstThunk, which
      // the loader later overwrites with addresses, holds the same values in the file.
      const DWORD thunks =
          descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
      for (DWORD thunk = thunks;; thunk += sizeof(DWORD)) {
        const auto thunk_at = FileOffset(thunk);
        const auto value = thunk_at ? At<DWORD>(*thunk_at) : std::nullopt;
        if (!value) return std::nullopt;
        if (*value == 0) break;
        // The top bit marks an import by number, held in the low 16 bits: 0x80000011 becomes
        // "dll!#17". The list of known imports has no such entry, so an import by number fails the
        // test.
        if (*value & IMAGE_ORDINAL_FLAG32) {
          imports.push_back(*dll + "!#" + std::to_string(*value & 0xFFFF));
          continue;
        }
        const auto name = String(*value + sizeof(WORD));  // after the hint
        if (!name) return std::nullopt;
        imports.push_back(*dll + "!" + *name);
      }
    }
    return imports;
  }

 private:
  std::string bytes_;
  // Set by Headers(), which is const, hence mutable. It means something only after Headers() has
  // succeeded.
  mutable std::size_t nt_offset_ = 0;
};

TEST(PeCompatibilityTest, IsA32BitGuiProgramForWindows2000) {
  const PeFile program(ReadProgram());
  const auto headers = program.Headers();
  ASSERT_TRUE(headers) << KELTO_PROGRAM << " is no 32-bit PE file";
  EXPECT_EQ(headers->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  const IMAGE_OPTIONAL_HEADER32& optional = headers->OptionalHeader;
  EXPECT_EQ(optional.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  // Makes one comparable number of the pair: 4.0 is 400, 5.0 is 500, and 5.1 is 501, which is too
  // new.
  const auto version = [](WORD major, WORD minor) { return major * 100 + minor; };
  EXPECT_LE(version(optional.MajorOperatingSystemVersion, optional.MinorOperatingSystemVersion),
            500);
  EXPECT_LE(version(optional.MajorSubsystemVersion, optional.MinorSubsystemVersion), 500);
  // On a terminal server, the Windows directory of a program that does not say it knows
  // Terminal Services is the user's own, which holds no setup file.
  EXPECT_TRUE(optional.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE);
  // Delay-loaded imports would escape the check below.
  EXPECT_EQ(optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].VirtualAddress, 0u);
}

TEST(PeCompatibilityTest, ImportsOnlyWhatWindows2000Has) {
  const PeFile program(ReadProgram());
  const auto imports = program.Imports();
  ASSERT_TRUE(imports) << "the import table of " << KELTO_PROGRAM << " cannot be read";
  // An empty list would pass the loop below without a single check.
  EXPECT_FALSE(imports->empty());
  for (const std::string& import : *imports) {
    EXPECT_TRUE(kWindows2000Imports.count(import))
        << import << " is not known to be in Windows 2000";
  }
  // The program's own calls are among them: the list is read from the right place.
  const std::set<std::string> found(imports->begin(), imports->end());
  for (const char* needed :
       {"kernel32.dll!GetPrivateProfileStringA", "kernel32.dll!WritePrivateProfileStringA",
        "kernel32.dll!GetWindowsDirectoryA", "user32.dll!MessageBoxW"}) {
    EXPECT_TRUE(found.count(needed)) << needed;
  }
}

// The innermost of three nested enumerations: types, then names, then languages. `found` carries
// the address of the test's set through all of them. Returning TRUE keeps an enumeration going;
// FALSE would end it early and could hide a language.
BOOL CALLBACK NoteLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
  reinterpret_cast<std::set<WORD>*>(found)->insert(language);
  return TRUE;
}

// `type` and `name` may be integer ids in the guise of pointers, so they are only handed on, never
// read as text.
BOOL CALLBACK NoteNameLanguages(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
  EnumResourceLanguagesW(module, type, name, NoteLanguage, found);
  return TRUE;
}

BOOL CALLBACK NoteTypeLanguages(HMODULE module, LPWSTR type, LONG_PTR found) {
  EnumResourceNamesW(module, type, NoteNameLanguages, found);
  return TRUE;
}

// The icon, the banner and the version block are tagged Japanese, as the program is.
TEST(PeCompatibilityTest, ItsResourcesAreJapanese) {
  // Wine shows the Unix root as drive Z:, so a path such as /build/a.exe becomes Z:\build\a.exe,
  // with the backslashes that LoadLibraryEx expects.
  std::string path = "Z:" + std::string(KELTO_PROGRAM);
  std::replace(path.begin(), path.end(), '/', '\\');
  // Loaded as data, the program is mapped for its resources alone: its entry point does not run
  // and its imports are not resolved.
  const HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << path;
  std::set<WORD> languages;
  EnumResourceTypesW(module, NoteTypeLanguages, reinterpret_cast<LONG_PTR>(&languages));
  FreeLibrary(module);
  // The set must hold this language and no other: MAKELANGID(0x11, 1) is 0x0411. An enumeration
  // that fails or finds nothing leaves the set empty, and so fails here too.
  EXPECT_EQ(languages, std::set<WORD>{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)});
}

// The tests run where the program is made to run: Windows 2000, NT 5.0.
TEST(PeCompatibilityTest, TheTestsRunOnWindows2000) {
  OSVERSIONINFOW version{};
  // GetVersionExW tells the structure's version by this size and fails if it is not set
  // beforehand.
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExW(&version));
  EXPECT_EQ(version.dwMajorVersion, 5u);
  EXPECT_EQ(version.dwMinorVersion, 0u);
}

}  // namespace
