/*
 * Checks the calculations behind the reader's edge tabs: which slots to draw as tabs come and go,
 * how high they are, how a closed tab moves away, and the texts and layout of the tabs overview. A
 * slot is a tab id with an optional exit; a live tab has none, while a closed tab keeps its slot
 * through its exit. The exits run on a ticker that the test advances by hand, so the timing checks
 * do not depend on real time.
 */
#include "features/bible/application/reader_chrome/reader_edge_slots.h"
#include "features/bible/application/reader_chrome/reader_tabs_overview_model.h"
#include "features/bible/domain/reader_chrome/reader_tab_label.h"
#include "models/bible_models.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

ReaderTab edgeSlotTab(const char *id)
{
    ReaderTab tab;
    tab.id = QString::fromLatin1(id);
    tab.bookId = QStringLiteral("john");
    return tab;
}

// Writes a slot list as text, with a minus before a leaving tab: a, -b, c means that b is on its
// way out between a and c.
QStringList edgeSlotNames(const QList<ReaderEdgeSlot> &slotList)
{
    QStringList names;
    for (const ReaderEdgeSlot &slot : slotList) {
        names.append(slot.leaving() ? QStringLiteral("-") + slot.id : slot.id);
    }
    return names;
}

QList<ReaderEdgeSlot> edgeLiveSlots(const QStringList &ids)
{
    QList<ReaderEdgeSlot> slotList;
    for (const QString &id : ids) {
        slotList.append(ReaderEdgeSlot{id, nullptr});
    }
    return slotList;
}

