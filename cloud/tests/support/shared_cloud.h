#pragma once
// A fixture whose tests share one pantrova-cloud, started once per suite
// (each test pairs its own devices, so they do not disturb each other).
#include <gtest/gtest.h>

#include "support/cloud_process.h"

namespace pantrova::cloud::testing {

class SharedCloud : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cloud_ = new CloudProcess(); }
  static void TearDownTestSuite() {
    delete cloud_;
    cloud_ = nullptr;
  }
  static CloudProcess& cloud() { return *cloud_; }

 private:
  inline static CloudProcess* cloud_ = nullptr;
};

}  // namespace pantrova::cloud::testing
