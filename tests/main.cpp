#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected error lines of the failure tests would drown the report.
  Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
