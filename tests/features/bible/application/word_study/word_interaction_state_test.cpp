#include "features/bible/application/word_study/word_interaction_state.h"

#include "features/bible/application/word_study/word_selection_fixture.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

const QString kInteractionVerse = QStringLiteral("john:3:16");

// The reader around the state: a drawer that counts its locks, a verse list that can be
// frozen, and a log of everything else the state asked for. Selection changes re-align
// the drawer hold as the reader's do.
class ReaderStandIn : public WordSelectionHost, public WordInteractionHost
{
public:
    // WordSelectionHost.
    void updateState(const std::function<void()> &change) override
    {
        ++updates;
        change();
    }
    // Reached from the model when the selection changes. With words selected and no hold, the
    // state takes one; that is how a selection made without a long press still disables the
    // drawer.
    void syncDrawerSelectionHoldWithWordSelection() override { state->syncDrawerSelectionHoldWithWordSelection(); }
    void syncWordStudySheetForSelection() override { }
    void scrollSelectedWordIntoView(const QString &) override { }
    void kickSelectionHandlesResolve() override { }

    // WordInteractionHost.
    bool mounted() const override { return isMounted; }
    void startTextSelection() override
    {
        drawerEnabled = false;
        log.append(QStringLiteral("drawer off"));
    }
    void endTextSelection() override
    {
        if (storesGone) {
            throw StateError(QStringLiteral("providers disposed"));
        }
        drawerEnabled = true;
        log.append(QStringLiteral("drawer on"));
    }
    bool holdVersesScroll() override
    {
        if (!listHasPosition) {
            return false;
        }
        listFrozen = true;
        log.append(QStringLiteral("freeze"));
        return true;
    }
    void releaseVersesScroll() override
    {
        listFrozen = false;
        log.append(QStringLiteral("release"));
    }
    void scrollSelectedWordIntoView(const QString &wordId, double alignment, bool allowDuringHandleTouch) override
    {
        log.append(QStringLiteral("scroll %1 at %2%3").arg(wordId).arg(alignment).arg(allowDuringHandleTouch ? " during touch" : ""));
    }
    void clearPressedVerse() override { pressedVerse.reset(); }
    void clearActiveAlignmentGroup() override { alignmentGroup = false; }
    void closeWordStudySheet() override { sheetOpen = false; }
    void clearTokenKeys() override { tokenKeys = 0; }
    void clearHandleRects() override { handlesShown = false; }

    // Set in the constructor of ReaderUnderTest. It must point at the state before the first
    // selection change, because the forwarding above uses it without a check.
    WordInteractionState *state = nullptr;
    bool isMounted = true;
    bool storesGone = false;
    bool listHasPosition = true;
    bool drawerEnabled = true;
    bool listFrozen = false;
    std::optional<QString> pressedVerse;
    bool alignmentGroup = false;
    bool sheetOpen = false;
    int tokenKeys = 0;
    bool handlesShown = false;
    int updates = 0;
    QStringList log;
};

