// The review screens: the whole setup on one page with a sample of the colours
// (Alt-R, from any screen), and the library list of one memory model. They only
// display. Whether the review is open is the session's review (ReviewState,
// vfe_session.h).
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

// Alt-R. Keys 1, 2, 3 (top row or keypad) show the library review of that model;
// any other key ends it. A second Alt-R while it is shown does nothing.
void ShowSetupReview(VfeSession& session);

// model 1..3.
void ShowLibraryReview(VfeSession& session, int model);

}  // namespace veldo
