/*
 * Drives one verse sheet at a time through its public calls and checks the tab, page, loading
 * flags, height and callbacks it reports. VerseSheetHarness supplies the sheet's dependencies as
 * lambdas that write into its own lists, so it has to outlive the sheet. Online lookups stay
 * pending on promises the harness keeps; a test answers one with setValue() and then pumps events
 * before looking at the result. Installed entries and creeds are answered at once. The last
 * selected tab is read through a static function, so it is not tied to one sheet object.
 */
#include "features/bible/application/verse_sheet/verse_sheet_state.h"

#include "test_support.h"
#include "utils/async.h"

#include <gtest/gtest.h>

namespace {

// Awaits nothing, so its result is there as soon as the task runs. The creeds test relies on this
// when it checks isReady() without pumping events.
Task<QList<ConfessionDocumentMatch>> verseSheetCreeds(QList<ConfessionDocumentMatch> found)
{
    co_return found;
}

// Takes the future by value because a coroutine copies its parameters into its frame; a reference
// could dangle while the lookup is suspended.
Task<OnlineVerseCommentary> verseSheetAwaitLookup(SharedFuture<OnlineVerseCommentary> answer)
{
    co_return co_await answer;
}

// The id joins author and number, so verseSheetEntry("A", 1) gives "c-A-1". Entries in one list
// stay distinct as long as that pair differs.
CommentaryEntry verseSheetEntry(const QString &author, int n)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("c-%1-%2").arg(author).arg(n);
    entry.author = author;
    entry.text = QStringLiteral("Text %1").arg(n);
    entry.book = QStringLiteral("John");
    entry.chapter = 3;
    entry.verse = 16;
    return entry;
}

// One sheet over lookups held open by the test, recording what it reports.
struct VerseSheetHarness
{
    // One promise per lookup in call order: index 0 belongs to the lookup made at construction,
    // and last() to the newest.
    QList<Promise<OnlineVerseCommentary>> lookups;
    QStringList lookedUp;
    QStringList creedsAsked;
    QStringList shown;
    QStringList counted;
    int hidden = 0;
    QList<CommentaryEntry> installed;

    // The lambdas capture this, so the harness must stay in place and alive until the sheet is
    // destroyed, including the panelHidden call made at that point. installedReady is left unset
    // here; the test that needs it adds it.
    VerseSheetModelDeps deps()
    {
        VerseSheetModelDeps deps;
        deps.onlineLookup = [this](QString bookName, QString, int chapter, int verse) {
            // Online lookups are recorded by book name ("John 3:16"), creeds by book id ("john
            // 3:16"), so the expected strings differ in case.
            lookedUp.append(QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse));
            lookups.append(Promise<OnlineVerseCommentary>());
            return verseSheetAwaitLookup(lookups.last().future());
        };
        // Reads the list afresh on each call and ignores the verse, so a test can swap the
        // installed entries under a living sheet.
        deps.installedEntries = [this](const QString &, int, int) { return installed; };
        deps.panelShown = [this](const QString &kind) { shown.append(kind); };
        deps.panelHidden = [this] { ++hidden; };
        deps.countAction = [this](const QString &name) { counted.append(name); };
        deps.confessionLookup = [this](QString bookId, int chapter, int verse) {
            creedsAsked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
            return verseSheetCreeds({});
        };
        return deps;
    }
};

// Makes a new commentaries object on each call. Two results of this function therefore count as
// different inputs for setInputs(), even though the lists are equal; a test that wants no reset
// has to reuse the pointer.
VerseSheetModelInputs johnThreeSixteen()
{
    VerseSheetModelInputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.bookName = QStringLiteral("John");
    inputs.chapter = 3;
    inputs.verse = 16;
    inputs.translationId = QStringLiteral("kjv");
    inputs.commentaries = std::make_shared<const QList<CommentaryEntry>>();
    return inputs;
}

