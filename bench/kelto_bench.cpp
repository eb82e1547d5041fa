// Times the make-removable pass: ChangeToShow for the eight components of the roster, each a
// read of the entry and a write of the file with its flush, on the sample setup file and on
// one of 10 MB (8400 times its size). The files go to KELTO_BENCH_DIR (the temporary folder by
// default), so that a folder in memory and one on disk can be compared. Each is dated an hour
// back, as a setup file on an installed system is.
//
//   kelto_bench [benchmark flags]         the timings
//   kelto_bench --write-files DIR         writes sysoc-1x.inf and -8400x (all hidden) to DIR
//   kelto_bench --one-pass FILE           runs the pass once on FILE
#include <fcntl.h>
#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "component_file/component_entry.h"
#include "component_file/component_roster.h"

namespace {

using component_file::EntryResult;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const std::string& path, std::string_view text) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return false;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::array<timespec, 2> an_hour_ago = {timespec{now.tv_sec - 3600, 0},
                                               timespec{now.tv_sec - 3600, now.tv_nsec}};
  return utimensat(AT_FDCWD, path.c_str(), an_hour_ago.data(), 0) == 0;
}

// The sample followed by copies of itself whose sections are renamed, so that the entries the
// pass edits stay the first eight of their names and the file grows `scale` times.
std::string SetupFile(int scale) {
  const std::string sample = ReadFile(KELTO_SAMPLE_SETUP_FILE);
  std::string text = sample;
  for (int copy = 2; copy <= scale; ++copy) {
    std::string renamed = sample;
    const std::string prefix = "[Copy" + std::to_string(copy) + ".";
    for (std::size_t at = renamed.find("\n["); at != std::string::npos;
         at = renamed.find("\n[", at + prefix.size())) {
      renamed.replace(at + 1, 1, prefix);
    }
    text += renamed;
  }
  return text;
}

std::string FileName(int scale) { return "sysoc-" + std::to_string(scale) + "x.inf"; }

// The pass; true when every entry was changed.
bool MakeRemovable(const std::string& file) {
  bool all_changed = true;
  for (const std::string_view key : component_file::kComponentRoster) {
    all_changed &=
        component_file::ChangeToShow(std::string(key), file).result == EntryResult::kChanged;
  }
  return all_changed;
}

std::string BenchFolder() {
  const char* folder = std::getenv("KELTO_BENCH_DIR");
  return folder != nullptr ? folder : std::filesystem::temp_directory_path().string();
}

void BM_MakeRemovablePass(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::string hidden = SetupFile(scale);
  const std::string file = BenchFolder() + "/kelto-bench-" + FileName(scale);
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    if (!WriteFile(file, hidden)) state.SkipWithError("cannot write the setup file");
    state.ResumeTiming();
    if (!MakeRemovable(file)) state.SkipWithError("an entry was not changed");
  }
  std::filesystem::remove(file);
  state.counters["file_bytes"] = static_cast<double>(hidden.size());
}
constexpr std::array<int, 2> kScales = {1, 8400};

BENCHMARK(BM_MakeRemovablePass)->Arg(kScales[0])->Arg(kScales[1])->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--write-files") {
    for (const int scale : kScales) {
      if (!WriteFile(std::string(argv[2]) + "/" + FileName(scale), SetupFile(scale))) return 1;
    }
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--one-pass") return MakeRemovable(argv[2]) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
