// The drawer's "Marks" page: every mark newest first with its reference, kind and text;
// a tap opening the reader at the mark; removing with "Mark removed" and "Undo" bringing
// the mark back in its place; the empty line.

#include "features/letters/presentation/screens/drawer_marks_screen.h"

#include "shared/navigation/bible_route.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/snack_host.h"

#include "drawer_study_pages_fixture.h"
#include "scripted_bible_text.h"

#include <QAbstractButton>

namespace {

// Runs the marks page on the shared study store, with a Bible text that knows only the book
// "john".
class DrawerMarksScreenTest : public DrawerStudyPagesTest
{
protected:
    DrawerMarksScreenTest() { text.index.books = {BibleBookMeta{QStringLiteral("john"), QStringLiteral("John")}}; }

    // The screen works on the fixture's own study store and navigator, so tests can check what a
    // tap stored or opened without asking the page.
    DrawerHighlightsScreen *open()
    {
        DrawerMarksDeps deps;
        deps.study = &study;
        deps.text = &text;
        deps.navigator = &navigator;
        auto *screen = new DrawerHighlightsScreen(deps);
        show(screen);
        return screen;
    }

    // Reads the ids from the rows in their shown order, not from the store, so it checks the
    // sorting and that the list has followed a change.
    static QStringList ids(DrawerHighlightsScreen *screen)
    {
        QStringList out;
        for (int i = 0; i < screen->rowCount(); ++i) {
            out << screen->row(i)->markup().id;
        }
        return out;
    }

    ScriptedBibleText text;
};

} // namespace

TEST_F(DrawerMarksScreenTest, ListsEveryMarkNewestFirstAndOpensTheReaderThere)
{
    // The second argument is the time that orders the list. With 30, 20 and 10 the span comes
    // first, then the chapter and then the unplaced mark.
    Markup span = drawerMark(QStringLiteral("span"), 30, 16, 18);
    span.type = MarkupType::doubleUnderline;
    span.label = QStringLiteral("Gospel");
    Markup chapter = drawerMark(QStringLiteral("chapter"), 20);
    // Without a selection the mark has no verses, so its reference is the chapter alone, "John 3".
    chapter.selection.reset();
    Markup unplaced = drawerMark(QStringLiteral("unplaced"), 10);
    // Without book and chapter no reference can be formed, and the row says "Unplaced mark"
    // instead.
    unplaced.bookId.reset();
    unplaced.chapter.reset();
    // Passed in an order that is neither newest nor oldest first, so the expected list can only
    // come from sorting.
    setData({}, {}, {unplaced, span, chapter});
    DrawerHighlightsScreen *screen = open();

    EXPECT_EQ(screen->scaffold()->title(), "Marks");
    EXPECT_EQ(screen->findChild<DrawerUtilitySection *>()->titleLabel()->text(), "Saved Marks");
    EXPECT_EQ(ids(screen), (QStringList{"span", "chapter", "unplaced"}));
    EXPECT_EQ(screen->row(0)->reference(), "John 3:16-18");
    EXPECT_EQ(screen->row(0)->kindLabel(), "Double line");
    EXPECT_EQ(screen->row(1)->reference(), "John 3");
    // A mark without verses has no text to quote, so its row shows this prompt in place of it.
    EXPECT_EQ(screen->row(1)->shownText(), QStringList{"Open passage"});
    EXPECT_EQ(screen->row(2)->reference(), "Unplaced mark");
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("drawer_marks"));

    // Three rows are tapped but only two places are expected. The chapter mark opens at verse 1,
    // and the unplaced mark opens nothing.
    for (int i = 0; i < 3; ++i) {
        screen->list()->tapRow(i);
    }
    EXPECT_EQ(places(navigator.locations), places({bibleAtLocation("john", 3, 16), bibleAtLocation("john", 3, 1)}));
}

TEST_F(DrawerMarksScreenTest, RemovingSaysMarkRemovedAndUndoPutsTheMarkBackInItsPlace)
{
    // The mark to be removed stands between two others, so putting it back at either end of the
    // list would fail the last check.
    setData({}, {}, {drawerMark(QStringLiteral("old"), 10), drawerMark(QStringLiteral("mid"), 20), drawerMark(QStringLiteral("new"), 30)});
    DrawerHighlightsScreen *screen = open();
    _HighlightRow *mid = screen->row(1);
    ASSERT_TRUE(mid);
    // The row is tapped at a position, and the centre of removeRect() makes this tap a removal. A
    // tap elsewhere on the row opens the reader.
    mid->tap(mid->removeRect().center());
    // The removal may finish after the tap returns, so the test waits for the store to shrink and
    // then runs a frame before it reads the rows.
    ASSERT_TRUE(TestSupport::waitFor([&] { return study.currentSnapshot().markups.size() == 2; }));
    TestSupport::pumpFrame();
    EXPECT_EQ(ids(screen), (QStringList{"new", "old"}));
    EXPECT_TRUE(navigator.locations.isEmpty()) << "the bin opens nothing";

    SnackHost &snacks = SnackHost::of(root.page);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), "Mark removed");
    TestSupport::pumpEventsFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(snacks.isShowing()) << "it stays until dismissed";

    QAbstractButton *undo = nullptr;
    // Searches by text and visibility, since the host may hold other buttons, and a hidden one
    // could not be pressed by a reader.
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Undo") && button->isVisible()) {
            undo = button;
        }
    }
    ASSERT_TRUE(undo);
    undo->click();
    // Undo also goes through the store, hence the second wait. "mid" returns between 30 and 10, so
    // it must come back with its old time and not as a new mark.
    ASSERT_TRUE(TestSupport::waitFor([&] { return study.currentSnapshot().markups.size() == 3; }));
    TestSupport::pumpFrame();
    EXPECT_EQ(ids(screen), (QStringList{"new", "mid", "old"}));
}

TEST_F(DrawerMarksScreenTest, WithoutMarksThePageSaysSo)
{
    DrawerHighlightsScreen *screen = open();
    // The assertion must come before the cast: static_cast checks nothing at run time, and
    // message() on a null pointer would be undefined.
    ASSERT_TRUE(screen->emptyState());
    EXPECT_EQ(static_cast<DrawerUtilityEmptyState *>(screen->emptyState())->message(), "No marks saved yet.");
}
