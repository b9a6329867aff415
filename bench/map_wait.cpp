// Starts a program and reports how long it takes from exec to its first
// top-level window being mapped, and the program's peak resident memory.
//
//   map_wait [--settle-ms N] program [arguments...]
//
// Prints one line "startup_us=<microseconds> cpu_us=<microseconds>
// peak_rss_kb=<kilobytes>": the wall-clock time to the map, the processor time
// the program's threads had used by then (which other load on the machine
// hardly changes), and the peak resident set.
// The client asks the X server for SubstructureNotify events on the root
// window before it forks, so the MapNotify of any top-level window (with no
// window manager, as under Xvfb, top-level windows are the root's children)
// reaches it as soon as the server has mapped it: no polling. After the map
// the program is given --settle-ms (default 1000) to paint its first frame,
// then it is ended with SIGTERM and its peak resident set is read from
// wait4's resource usage.

#include <X11/Xlib.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr auto kMapTimeout = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

// Waits for the next event, up to the deadline; false when the deadline
// passed first.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
  const int fd = ConnectionNumber(display);
  while (XPending(display) == 0) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto left_us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    timeval timeout{static_cast<time_t>(left_us / 1'000'000),
                    static_cast<suseconds_t>(left_us % 1'000'000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    if (select(fd + 1, &readable, nullptr, nullptr, &timeout) < 0 && errno != EINTR) return false;
  }
  XNextEvent(display, &event);
  return true;
}

// Processor time all threads of the process have run, in nanoseconds, from
// the scheduler's per-thread accounting (finer than the tick-based times of
// /proc/<pid>/stat). Threads that already ended are not counted.
long long CpuNanoseconds(pid_t pid) {
  long long total = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long run_ns = 0;
    if (schedstat >> run_ns) total += run_ns;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long settle_ms = 1000;
  if (argc > 2 && std::string_view(argv[1]) == "--settle-ms") {
    settle_ms = std::strtol(argv[2], nullptr, 10);
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: map_wait [--settle-ms N] program [arguments...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_wait: cannot open the X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("map_wait: fork");
    return 2;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[first], argv + first);
    std::perror("map_wait: exec");
    _exit(127);
  }

  XEvent event{};
  bool mapped = false;
  const Clock::time_point deadline = start + kMapTimeout;
  while (!mapped && NextEvent(display, event, deadline)) mapped = event.type == MapNotify;
  const Clock::time_point map_time = Clock::now();
  const long long cpu_ns = mapped ? CpuNanoseconds(child) : 0;
  if (mapped) std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));

  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  XCloseDisplay(display);
  if (!mapped) {
    std::fprintf(stderr, "map_wait: %s mapped no window within %lld s\n", argv[first],
                 static_cast<long long>(kMapTimeout.count()));
    return 1;
  }
  const auto startup_us =
      std::chrono::duration_cast<std::chrono::microseconds>(map_time - start).count();
  std::printf("startup_us=%lld cpu_us=%lld peak_rss_kb=%ld\n", static_cast<long long>(startup_us),
              cpu_ns / 1000, usage.ru_maxrss);
  return 0;
}
