#pragma once

#include "features/bible/domain/word_study/word_study_selection.h"
#include "utils/color.h"

#include <QString>

#include <functional>
#include <optional>

// How a word token of the reader looks and what its taps and long presses do. Pure rules
// over a small host, so the reader's gesture wiring stays a thin shell around them.

// Whether lexical underlines show for this build: pinned underlines always; otherwise off
// while several words are selected, on during a long press, else exactly while the
// word-study surface is open.
bool lexiconUnderlineMode(bool pinned, int selectedWordCount, bool longPressActive, bool surfaceOpen);

// Whether a word token has lexical data: a Latin translation asks its form set; any
// other asks for the Strong's number, which must exist and not be on the stop list.
bool isLatinWordStudyTranslation(const QString &translationId);
bool wordHasLexicalData(const QString &translationId, const std::optional<QString> &strongNumber, bool latinHasData);

struct WordTokenLookInputs
{
    bool longPressed = false;
    bool active = false;
    bool inAlignmentGroup = false;
    bool hasLexicalData = false;
    bool underlineMode = false;
    bool inBand = false;
    bool paintsOwnBand = false;
    // The mark decoration's text colour.
    std::optional<Color> ink;
};

struct WordTokenLook
{
    static constexpr double kRadius = 6.0;
    static constexpr int kTransitionMs = 110;

    std::optional<double> underlineThickness;
    Color underlineColour;
    Color textColour;
    Color background;
    // A hairline on every side, when set.
    std::optional<Color> border;

    bool operator==(const WordTokenLook &) const = default;
};

WordTokenLook wordTokenLook(const WordTokenLookInputs &inputs);

// The look of word `wordId` while `pressedWordId` is the word under a press (a long press
// when `longPress`): the pressed state of now over what the word's build knew.
WordTokenLook pressedWordTokenLook(
    WordTokenLookInputs inputs, const QString &wordId, const std::optional<QString> &pressedWordId, bool longPress);

// Everything a word token's gestures need, captured when the token was built.
struct WordTokenGesture
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    QString verseId;
    QString wordId;
    WordStudySelection selection;
    bool hasLexicalData = false;
    // The word-study surface was open when the token was built.
    bool surfaceOpen = false;
    // The token is the selection's first or last token in its verse: the selection
    // handles over it take the touches.
    bool boundary = false;
};

// What the gestures ask of the reader.
class WordGestureHost
{
public:
    virtual ~WordGestureHost() = default;
    virtual bool isPinchMultiTouch() const = 0;
    virtual void dropPressStateForPinch() = 0;
    virtual bool lexiconUnderlinesPinned() const = 0;
    // True when narration plays and was moved to the verse.
    virtual bool seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse) = 0;
    virtual void schedulePressFeedback(std::function<void()> callback) = 0;
    virtual void cancelPressFeedback() = 0;
    virtual void clearPressedVerseIfMatches(const QString &verseId) = 0;
    virtual void setWordInteraction(const QString &wordId, bool longPress) = 0;
    virtual void clearWordInteractionIfMatches(const QString &wordId) = 0;
    virtual void beginDrawerSelectionHold() = 0;
    virtual void setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId) = 0;
    virtual void syncWordStudySheetForSelection() = 0;
    virtual void scrollSelectedWordIntoView(const QString &wordId) = 0;
    virtual void dismissWordSelection() = 0;
    // The id of the first of the user's marks that cover the token, when any.
    virtual std::optional<QString> firstMarkAtToken(const WordTokenGesture &gesture) = 0;
    virtual void openVerseSourcesSheet(
        const WordTokenGesture &gesture, const std::optional<WordStudySelection> &sourceWord, const std::optional<QString> &initialMarkId)
        = 0;
};

// The tap rule: narration moves first; with the surface open or underlines pinned a word
// with lexical data becomes the selection; with the surface open any other word closes
// word study; otherwise the verse sources open for the word and its first covering mark.
void handleWordTap(WordGestureHost &host, const WordTokenGesture &gesture);

enum class WordGestureKind { tap, longPressDown, longPressStart, longPressEnd, longPressCancel };

// The gesture handlers of a word token. Each catches what escapes it, logs it with the
// reader's tag and returns, since no exception may leave an event handler. Boundary tokens
// ignore taps and new long presses.
namespace WordTokenGestures {
void tap(WordGestureHost &host, const WordTokenGesture &gesture);
void longPressDown(WordGestureHost &host, const WordTokenGesture &gesture);
void longPressStart(WordGestureHost &host, const WordTokenGesture &gesture);
void longPressEnd(WordGestureHost &host, const WordTokenGesture &gesture);
void longPressCancel(WordGestureHost &host, const WordTokenGesture &gesture);
// The inline verse number: moves narration when it plays, else opens the verse sources.
void inlineNumberTap(WordGestureHost &host, const WordTokenGesture &gesture);
// The handler of `kind`.
void dispatch(WordGestureHost &host, const WordTokenGesture &gesture, WordGestureKind kind);
} // namespace WordTokenGestures
