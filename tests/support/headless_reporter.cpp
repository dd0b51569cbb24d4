// Linked into every test binary: a headless script left with steps never reached fails the
// test that is running (outside a test, as in a global fixture, nothing is failed).
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace {

void failRunningTest(const std::string& message) {
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) return;
  ADD_FAILURE() << message;
}

const bool installed = [] {
  HeadlessBackend::setUnreachedReporter(failRunningTest);
  return true;
}();

}  // namespace
