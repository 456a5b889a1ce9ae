// Picking drives, directories and files of the project.
#pragma once

namespace veldo {

void PickFiles();

}  // namespace veldo
