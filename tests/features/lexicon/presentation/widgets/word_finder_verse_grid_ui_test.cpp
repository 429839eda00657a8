/*
 * Checks how a grid of verse numbers loads, replaces and reports its content, and how the chips
 * under it are measured. The loads are coroutines that wait on promises kept in a list, so a test
 * decides when and in which order they end, and can look at the grid in between. Inputs go in
 * through the constructor or setInputs, the answer goes in through the held promise, and a tap on
 * a chip comes back through the pick action. The chip test stands apart: it compares cell
 * rectangles with worked sizes.
 */
#include "features/lexicon/presentation/widgets/word_finder_verse_grid.h"

#include "features/lexicon/presentation/widgets/finder_step_chips.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Tagged verses per "<book> <chapter>", each load held until the test answers it.
class HeldVerseLoads
{
public:
    // The key records what the grid asked for, and the answer is the test's end of the load the
    // grid is waiting on.
    struct Call
    {
        QString key;
        Promise<QList<int>> answer;
    };
    QList<Call> calls;

    WordFinderVerseGrid::Load load()
    {
        // The closure holds a plain pointer to this object, so the loads are declared before the
        // grid and outlive it. It is used only before the first suspension; after that the
        // coroutine touches nothing but its own locals, which live in its frame.
        return [this](QString bookId, int chapter) -> Task<QList<int>> {
            Promise<QList<int>> answer;
            // The stored promise is a copy that shares its result with the local one, so answering
            // the copy in the list resumes this coroutine.
            calls.append({bookId + QLatin1Char(' ') + QString::number(chapter), answer});
            const SharedFuture<QList<int>> result = answer.future();
            QList<int> verses = co_await result;
            co_return verses;
        };
    }
};

CanonBook verseGridBook(const QString &id, const QString &name, int chapters)
{
    CanonBook book;
    book.id = id;
    book.name = name;
    book.chapterCount = chapters;
    return book;
}

} // namespace

TEST(WordFinderVerseGridTest, ItKeepsItsVersesForTheSameChapterAndShowsTheOldOnesUntilANewLoadEnds)
{
    HeldVerseLoads loads;
    QList<int> picked;
    const CanonBook john = verseGridBook("john", "John", 21);
    WordFinderVerseGrid grid(
        john, 8, [&](int verse) { picked.append(verse); }, nullptr, loads.load());
    grid.resize(360, 400);
    // The constructor alone starts the first load; the grid has not been shown yet.
    ASSERT_EQ(loads.calls.size(), 1);
    EXPECT_TRUE(grid.showsProgress());

    // The first tagged verse of the chapter need not be 1 (the tagged Greek text's John 8
    // begins at 12): the first cell picks it.
    loads.calls[0].answer.setValue(QList<int>{12, 13, 14, 59});
    ASSERT_TRUE(TestSupport::waitFor([&] { return !grid.showsProgress(); }));
    ASSERT_NE(grid.chips(), nullptr);
    EXPECT_EQ(grid.chips()->labels(), (QStringList{"12", "13", "14", "59"}));
    grid.show();
    TestSupport::saveGrab(TestSupport::renderWidget(&grid), "word_finder_verse_grid");
    grid.chips()->tapCell(0);
    // The callback receives the verse number at that position, 12, and not the cell index 0.
    EXPECT_EQ(picked, QList<int>{12});

    // A new pick action alone starts no load and keeps the verses.
    QList<int> pickedAgain;
    grid.setInputs(john, 8, [&](int verse) { pickedAgain.append(verse); });
    // Book and chapter are what decide on a load, so a changed callback leaves the count at one.
    // The next tap must still reach the new callback, with 59 from the fourth cell.
    EXPECT_EQ(grid.loadsStarted(), 1);
    grid.chips()->tapCell(3);
    EXPECT_EQ(pickedAgain, QList<int>{59});

    // Another chapter loads while the old verses stay; then a third chapter replaces it,
    // and the late answer of the second is dropped.
    grid.setInputs(john, 9, [&](int verse) { pickedAgain.append(verse); });
    ASSERT_EQ(loads.calls.size(), 2);
    EXPECT_EQ(loads.calls[1].key, QStringLiteral("john 9"));
    EXPECT_EQ(grid.shownVerses(), (QList<int>{12, 13, 14, 59}));
    grid.setInputs(john, 10, [&](int verse) { pickedAgain.append(verse); });
    ASSERT_EQ(loads.calls.size(), 3);
    // Chapter 9 is answered after chapter 10 was asked for. Events are pumped so that the late
    // answer has its chance to arrive; a grid that took it would now show 1 and 2.
    loads.calls[1].answer.setValue(QList<int>{1, 2});
    TestSupport::pumpEvents();
    EXPECT_EQ(grid.shownVerses(), (QList<int>{12, 13, 14, 59})) << "a replaced load is dropped";
    loads.calls[2].answer.setValue(QList<int>{1, 2, 3});
    ASSERT_TRUE(TestSupport::waitFor([&] { return grid.shownVerses() == QList<int>{1, 2, 3}; }));
}

