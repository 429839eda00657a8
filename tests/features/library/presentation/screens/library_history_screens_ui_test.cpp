// The history page of one entry and the timeline of the six eras.

#include "../widgets/history_views_fixture.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_timeline_views.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/page_header.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Builds a hymn catalogue as JSON, with a comma before each item but the first. The first arg()
// fills both %1 markers and the second fills %2, so count 2 and year 1650 give h0 "Hymn 0" and h1
// "Hymn 1", both anchored at 1650. A count of 0 gives an empty items array.
QByteArray historyScreensHymns(int count, int year)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        items += (i ? "," : "") + QStringLiteral(R"({"id":"h%1","name":"Hymn %1","anchor":%2})").arg(i).arg(year).toUtf8();
    }
    return "{\"items\":[" + items + "]}";
}

// Matches a label's whole text, not a part of it, in both label classes. It asks isHidden() rather
// than isVisible() because several tests never show their screen: the children of such a screen
// are not visible, yet not hidden either. A label that sits under a hidden parent therefore still
// counts as shown.
bool historyScreenShows(const QWidget *screen, const QString &text)
{
    for (const QLabel *label : screen->findChildren<QLabel *>()) {
        if (label->text() == text && !label->isHidden()) {
            return true;
        }
    }
    for (const ElidedTextLabel *label : screen->findChildren<ElidedTextLabel *>()) {
        if (label->text() == text && !label->isHidden()) {
            return true;
        }
    }
    return false;
}

} // namespace

using LibraryHistoryScreensTest = HistoryViewsTest;

TEST_F(LibraryHistoryScreensTest, TheHistoryPageTitlesItsKindAndSaysWhenTheStoryIsMissing)
{
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture);
    LibraryHistoryScreen missing(HistoryKind::hymn, QStringLiteral("no-such-hymn"), &loaded);
    EXPECT_EQ(missing.header()->title(), "Story");
    // The body's type tells the page's state. HistoryMissing stands both for an entry still
    // loading and for one that does not exist, and loading() separates the two; HistoryEntryBody
    // means the entry was found.
    auto *body = qobject_cast<HistoryMissing *>(missing.body());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->loading());
    EXPECT_TRUE(historyScreenShows(&missing, QStringLiteral("This story is not in the library yet.")));

    LibraryHistoryScreen creed(HistoryKind::creed, QStringLiteral("westminster-confession"), &loaded);
    EXPECT_EQ(creed.header()->title(), "History");
    EXPECT_NE(qobject_cast<HistoryEntryBody *>(creed.body()), nullptr);
    EXPECT_TRUE(historyScreenShows(&creed, QStringLiteral("In your library")));

    // "/library/history/poem/x" reads as a person.
    LibraryHistoryScreen poem(historyKindFromSegment(QStringLiteral("poem")), QStringLiteral("martin-luther"), &loaded);
    // An unknown segment falls back to person, so the id is looked up among the people and the
    // title is "Story", as it is for a hymn; of the kinds tried here only the creed is titled
    // "History".
    EXPECT_EQ(poem.kind(), HistoryKind::person);
    EXPECT_EQ(poem.header()->title(), "Story");
    EXPECT_TRUE(historyScreenShows(&poem, QStringLiteral("Martin Luther")));
}

TEST_F(LibraryHistoryScreensTest, APageOpenedWhileTheHistoryLoadsShowsTheRingThenTheEntry)
{
    // The final false hands back a provider that is still loading, so the page is built before
    // there is any entry to show.
    LibraryHistoryProvider &loading = history(kHistoryPeopleFixture, {}, {}, false);
    LibraryHistoryScreen page(HistoryKind::person, QStringLiteral("martin-luther"), &loading);
    auto *ring = qobject_cast<HistoryMissing *>(page.body());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->loading());
    // The body is asked for again on each poll because the ring gives way to a different widget.
    // The ring pointer must not be used after this wait.
    ASSERT_TRUE(TestSupport::waitFor([&] { return qobject_cast<HistoryEntryBody *>(page.body()) != nullptr; }));
}

