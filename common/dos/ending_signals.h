// The signals whose default action ends the program. On each of them the programs
// remove the temporary files of the writes under way and give the terminal back
// before they end by it, so that a signal never leaves debris or a raw terminal.
//
// SIGXFSZ is not among them: the programs ignore it (IgnoreFileSizeSignal), so that a
// write past the file size limit fails with EFBIG and is reported as every failed
// write is, instead of ending the program half-way.
#pragma once

namespace dos {

struct SignalList {
  int count = 0;
  int signals[96] = {};
};

// Every signal whose default action ends the program (terminate or core dump), but
// SIGXFSZ and those the C library keeps for itself. Built on the first call: make
// that call before any signal handler may read the list (the handlers of this layer
// and of the terminal backend do).
const SignalList& EndingSignals();

// Sets SIGXFSZ to be ignored, for the whole program. A program calls it first thing;
// a child program started through the runner gets the default action back.
void IgnoreFileSizeSignal();

}  // namespace dos
