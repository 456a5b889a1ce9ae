// The rest of the DOS and BIOS services: version, environment, own path, clock, bell.
#pragma once

#include <cstdint>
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

// The two-tone beep of a program without a screen: the terminal bell, never blocking.
// A program with a screen rings the kit's bell (win::RingBell), which goes the way of
// the screen's own output.
void Beep();

}  // namespace dos
