/*
 * Installs functions into type-keyed slots and calls them through ViewFactory, for an int, a task
 * and a void result. The slot type supplies both the signature and the name that appears in the
 * log. Because a filled slot outlasts its test, the first test keeps number 1 empty and the second
 * installs only into number 2.
 */
#include "shared/widgets/view_factory.h"

#include "test_support.h"
#include "utils/log.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Each test has slots of its own: a slot is filled for the whole process.
template<int Test>
struct LengthSlot
{
    static constexpr const char *name = "length view";
    using Signature = int(QString text);
};

template<int Test>
struct DoubledSlot
{
    static constexpr const char *name = "doubled sheet";
    using Signature = Task<int>(int value);
};

template<int Test>
struct TappedSlot
{
    static constexpr const char *name = "tap action";
    using Signature = void(int times);
};

// Taking the value by copy keeps it in the coroutine's frame, so it outlives the lambda that
// started the task.
Task<int> doubled(int value)
{
    co_return 2 * value;
}

} // namespace

TEST(ViewFactoryTest, ASlotNothingFilledLogsItsNameAndGivesTheEmptyValue)
{
    LogCapture log;
    EXPECT_FALSE(ViewFactory<LengthSlot<1>>::installed());
    EXPECT_EQ(ViewFactory<LengthSlot<1>>::make(QStringLiteral("grace")), 0);
    EXPECT_EQ(TestSupport::runTask(ViewFactory<DoubledSlot<1>>::make(21)), 0) << "a task that has finished";
    ViewFactory<TappedSlot<1>>::make(3);
    // The lines stand in call order, one for each make; the installed() check above adds none.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[FeatureViews]")),
        QStringList(
            {QStringLiteral("[FeatureViews] length view is not installed"), QStringLiteral("[FeatureViews] doubled sheet is not installed"),
                QStringLiteral("[FeatureViews] tap action is not installed")}));
}

TEST(ViewFactoryTest, AFilledSlotRunsTheInstalledFunctionWithTheCallersArguments)
{
    ViewFactory<LengthSlot<2>>::install([](QString text) { return int(text.size()); });
    ViewFactory<DoubledSlot<2>>::install([](int value) { return doubled(value); });
    int tapped = 0;
    // The slot now refers to a local variable, so it has to be emptied before the test returns.
    ViewFactory<TappedSlot<2>>::install([&tapped](int times) { tapped += times; });
    LogCapture log;

    EXPECT_TRUE(ViewFactory<LengthSlot<2>>::installed());
    EXPECT_EQ(ViewFactory<LengthSlot<2>>::make(QStringLiteral("grace")), 5);
    EXPECT_EQ(TestSupport::runTask(ViewFactory<DoubledSlot<2>>::make(21)), 42);
    ViewFactory<TappedSlot<2>>::make(2);
    ViewFactory<TappedSlot<2>>::make(3);
    EXPECT_EQ(tapped, 5);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[FeatureViews]")).isEmpty());

    // Installing again replaces the function.
    ViewFactory<LengthSlot<2>>::install([](QString) { return -1; });
    EXPECT_EQ(ViewFactory<LengthSlot<2>>::make(QStringLiteral("grace")), -1);
    // A null function empties the slot again, which also drops the reference to tapped.
    ViewFactory<TappedSlot<2>>::install(nullptr);
    EXPECT_FALSE(ViewFactory<TappedSlot<2>>::installed());
}
