/*
 * Reads the current tick for the overloads that take one.
 */
#include "common/window/timed_message.h"

#include "common/dos/system.h"

namespace win {

void TimedMessage::Show() { Show(dos::Ticks()); }

bool TimedMessage::Expired() const { return Expired(dos::Ticks()); }

}  // namespace win