OnlineVerseCommentary verseSheetOnline(QList<CommentaryEntry> entries, bool failed = false)
{
    OnlineVerseCommentary answer;
    answer.entries = std::move(entries);
    answer.failed = failed;
    return answer;
}

} // namespace

TEST(VerseSheetStateTest, OpensOnTheInitialTabReportsItAndHidesItWhenGone)
{
    VerseSheetHarness harness;
    {
        // The inner block destroys the sheet while the harness lives on, so the hidden count can
        // be read afterwards.
        VerseSheetModelInputs inputs = johnThreeSixteen();
        inputs.initialTab = CommentarySheetTab::letters;
        VerseSheetState sheet(inputs, harness.deps());
        EXPECT_EQ(sheet.tab(), CommentarySheetTab::letters);
        EXPECT_EQ(VerseSheetState::lastSheetTab(), CommentarySheetTab::letters);
        EXPECT_TRUE(sheet.onlineLoading());
        EXPECT_TRUE(sheet.commentaryLoading());
    }
    EXPECT_EQ(harness.shown, QStringList{QStringLiteral("letters")});
    EXPECT_EQ(harness.hidden, 1);

    // The previous sheet left letters as the last tab, yet this one opens on commentaries: without
    // an initial tab in the inputs, the remembered one is not used.
    VerseSheetState plain(johnThreeSixteen(), harness.deps());
    EXPECT_EQ(plain.tab(), CommentarySheetTab::commentaries);
    EXPECT_EQ(harness.shown.last(), QStringLiteral("commentaries"));
    EXPECT_EQ(harness.lookedUp, (QStringList{QStringLiteral("John 3:16"), QStringLiteral("John 3:16")}));
}

TEST(VerseSheetStateTest, ResetsOnlyForAnotherVerseMarkOrCommentariesObject)
{
    VerseSheetHarness harness;
    VerseSheetModelInputs inputs = johnThreeSixteen();
    inputs.initialMark = std::make_shared<const Markup>();
    VerseSheetState sheet(inputs, harness.deps());
    // Two entries are needed so that page 1 is a real page further down. Pumping lets the waiting
    // lookup resume before the state is read.
    harness.lookups.last().setValue(verseSheetOnline({verseSheetEntry("A", 1), verseSheetEntry("B", 2)}));
    TestSupport::pumpEvents();
    sheet.selectTab(CommentarySheetTab::topics);
    sheet.toggleExpanded();

    // The same objects, and a change of translation: nothing starts again.
    VerseSheetModelInputs same = inputs;
    same.translationId = QStringLiteral("web");
    // A changed initial tab does not move a sheet that is already open. It takes effect at the
    // next reset, which is why the sheet lands on original and not on commentaries further down.
    same.initialTab = CommentarySheetTab::original;
    sheet.setInputs(same);
    EXPECT_EQ(sheet.tab(), CommentarySheetTab::topics);
    EXPECT_TRUE(sheet.expanded());
    EXPECT_EQ(harness.lookups.size(), 1);
    EXPECT_EQ(sheet.onlineEntries().size(), 2);

    // An equal list, but another object: back to the initial tab and page, looked up anew.
    sheet.setVoicePage(1);
    VerseSheetModelInputs fresh = same;
    fresh.commentaries = std::make_shared<const QList<CommentaryEntry>>(*inputs.commentaries);
    sheet.setInputs(fresh);
    EXPECT_EQ(sheet.tab(), CommentarySheetTab::original);
    EXPECT_EQ(sheet.voicePage(), 0);
    EXPECT_FALSE(sheet.expanded());
    EXPECT_TRUE(sheet.onlineEntries().isEmpty());
    EXPECT_TRUE(sheet.onlineLoading());
    EXPECT_EQ(harness.lookups.size(), 2);

    // Another mark object resets as well.
    VerseSheetModelInputs remarked = fresh;
    // Copies the mark into a new object with equal contents: the comparison is by identity, so the
    // third lookup starts.
    remarked.initialMark = std::make_shared<const Markup>(*inputs.initialMark);
    sheet.setInputs(remarked);
    EXPECT_EQ(harness.lookups.size(), 3);
}

