// The configuration record as a new installation on a colour screen writes it, for the
// tests that start from an installed setup.
#pragma once

#include "common/setup_record.h"

namespace veldo::testing {

inline SetupRecord InstallerDefaults() { return InstalledSetupRecord(true); }

}  // namespace veldo::testing
