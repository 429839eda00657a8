#include "features/bible/application/navigation/reader_jump_history.h"

#include <gtest/gtest.h>

namespace {

ReaderPlace jumpPlace(const char *book, int chapter, int verse)
{
    return ReaderPlace{QStringLiteral("kjv"), QString::fromLatin1(book), chapter, verse};
}

} // namespace

// Back and forward as a browser's: a jump leaves the place behind and forgets the way
// forward; each step moves the place stood on to the other list.
TEST(ReaderJumpHistory, StepsBackAndForwardThroughThePlacesLeft)
{
    ReaderJumpHistory history;
    EXPECT_FALSE(history.back(jumpPlace("john", 3, 16)).has_value());

    const ReaderPlace psalm = jumpPlace("psalms", 119, 88);
    const ReaderPlace john = jumpPlace("john", 3, 16);
    history.jumped(psalm);
    history.jumped(john);
    // Read on from Romans 8:28 to 8:32 before going back: that is where forward returns.
    const ReaderPlace readOn = jumpPlace("romans", 8, 32);
    EXPECT_EQ(history.back(readOn), john);
    EXPECT_EQ(history.back(john), psalm);
    EXPECT_FALSE(history.canGoBack());
    EXPECT_EQ(history.forward(psalm), john);
    EXPECT_EQ(history.forward(john), readOn);
    EXPECT_FALSE(history.forward(readOn).has_value());

    // A jump after going back forgets the way forward.
    EXPECT_EQ(history.back(readOn), john);
    history.jumped(john);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(history.backPlaces(), (QList<ReaderPlace>{psalm, john}));
}

TEST(ReaderJumpHistory, KeepsAPlaceLeftTwiceInARowOnceAndTheLatestFifty)
{
    ReaderJumpHistory history;
    history.jumped(jumpPlace("john", 3, 16));
    history.jumped(jumpPlace("john", 3, 16));
    EXPECT_EQ(history.backPlaces().size(), 1);
    for (int chapter = 1; chapter <= 60; ++chapter) {
        history.jumped(jumpPlace("psalms", chapter, 1));
    }
    ASSERT_EQ(history.backPlaces().size(), ReaderJumpHistory::kLimit);
    EXPECT_EQ(history.backPlaces().first(), jumpPlace("psalms", 11, 1));
    EXPECT_EQ(history.backPlaces().last(), jumpPlace("psalms", 60, 1));
}
