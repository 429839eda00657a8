// The drawer's "History" page: five of seven notes and marks, newest first, the reading
// row going to the stored position, and the three empty lines.

#include "features/letters/presentation/screens/drawer_history_screen.h"

#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "shared/navigation/bible_route.h"

#include "drawer_study_pages_fixture.h"
#include "scripted_bible_text.h"

namespace {

// Adds a reading position store and a Bible text to the shared fixture. The store writes to
// memory, so each test starts without a saved place.
class DrawerHistoryScreenTest : public DrawerStudyPagesTest
{
protected:
    // progress receives the address of prefs, which is therefore declared before it. The index
    // needs the book "john" so that rows can show the name "John".
    DrawerHistoryScreenTest()
        : progress(ReadingProgressServiceDeps{&prefs, nullptr})
    {
        text.index.books = {BibleBookMeta{QStringLiteral("john"), QStringLiteral("John")}};
    }

    // Builds a new screen on the same stores with each call, so a test can change the stored data
    // and open the page again.
    DrawerHistoryScreen *open()
    {
        DrawerHistoryDeps deps;
        deps.study = &study;
        deps.text = &text;
        deps.progress = &progress;
        deps.navigator = &navigator;
        auto *screen = new DrawerHistoryScreen(deps);
        show(screen);
        return screen;
    }

    // Joins title and subtitle, so one list comparison checks both texts and the order of the
    // rows.
    static QStringList titles(const QList<_HistoryRow *> &rows)
    {
        QStringList out;
        for (_HistoryRow *row : rows) {
            out << row->title() + QStringLiteral(" / ") + row->subtitle();
        }
        return out;
    }

    MemoryPreferenceStore prefs;
    ReadingProgressService progress;
    ScriptedBibleText text;
};

} // namespace

TEST_F(DrawerHistoryScreenTest, ShowsFiveOfEachNewestFirstAndTheReadingPlace)
{
    QList<Markup> marks;
    // Mark i is dated 100 + i and covers verses 10 + i to 12 + i. The newest, "m6", spans 16 to 18
    // and shows as John 3:16; the fifth newest, "m2", starts at 12, which is the last row expected
    // below.
    for (int i = 0; i < 7; ++i) {
        marks.append(drawerMark(QStringLiteral("m%1").arg(i), 100 + i, 10 + i, 12 + i));
    }
    setData({StudySamples::passage(QStringLiteral("john_3_16"))}, drawerNotes(7), marks);
    // Saved before the page opens, so that the page finds the position when it is built.
    progress.save(QStringLiteral("john"), 3, QStringLiteral("kjv"), 16);
    DrawerHistoryScreen *screen = open();

    // Seven notes, 0 to 6, were stored. The row limit cuts off notes 1 and 0, the two oldest.
    EXPECT_EQ(titles(screen->rowsOf("Recent Notes")),
        (QStringList{"John 3:16 / Note 6", "John 3:16 / Note 5", "John 3:16 / Note 4", "John 3:16 / Note 3", "John 3:16 / Note 2"}));
    const QStringList recentMarks = titles(screen->rowsOf("Recent Marks"));
    ASSERT_EQ(recentMarks.size(), 5);
    EXPECT_EQ(recentMarks.first(), "John 3:16 / For God so loved the world") << "a span shows its start only";
    EXPECT_EQ(recentMarks.last(), "John 3:12 / For God so loved the world");
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("drawer_history"));

    const QList<_HistoryRow *> reading = screen->rowsOf("Reading");
    ASSERT_EQ(reading.size(), 1);
    EXPECT_EQ(reading.first()->title(), "John 3:16");
    EXPECT_EQ(reading.first()->subtitle(), "Open last reading location");
    // The two taps are compared as one ordered list. The reading row also carries the stored
    // translation, "kjv", while the mark's row leads to the plain location of its first verse.
    reading.first()->tap();
    screen->rowsOf("Recent Marks").first()->tap();
    EXPECT_EQ(places(navigator.locations),
        places({QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"), bibleAtLocation("john", 3, 16)}));
}

TEST_F(DrawerHistoryScreenTest, EachSectionSaysWhenItHasNothing)
{
    // Nothing was stored, so all three sections must show their own line.
    DrawerHistoryScreen *screen = open();
    EXPECT_EQ(screen->emptyTextOf("Reading"), "No recent reading location yet.");
    EXPECT_EQ(screen->emptyTextOf("Recent Notes"), "No note activity yet.");
    EXPECT_EQ(screen->emptyTextOf("Recent Marks"), "No marks yet.");

    // A stored position that does not read is no position.
    prefs.setString(UserSession::key(ReadingProgressService::kBaseKey), QStringLiteral("{\"chapter\": \"three\"}"));
    // A second screen is opened to read the changed value. Its chapter is the text "three" where a
    // number is needed, so the page falls back to its empty line.
    DrawerHistoryScreen *again = open();
    EXPECT_EQ(again->emptyTextOf("Reading"), "No recent reading location yet.");
}