TEST(WordFinderVerseGridTest, AMissingChapterSaysSoAndAFailedLoadShowsTheRingWithoutAMessage)
{
    HeldVerseLoads loads;
    WordFinderVerseGrid grid(verseGridBook("tobit", "Tobit", 14), 3, {}, nullptr, loads.load());
    // An empty list is a finished load with nothing in it, so it ends the progress and brings the
    // message, unlike the failure further down.
    loads.calls[0].answer.setValue(QList<int>());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !grid.showsProgress(); }));
    ASSERT_NE(grid.message(), nullptr);
    EXPECT_EQ(grid.message()->text(), QStringLiteral("The tagged Greek and Hebrew text has no Tobit 3 on this device."));
    EXPECT_EQ(grid.chips(), nullptr);

    grid.setInputs(verseGridBook("tobit", "Tobit", 14), 4, {});
    loads.calls[1].answer.setException(std::make_exception_ptr(StateError(QStringLiteral("no tagged text"))));
    // The ring stands for a failure as well as for a running load, and the message of chapter 3
    // must not linger beside it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return grid.showsProgress(); }));
    EXPECT_EQ(grid.message(), nullptr);
    EXPECT_EQ(grid.chips(), nullptr);
}

TEST(FinderStepChipsTest, TheGridFitsCellsOfAtLeast44AndKeepsThemWithin44To56High)
{
    // Worked for 180: floor(188 / 52) is 3 columns, and (180 - 16) / 3 gives 54.67. For 30 the
    // floor is 0 and is raised to one column, so the cell is just 30 wide. For 1000 the floor is
    // 19 and is cut to 12, which gives (1000 - 88) / 12 = 76.
    struct Case
    {
        int width;
        int columns;
        double cell;
        // The height is the cell width held within 44 to 56: 30 becomes 44, 95 and 76 become 56,
        // and 48 stays.
        double height;
    };
    // columns = floor((width + 8) / 52) within 1 ... 12; cell = (width - 8 (columns - 1)) / columns.
    for (const Case &c : {Case{30, 1, 30, 44}, Case{95, 1, 95, 56}, Case{104, 2, 48, 48}, Case{180, 3, 54.666666, 54.666666},
             Case{300, 5, 53.6, 53.6}, Case{360, 7, 44.571428, 44.571428}, Case{1000, 12, 76, 56}}) {
        // Fourteen cells are more than the twelve columns allowed, so even the widest case has a
        // second row.
        FinderStepChips chips(QStringList(14, QStringLiteral("9")), {}, true);
        chips.resize(c.width, 600);
        chips.show();
        const QRectF first = chips.cellRect(0);
        EXPECT_NEAR(first.width(), c.cell, 1e-4) << c.width;
        EXPECT_NEAR(first.height(), c.height, 1e-4) << c.width;
        // With a single column the second cell starts a new row at the left edge; otherwise it
        // follows the first after a gap of 8.
        EXPECT_NEAR(chips.cellRect(1).left(), c.columns > 1 ? c.cell + 8 : 0, 1e-4) << c.width;
    }
    // Wrapped, each cell is its label plus 14 a side, 40 high, in rows 8 apart.
    QList<int> picked;
    FinderStepChips wrap(
        {"Genesis", "Exodus", "Leviticus"}, [&](int index) { picked.append(index); }, false);
    wrap.resize(160, 200);
    wrap.show();
    EXPECT_EQ(wrap.cellRect(0).height(), 40);
    // At a width of 160, paddings and gap take 64 of the room, and "Genesis" and "Exodus" do not
    // fit in the rest. The second chip therefore wraps to 40 + 8 = 48.
    EXPECT_EQ(wrap.cellRect(1).top(), 48);
    TestSupport::tapAt(&wrap, wrap.cellRect(2).center());
    EXPECT_EQ(picked, QList<int>{2});
}
