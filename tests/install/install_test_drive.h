// The installer tests' private drive C:.
#pragma once

#include "support/test_drive.h"

namespace veldo::testing {
using InstallDrive = TestDrive;
}  // namespace veldo::testing
