// An Outcome or a Result as a test condition: ASSERT_TRUE(Succeeded(WriteLintList(...)))
// passes on success and on failure shows the message the call gave.
#pragma once

#include <gtest/gtest.h>

#include "common/dos/outcome.h"

namespace veldo {

// In namespace veldo so that a test in any namespace finds it by its argument.
inline ::testing::AssertionResult Succeeded(const Outcome& outcome) {
  if (outcome.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed with \"" << outcome.message() << "\"";
}

template <typename T>
::testing::AssertionResult Succeeded(const Result<T>& result) {
  return Succeeded(result.outcome());
}

}  // namespace veldo