// One verse built and laid out, its selection model and the state under test.
struct ReaderUnderTest
{
    ReaderUnderTest()
    {
        reader.state = &state;
        VisibleVerseSelectionScope scope = verseScopeOf(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved the world, that"));
        viewport.place(scope.verseId, 0, int(scope.tokens.size()));
        model.setVerseScope(std::move(scope));
    }

    WordStudySelection word(int token) const
    {
        const VisibleVerseSelectionScope &scope = *model.verseScope(kInteractionVerse);
        return WordSelectionModel::buildWordSelection(scope.bookId, scope.chapter, scope.tokens[token], token, scope.translationId,
            scope.verse, buildWordInteractionId(kInteractionVerse, token));
    }
    // A long press on a word as the gestures run it: a drawer hold, then the selection.
    void longPress(int token)
    {
        // The hold comes first, so when the selection change re-aligns the hold it finds one in
        // place and adds none: one press leaves a count of 1, not 2.
        state.beginDrawerSelectionHold();
        model.setSingleWordSelection(word(token), kInteractionVerse, buildWordInteractionId(kInteractionVerse, token));
    }

    ReaderStandIn reader;
    TableViewport viewport;
    WordSelectionModel model{reader, viewport};
    WordInteractionState state{reader, model};
};

class WordInteractionStateTest : public ::testing::Test, protected ReaderUnderTest
{ };

TEST_F(WordInteractionStateTest, HoldsFollowPressesHandlesAndClearsAsAStateMachine)
{
    using Steps = std::function<void(ReaderUnderTest &)>;
    // Each case gives its steps and what must hold after them. The log is compared whole and in
    // order, so it also shows calls that must not happen: two holds with a single "drawer off"
    // mean that the second did not reach the host.
    const struct
    {
        const char *name;
        Steps steps;
        int drawerHolds;
        bool drawerEnabled;
        int touches;
        bool frozen;
        QStringList log;
    } cases[] = {
        {"a long press disables the drawer", [](auto &t) { t.longPress(2); }, 1, false, 0, false, {"drawer off"}},
        {"a second long press takes a second hold",
            [](auto &t) {
                t.longPress(2);
                t.longPress(6);
            },
            2, false, 0, false, {"drawer off"}},
        {"clearing the selection releases both holds at once",
            [](auto &t) {
                t.longPress(2);
                t.longPress(6);
                t.state.clearWordSelections();
            },
            0, true, 0, false, {"drawer off", "drawer on"}},
        {"two fingers on the handles freeze the list until both lift; the first lift scrolls nothing",
            [](auto &t) {
                // No press was made, so the one hold left at the end comes from the selection
                // itself. Two fingers give two touches but one freeze, and the release follows the
                // second lift. With two words selected that lift does not scroll either.
                t.model.replaceAllWordSelections({t.word(2), t.word(6)});
                t.state.beginSelectionHandleTouchHold();
                t.state.beginSelectionHandleTouchHold();
                t.state.endSelectionHandleTouchHold();
                // A failed ASSERT leaves only the lambda; the checks in the loop below still run.
                ASSERT_TRUE(t.reader.listFrozen);
                ASSERT_EQ(t.state.selectionHandleTouches(), 1);
                t.state.endSelectionHandleTouchHold();
            },
            1, false, 0, false, {"drawer off", "freeze", "release"}},
        {"lifting the last finger on a one-word selection brings the word near the top",
            [](auto &t) {
                t.longPress(6);
                t.state.beginSelectionHandleTouchHold();
                // The log puts the release ahead of the scroll: the list is free again before it
                // is told to move.
                t.state.endSelectionHandleTouchHold();
            },
            1, false, 0, false, {"drawer off", "freeze", "release", "scroll john:3:16|6 at 0.08 during touch"}},
        {"a handle touch on a list without a position freezes nothing",
            [](auto &t) {
                t.reader.listHasPosition = false;
                t.longPress(6);
                // The touch takes a drawer hold of its own on top of the one from the press, hence
                // 2 in the end, even though the list could not be frozen.
                t.state.beginSelectionHandleTouchHold();
                ASSERT_FALSE(t.state.versesScrollHeld());
            },
            2, false, 1, false, {"drawer off"}},
        {"a reset releases every drawer hold and the handle touches",
            [](auto &t) {
                t.longPress(2);
                t.state.beginSelectionHandleTouchHold();
                // The touches are reset by their own call, ahead of the drawer holds;
                // releaseAllHolds in the next case does both and leaves the same log.
                t.state.resetSelectionHandleTouchHold();
                t.state.resetWordStudyState();
            },
            0, true, 0, false, {"drawer off", "freeze", "release", "drawer on"}},
        {"disposal leaves the drawer enabled and the list free",
            [](auto &t) {
                t.longPress(2);
                t.state.beginSelectionHandleTouchHold();
                t.state.beginSelectionHandleTouchHold();
                t.state.releaseAllHolds();
            },
            0, true, 0, false, {"drawer off", "freeze", "release", "drawer on"}},
        {"ending a drawer hold at zero does nothing", [](auto &t) { t.state.endDrawerSelectionHold(); }, 0, true, 0, false, {}},
    };
    for (const auto &c : cases) {
        ReaderUnderTest t;
        c.steps(t);
        EXPECT_EQ(t.state.drawerSelectionHolds(), c.drawerHolds) << c.name;
        EXPECT_EQ(t.reader.drawerEnabled, c.drawerEnabled) << c.name;
        EXPECT_EQ(t.state.selectionHandleTouches(), c.touches) << c.name;
        EXPECT_EQ(t.reader.listFrozen, c.frozen) << c.name;
        EXPECT_EQ(t.reader.log, c.log) << c.name;
    }
}

TEST_F(WordInteractionStateTest, NewContentEmptiesEverythingWithoutWaitingForTheFrame)
{
    // A new chapter closes the word study; the same chapter in another translation leaves
    // it open, and everything else goes either way.
    using OpenStudy = WordInteractionState::OpenStudy;
    for (const OpenStudy study : {OpenStudy::close, OpenStudy::keep}) {
        ReaderUnderTest t;
        t.longPress(2);
        t.longPress(4);
        t.state.setWordInteraction(buildWordInteractionId(kInteractionVerse, 4), true);
        t.reader.pressedVerse = kInteractionVerse;
        // Gives the fields that the clear has to undo something other than their initial value;
        // otherwise a clear that left one alone would still pass.
        t.reader.sheetOpen = t.reader.alignmentGroup = t.reader.handlesShown = true;
        t.reader.tokenKeys = 12;
        // Taken after the presses, so that only the clear could raise the count.
        const int updates = t.reader.updates;

        t.state.clearWordInteractionsAndSelections(study);

        const char *name = study == OpenStudy::close ? "close" : "keep";
        EXPECT_EQ(t.reader.sheetOpen, study == OpenStudy::keep) << name;
        EXPECT_FALSE(t.model.hasActiveWordSelection()) << name;
        EXPECT_FALSE(t.model.selectedVerseId()) << name;
        EXPECT_TRUE(t.model.scopeOrder().isEmpty()) << name;
        EXPECT_FALSE(t.model.verseScope(kInteractionVerse)) << name;
        EXPECT_EQ(t.reader.tokenKeys, 0) << name;
        EXPECT_FALSE(t.reader.handlesShown) << name;
        EXPECT_FALSE(t.reader.alignmentGroup) << name;
        EXPECT_FALSE(t.reader.pressedVerse) << name;
        EXPECT_FALSE(t.state.activeWordId()) << name;
        EXPECT_FALSE(t.state.activeIsLongPress()) << name;
        EXPECT_TRUE(t.reader.drawerEnabled) << name;
        EXPECT_EQ(t.state.drawerSelectionHolds(), 0) << name;
        // It runs inside a build: nothing went through the deferred update.
        EXPECT_EQ(t.reader.updates, updates) << name;
    }
}

TEST_F(WordInteractionStateTest, DismissClosesTheSheetAndAResetAfterUnmountDoesNothing)
{
    longPress(2);
    reader.sheetOpen = true;
    state.dismissWordSelection();
    EXPECT_FALSE(model.hasActiveWordSelection());
    EXPECT_FALSE(reader.sheetOpen);
    EXPECT_TRUE(reader.drawerEnabled);

    longPress(2);
    reader.isMounted = false;
    state.resetWordStudyState();
    EXPECT_TRUE(model.hasActiveWordSelection());
    // The count of 1 is the second press alone, as the dismissal had already given back the first
    // hold. The reset on an unmounted reader touches neither the selection nor the hold.
    EXPECT_EQ(state.drawerSelectionHolds(), 1);
}

TEST_F(WordInteractionStateTest, AStoreGoneDuringDisposalIsIgnoredByTheResetOnly)
{
    longPress(2);
    state.beginDrawerSelectionHold();
    reader.storesGone = true;
    // Ending one of two holds does not reach the store.
    EXPECT_NO_THROW(state.endDrawerSelectionHold());
    // Brings the count from 1 to 0, which does reach the store and makes it throw; the reset
    // swallows that and still ends at 0. The plain end below lets the same error out to its
    // caller.
    EXPECT_NO_THROW(state.resetDrawerSelectionHold());
    EXPECT_EQ(state.drawerSelectionHolds(), 0);

    longPress(4);
    EXPECT_THROW(state.endDrawerSelectionHold(), StateError);
}

TEST_F(WordInteractionStateTest, WordPressInteractionIsClearedOnlyForItsOwnWord)
{
    const QString loved = buildWordInteractionId(kInteractionVerse, 6);
    state.setWordInteraction(loved, true);
    EXPECT_TRUE(state.isLongPressWordInteraction(loved));
    // The end of a press on another word, here token 2, must not wipe the state of token 6. A
    // match clears the word and the long-press flag together.
    state.clearWordInteractionIfMatches(buildWordInteractionId(kInteractionVerse, 2));
    EXPECT_TRUE(state.isActiveWordInteraction(loved));
    state.clearWordInteractionIfMatches(loved);
    EXPECT_FALSE(state.activeWordId());
    EXPECT_FALSE(state.activeIsLongPress());
}

} // namespace
