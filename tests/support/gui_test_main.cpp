// SPDX-License-Identifier: MIT
// main() of every GUI test program: starts the private X server, then runs
// the tests. Listing the tests (as CTest's discovery does at build time)
// needs no server.
#include <gtest/gtest.h>

#include "VirtualDisplay.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests) && !testsupport::startVirtualDisplay()) return 2;
  int result = RUN_ALL_TESTS();
  testsupport::stopVirtualDisplay();
  return result;
}
