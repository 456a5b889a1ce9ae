// The definitions tests' private drive C:.
#pragma once

#include "support/test_drive.h"
