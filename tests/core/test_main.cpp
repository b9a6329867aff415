/*
 * Runs every test after setting the process's floating point environment.
 */
#include <gtest/gtest.h>

#include "core/fp_environment.h"

int main(int argc, char** argv) {
  newton::InitFloatingPointEnvironment();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
