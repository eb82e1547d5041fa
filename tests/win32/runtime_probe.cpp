// A program made of the exe's own runtime pieces (app/runtime_win32.cpp) and built as the exe
// is, that does one thing the library would throw on, or rounds one number, as its command
// line says; runtime_test.cpp reads what it did from its exit code.
//   runtime_probe allocate | string | at | function    ends as the runtime makes it end
//   runtime_probe lroundf BITS    exits with lroundf of the float whose bits are BITS (hex)
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the probe returns when the call under test came back: it should not have.
constexpr int kWentOn = 100;
constexpr int kUsage = 101;

float FloatOfBits(const char* hex) {
  const auto bits = static_cast<std::uint32_t>(std::strtoul(hex, nullptr, 16));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return kUsage;
  const std::string_view what = argv[1];
  if (what == "allocate") {
    // The size comes from outside, so that the compiler cannot see it is too large.
    const std::size_t size = std::strtoul("4294967280", nullptr, 10) - static_cast<unsigned>(argc);
    // Kept where the compiler must assume it is read, so that the allocation stays.
    static void* volatile kept = nullptr;
    kept = ::operator new(size);
    ::operator delete(kept);
  } else if (what == "string") {
    std::string text;
    text.reserve(text.max_size() + static_cast<unsigned>(argc));
  } else if (what == "at") {
    const std::vector<int> none;
    return none.at(static_cast<std::size_t>(argc));
  } else if (what == "function") {
    const std::function<void()> none;
    none();
  } else if (what == "lroundf" && argc == 3) {
    return static_cast<int>(std::lround(FloatOfBits(argv[2])));
  } else {
    return kUsage;
  }
  return kWentOn;
}
