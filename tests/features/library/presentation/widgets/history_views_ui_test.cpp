// The history backlinks on other pages and the library rows of a history page.

#include "features/library/presentation/widgets/history_backlink.h"
#include "features/library/presentation/widgets/history_library_rows.h"
#include "features/library/presentation/widgets/history_views.h"
#include "history_views_fixture.h"
#include "models/commentary_manifest_entry.h"
#include "models/letters/letter_collection_entries.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One backlink to build and what it must show.
struct HistoryBacklinkCase
{
    const char *name;
    // Takes the provider as an argument because the table is written before any link is made; the
    // caller owns the link it returns.
    std::function<HistoryBacklink *(LibraryHistoryProvider *)> make;
    std::optional<QString> route; // none: nothing shown
    // Expected even when there is no chip, since the link reports its padding either way.
    QMargins padding;
    // Left empty in the cases without a route, where it is never compared.
    QString label = {};
};

} // namespace

// Goes through the four kinds of backlink with subjects that have a page and subjects that do not.
// Letter authors are looked up by a slug: "The Desert Fathers (Vol. 2)" answers to
// "the_desert_fathers_vol_2", with no underscore for the closing bracket, and "Écrits spirituels"
// to "crits_spirituels", its first letter dropped. The Desert Fathers' record has no "entity", and
// its label is "Its story" where the persons get "Their story".
TEST_F(HistoryViewsTest, BacklinksShowTheirSubjectsChipInTheirPaddingAndNothingForAnUnknownOrDroppedSubject)
{
    // Waits for the load, so a missing chip below means an unknown or dropped subject and not one
    // that is still on its way.
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture);
    const HistoryBacklinkCase cases[] = {
        {"creed", [](auto *p) { return HistoryBacklink::creed(QStringLiteral("westminster-confession"), nullptr, p); },
            QStringLiteral("/library/history/creed/westminster-confession"), QMargins(0, 8, 0, 0), QStringLiteral("Its history")},
        {"council document", [](auto *p) { return HistoryBacklink::creed(QStringLiteral("nicaea-i-creed"), nullptr, p); }, std::nullopt,
            QMargins(0, 8, 0, 0)},
        {"hymn", [](auto *p) { return HistoryBacklink::hymn(QStringLiteral("a_mighty_fortress-ein_feste_burg"), nullptr, p); },
            QStringLiteral("/library/history/hymn/a_mighty_fortress-ein_feste_burg"), QMargins(0, 0, 6, 0),
            QStringLiteral("The hymn\u2019s story")},
        {"commentary", [](auto *p) { return HistoryBacklink::commentary(QStringLiteral("mhcc"), nullptr, p); },
            QStringLiteral("/library/history/person/matthew-henry"), QMargins(0, 8, 0, 0), QStringLiteral("Their story")},
        {"unknown commentary", [](auto *p) { return HistoryBacklink::commentary(QStringLiteral("tdavid"), nullptr, p); }, std::nullopt,
            QMargins(0, 8, 0, 0)},
        {"letters in brackets",
            [](auto *p) { return HistoryBacklink::letterAuthor(QStringLiteral("the_desert_fathers_vol_2"), nullptr, p); },
            QStringLiteral("/library/history/person/desert-fathers"), QMargins(0, 10, 0, 0), QStringLiteral("Its story")},
        {"letters outside a-z", [](auto *p) { return HistoryBacklink::letterAuthor(QStringLiteral("crits_spirituels"), nullptr, p); },
            QStringLiteral("/library/history/person/ecrits"), QMargins(0, 10, 0, 0), QStringLiteral("Their story")},
    };
    for (const HistoryBacklinkCase &c : cases) {
        // The factory returns a bare pointer and the links here get no parent, so the test owns
        // and deletes them.
        std::unique_ptr<HistoryBacklink> link(c.make(&loaded));
        EXPECT_EQ(link->padding(), c.padding) << c.name;
        if (!c.route) {
            EXPECT_EQ(link->chip(), nullptr) << c.name;
            // Without a chip the padding takes no room either: the council document reports 8 at
            // the top, yet its size hint is 0 by 0.
            EXPECT_EQ(link->sizeHint(), QSize(0, 0)) << c.name;
            continue;
        }
        // Stops before the chip is dereferenced below.
        ASSERT_NE(link->chip(), nullptr) << c.name;
        EXPECT_EQ(link->chip()->route(), *c.route) << c.name;
        EXPECT_EQ(link->chip()->text(), c.label) << c.name;
        // Only the top and bottom padding add height: a letter author's link is its chip plus 10,
        // while the hymn's 6 at the right adds nothing.
        EXPECT_EQ(link->sizeHint().height(), link->chip()->sizeHint().height() + c.padding.top() + c.padding.bottom()) << c.name;
    }
}

