/*
 * Works out how a word token looks and turns its touches into calls on a WordGestureHost. The look
 * functions are pure: pressedWordTokenLook sets the press flags and hands on to wordTokenLook. On
 * the touch side, dispatch picks a handler by kind, and the handlers run their host calls inside
 * guarded. Press, selection and sheet state stay in the host, so the order of calls on it matters.
 */
#include "features/bible/application/word_study/word_token_gestures.h"

#include "features/bible/application/word_study/verse_selection_band.h"
#include "features/bible/application/word_study/word_study_stop_list.h"
#include "shared/state/app_colors.h"
#include "utils/log.h"

#include <QStringList>

#include <exception>

namespace {

// The text comes from error.what() when a std::exception escapes; anything else logs only the
// name. Both values go into one arg call, so a "%1" inside the error text is not replaced.
void guarded(const char *what, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleScreen] word %1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(error.what())));
    } catch (...) {
        debugPrint(QStringLiteral("[BibleScreen] word %1 failed").arg(QLatin1String(what)));
    }
}

} // namespace

bool lexiconUnderlineMode(bool pinned, int selectedWordCount, bool longPressActive, bool surfaceOpen)
{
    if (pinned) {
        return true;
    }
    // Tested before the long press: two selected words with a press under way give false unless
    // underlines are pinned.
    if (selectedWordCount > 1) {
        return false;
    }
    if (longPressActive) {
        return true;
    }
    return surfaceOpen;
}

bool isLatinWordStudyTranslation(const QString &translationId)
{
    static const QStringList ids
        = {QStringLiteral("vulgate"), QStringLiteral("vulgj"), QStringLiteral("vulgs"), QStringLiteral("vulgch"), QStringLiteral("vulgcc")};
    // The match is case-sensitive, so "Vulgate" does not count as "vulgate".
    return ids.contains(translationId);
}

bool wordHasLexicalData(const QString &translationId, const std::optional<QString> &strongNumber, bool latinHasData)
{
    // Returns early, so a Strong's number given with a Latin translation is ignored.
    if (isLatinWordStudyTranslation(translationId)) {
        return latinHasData;
    }
    return strongNumber && !strongNumber->isEmpty() && !isWordStudyStopNumber(*strongNumber);
}

WordTokenLook wordTokenLook(const WordTokenLookInputs &inputs)
{
    WordTokenLook look;
    // An alignment group gets its line even with underline mode off. With neither case met the
    // thickness stays unset, though a colour is still chosen below.
    if (inputs.inAlignmentGroup) {
        look.underlineThickness = 2.5;
    } else if (inputs.underlineMode && inputs.hasLexicalData) {
        look.underlineThickness = 1.5;
    }
    if (inputs.longPressed) {
        look.underlineColour = AppColors::primary();
    } else if (inputs.underlineMode) {
        look.underlineColour = inputs.hasLexicalData ? AppColors::textMuted() : AppColors::text();
    } else {
        look.underlineColour = AppColors::text();
    }
    look.textColour = inputs.longPressed ? AppColors::primary() : inputs.ink.value_or(AppColors::text());
    // The first match wins, so band state outranks the press. A long-pressed word with inBand set
    // and paintsOwnBand unset has a transparent background but keeps its primary text and border.
    if (inputs.paintsOwnBand) {
        look.background = selectionBandFill();
    } else if (inputs.inBand) {
        look.background = Color::transparent();
    } else if (inputs.longPressed) {
        look.background = AppColors::surfaceLight();
    } else if (inputs.active) {
        look.background = AppColors::surface();
    } else {
        look.background = Color::transparent();
    }
    if (inputs.longPressed) {
        look.border = AppColors::borderLight();
    }
    return look;
}

WordTokenLook pressedWordTokenLook(
    WordTokenLookInputs inputs, const QString &wordId, const std::optional<QString> &pressedWordId, bool longPress)
{
    // An empty pressedWordId equals no word, so without a press both flags become false, whatever
    // the inputs held. The inputs are a copy, leaving the caller's untouched.
    inputs.active = pressedWordId == wordId;
    inputs.longPressed = inputs.active && longPress;
    return wordTokenLook(inputs);
}

