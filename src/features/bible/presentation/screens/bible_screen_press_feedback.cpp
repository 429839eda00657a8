// Press feedback: a verse tile lights up only once the press has lasted 110 ms while the
// reader is neither scrolling nor pinched, and goes dark again when a scroll or a pinch
// begins. Word presses keep the same state for the word tokens.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/reading_surface/press_feedback.h"
#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"
#include "shared/widgets/reader_scroll_view.h"

PressFeedback &BibleScreenState::pressFeedback()
{
    if (!m_pressFeedback) {
        m_pressFeedback = std::make_shared<PressFeedback>(*m_deps.scheduler, [this] { return isReaderScrolling() || isPinchInProgress(); });
    }
    return *m_pressFeedback;
}

bool BibleScreenState::isReaderScrolling() const
{
    return m_list && m_list->isScrolling();
}

QString BibleScreenState::pressedVerseIdFor(int verse) const
{
    return m_rows ? VerseLandingFlashController::verseId(m_rows->bookId, m_rows->chapter, verse) : QString();
}

void BibleScreenState::schedulePressFeedback(int verse)
{
    const QString id = pressedVerseIdFor(verse);
    pressFeedback().schedule([this, id] {
        PressedState next = m_pressed;
        next.verse = id;
        setPressedState(next);
    });
}

void BibleScreenState::cancelPressFeedback(int verse)
{
    pressFeedback().cancel();
    if (m_pressed.verse == pressedVerseIdFor(verse)) {
        PressedState next = m_pressed;
        next.verse.reset();
        setPressedState(next);
    }
}

void BibleScreenState::dropPressFeedbackForScroll()
{
    pressFeedback().cancel();
    setPressedState(PressFeedback::afterScroll(m_pressed));
}

void BibleScreenState::dropPressStateForPinch()
{
    pressFeedback().cancel();
    setPressedState(PressFeedback::afterPinch(m_pressed));
}

void BibleScreenState::setPressedState(const PressedState &state)
{
    if (state == m_pressed) {
        return;
    }
    m_pressed = state;
    applyPressedLook();
}

void BibleScreenState::applyPressedLook()
{
    if (!m_list || !m_rows) {
        return;
    }
    // The built tiles change look in place, so that their fill eases over.
    for (const RowSlot &slot : m_list->builtRows()) {
        auto *tile = dynamic_cast<VerseTileRow *>(slot.row);
        if (!tile) {
            continue;
        }
        const bool pressed = isPressedTile(tile->key(), tile->verse());
        if (pressed && tile->look() != VerseTileLook::pressed) {
            tile->setLook(VerseTileLook::pressed);
        } else if (!pressed && tile->look() == VerseTileLook::pressed) {
            const bool audio = m_deps.audioCursor->isActiveVerse(m_rows->bookId, m_rows->chapter, m_rows->translationId, tile->verse());
            tile->setLook(audio ? VerseTileLook::audioActive : VerseTileLook::plain);
        }
    }
}

bool BibleScreenState::isPressedTile(const AnchorKey &key, int verse) const
{
    if (!m_pressed.verse || !m_rows || *m_pressed.verse != pressedVerseIdFor(verse)) {
        return false;
    }
    // Press feedback is for the requested chapter's tiles only.
    const int line = lineOf(m_rows->bookId, m_rows->chapter).value_or(m_rows->chapter);
    return (m_routeVerse == verse && key == m_targetVerseKey) || key == m_verseAnchorKeys.value(qMakePair(line, verse));
}
