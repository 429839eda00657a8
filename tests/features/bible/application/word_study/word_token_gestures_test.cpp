/*
 * Checks how touches on a word become calls on the reader, and how a word token is drawn. A
 * gesture value describes the touched word, and the gesture functions act on a host interface, so
 * a recording host can note the calls in order and imitate the reader's press state. Sequences are
 * compared as whole lists, which catches an extra, absent or reordered step. The last case needs
 * no host: it feeds plain inputs to the underline, appearance and lexical-data rules and compares
 * what they return.
 */
#include "features/bible/application/word_study/word_token_gestures.h"

#include "features/bible/application/word_study/word_study_stop_list.h"
#include "shared/state/app_colors.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <gtest/gtest.h>

namespace {

// Records every call in order and keeps the pressed word and verse the way the reader
// does, so that what a gesture leaves behind can be checked.
class RecordingGestureHost : public WordGestureHost
{
public:
    bool isPinchMultiTouch() const override { return pinch; }
    void dropPressStateForPinch() override
    {
        calls.append(QStringLiteral("drop press for pinch"));
        pressedWord.reset();
    }
    bool lexiconUnderlinesPinned() const override { return pinned; }
    bool seekAudioToVerse(const QString &, int, const QString &, int verse) override
    {
        calls.append(QStringLiteral("seek %1").arg(verse));
        // The result tells the gesture whether narration took the touch. On true a tap goes no
        // further, so this one flag decides whether the rest of the tap rule runs at all.
        return narrationPlaying;
    }
    void schedulePressFeedback(std::function<void()> callback) override
    {
        calls.append(QStringLiteral("schedule feedback"));
        // No timer runs here. The callback is kept so that a case can call it by hand, as if the
        // press delay had passed.
        pendingFeedback = std::move(callback);
    }
    void cancelPressFeedback() override
    {
        calls.append(QStringLiteral("cancel feedback"));
        // An empty callback is the sign that a press was cancelled and that nothing can fire
        // later.
        pendingFeedback = nullptr;
    }
    void clearPressedVerseIfMatches(const QString &verseId) override
    {
        calls.append(QStringLiteral("clear pressed verse"));
        // The id is compared first so that the late end of one press cannot wipe another that has
        // begun since. Words follow the same rule below.
        if (pressedVerse == verseId) {
            pressedVerse.reset();
        }
    }
    void setWordInteraction(const QString &wordId, bool longPress) override
    {
        // Both kinds of press store the same word, so the recorded text is what tells a long press
        // from the delayed press feedback.
        calls.append(longPress ? QStringLiteral("long press interaction") : QStringLiteral("press interaction"));
        pressedWord = wordId;
    }
    void clearWordInteractionIfMatches(const QString &wordId) override
    {
        calls.append(QStringLiteral("clear interaction"));
        if (pressedWord == wordId) {
            pressedWord.reset();
        }
    }
    void beginDrawerSelectionHold() override { calls.append(QStringLiteral("drawer hold")); }
    void setSingleWordSelection(const WordStudySelection &, const QString &, const QString &wordId) override
    {
        // The throw comes before the recording, so a refused selection leaves no select entry in
        // the list.
        if (failSelection) {
            throw StateError(QStringLiteral("selection refused"));
        }
        calls.append(QStringLiteral("select ") + wordId);
    }
    void syncWordStudySheetForSelection() override { calls.append(QStringLiteral("sync")); }
    void scrollSelectedWordIntoView(const QString &) override { calls.append(QStringLiteral("scroll")); }
    void dismissWordSelection() override { calls.append(QStringLiteral("dismiss")); }
    std::optional<QString> firstMarkAtToken(const WordTokenGesture &) override { return mark; }
    void openVerseSourcesSheet(
        const WordTokenGesture &, const std::optional<WordStudySelection> &word, const std::optional<QString> &initialMark) override
    {
        // A dash stands for an absent word or mark, so "sources - mark -" is the sheet opened for
        // the verse alone.
        calls.append(QStringLiteral("sources %1 mark %2").arg(word ? word->word : QStringLiteral("-"), initialMark.value_or("-")));
    }