void handleWordTap(WordGestureHost &host, const WordTokenGesture &gesture)
{
    // Asking also moves the narration, so this call is no mere test; a true result ends the tap.
    if (host.seekAudioToVerse(gesture.bookId, gesture.chapter, gesture.translationId, gesture.verse)) {
        return;
    }
    // surfaceOpen dates from the token's build, while pinning is asked of the host now. Pinned
    // underlines with the surface closed and no lexical data fall through to the verse sources.
    if ((gesture.surfaceOpen || host.lexiconUnderlinesPinned()) && gesture.hasLexicalData) {
        // The selection must be set first: the sheet sync takes no arguments and has only the
        // host's state to work from.
        host.setSingleWordSelection(gesture.selection, gesture.verseId, gesture.wordId);
        host.syncWordStudySheetForSelection();
        host.scrollSelectedWordIntoView(gesture.wordId);
        return;
    }
    if (gesture.surfaceOpen) {
        host.dismissWordSelection();
        return;
    }
    host.openVerseSourcesSheet(gesture, gesture.selection, host.firstMarkAtToken(gesture));
}

namespace WordTokenGestures {

void tap(WordGestureHost &host, const WordTokenGesture &gesture)
{
    if (gesture.boundary) {
        return;
    }
    guarded("tap", [&] {
        if (host.isPinchMultiTouch()) {
            host.dropPressStateForPinch();
            return;
        }
        handleWordTap(host, gesture);
    });
}

void longPressDown(WordGestureHost &host, const WordTokenGesture &gesture)
{
    if (gesture.boundary) {
        return;
    }
    // The callback may run after this handler returns, so it holds its own copy of the word id.
    // The host is held by reference and must outlive the pending callback.
    guarded("press", [&] { host.schedulePressFeedback([&host, wordId = gesture.wordId] { host.setWordInteraction(wordId, false); }); });
}

void longPressStart(WordGestureHost &host, const WordTokenGesture &gesture)
{
    if (gesture.boundary) {
        return;
    }
    guarded("long press", [&] {
        if (host.isPinchMultiTouch()) {
            host.dropPressStateForPinch();
            return;
        }
        // Cancelled before the interaction is set; a callback still waiting would later replace
        // the long press with a plain press.
        host.cancelPressFeedback();
        host.clearPressedVerseIfMatches(gesture.verseId);
        host.setWordInteraction(gesture.wordId, true);
        host.beginDrawerSelectionHold();
        host.setSingleWordSelection(gesture.selection, gesture.verseId, gesture.wordId);
        host.syncWordStudySheetForSelection();
        host.scrollSelectedWordIntoView(gesture.wordId);
    });
}

void longPressEnd(WordGestureHost &host, const WordTokenGesture &gesture)
{
    // No boundary test here or in longPressCancel: longPressStart selects this one word, which
    // makes it both first and last token, and its press state must still be cleared.
    guarded("long press end", [&] {
        host.cancelPressFeedback();
        host.clearWordInteractionIfMatches(gesture.wordId);
    });
}

void longPressCancel(WordGestureHost &host, const WordTokenGesture &gesture)
{
    guarded("long press cancel", [&] {
        host.cancelPressFeedback();
        host.clearWordInteractionIfMatches(gesture.wordId);
        host.clearPressedVerseIfMatches(gesture.verseId);
    });
}

void inlineNumberTap(WordGestureHost &host, const WordTokenGesture &gesture)
{
    guarded("number tap", [&] {
        if (host.seekAudioToVerse(gesture.bookId, gesture.chapter, gesture.translationId, gesture.verse)) {
            return;
        }
        host.openVerseSourcesSheet(gesture, std::nullopt, std::nullopt);
    });
}

void dispatch(WordGestureHost &host, const WordTokenGesture &gesture, WordGestureKind kind)
{
    switch (kind) {
    case WordGestureKind::tap:
        tap(host, gesture);
        return;
    case WordGestureKind::longPressDown:
        longPressDown(host, gesture);
        return;
    case WordGestureKind::longPressStart:
        longPressStart(host, gesture);
        return;
    case WordGestureKind::longPressEnd:
        longPressEnd(host, gesture);
        return;
    case WordGestureKind::longPressCancel:
        longPressCancel(host, gesture);
        return;
    }
}

} // namespace WordTokenGestures
