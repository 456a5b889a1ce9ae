// The setup form and the library lists of the three memory models.
#pragma once

namespace veldo {

void EditSetupForm();
// model: 1..3
void EditLibraryList(int model);

}  // namespace veldo
