/*
 * Changes one variable of the process environment and checks when Variable reports a value.
 */
#include "base/environment/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

using base::environment::Variable;

TEST(EnvironmentVariable, EmptyCountsAsUnset) {
  constexpr const char* kName = "LEXIQUOR_TEST_ENVIRONMENT_VARIABLE";
  unsetenv(kName);
  EXPECT_EQ(Variable(kName), std::nullopt);
  setenv(kName, "", 1);
  EXPECT_EQ(Variable(kName), std::nullopt);
  // A single blank is a value and comes back untrimmed; only the empty string counts as unset.
  setenv(kName, " ", 1);
  EXPECT_EQ(Variable(kName), " ");
  setenv(kName, "/srv/lexiquor", 1);
  EXPECT_EQ(Variable(kName), "/srv/lexiquor");
  // setenv changes the whole process, so the name is cleared for the tests that follow.
  unsetenv(kName);
}