TEST(VerseSheetStateTest, OnlyTheNewestLookupIsApplied)
{
    VerseSheetHarness harness;
    VerseSheetState sheet(johnThreeSixteen(), harness.deps());
    // Construction starts lookup 0 and the two retries start 1 and 2. They are answered newest
    // first, so the outdated failures come in after the good answer and would overwrite it if they
    // were applied.
    sheet.retryOnline();
    sheet.retryOnline();
    ASSERT_EQ(harness.lookups.size(), 3);
    harness.lookups[2].setValue(verseSheetOnline({verseSheetEntry("Second", 1)}));
    harness.lookups[1].setValue(verseSheetOnline({verseSheetEntry("First", 1)}, true));
    harness.lookups[0].setValue(verseSheetOnline({}, true));
    TestSupport::pumpEvents();
    ASSERT_EQ(sheet.onlineEntries().size(), 1);
    EXPECT_EQ(sheet.onlineEntries().first().author, QStringLiteral("Second"));
    EXPECT_FALSE(sheet.onlineFailed());
    EXPECT_FALSE(sheet.onlineLoading());

    // A late answer for the verse before is dropped too.
    VerseSheetModelInputs next = johnThreeSixteen();
    next.verse = 17;
    // The new verse clears the entries and starts a fourth lookup, so last() now means the one for
    // verse 17.
    sheet.setInputs(next);
    harness.lookups[2].setValue(verseSheetOnline({verseSheetEntry("Stale", 1)}));
    TestSupport::pumpEvents();
    EXPECT_TRUE(sheet.onlineEntries().isEmpty());
    EXPECT_TRUE(sheet.onlineLoading());

    // A retry keeps the entries on screen while it runs; its failure shows as the flag.
    harness.lookups.last().setValue(verseSheetOnline({verseSheetEntry("Kept", 1)}));
    TestSupport::pumpEvents();
    sheet.retryOnline();
    EXPECT_EQ(sheet.onlineEntries().size(), 1);
    EXPECT_TRUE(sheet.onlineLoading());
    harness.lookups.last().setValue(verseSheetOnline({}, true));
    TestSupport::pumpEvents();
    EXPECT_TRUE(sheet.onlineFailed());
    // The entries kept during the retry are replaced by the failed answer's empty list, and
    // nothing is installed, so the combined list is empty.
    EXPECT_TRUE(sheet.entries().isEmpty());
}

TEST(VerseSheetStateTest, AnAnswerAfterTheSheetIsGoneIsDropped)
{
    VerseSheetHarness harness;
    // Held by pointer so that it can be destroyed while its lookup is pending. The promise lives
    // in the harness and can still be answered; the test passes if resuming that lookup does not
    // touch the destroyed sheet.
    auto sheet = std::make_unique<VerseSheetState>(johnThreeSixteen(), harness.deps());
    sheet.reset();
    harness.lookups.last().setValue(verseSheetOnline({verseSheetEntry("A", 1)}));
    TestSupport::pumpEvents();
    SUCCEED();
}

