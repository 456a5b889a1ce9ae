// A message that stays for a while: shown at a tick, expired once more than its
// lifetime of ticks (BIOS ticks, dos::Ticks()) went by. The bottom rows of both programs
// keep one and put their usual line back when it expired; the comparison holds across
// the tick counter's wrap.
#pragma once

#include <cstdint>

namespace win {

class TimedMessage {
 public:
  // A message stays `lifetime` ticks.
  constexpr explicit TimedMessage(std::uint32_t lifetime) : lifetime_(lifetime) {}

  // A message is up from now on (or from the given tick).
  void Show();
  void Show(std::uint32_t now) {
    shown_ = true;
    since_ = now;
  }
  // The message is gone (its line was drawn over).
  void Clear() { shown_ = false; }
  bool shown() const { return shown_; }
  // A message is up and more than its lifetime has passed (now, or at the given tick).
  bool Expired() const;
  bool Expired(std::uint32_t now) const { return shown_ && now - since_ > lifetime_; }

 private:
  std::uint32_t lifetime_;
  bool shown_ = false;
  std::uint32_t since_ = 0;
};

}  // namespace win
