#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrix {
namespace {

TEST(Result, AStatusNobodySetIsAFailure) {
  EXPECT_FALSE(Status{});
  EXPECT_TRUE(Status::done());
  const Status s = Status::failed("Cannot open \"x\"");
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message, "Cannot open \"x\"");
}

TEST(Result, HoldsAValueOrSaysWhyNot) {
  Result<std::unique_ptr<int>> good = std::make_unique<int>(7);
  ASSERT_TRUE(good);
  EXPECT_EQ(**good, 7);
  const auto moved = std::move(good).value();
  EXPECT_EQ(*moved, 7);

  const Result<int> bad = Status::failed("no port");
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.message(), "no port");
  EXPECT_EQ(bad.status().message, "no port");
  // Reaching for a value that is not there, or failing with a success, is a programming fault.
  EXPECT_THROW((void)bad.value(), std::logic_error);
  EXPECT_THROW(Result<int>{Status::done()}, std::logic_error);
}

}  // namespace
}  // namespace veltrix
