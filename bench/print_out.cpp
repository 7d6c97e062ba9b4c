// The ASCII converted file of a full image with both units, as Disk File
// Management writes it: pages, bytes and the time of each of a few runs; the
// slowest must stay under a second. Usage: bench_print_out [page length=25] [runs=5]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange.h"
#include "factory_data.h"
#include "model/system_data.h"
#include "screens/print_out.h"

namespace velx {
namespace {

using Steady = std::chrono::steady_clock;

constexpr double LimitMs = 1000.0;

int Main(int argc, char** argv) {
  int pageLength = argc > 1 ? std::atoi(argv[1]) : 25;
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (pageLength < 25 || pageLength > 99) {
    std::fprintf(stderr, "page length 25-99\n");
    return 2;
  }
  sim::ExchangeSettings settings;
  settings.units = sim::Units::Both;
  sim::BuildFactoryData(SystemData, settings);
  SystemData.UnitConfiguration = BothUnits;
  SystemDataLoaded = 1;

  std::string pattern = (std::filesystem::temp_directory_path() / "velx-print-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  std::string path = pattern + "/BENCH.DBA";

  double slowest = 0;
  for (int run = 1; run <= runs; ++run) {
    Steady::time_point start = Steady::now();
    int result = WriteAsciiFile(path, pageLength);
    double ms = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    std::error_code error;
    auto bytes = std::filesystem::file_size(path, error);
    if (error) bytes = 0;
    long lines = 0;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
      std::fclose(f);
    }
    std::printf("run %d  %s  pages %4ld  bytes %7ju  %8.2f ms\n", run, result == 1 ? "ok    " : "FAILED",
                lines / pageLength, static_cast<uintmax_t>(bytes), ms);
    if (result != 1) return 1;
    slowest = std::max(slowest, ms);
  }
  std::filesystem::remove_all(pattern);
  std::printf("slowest %.2f ms (limit %.0f ms): %s\n", slowest, LimitMs, slowest < LimitMs ? "ok" : "TOO SLOW");
  return slowest < LimitMs ? 0 : 1;
}

}  // namespace
}  // namespace velx

int main(int argc, char** argv) { return velx::Main(argc, argv); }
