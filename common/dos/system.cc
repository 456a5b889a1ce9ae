/*
 * Keeps no state between calls: paths, environment and clock are read from the host each time, and
 * a failure shows as an empty result or as silence.
 */
#include "common/dos/system.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "common/dos/paths.h"

namespace dos {

namespace {

void RingTerminalBell() {
  int fd = open("/dev/tty", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  ssize_t written = write(fd, "\a", 1);
  (void)written;  // a bell that cannot ring is not an error
  close(fd);
}

}  // namespace

DosVersion GetDosVersion() { return DosVersion{}; }

std::optional<std::string> GetEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string ProgramHostPath() {
  char buf[PATH_MAX];
  // readlink writes no terminating NUL, so the length it returns bounds the string.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

std::string ProgramPath() {
  std::string host = ProgramHostPath();
  if (host.empty()) return host;
  if (auto dos_path = ToDosPath(host)) return *dos_path;
  return host;
}

uint32_t Ticks() {
  using namespace std::chrono;
  double seconds = duration<double>(steady_clock::now().time_since_epoch()).count();
  // Whole ticks only: 10 seconds gives 182.065, floored to 182. The remainder keeps the value
  // below 2^32, since converting a larger double to uint32_t is undefined.
  double ticks = std::fmod(std::floor(seconds * 18.2065), 4294967296.0);
  return static_cast<uint32_t>(ticks);
}

void Beep() { RingTerminalBell(); }

}  // namespace dos