// A link made before the history arrives starts out empty and gains its chip by itself afterwards.
TEST_F(HistoryViewsTest, ABacklinkIsAbsentUntilTheHistoryArrivesAndTheHymnBarWithoutAHymnNeverLooksItUp)
{
    // Without the wait no events have run yet, so the first checks see the provider before its
    // load is done.
    LibraryHistoryProvider &loading = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture, false);
    std::unique_ptr<HistoryBacklink> creed(HistoryBacklink::creed(QStringLiteral("westminster-confession"), nullptr, &loading));
    // No hymn is given here, which differs from an unknown one: the link must not search at all.
    std::unique_ptr<HistoryBacklink> noHymn(HistoryBacklink::hymn(std::nullopt, nullptr, &loading));
    EXPECT_EQ(creed->chip(), nullptr) << "before the history has loaded";
    EXPECT_EQ(creed->sizeHint(), QSize(0, 0));
    ASSERT_TRUE(TestSupport::waitFor([&] { return creed->chip() != nullptr; }));
    EXPECT_EQ(noHymn->chip(), nullptr);
    // Counted after the history has arrived, the moment at which the other link did search.
    EXPECT_EQ(noHymn->lookups(), 0);
    EXPECT_EQ(noHymn->size(), QSize(0, 0));
}

// Builds the rows for one subject of each sort. rows() is worked out from the storages when
// called, whereas rowViews() are the widgets on show and follow an install once events have run.
TEST_F(HistoryViewsTest, LibraryRowsNameWhatTheLibraryHoldsAndFollowInstallsWhileShown)
{
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture);
    // The rows read the fixture's own storages through these pointers, so what the test installs
    // below reaches them.
    const HistoryLibraryRows::Deps deps{&commentaries, &letters, &confessions, &directory};

    // The result of find() is dereferenced unchecked, so each id used here must be in the shelves
    // of the fixture. The space in this one becomes %20 in the route.
    HistoryLibraryRows hymn(*loaded.current().find(HistoryKind::hymn, QStringLiteral("old hundredth")), deps);
    // The size is asserted first because the next lines index into the list.
    ASSERT_EQ(hymn.rows(false).size(), 1);
    EXPECT_EQ(hymn.rows(false)[0].title, "Play this hymn");
    EXPECT_EQ(hymn.rows(false)[0].route, "/now-playing?play=old%20hundredth");
    EXPECT_FALSE(hymn.rows(false)[0].onDevice);
    EXPECT_EQ(hymn.rows(false)[0].subtitle, "Opens the player with its score and lyrics");

    // The argument of rows() decides the target: false leads to the commentary catalogue, true to
    // the page of "mhcc", the commentary named in Henry's record.
    HistoryLibraryRows henry(*loaded.current().find(HistoryKind::person, QStringLiteral("matthew-henry")), deps);
    ASSERT_EQ(henry.rows(false).size(), 1);
    EXPECT_EQ(henry.rows(false)[0].title, "Commentary");
    EXPECT_EQ(henry.rows(false)[0].route, "/commentaries/catalog") << "no commentator page before the directory knows it";
    EXPECT_EQ(henry.rows(true)[0].route, "/theologian/mhcc");
    EXPECT_FALSE(henry.rows(true)[0].onDevice);
    CommentaryManifestEntry installed;
    // The same id as in the record's "commentary"; this is how the row is tied to the installed
    // commentary.
    installed.id = QStringLiteral("mhcc");
    TestSupport::runTask(commentaries.install(installed));
    // No events are pumped in between: a fresh call to rows() already sees the install.
    EXPECT_TRUE(henry.rows(true)[0].onDevice);

    // A person who is known to the history but has nothing in the library gives an empty list, not
    // a row without a target.
    HistoryLibraryRows luther(*loaded.current().find(HistoryKind::person, QStringLiteral("martin-luther")), deps);
    EXPECT_TRUE(luther.rows(true).isEmpty()) << "neither a commentary nor letters";

    HistoryLibraryRows fathers(*loaded.current().find(HistoryKind::person, QStringLiteral("desert-fathers")), deps);
    ASSERT_EQ(fathers.rowViews().size(), 1);
    EXPECT_EQ(fathers.rows(false)[0].title, "Letters and writings");
    EXPECT_EQ(fathers.rows(false)[0].route, "/letters/author/the_desert_fathers_vol_2");
    // Read from the widget and not from rows(), as this part is about the row that is already
    // shown.
    EXPECT_FALSE(fathers.rowViews()[0]->onDevice());
    LetterCollectionManifestEntry collection;
    // Both id and author agree with the record's "letters" and "lettersAuthor".
    collection.id = QStringLiteral("desert");
    collection.author = QStringLiteral("The Desert Fathers (Vol. 2)");
    TestSupport::runTask(letters.install(collection));
    // Lets the storage's notification reach the shown rows.
    TestSupport::pumpEvents();
    // The views are fetched again instead of kept from before, since an update may replace them.
    ASSERT_EQ(fathers.rowViews().size(), 1);
    EXPECT_TRUE(fathers.rowViews()[0]->onDevice()) << "the shown row follows the install";

    // The confession's text opens under the same id that its history record has.
    HistoryLibraryRows creed(*loaded.current().find(HistoryKind::creed, QStringLiteral("westminster-confession")), deps);
    ASSERT_EQ(creed.rows(false).size(), 1);
    EXPECT_EQ(creed.rows(false)[0].title, "Read the text");
    EXPECT_EQ(creed.rows(false)[0].route, "/confessions/westminster-confession");
}
