/*
 * Works on real files for the tests, taking and returning paths as UTF-8 strings and turning them
 * into filesystem paths only inside, through FromUtf8 and Utf8. A TempDir makes its folder when
 * constructed and deletes it when destroyed, so paths built from it hold only during its lifetime.
 * Contents pass in binary mode, which keeps CRLF and NUL bytes as they are.
 */
#include "tests/support/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// Built from char8_t, the path takes the bytes as UTF-8; from plain char, Windows would read them
// in the active code page.
fs::path FromUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end())).make_preferred();
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A test may leave files or folders read-only; they must go all the same. Links are left
// as they are, and so is whatever they point at.
void MakeRemovable(const fs::path& folder) {
  std::error_code ignored;
  // The folder itself comes first: without the owner's read and search rights it could not be
  // listed.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::recursive_directory_iterator entry(folder, ignored), end; entry != end;
       entry.increment(ignored)) {
    const fs::file_type type = entry->symlink_status(ignored).type();
    if (type == fs::file_type::directory) {
      // Done before the iterator moves on, because that step opens this folder to go down into it.
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    } else if (type == fs::file_type::regular) {
      // Windows refuses to delete a read-only file.
      fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("kelto-test-" + std::to_string(random()));
    // False when the name is taken: a folder of its own is what makes it private.
    if (fs::create_directory(candidate)) {
      path_ = Utf8(candidate);
      return;
    }
  }
  throw std::runtime_error("no new temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  MakeRemovable(FromUtf8(path_));
  fs::remove_all(FromUtf8(path_), ignored);
}

std::string TempDir::operator/(std::string_view relative) const {
  return Utf8(FromUtf8(path_) / FromUtf8(relative));
}

std::vector<std::string> TempDir::Entries(std::string_view relative) const {
  std::vector<std::string> names;
  // An empty `relative` only adds a trailing separator, so the folder itself is listed.
  for (const auto& entry : fs::directory_iterator(FromUtf8(path_) / FromUtf8(relative))) {
    names.push_back(Utf8(entry.path().filename()));
  }
  // A directory iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFile(const std::string& path, std::string_view contents) {
  fs::create_directories(FromUtf8(path).parent_path());
  std::ofstream out(FromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::optional<std::string> contents = ReadFileIfAny(path);
  if (!contents) throw std::runtime_error("cannot read " + path);
  return std::move(*contents);
}

std::optional<std::string> ReadFileIfAny(const std::string& path) {
  std::ifstream in(FromUtf8(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  // An empty file sets failbit on `contents`, which is not tested, so the result is "" and not
  // nullopt.
  contents << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return contents.str();
}

std::string SampleSetupFile() { return ReadFile(KELTO_SAMPLE_SETUP_FILE); }

}  // namespace test_support