    bool pinch = false;
    bool pinned = false;
    bool narrationPlaying = false;
    bool failSelection = false;
    std::optional<QString> mark;
    std::optional<QString> pressedWord;
    std::optional<QString> pressedVerse;
    std::function<void()> pendingFeedback;
    QStringList calls;
};

WordTokenGesture gestureFor(const std::optional<QString> &strong, bool surfaceOpen)
{
    WordTokenGesture gesture;
    gesture.bookId = QStringLiteral("john");
    gesture.chapter = 3;
    gesture.verse = 16;
    gesture.translationId = QStringLiteral("kjv");
    gesture.verseId = QStringLiteral("john:3:16");
    gesture.wordId = QStringLiteral("john:3:16|6");
    gesture.selection.interactionId = gesture.wordId;
    gesture.selection.word = QStringLiteral("loved");
    // The real rule works this out instead of the caller setting it: G25 gives true, while the
    // stop-list number G2532 and an absent number give false. The last argument matters to Latin
    // translations and has no effect for kjv.
    gesture.hasLexicalData = wordHasLexicalData(gesture.translationId, strong, false);
    gesture.surfaceOpen = surfaceOpen;
    return gesture;
}

// The calls of a tap that selects a word. Narration is asked first because it may end the tap, and
// sync takes no argument, so it depends on the selection having been set before it.
const QStringList kSelects = {"seek 16", "select john:3:16|6", "sync", "scroll"};

TEST(WordTokenGesturesTest, TheTapRuleFollowsTheSurfacePinnedUnderlinesAndLexicalData)
{
    struct Case
    {
        const char *name;
        bool surfaceOpen;
        bool pinned;
        std::optional<QString> strong;
        bool narration;
        std::optional<QString> mark;
        QStringList calls;
    };
    // Rows are filled by position, so swapping surfaceOpen and pinned in the struct would still
    // compile and change what the rows mean. An open surface selects a lexical word and dismisses
    // on others; pinned underlines select a lexical word and send others to the sources; with
    // neither, even a lexical word opens the sources.
    const Case cases[] = {
        {"surface open, no number: dismissed", true, false, std::nullopt, false, std::nullopt, {"seek 16", "dismiss"}},
        {"surface open, a number: selected", true, false, QStringLiteral("G25"), false, std::nullopt, kSelects},
        {"surface open, a stop-list number: dismissed", true, false, QStringLiteral("G2532"), false, std::nullopt, {"seek 16", "dismiss"}},
        {"pinned, lexical: word study", false, true, QStringLiteral("G25"), false, std::nullopt, kSelects},
        {"pinned, not lexical: the verse sources with the word and its mark", false, true, QStringLiteral("G3588"), false,
            QStringLiteral("m1"), {"seek 16", "sources loved mark m1"}},
        {"nothing open: the verse sources", false, false, QStringLiteral("G25"), false, std::nullopt, {"seek 16", "sources loved mark -"}},
        {"narration plays: only narration moves", true, true, QStringLiteral("G25"), true, std::nullopt, {"seek 16"}},
    };
    for (const Case &c : cases) {
        // A new host for each row keeps the list down to the calls of one tap.
        RecordingGestureHost host;
        host.pinned = c.pinned;
        host.narrationPlaying = c.narration;
        host.mark = c.mark;
        WordTokenGestures::tap(host, gestureFor(c.strong, c.surfaceOpen));
        EXPECT_EQ(host.calls, c.calls) << c.name << ": " << host.calls.join(", ").toStdString();
    }

    // The inline verse number: narration moves alone while it plays.
    for (const bool playing : {true, false}) {
        RecordingGestureHost host;
        host.narrationPlaying = playing;
        // A verse number has no word to hand over, so the sheet opens with a dash in the word's
        // place.
        WordTokenGestures::inlineNumberTap(host, gestureFor(std::nullopt, false));
        const QStringList expected = playing ? QStringList{"seek 16"} : QStringList{"seek 16", "sources - mark -"};
        EXPECT_EQ(host.calls, expected);
    }

    // A pinch in progress only drops the press state.
    RecordingGestureHost pinching;
    pinching.pinch = true;
    WordTokenGestures::tap(pinching, gestureFor(QStringLiteral("G25"), true));
    WordTokenGestures::longPressStart(pinching, gestureFor(QStringLiteral("G25"), true));
    // Both touches are on a lexical word with a surface open, which would normally select it.
    // There is not even a seek, so the pinch has to be checked before narration is asked.
    EXPECT_EQ(pinching.calls, (QStringList{"drop press for pinch", "drop press for pinch"}));
}

TEST(WordTokenGesturesTest, ALongPressSelectsInOrderAndLeavesNothingPressedWhenCancelled)
{
    RecordingGestureHost host;
    const WordTokenGesture gesture = gestureFor(QStringLiteral("G25"), false);
    WordTokenGestures::longPressDown(host, gesture);
    // The next line calls the stored function, and calling an empty std::function throws, so the
    // case has to stop here if nothing was scheduled.
    ASSERT_TRUE(host.pendingFeedback);
    host.pendingFeedback();
    EXPECT_EQ(host.pressedWord, gesture.wordId);
    // Removes the entries of the press so far, leaving the list to the calls of the long press
    // start.
    host.calls.clear();
    WordTokenGestures::longPressStart(host, gesture);
    // The pending feedback is cancelled first; fired later, it would turn the long press back into
    // a plain press. Unlike a tap, a long press does not seek, so narration stays where it is.
    EXPECT_EQ(host.calls,
        (QStringList{
            "cancel feedback", "clear pressed verse", "long press interaction", "drawer hold", "select john:3:16|6", "sync", "scroll"}));
    host.calls.clear();
    WordTokenGestures::longPressEnd(host, gesture);
    EXPECT_EQ(host.calls, (QStringList{"cancel feedback", "clear interaction"}));
    EXPECT_FALSE(host.pressedWord);

    // The system cancels a press: neither the word nor the verse stays pressed.
    RecordingGestureHost cancelled;
    // Set by hand because longPressDown only schedules feedback for the word. The id equals the
    // gesture's, so the matching clear applies.
    cancelled.pressedVerse = gesture.verseId;
    WordTokenGestures::longPressDown(cancelled, gesture);
    // Running the callback marks the word as pressed and gives the cancel something to undo. The
    // host keeps the callback after it has run, so finding it empty below proves that the cancel
    // dropped it.
    cancelled.pendingFeedback();
    WordTokenGestures::longPressCancel(cancelled, gesture);
    EXPECT_FALSE(cancelled.pressedWord);
    EXPECT_FALSE(cancelled.pressedVerse);
    EXPECT_FALSE(cancelled.pendingFeedback);

    // The selection's boundary tokens leave taps and new long presses to the handles, but
    // still end and cancel a press in progress.
    RecordingGestureHost boundary;
    WordTokenGesture edge = gesture;
    edge.boundary = true;
    // Set by hand as well, since a long press down on a boundary token does nothing and would
    // leave no press to cancel.
    boundary.pressedWord = edge.wordId;
    WordTokenGestures::tap(boundary, edge);
    WordTokenGestures::longPressDown(boundary, edge);
    WordTokenGestures::longPressStart(boundary, edge);
    EXPECT_TRUE(boundary.calls.isEmpty()) << boundary.calls.join(", ").toStdString();
    WordTokenGestures::longPressCancel(boundary, edge);
    EXPECT_FALSE(boundary.pressedWord);
}

TEST(WordTokenGesturesTest, AFailureInsideAGestureIsLoggedAndGoesNoFurther)
{
    LogCapture log;
    RecordingGestureHost host;
    host.failSelection = true;
    WordTokenGestures::longPressStart(host, gestureFor(QStringLiteral("G25"), false));
    // The exception comes from the selection step. The four steps before it stay recorded, sync
    // and scroll never follow, and the exception stops inside the gesture instead of reaching this
    // function.
    EXPECT_EQ(host.calls, (QStringList{"cancel feedback", "clear pressed verse", "long press interaction", "drawer hold"}));
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("[BibleScreen]")), (QStringList{"[BibleScreen] word long press failed: selection refused"}));
}

