/*
 * Prepares the floating-point environment, then initialises Google Test and runs the tests.
 */
#include <gtest/gtest.h>

#include "numerics/fp_environment.h"

int main(int argc, char** argv) {
  newton::numerics::InitFloatingPointEnvironment();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
