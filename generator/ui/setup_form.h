// The setup form and the library lists of the three memory models.
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

void EditSetupForm(VfeSession& session);
// model: 1..3
void EditLibraryList(VfeSession& session, int model);

}  // namespace veldo
