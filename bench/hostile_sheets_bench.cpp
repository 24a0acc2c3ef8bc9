// `himur-content build` over each hostile spreadsheet of the tests, in a child process of its
// own: the wall time, the peak memory (the child's largest resident set) and the bytes of
// messages it prints. The child runs under a cap of address space and CPU time, so that a
// reader without bounds ends there instead of taking the machine.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <new>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "hostile_sheets.h"
#include "temporary_folder.h"

namespace himur::bench {
namespace {

constexpr rlim_t kAddressSpace = rlim_t{3} << 30;
constexpr rlim_t kCpuSeconds = 60;

// What the child tells its parent.
struct ChildResult {
  int status = -1;        // of the build; -2: out of memory
  size_t errorBytes = 0;  // printed on standard error
};

[[noreturn]] void RunChild(const std::filesystem::path& file, const std::filesystem::path& out,
                           int pipe) {
  const rlimit space{kAddressSpace, kAddressSpace};
  const rlimit cpu{kCpuSeconds, kCpuSeconds};
  setrlimit(RLIMIT_AS, &space);
  setrlimit(RLIMIT_CPU, &cpu);
  ChildResult result;
  try {
    std::ostringstream output;
    std::ostringstream errors;
    result.status = content::RunBuild(file, out, {}, output, errors);
    result.errorBytes = errors.str().size();
  } catch (const std::bad_alloc&) {
    result.status = -2;
  }
  const ssize_t written = write(pipe, &result, sizeof result);
  _exit(written == sizeof result ? 0 : 1);
}

void BM_HostileSheet(benchmark::State& state, const testing::HostileSheet& sheet) {
  TemporaryFolder folder("himur-hostile-bench");
  folder.Write(sheet.file, sheet.bytes());
  const auto file = folder.path() / sheet.file;
  for (auto _ : state) {
    int pipes[2];
    if (pipe(pipes) != 0) return state.SkipWithError("no pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) RunChild(file, folder.path() / "out", pipes[1]);
    close(pipes[1]);
    ChildResult result;
    const bool told = read(pipes[0], &result, sizeof result) == sizeof result;
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["stderr_KiB"] = static_cast<double>(result.errorBytes) / 1024;
    if (!told && WIFSIGNALED(status)) {
      state.SetLabel(WTERMSIG(status) == SIGXCPU ? "stopped at the CPU time limit" : "killed");
    } else if (result.status == -2) {
      state.SetLabel("out of memory");
    } else if (result.status != 1) {
      state.SetLabel("built without an error");
    }
  }
}

const bool kRegistered = [] {
  for (const auto& sheet : testing::HostileSheets()) {
    benchmark::RegisterBenchmark(("BM_HostileSheet/" + std::string(sheet.name)).c_str(),
                                 BM_HostileSheet, sheet)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace himur::bench
