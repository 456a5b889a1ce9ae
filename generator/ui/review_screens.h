// The review screens: the whole setup on one page with a sample of the colours
// (Alt-R, from any screen), and the library list of one memory model. They only
// display.
#pragma once

namespace veldo {

struct ReviewState {
  bool review_open = false;  // the setup review is on the screen
};

ReviewState& Review();

// Alt-R. Keys 1, 2, 3 (top row or keypad) show the library review of that model;
// any other key ends it. A second Alt-R while it is shown does nothing.
void ShowSetupReview();

// model 1..3.
void ShowLibraryReview(int model);

}  // namespace veldo
