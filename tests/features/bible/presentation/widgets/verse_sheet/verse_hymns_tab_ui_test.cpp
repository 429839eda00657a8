/*
 * Drives the hymns tab, its online section and the hymn lookup card through a rig that supplies
 * their dependencies and records what they look up, play and open. Builders provide a small
 * library around Romans 8:3 whose expected pills and counts can be worked out by hand. Online
 * answers are promises the tests settle themselves, so the loading state can be seen before an
 * answer arrives. A test sets up the rig, builds the widget on it, pumps events and then reads the
 * result.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_hymns_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/hymn_lookup_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "shared/widgets/hymn_instrument_play_button.h"
#include "shared/widgets/snack_host.h"

#include "test_support.h"
#include "ui_test_support.h"
#include "../verse_sources_fixture.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using VerseSourcesFixture::Rig;

namespace {

// The title is built from the id, which is why the snack messages below read "Hymn h1".
Hymn hymnsHymn(const QString &id)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Hymn ") + id;
    hymn.firstLine = QStringLiteral("O God, our help in ages past");
    return hymn;
}

// The book is fixed to Romans. A reference without verses stands for the whole chapter, and one
// without a last verse for its first verse alone.
HymnScriptureRef hymnsRef(const QString &id, const QString &hymnId, int chapter, std::optional<int> verseStart, std::optional<int> verseEnd)
{
    HymnScriptureRef ref;
    ref.id = id;
    ref.hymnId = hymnId;
    ref.bookId = QStringLiteral("romans");
    ref.chapterStart = chapter;
    ref.verseStart = verseStart;
    ref.verseEnd = verseEnd;
    return ref;
}

// One hymn in three hymnals, reaching Romans 8:3 through two references; two more hymns
// reaching it once each.
HymnLibrary hymnsLibrary(bool threeHymns)
{
    HymnLibrary library;
    library.hymns = {hymnsHymn(QStringLiteral("h1"))};
    // Two of the three hymnals share the tradition "Reformed", which lets the tab test check that
    // a tradition is shown once.
    library.hymnalSources = {HymnalSource{"A", "A", "Hymnal A", "Reformed"}, HymnalSource{"B", "B", "Hymnal B", "Lutheran"},
        HymnalSource{"C", "C", "Hymnal C", "Reformed"}};
    for (const char *code : {"A", "B", "C"}) {
        library.appearances.append(
            HymnalAppearance{code, "h1", std::nullopt, QStringLiteral("12"), std::nullopt, std::nullopt, std::nullopt});
    }
    // Both references reach verse 3, the first as 1 to 4 and the second as the whole chapter, so
    // this hymn matches twice.
    library.scriptureRefs = {hymnsRef("r1", "h1", 8, 1, 4), hymnsRef("r2", "h1", 8, std::nullopt, std::nullopt)};
    if (threeHymns) {
        library.hymns.append(hymnsHymn(QStringLiteral("h2")));
        library.hymns.append(hymnsHymn(QStringLiteral("h3")));
        library.appearances.append(HymnalAppearance{"A", "h2", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        library.appearances.append(HymnalAppearance{"B", "h3", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        // These reach verse 3 as well, one as that verse alone and the other inside 2 to 9, which
        // brings the count to three hymns.
        library.scriptureRefs.append(hymnsRef("r3", "h2", 8, 3, 3));
        library.scriptureRefs.append(hymnsRef("r4", "h3", 8, 2, 9));
    }
    return library;
}

// Keeps the tab in a shown window. The rig is only borrowed through its dependencies, so a test
// declares it first and it outlives the host.
struct HymnsTabHost
{
    HymnsTabHost(Rig &rig, int verse = 3)
    {
        window.resize(420, 760);
        auto *layout = new QVBoxLayout(&window);
        tab = new VerseHymnsTab(VerseHymnsTabInputs{QStringLiteral("romans"), 8, verse, false, [] {}, rig.deps()});
        layout->addWidget(tab);
        window.show();
        TestSupport::pumpEvents();
    }

    QWidget window;
    VerseHymnsTab *tab = nullptr;
};

// The hymnal's text fills its id, code and name alike. Without a tradition the source says
// "unknown", for which the card shows no pill, as the psalm card at the end proves.
HymnLookupResult cardResult(const QString &hymnal, std::optional<QString> tradition = std::nullopt)
{
    HymnLookupResult result;
    result.hymn = hymnsHymn(QStringLiteral("h1"));
    result.hymn.author = QStringLiteral("Isaac Watts");
    result.scriptureRef = hymnsRef(QStringLiteral("r1"), QStringLiteral("h1"), 5, 3, std::nullopt);
    result.hymnal = HymnalSource{hymnal, hymnal, hymnal, tradition.value_or(QStringLiteral("unknown"))};
    return result;
}

} // namespace

TEST(VerseHymnsTabTest, ListsLinksLibraryHymnsAndTheCatalogue)
{
    {
        // No library, offline: the header and the overview, nothing asked.
        Rig rig;
        // Set before the host is built, so the tab is offline from its first lookup decision.
        rig.setOnline(false);
        HymnsTabHost host(rig);
        EXPECT_EQ(host.tab->header()->title(), QStringLiteral("Hymns"));
        EXPECT_TRUE(host.tab->onlineSection()->showsOverview());
        EXPECT_TRUE(rig.onlineAsked.isEmpty());
        EXPECT_TRUE(host.tab->lookupCards().isEmpty());
    }
    {
        Rig rig;
        rig.holdHymns(hymnsLibrary(false));
        // Stores a personal link for exactly this verse to a hymn the library lacks, to check that
        // the tab passes over it.
        TestSupport::runTask(rig.hymnLinks.add(QStringLiteral("romans"), 8, 3, 8, 3, QStringLiteral("not-in-library")));
        HymnsTabHost host(rig);
        ASSERT_EQ(host.tab->lookupCards().size(), 1);
        // Three hymnals times two matching references give six pills; the card does not merge
        // repeats here, though it does merge the traditions in the next check.
        EXPECT_EQ(host.tab->lookupCards().first()->appearancePills(), (QStringList{"A #12", "B #12", "C #12", "A #12", "B #12", "C #12"}));
        EXPECT_EQ(host.tab->lookupCards().first()->titlePills(), (QStringList{"Reformed", "Lutheran"}));
        // The line counts hymns, not matches: six results still make one hymn.
        EXPECT_EQ(host.tab->countLine(), QStringLiteral("1 hymn matched for this verse"));
        EXPECT_TRUE(host.tab->personalMatches().isEmpty()) << "a link to a hymn outside the library is not shown";
        // The online promise is unsettled at this point, so the section shows its loader beside
        // the library's card.
        EXPECT_TRUE(host.tab->onlineSection()->showsLoader());
        rig.onlineHymns.last().setValue({});
        TestSupport::pumpEvents();
        EXPECT_FALSE(host.tab->onlineSection()->showsOverview()) << "the library's card speaks for the tab";
    }
    {
        Rig rig;
        rig.holdHymns(hymnsLibrary(true));
        HymnsTabHost host(rig);
        EXPECT_EQ(host.tab->countLine(), QStringLiteral("3 hymns matched for this verse"));
        rig.onlineHymns.last().setValue({hymnsHymn(QStringLiteral("online"))});
        TestSupport::pumpEvents();
        ASSERT_EQ(host.tab->onlineSection()->rows().size(), 1);
        // The list has exactly one row, so finding a child by object name can only give that one.
        TestSupport::tapCentre(host.tab->onlineSection()->findChild<QWidget *>(QStringLiteral("OnlineHymnRow")));
        TestSupport::pumpEvents();
        EXPECT_EQ(rig.played, QStringList{QStringLiteral("online")});
    }
}

TEST(VerseHymnsTabTest, EachNewVerseIsLookedUpOnceAndAFailureShowsNothingFound)
{
    Rig rig;
    OnlineHymnsForVerseSection section(rig.deps());
    section.showVerse(QStringLiteral("romans"), 8, 3, true);
    section.showVerse(QStringLiteral("romans"), 8, 4, true);
    // Going back to verse 3 asks again although it was asked before, because verse 4 was shown in
    // between.
    section.showVerse(QStringLiteral("romans"), 8, 3, true);
    EXPECT_EQ(rig.onlineAsked, (QStringList{"romans 8:3", "romans 8:4", "romans 8:3"}));
    // This settles the third lookup, the one for the verse now shown; the two earlier promises
    // stay open.
    rig.onlineHymns.last().setException(std::make_exception_ptr(std::runtime_error("network")));
    TestSupport::pumpEvents();
    // A failed lookup leaves the overview in place, and no error is raised to the caller.
    EXPECT_TRUE(section.showsOverview());
    // The verse is the same and only the last argument changes. That hides the overview without a
    // new lookup, so the count stays at three.
    section.showVerse(QStringLiteral("romans"), 8, 3, false);
    EXPECT_FALSE(section.showsOverview());
    EXPECT_EQ(rig.onlineAsked.size(), 3);

    // Offline nothing is asked; back online the verse shown is looked up.
    Rig offline;
    offline.setOnline(false);
    OnlineHymnsForVerseSection later(offline.deps());
    later.showVerse(QStringLiteral("psalms"), 23, 1, true);
    EXPECT_TRUE(offline.onlineAsked.isEmpty());
    // Going online is enough to start the lookup: the section kept the verse it was given offline,
    // and showVerse() is not called again.
    offline.setOnline(true);
    EXPECT_EQ(offline.onlineAsked, QStringList{QStringLiteral("psalms 23:1")});
}

TEST(VerseHymnsTabTest, AttachingAHymnLinksItOnce)
{
    Rig rig;
    HymnLibrary library = hymnsLibrary(false);
    rig.holdHymns(library);
    // Verse 20 lies outside the first reference, 1 to 4, but inside the second, which covers the
    // whole chapter.
    HymnsTabHost host(rig, 20);
    // The rig hands this hymn over as the user's choice when the tab asks for one.
    rig.nextHymn = library.hymns.first();
    host.tab->attachHymn();
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(&host.window).currentText(), QStringLiteral("Linked to Hymn h1"));
    ASSERT_EQ(host.tab->personalMatches().size(), 1);
    // Clears the first message, so the next text read must come from the second attempt.
    SnackHost::hideCurrent(&host.window);
    host.tab->attachHymn();
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(&host.window).currentText(), QStringLiteral("Hymn h1 is already linked to this verse"));
    // The second attempt reports the existing link and adds none.
    EXPECT_EQ(rig.hymnLinks.refs().size(), 1);
}

TEST(HymnLookupCardTest, RecordingsLinksAndPills)
{
    Rig rig;
    // Two results for the same hymn in two hymnals make up one card. Only the second has a tune
    // and recordings, so the card must look past its first result to find them.
    HymnLookupResult first = cardResult(QStringLiteral("TPH"), QStringLiteral("Reformed"));
    HymnLookupResult second = cardResult(QStringLiteral("OH"));
    second.tune = Tune{QStringLiteral("st_anne"), QStringLiteral("St. Anne")};
    second.audioUrl = QStringLiteral("https://example.org/choir.mp3");
    second.organAudioUrl = QStringLiteral("https://example.org/organ.mp3");
    const QList<HymnExternalLink> links = {HymnExternalLink{"h1", HymnPlatform::hymnary, "https://hymnary.org/x", std::nullopt, 0},
        HymnExternalLink{"h1", HymnPlatform::spotify, "https://open.spotify.com/x", QStringLiteral("Cantus"), 1},
        HymnExternalLink{"h1", HymnPlatform::youtube, "javascript:alert(1)", std::nullopt, 2}};
    // Both results carry all three links, yet the card shows a link once, not once for each
    // result.
    first.externalLinks = second.externalLinks = links;

    TestSupport::PalettePage page;
    auto *layout = new QVBoxLayout(&page);
    // The page's layout takes the card over, so the card lives as long as the page. The rig is
    // declared earlier and outlives both.
    auto *made = new HymnLookupCard(HymnLookupCardInputs{{first, second}, &rig.audio, rig.deps().openLink});
    layout->addWidget(made);
    layout->addStretch(1);
    page.resize(420, 260);
    page.show();
    TestSupport::pumpEvents();
    HymnLookupCard &card = *made;
    EXPECT_EQ(card.appearancePills(), (QStringList{"TPH", "OH"}));
    // The reference has a first verse and no last one, so the range reads 5:3 without a dash.
    EXPECT_EQ(card.rangeText(), QStringLiteral("Romans 5:3 · primary"));
    ASSERT_TRUE(card.choirButton());
    EXPECT_EQ(card.choirButton()->track().uri, QStringLiteral("https://example.org/choir.mp3"));
    // The track's author line names the hymnal and tune of the result that has the recording, not
    // the hymn's author, Isaac Watts.
    EXPECT_EQ(card.choirButton()->track().author, QStringLiteral("OH · St. Anne"));
    ASSERT_TRUE(card.instrumentButton());
    // Only the organ address was set, so the instrument button offers one choice.
    EXPECT_EQ(card.instrumentButton()->instruments().labels(), QStringList{QStringLiteral("Organ")});
    // Hymnary gives way to the recordings; a link that is no web address gets no button.
    ASSERT_EQ(card.linkButtons().size(), 1);
    EXPECT_EQ(card.linkButtons().first()->toolTip(), QStringLiteral("Listen on Spotify — Cantus"));
    TestSupport::tapCentre(card.linkButtons().first());
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.opened, QStringList{QStringLiteral("https://open.spotify.com/x")});

    // Another hymn playing: the card offers "Play" and starts its own choir track.
    HymnTrack other;
    other.id = QStringLiteral("other");
    other.uri = QStringLiteral("https://example.org/other.mp3");
    other.kind = HymnTrack::kHymn;
    TestSupport::runTask(rig.audio.playTrack(other));
    // The rig's audio is told it is playing by hand. The button must still say "Play", because the
    // current track is not this card's.
    rig.audio.setPlaying(true);
    TestSupport::pumpEvents();
    EXPECT_EQ(card.choirButton()->text(), QStringLiteral("Play"));
    TestSupport::tapCentre(card.choirButton());
    TestSupport::pumpEvents();
    // The choir track uses the hymn's id, which is how the card knows the track as its own.
    EXPECT_TRUE(rig.audio.isCurrentTrack(QStringLiteral("h1")));
    // "Pause" needs both conditions: this card's track is the current one and the audio is
    // playing.
    rig.audio.setPlaying(true);
    TestSupport::pumpEvents();
    EXPECT_EQ(card.choirButton()->text(), QStringLiteral("Pause"));
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("hymn-lookup-card-playing"));

    // A psalm gets a pill with its number. With no recordings in the result, both play buttons are
    // null, and the empty open-link callback is not called.
    HymnLookupResult psalm = cardResult(QStringLiteral("TPH"));
    psalm.hymn.kind = HymnKind::psalm;
    psalm.hymn.psalmNumber = 23;
    HymnLookupCard psalmCard(HymnLookupCardInputs{{psalm}, &rig.audio, {}});
    EXPECT_EQ(psalmCard.titlePills(), QStringList{QStringLiteral("Psalm 23")});
    EXPECT_FALSE(psalmCard.choirButton());
    EXPECT_FALSE(psalmCard.instrumentButton());
}
