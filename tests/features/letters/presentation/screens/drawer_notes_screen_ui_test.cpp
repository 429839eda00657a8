// The drawer's "Studies" page: 25 notes and a loading row, more after the wait at the end
// of the list, a note whose passage is gone, deleting after the dialog, the empty line.

#include "features/letters/presentation/screens/drawer_notes_screen.h"

#include "features/letters/presentation/widgets/drawer_page_kit.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/round_icon_button.h"
#include "utils/scheduler.h"

#include "drawer_study_pages_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Runs the notes page with a fake scheduler, so the wait before more notes load passes only when a
// test advances it.
class DrawerNotesScreenTest : public DrawerStudyPagesTest
{
protected:
    DrawerNotesScreen *open()
    {
        DrawerNotesDeps deps;
        deps.study = &study;
        deps.bottomNav = &bottomNav;
        deps.scheduler = &scheduler;
        deps.navigator = &navigator;
        auto *screen = new DrawerNotesScreen(deps);
        show(screen);
        return screen;
    }

    // Finds the delete dialog that is on screen, or returns nullptr. It first runs a frame and
    // moves the frame clock on by 400 ms, so that the dialog has time to appear. Dialogs that
    // exist but are hidden are passed over.
    QWidget *dialog()
    {
        TestSupport::pumpFrame();
        root.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : root.navigator.findChildren<QWidget *>(QStringLiteral("DeleteNoteDialog"))) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // Jumps to the scroll bar's present maximum, which depends on the rows laid out so far. After
    // rows were added, run a frame before calling this again.
    void scrollToEnd(DrawerNotesScreen *screen)
    {
        QScrollBar *bar = screen->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        TestSupport::pumpEvents();
    }

    BottomNavVisibilityStore bottomNav;
    FakeScheduler scheduler;
};

} // namespace

TEST_F(DrawerNotesScreenTest, ListsTwentyFiveAtATimeAsTheListIsScrolledToItsEnd)
{
    // Sixty notes make two full steps and a short one: 25, then 50, then 60 instead of 75.
    setData({StudySamples::passage(QStringLiteral("john_3_16"))}, drawerNotes(60), {});
    DrawerNotesScreen *screen = open();
    EXPECT_EQ(screen->list()->visibleCount(), 25);
    EXPECT_TRUE(screen->list()->hasLoadingRow());
    EXPECT_EQ(screen->list()->noteRow(0)->noteId(), "n59") << "most recently changed first";
    EXPECT_EQ(screen->list()->noteRow(0)->reference(), "John 3:16");
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("drawer_notes"));

    scrollToEnd(screen);
    // Reaching the end only starts the wait. At 349 ms the list is unchanged, and one more
    // millisecond, 350 in all, brings the next 25.
    EXPECT_TRUE(screen->loadingMore());
    scheduler.advance(std::chrono::milliseconds(349));
    EXPECT_EQ(screen->list()->visibleCount(), 25);
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(screen->list()->visibleCount(), 50);
    EXPECT_TRUE(screen->list()->hasLoadingRow());

    // The frame lays out the 25 new rows first, so that the next scroll goes to the new end and
    // not to the old one.
    TestSupport::pumpFrame();
    scrollToEnd(screen);
    scheduler.advance(std::chrono::milliseconds(350));
    EXPECT_EQ(screen->list()->visibleCount(), 60);
    // With all 60 notes shown nothing is left to load, so the loading row must go.
    EXPECT_FALSE(screen->list()->hasLoadingRow());
}

TEST_F(DrawerNotesScreenTest, ANoteWhosePassageIsGoneNamesItsIdAndOpensNothing)
{
    // The note points at passage "acts_2_1", which setData() below does not store. Its time of 9
    // against 5 puts it in row 0, before the note that has its passage.
    StudyNote orphan = StudySamples::note(QStringLiteral("orphan"), QStringLiteral("Lost"), 9, QStringLiteral("acts_2_1"));
    StudyNote kept = StudySamples::note(QStringLiteral("kept"), QStringLiteral("Kept"), 5);
    setData({StudySamples::passage(QStringLiteral("john_3_16"))}, {orphan, kept}, {});
    DrawerNotesScreen *screen = open();
    _NoteRow *orphanRow = screen->list()->noteRow(0);
    ASSERT_TRUE(orphanRow);
    EXPECT_EQ(orphanRow->reference(), "acts_2_1");
    // The orphan is opened first and the location list must still be empty, so the single place
    // found afterwards can only come from the other note.
    screen->openNote(orphan);
    EXPECT_TRUE(navigator.locations.isEmpty());
    screen->openNote(kept);
    EXPECT_EQ(places(navigator.locations), places({bibleAtLocation("john", 3, 16)}));

    screen->confirmDeleteNote(orphan);
    QWidget *asking = dialog();
    ASSERT_TRUE(asking);
    QStringList texts;
    for (QLabel *label : asking->findChildren<QLabel *>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Delete note"));
    // The question names the passage by its raw id, the same fallback that the row uses when the
    // passage is missing.
    EXPECT_TRUE(texts.contains("Delete your note on acts_2_1? This can't be undone.")) << qPrintable(texts.join(" | "));
    auto *cancel = asking->findChild<QPushButton *>(QStringLiteral("Cancel"));
    ASSERT_TRUE(cancel);
    // Cancelling must leave the store as it was, with both notes in it.
    cancel->click();
    TestSupport::pumpEvents();
    EXPECT_EQ(study.currentSnapshot().notes.size(), 2);
}

TEST_F(DrawerNotesScreenTest, DeleteRemovesTheNoteAndTheListFollowsTheStore)
{
    setData({StudySamples::passage(QStringLiteral("john_3_16"))}, drawerNotes(2), {});
    DrawerNotesScreen *screen = open();
    // The store's first note is "n0", so "n1" is the one expected to remain.
    screen->confirmDeleteNote(study.currentSnapshot().notes.first());
    QWidget *asking = dialog();
    ASSERT_TRUE(asking);
    asking->findChild<QPushButton *>(QStringLiteral("Delete"))->click();
    // Waits for the store and then runs a frame, because the list takes its rows from the store
    // and is not changed by the dialog.
    ASSERT_TRUE(TestSupport::waitFor([&] { return study.currentSnapshot().notes.size() == 1; }));
    TestSupport::pumpFrame();
    EXPECT_EQ(screen->list()->rowCount(), 1);
    EXPECT_EQ(screen->list()->noteRow(0)->noteId(), "n1");

    // Removes the last note straight through the store, without the page or its dialog. The page
    // must notice this by itself and change to its empty state.
    TestSupport::runTask(study.removeNote(QStringLiteral("n1")));
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_EQ(static_cast<DrawerUtilityEmptyState *>(screen->emptyState())->message(), "No notes saved yet.");
}