TEST(ReaderEdgeSlotsTest, LeavingTabsKeepTheirPlaceWhileLiveTabsFollowTheStore)
{
    // Declared before the exits that are built on it, so that it outlives them.
    ManualTickerProvider frames;
    const auto exitFor = [&frames](const QString &id) {
        return std::make_shared<ReaderEdgeTabExit>(edgeSlotTab(id.toLatin1().constData()), false, 0.0, 0ms, frames);
    };
    // An empty pointer tells the arrangement that there is no exit to show, so it drops the closed
    // tab instead of keeping a slot.
    const auto noExit = [](const QString &) { return std::shared_ptr<ReaderEdgeTabExit>(); };
    // Live slots take the order of tabs, while a leaving one stays beside the neighbours it had.
    // Going from a, b, c to a, c, the id b is no longer among the tabs, so it gets an exit and
    // keeps the middle place.
    const struct
    {
        QStringList previous;
        QList<const char *> tabs;
        bool leaves;
        QStringList expected;
    } cases[] = {
        {{}, {"a", "b"}, true, {"a", "b"}},
        // b closed: it leaves where it was.
        {{"a", "b", "c"}, {"a", "c"}, true, {"a", "-b", "c"}},
        // Without motion it is gone at once.
        {{"a", "b", "c"}, {"a", "c"}, false, {"a", "c"}},
        // A new tab appears before the next surviving tab.
        {{"a", "c"}, {"a", "b", "c"}, true, {"a", "b", "c"}},
        // Tabs new at the end follow.
        {{"a"}, {"a", "b", "c"}, true, {"a", "b", "c"}},
        // Two of two closed: both leave at once.
        {{"a", "b"}, {}, true, {"-a", "-b"}},
        // A tab the store moved ahead is not repeated.
        {{"b", "a"}, {"a", "b"}, true, {"a", "b"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.previous.join(',').toStdString());
        QList<ReaderTab> tabs;
        for (const char *id : c.tabs) {
            tabs.append(edgeSlotTab(id));
        }
        const QList<ReaderEdgeSlot> arranged = c.leaves ? arrangeReaderEdgeSlots(edgeLiveSlots(c.previous), tabs, exitFor)
                                                        : arrangeReaderEdgeSlots(edgeLiveSlots(c.previous), tabs, noExit);
        EXPECT_EQ(edgeSlotNames(arranged), c.expected);
    }

    // An exit already in the slots is copied as it is.
    QList<ReaderEdgeSlot> withExit = edgeLiveSlots({"a"});
    withExit.append(ReaderEdgeSlot{QStringLiteral("x"), exitFor(QStringLiteral("x"))});
    withExit.append(edgeLiveSlots({"c"}));
    const QList<ReaderEdgeSlot> again = arrangeReaderEdgeSlots(withExit, {edgeSlotTab("a"), edgeSlotTab("c")}, exitFor);
    ASSERT_EQ(again.size(), 3);
    // Compares pointers, not contents: the same exit object must survive a second arrangement, or
    // a tab already on its way out would start over with a new one.
    EXPECT_EQ(again[1].exit, withExit[1].exit);
}

// Each button shown reserves 41, and slots stand 5 apart, so n slots lose 5 * (n - 1) to gaps. For
// five slots in 300 that is 300 - 41 - 20 = 239, or 47.8 each; for three in 250 with both buttons
// it is 158 / 3, about 52.7.
TEST(ReaderEdgeSlotsTest, SlotHeightsShareTheColumnLessTheButtonsReserve)
{
    // Five tabs: no "New tab", only the "All tabs" reserve.
    EXPECT_DOUBLE_EQ(readerEdgeSlotHeight(300, 5, false, true), (300.0 - 41 - 4 * 5) / 5);
    EXPECT_DOUBLE_EQ(readerEdgeSlotHeight(250, 3, true, true), (250.0 - 82 - 10) / 3);
    // Clamped to 36 … 58; no slots count as one.
    EXPECT_DOUBLE_EQ(readerEdgeSlotHeight(2000, 2, true, true), 58);
    // The share would be (100 - 41 - 20) / 5 = 7.8, raised to 36. Five such slots need more than
    // the 100 available, so the minimum wins over fitting the column.
    EXPECT_DOUBLE_EQ(readerEdgeSlotHeight(100, 5, false, true), 36);
    // 80 - 41 = 39 goes to a single slot; counting none as one also avoids a division by zero.
    EXPECT_DOUBLE_EQ(readerEdgeSlotHeight(80, 0, true, false), 39);
}

TEST(ReaderEdgeSlotsTest, ExitsSlideThenCollapseAfterTheFoldTheyWaitFor)
{
    ManualTickerProvider frames;
    // Without a delay the tab slides during the first 182 ms and its room collapses
    // from 65 ms to 260 ms.
    ReaderEdgeTabExit plain(edgeSlotTab("a"), true, 0, 0ms, frames);
    EXPECT_EQ(plain.total(), 260ms);
    plain.controller->forward();
    // Delivers a frame before any time passes, so that the steps after it add up to 65, 182 and
    // 260 ms.
    frames.advance(0ms);
    frames.advance(65ms);
    EXPECT_GT(plain.away(), 0.0);
    EXPECT_DOUBLE_EQ(plain.room(), 0.0);
    frames.advance(117ms); // 182 ms
    // Compared with a tolerance, because the slide ends at a fraction of the total, 182 / 260,
    // where rounding can miss 1 by a hair.
    EXPECT_NEAR(plain.away(), 1.0, 1e-9);
    EXPECT_GT(plain.room(), 0.0);
    EXPECT_LT(plain.room(), 1.0);
    frames.advance(78ms);
    EXPECT_DOUBLE_EQ(plain.room(), 1.0);
    EXPECT_TRUE(plain.controller->isCompleted());

    // Waiting for the page fold: nothing moves before 357 ms; slide to 539, room 422 … 617.
    const double a = 357.0 / 617.0;
    // The functions take progress from 0 to 1, not milliseconds, and a is the share spent waiting.
    // The whole run is 357 + 260 = 617 ms, and the plain times move by the wait: the slide ends at
    // 357 + 182 = 539 and the collapse starts at 357 + 65 = 422.
    EXPECT_DOUBLE_EQ(readerEdgeExitAway(356.0 / 617.0, a), 0.0);
    EXPECT_GT(readerEdgeExitAway(400.0 / 617.0, a), 0.0);
    EXPECT_NEAR(readerEdgeExitAway(539.0 / 617.0, a), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(readerEdgeExitRoom(421.0 / 617.0, a), 0.0);
    EXPECT_GT(readerEdgeExitRoom(450.0 / 617.0, a), 0.0);
}

TEST(ReaderEdgeSlotsTest, CornersTuckingFoldTargetAndPullRules)
{
    // The radius goes to the two corners facing the page; those on the window's edge stay square.
    // A left tab is therefore rounded on its right side and a right tab on its left.
    const ReaderEdgeCorners left = readerEdgeTabCorners(true, 9);
    EXPECT_EQ(left.topLeft, 0);
    EXPECT_EQ(left.bottomLeft, 0);
    EXPECT_EQ(left.topRight, 9);
    EXPECT_EQ(left.bottomRight, 9);
    const ReaderEdgeCorners right = readerEdgeTabCorners(false, 3);
    EXPECT_EQ(right.topLeft, 3);
    EXPECT_EQ(right.bottomLeft, 3);
    EXPECT_EQ(right.topRight, 0);

    EXPECT_TRUE(readerEdgeTabsTucked(true, false, true)) << "reading mode tucks the phone-sized shell";
    EXPECT_FALSE(readerEdgeTabsTucked(true, true, true)) << "never the desktop shell, which stays in reading mode";
    EXPECT_FALSE(readerEdgeTabsTucked(false, true, false));
    // On the phone-sized shell outside reading mode the third argument alone decides: false tucks
    // the tabs, true shows them.
    EXPECT_TRUE(readerEdgeTabsTucked(false, false, false));
    EXPECT_FALSE(readerEdgeTabsTucked(false, false, true));

    // The outer 19/30 of the tap area: an active tab's body.
    EXPECT_EQ(readerEdgeDrawnIn(QRectF(100, 40, 30, 50), true), QRectF(100, 40, 19, 50));
    // On the right the outer part is measured from the far side: 100 + 30 - 19 = 111.
    EXPECT_EQ(readerEdgeDrawnIn(QRectF(100, 40, 30, 50), false), QRectF(111, 40, 19, 50));

    // A pull closes by distance alone from 48 on, or from 16 on if the second argument is at least
    // 700. So 16 at 700 closes, while 15 stays open even at 2000 and 30 stays open at 699.
    EXPECT_FALSE(ReaderEdgePull::closes(47, 0));
    EXPECT_TRUE(ReaderEdgePull::closes(48, 0));
    EXPECT_TRUE(ReaderEdgePull::closes(16, 700));
    EXPECT_FALSE(ReaderEdgePull::closes(15, 2000));
    EXPECT_FALSE(ReaderEdgePull::closes(30, 699));
}

TEST(ReaderTabLabelTest, ShortFormsAndBooksOutsideTheTable)
{
    // A book without a short form gets its first three letters with a capital, so tobit becomes
    // Tob. Shorter ids are used whole: ba gives Ba, and an empty id leaves just the space and the
    // chapter.
    const struct
    {
        const char *book;
        int chapter;
        const char *label;
    } cases[] = {
        {"genesis", 1, "Gen 1"}, {"john", 3, "Jn 3"}, {"judges", 4, "Judg 4"}, {"song-of-songs", 2, "SS 2"},
        {"tobit", 3, "Tob 3"}, {"", 2, " 2"}, {"ba", 1, "Ba 1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(readerTabLabel(QString::fromLatin1(c.book), c.chapter), QString::fromUtf8(c.label)) << c.book;
    }
}

TEST(ReaderTabsOverviewModelTest, CountPreviewColumnsAndBookOrder)
{
    EXPECT_EQ(readerTabsCount(1), QStringLiteral("1 Tab"));
    EXPECT_EQ(readerTabsCount(3), QStringLiteral("3 Tabs"));
    // The limit is named once it is reached; the count of three above leaves it out.
    EXPECT_EQ(readerTabsCount(5), QStringLiteral("5 Tabs · max 5"));

    // Strips one marker. Verse 2 consists of nothing else, so it is blank only after cleaning,
    // which shows that blanks are judged on the cleaned text.
    const auto clean = [](const QString &text) { return QString(text).remove(QStringLiteral("\\w*")); };
    // From the tab's verse, cleaned, blanks skipped, unsorted input sorted.
    const QList<std::pair<int, QString>> verses = {{3, QStringLiteral(" three ")}, {1, QStringLiteral("one")}, {2, QStringLiteral("\\w*")},
        {4, QStringLiteral("four")}};
    EXPECT_EQ(readerTabPreviewLines(verses, 2, clean), (QList<std::pair<int, QString>>{{3, "three"}, {4, "four"}}));
    // A verse beyond the chapter's end previews from verse 1.
    EXPECT_EQ(readerTabPreviewLines(verses, 40, clean).first().first, 1);
    // A long chapter stops at the verse that brings it to 700 characters.
    QList<std::pair<int, QString>> longChapter;
    for (int v = 1; v <= 40; ++v) {
        longChapter.append({v, QString(100, QLatin1Char('x'))});
    }
    // From verse 5 on, each verse adds 100 characters, so the seventh, verse 11, reaches 700 and
    // is still included. The cleaner is left empty here, and the text then counts as it stands.
    const auto lines = readerTabPreviewLines(longChapter, 5, {});
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.last().first, 11);

    EXPECT_EQ(readerTabsOverviewColumns(240), 1);
    EXPECT_EQ(readerTabsOverviewColumns(255), 2);
    EXPECT_EQ(readerTabsOverviewColumns(728), 3);

    BibleIndex index;
    const auto book = [](const char *id, const char *testament, int order) {
        BibleBookMeta meta;
        meta.id = QString::fromLatin1(id);
        meta.testament = QString::fromLatin1(testament);
        meta.order = order;
        return meta;
    };
    index.books = {book("matthew", "NT", 40), book("tobit", "AP", 67), book("exodus", "OT", 2), book("genesis", "OT", 1),
        book("john", "NT", 43)};
    // Old Testament books come first, then the New, each by order and not by place in the list.
    // The book marked AP is left out altogether.
    EXPECT_EQ(readerTabsBookOrder(index), (QStringList{"genesis", "exodus", "matthew", "john"}));
}

} // namespace