TEST(VerseSheetStateTest, TabsExpandingAndTheReferenceSelection)
{
    VerseSheetHarness harness;
    VerseSheetState sheet(johnThreeSixteen(), harness.deps());
    // Drops the report made at construction, so that only later tab changes are seen.
    harness.shown.clear();

    // Re-selecting the tab shown reports nothing and keeps the expanded flag.
    sheet.toggleExpanded();
    sheet.selectTab(CommentarySheetTab::commentaries);
    EXPECT_TRUE(harness.shown.isEmpty());
    EXPECT_TRUE(sheet.expanded());
    // "expand" counts only when expanding.
    sheet.toggleExpanded();
    EXPECT_EQ(harness.counted, QStringList{QStringLiteral("expand")});

    sheet.selectTab(CommentarySheetTab::references);
    // The references tab is reported as "passages", not by its enumerator's name.
    EXPECT_EQ(harness.shown, QStringList{QStringLiteral("passages")});
    EXPECT_EQ(VerseSheetState::lastSheetTab(), CommentarySheetTab::references);

    // The first reference expands the sheet; a seventh is refused; removing one keeps it.
    for (int i = 1; i <= 6; ++i) {
        sheet.toggleReferenceId(QStringLiteral("r%1").arg(i));
    }
    EXPECT_TRUE(sheet.expanded());
    sheet.toggleReferenceId(QStringLiteral("r7"));
    EXPECT_EQ(sheet.selectedReferenceIds().size(), 6);
    EXPECT_FALSE(sheet.selectedReferenceIds().contains(QStringLiteral("r7")));
    sheet.toggleReferenceId(QStringLiteral("r2"));
    EXPECT_EQ(sheet.selectedReferenceIds().size(), 5);
    EXPECT_TRUE(sheet.expanded());

    // An open multi-reference analysis folds the chrome and makes the sheet tall.
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.67);
    sheet.openMultiTarget(sheet.selectedReferenceIds());
    EXPECT_TRUE(sheet.chromeCollapsed());
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.85);
    // Closing also collapses the sheet, although it was expanded before the analysis opened. The
    // comparison differs here: it puts the earlier flag back.
    sheet.closeMultiTarget();
    EXPECT_FALSE(sheet.expanded());
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.67);

    sheet.selectReferenceTarget(QStringLiteral("r1"));
    EXPECT_TRUE(sheet.chromeCollapsed());
    // A tab change drops the target and the selection.
    sheet.selectTab(CommentarySheetTab::topics);
    EXPECT_FALSE(sheet.referenceTarget());
    EXPECT_TRUE(sheet.selectedReferenceIds().isEmpty());
    EXPECT_FALSE(sheet.chromeCollapsed());
}

TEST(VerseSheetStateTest, HeightFactorAndChrome)
{
    VerseSheetHarness harness;
    VerseSheetState sheet(johnThreeSixteen(), harness.deps());
    // Expanded verse notes are tall; other expanded tabs are not.
    sheet.toggleExpanded();
    EXPECT_TRUE(sheet.chromeCollapsed());
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.67);
    // Moving to a different tab clears the expanded flag, so the toggle that follows expands the
    // notes again instead of collapsing them.
    sheet.selectTab(CommentarySheetTab::verseNotes);
    EXPECT_FALSE(sheet.chromeCollapsed());
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.67);
    sheet.toggleExpanded();
    EXPECT_DOUBLE_EQ(sheet.heightFactor(), 0.85);
    // Collapses the sheet first, so that the folded chrome seen next can only come from the mark
    // panel.
    sheet.toggleExpanded();

    // The mark panel replaces the tab and folds the chrome until it finishes.
    Markup mark;
    mark.id = QStringLiteral("m1");
    sheet.openMarkPanel(mark);
    EXPECT_TRUE(sheet.markPanelOpen());
    EXPECT_TRUE(sheet.chromeCollapsed());
    EXPECT_EQ(sheet.markToEdit()->id, QStringLiteral("m1"));
    sheet.finishMarkPanel();
    EXPECT_FALSE(sheet.markPanelOpen());
    EXPECT_FALSE(sheet.markToEdit());
    EXPECT_FALSE(sheet.chromeCollapsed());
}

