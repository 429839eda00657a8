#include "utils/background.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// The worker shares the future with the caller until its task is deleted, a moment after
// the result is reported; nothing of the result may stay behind there, or a value the
// caller dropped (a parsed book let go) would still be alive to weak references.
TEST(RunInBackground, TheResultIsTheCallersAloneOnceItArrivesAndAnErrorIsRethrown)
{
    for (int round = 0; round < 50; ++round) {
        std::weak_ptr<const int> watched;
        {
            std::function<std::shared_ptr<const int>()> work = [round] { return std::make_shared<const int>(round); };
            const std::shared_ptr<const int> value = TestSupport::runTask(runInBackground(std::move(work)));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, round);
            watched = value;
        }
        ASSERT_TRUE(watched.expired()) << "round " << round;
    }

    std::function<int()> failing = []() -> int { throw std::runtime_error("parse failed"); };
    EXPECT_THROW(TestSupport::runTask(runInBackground(std::move(failing))), std::runtime_error);
}
