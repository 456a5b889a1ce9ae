// The installer tests' private drive C:.
#pragma once

#include "support/test_drive.h"

namespace installer::testing {
using InstallDrive = veldo::testing::TestDrive;
}  // namespace installer::testing