TEST(VerseSheetStateTest, TheComparisonRestoresTheExpandedFlag)
{
    VerseSheetHarness harness;
    VerseSheetModelInputs inputs = johnThreeSixteen();
    inputs.surface = InspectorSurfaceMode::desktopPanel;
    VerseSheetState sheet(inputs, harness.deps());

    // Opening expands a collapsed sheet and closing collapses it again. The second round starts
    // expanded and must end expanded, so the flag from before the opening has to be remembered.
    sheet.toggleComparison();
    EXPECT_TRUE(sheet.consensusOpen());
    EXPECT_TRUE(sheet.expanded());
    sheet.toggleComparison();
    EXPECT_FALSE(sheet.consensusOpen());
    EXPECT_FALSE(sheet.expanded());

    sheet.toggleExpanded();
    sheet.toggleComparison();
    sheet.toggleComparison();
    EXPECT_TRUE(sheet.expanded());
    // Opening the comparison is no use of "expand".
    EXPECT_EQ(harness.counted, QStringList{QStringLiteral("expand")});
}

TEST(VerseSheetStateTest, ThePageFallsBackWhenFewerEntriesThanItsIndex)
{
    struct Case
    {
        int entries;
        int expectedPage;
    };
    // The page goes back to 0 only when the count is below its index. With page 5, three entries
    // reset it (3 < 5), while five keep it (5 is not below 5), as do six.
    for (const Case &c : {Case{3, 0}, Case{5, 5}, Case{6, 5}}) {
        VerseSheetHarness harness;
        for (int i = 0; i < 6; ++i) {
            harness.installed.append(verseSheetEntry(QStringLiteral("A%1").arg(i), i));
        }
        VerseSheetState sheet(johnThreeSixteen(), harness.deps());
        sheet.setVoicePage(5);
        harness.installed = harness.installed.mid(0, c.entries);
        // The harness changes its list silently, so the sheet has to be told before it checks its
        // page again.
        sheet.installedChanged();
        EXPECT_EQ(sheet.voicePage(), c.expectedPage) << c.entries;
    }
}

TEST(VerseSheetStateTest, EntriesAreTheInstalledOnesThenTheOnlineOnes)
{
    VerseSheetHarness harness;
    harness.installed = {verseSheetEntry("Installed", 1)};
    bool ready = false;
    VerseSheetModelDeps deps = harness.deps();
    // Captures the flag by reference and is asked again on each query, so setting ready to true
    // ends the loading state without any notification.
    deps.installedReady = [&ready] { return ready; };
    VerseSheetState sheet(johnThreeSixteen(), deps);
    harness.lookups.last().setValue(verseSheetOnline({verseSheetEntry("Online", 1)}));
    TestSupport::pumpEvents();
    // Not loading online, but the installed commentaries still load.
    EXPECT_TRUE(sheet.commentaryLoading());
    ready = true;
    EXPECT_FALSE(sheet.commentaryLoading());
    const QList<CommentaryEntry> all = sheet.entries();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].author, QStringLiteral("Installed"));
    EXPECT_EQ(all[1].author, QStringLiteral("Online"));
}

TEST(VerseSheetStateTest, LooksUpTheCreedsOncePerVerse)
{
    VerseSheetHarness harness;
    VerseSheetState state(johnThreeSixteen(), harness.deps());
    state.selectTab(CommentarySheetTab::confessions);
    state.selectTab(CommentarySheetTab::letters);
    state.selectTab(CommentarySheetTab::confessions);
    VerseSheetModelInputs retranslated = johnThreeSixteen();
    retranslated.translationId = QStringLiteral("web");
    // Shares the commentaries object, leaving the translation as the only change. A fresh object
    // would reset the sheet.
    retranslated.commentaries = state.inputs().commentaries;
    state.setInputs(retranslated);
    EXPECT_EQ(harness.creedsAsked, QStringList{QStringLiteral("john 3:16")});
    EXPECT_TRUE(state.confessionMatches().isReady());

    VerseSheetModelInputs next = retranslated;
    next.verse = 17;
    state.setInputs(next);
    // Verse 17 is asked for as soon as the inputs change, without the creeds tab being selected
    // again.
    EXPECT_EQ(harness.creedsAsked, (QStringList{"john 3:16", "john 3:17"}));
}
