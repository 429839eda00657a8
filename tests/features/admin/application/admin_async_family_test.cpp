/*
 * Drives an AdminAsyncFamily of ints by hand, settling its loads in an order each test picks.
 * Every load the family starts leaves a promise in the fixture's map, and a test resolves it by
 * key and load number, then runs the event loop before it looks at the member. The cases cover
 * sharing and release of a member, what a reload shows while it is pending, and which answers are
 * thrown away.
 */
#include "features/admin/application/admin_async_family.h"

#include "test_support.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Takes the future by value so the coroutine frame owns it while suspended. The caller passes a
// temporary, which a reference parameter would outlive.
Task<int> awaitAdminFamilyAnswer(SharedFuture<int> answer)
{
    co_return co_await answer;
}

// A family of ints whose loads answer when the test says, each load its own promise.
class AdminAsyncFamilyTest : public ::testing::Test
{
protected:
    using Family = AdminAsyncFamily<int, int>;

    AdminAsyncFamilyTest()
        : family([this](int key) {
            // The append comes first, so a load's position in loads[key] is the number that
            // answer() and fail() take.
            loads[key].append(Promise<int>());
            return awaitAdminFamilyAnswer(loads[key].last().future());
        })
    { }

    void answer(int key, int load, int value)
    {
        loads[key][load].setValue(value);
        settle();
    }
    void fail(int key, int load, const QString &message)
    {
        loads[key][load].setException(std::make_exception_ptr(StateError(message)));
        settle();
    }
    // Gives queued continuations their turn, so a settled load has reached its member before the
    // next expectation.
    static void settle() { QCoreApplication::processEvents(); }

    // Declared before family and so destroyed after it, because the family's loader writes here.
    QMap<int, QList<Promise<int>>> loads;
    Family family;
};

TEST_F(AdminAsyncFamilyTest, HoldersOfAKeyShareOneLoadUntilTheLastLetsGo)
{
    std::shared_ptr<Family::Member> first = family.member(24);
    std::shared_ptr<Family::Member> second = family.member(24);
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads[24].size(), 1);
    EXPECT_TRUE(first->isLoading());
    EXPECT_FALSE(first->value());

    answer(24, 0, 5);
    EXPECT_FALSE(second->isLoading());
    EXPECT_EQ(second->value(), 5);

    first.reset();
    // The pointer existing() returns is a temporary that dies with this statement, so second is
    // the only holder left for the next reset.
    EXPECT_EQ(family.existing(24), second);
    second.reset();
    EXPECT_FALSE(family.existing(24));
    const std::shared_ptr<Family::Member> again = family.member(24);
    EXPECT_EQ(loads[24].size(), 2);
    EXPECT_TRUE(again->isLoading());
    // The 5 answered earlier went with the old member; a new one starts without a value.
    EXPECT_FALSE(again->value());
    // Another key is another member.
    EXPECT_NE(family.member(168), again);
}

TEST_F(AdminAsyncFamilyTest, AReloadKeepsWhatWasShownUntilItsOwnAnswer)
{
    const std::shared_ptr<Family::Member> held = family.member(1);
    int notified = 0;
    QObject::connect(held.get(), &AdminAsyncMemberBase::changed, [&notified] { ++notified; });
    answer(1, 0, 10);

    family.invalidate(1);
    EXPECT_TRUE(held->isLoading());
    EXPECT_EQ(held->value(), 10);
    answer(1, 1, 11);
    EXPECT_EQ(held->value(), 11);
    EXPECT_FALSE(held->hasError());

    // A failure after a value keeps the value and sets the error.
    family.invalidate(1);
    fail(1, 2, QStringLiteral("down"));
    EXPECT_FALSE(held->isLoading());
    EXPECT_EQ(held->value(), 11);
    EXPECT_EQ(errorMessage(held->error()), QStringLiteral("down"));

    // Loading again after an error keeps the error until an answer clears it.
    family.invalidate(1);
    EXPECT_TRUE(held->isLoading());
    EXPECT_TRUE(held->hasError());
    answer(1, 3, 12);
    EXPECT_FALSE(held->hasError());
    EXPECT_EQ(held->value(), 12);
    // Four settled loads and three invalidations make seven; the first load began before the
    // connection.
    EXPECT_EQ(notified, 7);
}

TEST_F(AdminAsyncFamilyTest, AnswersNobodyWaitsForAreDropped)
{
    const std::shared_ptr<Family::Member> held = family.member(24);
    family.invalidate(24);
    ASSERT_EQ(loads[24].size(), 2);
    // The overtaken load answers last-but-one and is dropped; a late answer is too.
    answer(24, 1, 2);
    answer(24, 0, 1);
    EXPECT_EQ(held->value(), 2);

    std::shared_ptr<Family::Member> leaving = family.member(720);
    QPointer<Family::Member> watched(leaving.get());
    bool lateAnswerShown = false;
    QObject::connect(leaving.get(), &AdminAsyncMemberBase::changed, [&lateAnswerShown] { lateAnswerShown = true; });
    leaving.reset();
    answer(720, 0, 9);
    EXPECT_FALSE(lateAnswerShown);
    // Asks for deferred deletions by type, since processEvents() outside a running event loop
    // leaves them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // Nobody holds 1: nothing is loaded for it.
    family.invalidate(1);
    // Uses contains() because loads[1] would itself insert an empty entry.
    EXPECT_FALSE(loads.contains(1));
    EXPECT_FALSE(family.existing(1));
}

} // namespace
