// The rest of the DOS and BIOS services: version, environment, own path, clock, bell.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace dos {

struct DosVersion {
  int major = 6, minor = 22;
};
DosVersion GetDosVersion();

std::optional<std::string> GetEnv(const char* name);
// DOS path of the running program (argv[0] resolved through /proc/self/exe); the
// host path when no mapped drive holds it.
std::string ProgramPath();
std::string ProgramHostPath();

// BIOS tick count: 18.2065 a second from a monotonic clock, wrapping at 2^32.
uint32_t Ticks();

// The two-tone beep: the terminal bell, never blocking. The window backend installs
// the way to ring it while it owns the terminal.
void Beep();
void SetBeepHandler(std::function<void()> handler);

}  // namespace dos
