#pragma once

#include "features/bible/application/word_study/word_token_gestures.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

struct InteractiveVerseToken;

// The word gestures of a reader row between a press going down and coming up: the word
// the press came down on stays the pressed one, though a reflow may move another under
// the finger, and its end reports whether it was held long. The row answers which word
// lies under a point; a row without a word callback passes an empty `report`, which
// presses no word.
class WordPressGesture
{
public:
    using Report = std::function<void(const WordTokenGesture &gesture, WordGestureKind kind)>;
    using WordAt = std::function<const InteractiveVerseToken *(QPointF point)>;

    explicit WordPressGesture(WordAt wordAt);

    // Asked as a press starts: keeps its point and answers whether a word lies under it.
    bool startsAt(QPointF point) const;
    // The press came down at the kept point: the word there becomes the pressed one
    // (longPressDown). False when no word was pressed.
    bool press(const Report &report);
    // The press was held: the pressed word, else the word now under `point`, starts its
    // long press.
    void hold(QPointF point, const Report &report);
    // The press came up or was cancelled: the pressed word's long press ends (held) or is
    // cancelled. False when no word was pressed.
    bool release(const Report &report);
    // The pressed word's id, or empty.
    QString identity() const;

private:
    WordAt m_wordAt;
    mutable QPointF m_point;
    std::optional<WordTokenGesture> m_word;
    bool m_held = false;
};
