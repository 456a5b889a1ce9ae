// The list of the picked files.
#pragma once

namespace veldo {

void ViewPickedFiles();

}  // namespace veldo
