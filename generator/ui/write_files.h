// Writes every build file of the project.
#pragma once

namespace veldo {

void WriteAllFiles();

}  // namespace veldo
