/*
 * Follows one press on a reader row and reports it as word gestures. startsAt() keeps the point,
 * press() fixes the word found there, hold() marks the press as long, and release() reports how it
 * ended and forgets the word, so the calls have to come in that order.
 */
#include "features/bible/presentation/widgets/word_study/word_press_gesture.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"

#include <utility>

WordPressGesture::WordPressGesture(WordAt wordAt)
    : m_wordAt(std::move(wordAt))
{
}

bool WordPressGesture::startsAt(QPointF point) const
{
    m_point = point;
    return m_wordAt(point) != nullptr;
}

bool WordPressGesture::press(const Report &report)
{
    if (!report) {
        return false;
    }
    const InteractiveVerseToken *word = m_wordAt(m_point);
    if (!word) {
        return false;
    }
    // The row must answer only words that carry a gesture. It is copied, so the press does not
    // depend on the token staying alive.
    m_word = *word->gesture;
    m_held = false;
    report(*m_word, WordGestureKind::longPressDown);
    return true;
}

void WordPressGesture::hold(QPointF point, const Report &report)
{
    if (!report) {
        return;
    }
    std::optional<WordTokenGesture> gesture = m_word;
    if (const InteractiveVerseToken *word = gesture ? nullptr : m_wordAt(point)) {
        gesture = *word->gesture;
    }
    if (gesture) {
        m_held = true;
        report(*gesture, WordGestureKind::longPressStart);
    }
}

bool WordPressGesture::release(const Report &report)
{
    if (!m_word) {
        return false;
    }
    // Emptied before the report runs: inside the callback identity() is already blank, and a
    // second release() answers false.
    const WordTokenGesture gesture = *std::exchange(m_word, std::nullopt);
    if (report) {
        report(gesture, m_held ? WordGestureKind::longPressEnd : WordGestureKind::longPressCancel);
    }
    return true;
}

QString WordPressGesture::identity() const
{
    return m_word ? m_word->wordId : QString();
}