TEST_F(LibraryHistoryScreensTest, TheTimelineOpensOnTheQueriedEraOrTheEarlyChurch)
{
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture);
    // A known era id is taken as it is; no id and an unknown one both open the early church.
    const std::pair<std::optional<QString>, const char *> cases[]
        = {{QStringLiteral("c17"), "c17"}, {std::nullopt, "early"}, {QStringLiteral("x"), "early"}};
    for (const auto &[query, era] : cases) {
        LibraryTimelineScreen timeline(query, &loaded);
        EXPECT_EQ(timeline.era().id, era) << query.value_or("none").toStdString();
        EXPECT_EQ(timeline.header()->title(), "Through the centuries");
    }
    // "medieval" is a known era for which the fixtures hold no entries, so it shows the empty
    // message rather than falling back.
    LibraryTimelineScreen empty(QStringLiteral("medieval"), &loaded);
    EXPECT_TRUE(historyScreenShows(&empty, QStringLiteral("Nothing on the shelves from these years yet.")));
}

TEST_F(LibraryHistoryScreensTest, ATimelineOpenedWhileTheHistoryLoadsShowsTheErasEntriesOnceItArrives)
{
    LibraryHistoryProvider &loading = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture, false);
    LibraryTimelineScreen timeline(QStringLiteral("c17"), &loading);
    // The wait covers only the provider. The pump after it lets the already open timeline react,
    // and only then are its widgets checked.
    ASSERT_TRUE(TestSupport::waitFor([&] { return loading.hasValue(); }));
    TestSupport::pumpEvents();
    EXPECT_FALSE(historyScreenShows(&timeline, QStringLiteral("Nothing on the shelves from these years yet.")));
    EXPECT_NE(timeline.findChild<TimelineWorkList *>(QStringLiteral("timelineWorkList_Creeds")), nullptr);
}

TEST_F(LibraryHistoryScreensTest, AWorkListShowsEightAndShowAllForMore)
{
    // The two counts sit on either side of the limit: eight entries fit without a button, nine
    // show eight and offer the rest.
    for (const int count : {8, 9}) {
        QList<HistoryEntry> entries;
        for (int i = 0; i < count; ++i) {
            HistoryEntry hymn;
            hymn.kind = HistoryKind::hymn;
            hymn.id = QStringLiteral("h%1").arg(i);
            hymn.name = hymn.id;
            entries.append(hymn);
        }
        TimelineWorkList list(QStringLiteral("Hymns"), entries);
        // The heading gives the full count even while the list is cut short, so nine entries read
        // "Hymns · 9" above eight rows.
        EXPECT_TRUE(historyScreenShows(&list, QStringLiteral("Hymns · %1").arg(count)));
        EXPECT_EQ(list.shownCount(), 8) << count;
        if (count == 8) {
            EXPECT_EQ(list.showAllButton(), nullptr);
            continue;
        }
        ASSERT_NE(list.showAllButton(), nullptr);
        EXPECT_EQ(qobject_cast<QAbstractButton *>(list.showAllButton())->text(), "Show all 9");
        list.expand();
        EXPECT_EQ(list.shownCount(), 9);
        EXPECT_EQ(list.showAllButton(), nullptr) << "no way back to the short list";
    }
}

TEST_F(LibraryHistoryScreensTest, SwitchingErasFarDownShowsTheNewEraFromItsTop)
{
    // Sixty hymns anchored at 1650 all fall in the seventeenth century, enough to overflow a
    // window 600 pixels high once the list is expanded. Unexpanded it would show only eight.
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, {}, historyScreensHymns(60, 1650));
    LibraryTimelineScreen timeline(QStringLiteral("c17"), &loaded);
    timeline.resize(420, 600);
    timeline.show();
    TimelineWorkList *list = timeline.findChild<TimelineWorkList *>();
    ASSERT_NE(list, nullptr);
    list->expand();
    TestSupport::pumpEvents();
    QScrollBar *bar = timeline.content()->verticalScrollBar();
    // Guards the test itself: with nothing to scroll, the position would be 0 all along and the
    // final check would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    timeline.select(eraById(QStringLiteral("c16")));
    TestSupport::pumpEvents();
    EXPECT_EQ(timeline.era().id, "c16");
    // The scroll area is fetched again instead of going through bar, which was taken from the c17
    // content, so the check applies to whatever area now shows c16.
    EXPECT_EQ(timeline.content()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(timeline.content()->objectName(), "timelineContent_c16");
}