TEST(WordTokenGesturesTest, UnderlinesAndBackgroundsFollowTheirPrecedence)
{
    struct Mode
    {
        bool pinned;
        int selected;
        bool longPress;
        bool surface;
        bool on;
    };
    // Pinned underlines stay on even with three words selected. Unpinned, the mode needs at most
    // one selected word and either a long press or an open surface: the second row is off because
    // two words are selected, the last because it has neither.
    const Mode modes[] = {{true, 3, false, false, true}, {false, 2, true, true, false}, {false, 1, true, false, true},
        {false, 0, false, true, true}, {false, 1, false, false, false}};
    for (const Mode &m : modes) {
        EXPECT_EQ(lexiconUnderlineMode(m.pinned, m.selected, m.longPress, m.surface), m.on) << m.selected;
    }

    // Default inputs ask for no decoration, which is the baseline for the changes below.
    WordTokenLookInputs plain;
    EXPECT_EQ(wordTokenLook(plain).underlineThickness, std::nullopt);
    EXPECT_EQ(wordTokenLook(plain).background, Color::transparent());

    WordTokenLookInputs lexical;
    lexical.underlineMode = true;
    lexical.hasLexicalData = true;
    EXPECT_EQ(wordTokenLook(lexical).underlineThickness, 1.5);
    EXPECT_EQ(wordTokenLook(lexical).underlineColour, AppColors::textMuted());
    // Several words selected: no lexical underline, but the alignment group keeps its own.
    lexical.underlineMode = false;
    lexical.inAlignmentGroup = true;
    EXPECT_EQ(wordTokenLook(lexical).underlineThickness, 2.5);

    WordTokenLookInputs pressed;
    pressed.longPressed = true;
    pressed.active = true;
    pressed.ink = Color::rgb(0x123456);
    // While a word is long pressed the primary colour replaces its own ink, which returns at the
    // end of this block.
    EXPECT_EQ(wordTokenLook(pressed).background, AppColors::surfaceLight());
    EXPECT_EQ(wordTokenLook(pressed).textColour, AppColors::primary());
    EXPECT_EQ(wordTokenLook(pressed).border, AppColors::borderLight());
    // The same inputs are changed step by step, so the press is still set here. Being in a band
    // outranks it and leaves the background clear.
    pressed.inBand = true;
    EXPECT_EQ(wordTokenLook(pressed).background, Color::transparent());
    // Painting its own band in turn outranks inBand, which is still true at this point.
    pressed.paintsOwnBand = true;
    EXPECT_EQ(wordTokenLook(pressed).background.toArgb(), 0x594A90E2u);
    // Active stays true with the long press gone. That alone gives the plainer surface colour, the
    // word's own ink and no border.
    pressed.longPressed = false;
    pressed.inBand = false;
    pressed.paintsOwnBand = false;
    EXPECT_EQ(wordTokenLook(pressed).background, AppColors::surface());
    EXPECT_EQ(wordTokenLook(pressed).textColour, Color::rgb(0x123456));
    EXPECT_FALSE(wordTokenLook(pressed).border);

    // Latin translations ask their form set, the others the number and the stop list.
    EXPECT_TRUE(wordHasLexicalData(QStringLiteral("vulgate"), std::nullopt, true));
    // G25 counts as lexical for kjv but does not help here: for vulgate the form answer decides
    // and the number is ignored.
    EXPECT_FALSE(wordHasLexicalData(QStringLiteral("vulgate"), QStringLiteral("G25"), false));
    EXPECT_TRUE(isWordStudyStopNumber(QStringLiteral("G846")));
    EXPECT_TRUE(isWordStudyStopNumber(QStringLiteral("G0846")));
    // G0846 equals G846, but G03588 is refused although G3588 is a stop number. Padding to four
    // digits is accepted, a fifth digit is not.
    EXPECT_FALSE(isWordStudyStopNumber(QStringLiteral("G03588")));
    EXPECT_FALSE(wordHasLexicalData(QStringLiteral("kjv"), QStringLiteral("H0853"), false));
}

} // namespace
