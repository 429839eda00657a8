/*
 * Tracks the pressed word and the holds on the drawer and the verse list, and clears them together
 * when a selection ends. Drawer holds and handle touches are counters, while the scroll hold is a
 * single flag. The host is told to start or end text selection only when the drawer count leaves
 * or reaches zero. Most state changes pass through the host's updateState, which may run them
 * later, so decisions that depend on a count are taken beforehand.
 */
#include "features/bible/application/word_study/word_interaction_state.h"

#include "features/bible/application/word_study/word_selection_model.h"
#include "utils/errors.h"

WordInteractionState::WordInteractionState(WordInteractionHost &host, WordSelectionModel &selection)
    : m_host(host)
    , m_selection(selection)
{ }

void WordInteractionState::setActive(const std::optional<QString> &wordId, bool longPress)
{
    // Both values must match to skip the notice: a press that becomes a long press keeps its id
    // but still has to be repainted.
    if (m_activeWordId == wordId && m_activeIsLongPress == longPress) {
        return;
    }
    m_activeWordId = wordId;
    m_activeIsLongPress = longPress;
    m_host.wordInteractionChanged();
}

void WordInteractionState::setWordInteraction(const QString &wordId, bool longPress)
{
    setActive(wordId, longPress);
}

void WordInteractionState::clearWordInteractionIfMatches(const QString &wordId)
{
    // A late release of one word must not clear the press that has since begun on another.
    if (m_activeWordId != wordId) {
        return;
    }
    m_host.updateState([this] { setActive(std::nullopt, false); });
}

void WordInteractionState::clearWordPressInteraction()
{
    if (!m_activeWordId && !m_activeIsLongPress) {
        return;
    }
    m_host.updateState([this] { setActive(std::nullopt, false); });
}

void WordInteractionState::beginDrawerSelectionHold()
{
    if (++m_drawerHolds == 1) {
        m_host.startTextSelection();
    }
}

void WordInteractionState::endDrawerSelectionHold()
{
    if (m_drawerHolds == 0) {
        return;
    }
    if (--m_drawerHolds == 0) {
        m_host.endTextSelection();
    }
}

void WordInteractionState::resetDrawerSelectionHold()
{
    if (m_drawerHolds == 0) {
        return;
    }
    // Zeroed before the host is called, so the count is right even when the call throws, and a
    // second reset returns early.
    m_drawerHolds = 0;
    try {
        m_host.endTextSelection();
    } catch (const StateError &) {
        // The reader's stores are gone (it is being disposed): nothing left to enable.
    }
}

void WordInteractionState::syncDrawerSelectionHoldWithWordSelection()
{
    if (!m_selection.hasActiveWordSelection()) {
        // Drops the whole count, including holds taken by handle touches. The other branch adds a
        // hold only when none is counted, so repeated calls do not stack.
        resetDrawerSelectionHold();
    } else if (m_drawerHolds == 0) {
        beginDrawerSelectionHold();
    }
}

void WordInteractionState::beginVersesScrollHold()
{
    if (m_scrollHeld) {
        return;
    }
    // When the host cannot hold the list the flag stays false: a later call tries again and no
    // unmatched release is sent.
    m_scrollHeld = m_host.holdVersesScroll();
}

void WordInteractionState::endVersesScrollHold()
{
    if (!m_scrollHeld) {
        return;
    }
    m_scrollHeld = false;
    m_host.releaseVersesScroll();
}

void WordInteractionState::beginSelectionHandleTouchHold()
{
    m_host.updateState([this] { ++m_handleTouches; });
    beginVersesScrollHold();
    beginDrawerSelectionHold();
}

void WordInteractionState::endSelectionHandleTouchHold()
{
    // Decided before the count drops, because the decrement may be deferred. With two fingers down
    // the first lift sees 2 and keeps the list frozen; the second sees 1 and releases it.
    const bool lastTouch = m_handleTouches < 2;
    std::optional<QString> keepInView;
    if (lastTouch) {
        const QList<WordStudySelection> &words = m_selection.wordSelections();
        if (words.size() == 1) {
            keepInView = words.first().interactionId;
        }
    }
    if (m_handleTouches > 0) {
        m_host.updateState([this] {
            // Checked again inside the change, since a reset may have zeroed the count before it
            // runs.
            if (m_handleTouches > 0) {
                --m_handleTouches;
            }
        });
    }
    if (lastTouch) {
        endVersesScrollHold();
    }
    // Ends only this touch's hold. If the selection holds one too, the count goes from 2 to 1 and
    // the drawer stays disabled.
    endDrawerSelectionHold();
    if (keepInView) {
        m_host.scrollSelectedWordIntoView(*keepInView, kHandleLiftAlignment, true);
    }
}

void WordInteractionState::resetSelectionHandleTouchHold()
{
    if (m_handleTouches == 0) {
        return;
    }
    m_host.updateState([this] { m_handleTouches = 0; });
    endVersesScrollHold();
}

void WordInteractionState::clearWordSelections()
{
    resetSelectionHandleTouchHold();
    m_host.clearActiveAlignmentGroup();
    clearWordPressInteraction();
    if (m_selection.hasActiveWordSelection() || m_selection.selectedVerseId()) {
        m_host.updateState([this] {
            m_selection.clearSelections();
            m_host.clearPressedVerse();
        });
    }
    syncDrawerSelectionHoldWithWordSelection();
}

void WordInteractionState::resetWordStudyState()
{
    if (!m_host.mounted()) {
        return;
    }
    m_host.updateState([this] {
        m_host.clearActiveAlignmentGroup();
        m_selection.clearSelections();
        m_host.clearPressedVerse();
        setActive(std::nullopt, false);
    });
    resetDrawerSelectionHold();
}

void WordInteractionState::dismissWordSelection()
{
    // The reset does nothing once the host is unmounted, but the sheet is still asked to close.
    resetWordStudyState();
    m_host.closeWordStudySheet();
}

void WordInteractionState::clearWordInteractionsAndSelections(OpenStudy study)
{
    m_host.clearActiveAlignmentGroup();
    if (study == OpenStudy::close) {
        m_host.closeWordStudySheet();
    }
    resetSelectionHandleTouchHold();
    m_selection.clearSelections();
    m_selection.clearScopes();
    m_host.clearTokenKeys();
    m_host.clearPressedVerse();
    setActive(std::nullopt, false);
    resetDrawerSelectionHold();
    m_host.clearHandleRects();
}

void WordInteractionState::releaseAllHolds()
{
    resetSelectionHandleTouchHold();
    // Needed besides the reset above, which returns early when no touch is counted although the
    // list may still be held.
    endVersesScrollHold();
    resetDrawerSelectionHold();
}
