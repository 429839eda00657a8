#pragma once

#include <QString>

#include <functional>
#include <optional>

class WordSelectionModel;

// What the interaction state asks of the reader around it.
class WordInteractionHost
{
public:
    virtual ~WordInteractionHost() = default;
    // Applies `change` now, or after the frame while one is being built; nothing once the
    // reader is gone.
    virtual void updateState(const std::function<void()> &change) = 0;
    virtual bool mounted() const = 0;
    // The side drawer: disabled (and closed) while text is selected. The end may throw a
    // StateError when the reader's stores are already gone (during its disposal).
    virtual void startTextSelection() = 0;
    virtual void endTextSelection() = 0;
    // Freezes the verse list where it stands; false when the list has no position yet.
    virtual bool holdVersesScroll() = 0;
    virtual void releaseVersesScroll() = 0;
    virtual void scrollSelectedWordIntoView(const QString &wordId, double alignment, bool allowDuringHandleTouch) = 0;
    virtual void clearPressedVerse() = 0;
    virtual void clearActiveAlignmentGroup() = 0;
    // The word-study sheet or the inspector's word-study view.
    virtual void closeWordStudySheet() = 0;
    // New content: the token keys of the old verses and the handles' rectangles go.
    virtual void clearTokenKeys() = 0;
    virtual void clearHandleRects() = 0;
    // The pressed word or its long-press flag changed (its look follows without a rebuild).
    virtual void wordInteractionChanged() { }
};

// The reader's transient word-interaction state: the word under a press or long press and
// three counted holds that keep the rest of the screen still while text is selected. The
// drawer is disabled exactly while drawer holds are counted; the verse list is frozen from
// the first finger on a selection handle until the last one lifts. It also owns the
// operations that end word study: clearing the selection, resetting the state, dismissing
// the selection, and clearing everything for new content.
class WordInteractionState
{
public:
    static constexpr double kHandleLiftAlignment = 0.08;

    WordInteractionState(WordInteractionHost &host, WordSelectionModel &selection);

    // The word pressed or long-pressed now.
    const std::optional<QString> &activeWordId() const { return m_activeWordId; }
    bool activeIsLongPress() const { return m_activeIsLongPress; }
    bool isActiveWordInteraction(const QString &wordId) const { return m_activeWordId == wordId; }
    bool isLongPressWordInteraction(const QString &wordId) const { return m_activeWordId == wordId && m_activeIsLongPress; }
    // Set without a rebuild, since the row under the finger carries the press in progress;
    // the host hears of it through wordInteractionChanged and repaints the word.
    void setWordInteraction(const QString &wordId, bool longPress);
    void clearWordInteractionIfMatches(const QString &wordId);
    void clearWordPressInteraction();

    int drawerSelectionHolds() const { return m_drawerHolds; }
    int selectionHandleTouches() const { return m_handleTouches; }
    bool versesScrollHeld() const { return m_scrollHeld; }

    void beginDrawerSelectionHold();
    void endDrawerSelectionHold();
    void resetDrawerSelectionHold();
    void syncDrawerSelectionHoldWithWordSelection();

    void beginVersesScrollHold();
    void endVersesScrollHold();

    void beginSelectionHandleTouchHold();
    void endSelectionHandleTouchHold();
    void resetSelectionHandleTouchHold();

    // Drops the selection and keeps sheets as they are.
    void clearWordSelections();
    // Drops selection, alignment group and interactions, and releases the drawer.
    void resetWordStudyState();
    // Resets and closes the word-study sheet.
    void dismissWordSelection();
    // What new content does to an open word study: a new chapter closes it; the same
    // chapter in another translation keeps it, since the study follows the translation itself.
    enum class OpenStudy { close, keep };
    // New content on screen; runs inside a build, so nothing waits for the frame.
    void clearWordInteractionsAndSelections(OpenStudy study = OpenStudy::close);
    // Releases every hold (the reader is going away).
    void releaseAllHolds();

private:
    void setActive(const std::optional<QString> &wordId, bool longPress);

    WordInteractionHost &m_host;
    WordSelectionModel &m_selection;
    std::optional<QString> m_activeWordId;
    bool m_activeIsLongPress = false;
    int m_drawerHolds = 0;
    int m_handleTouches = 0;
    bool m_scrollHeld = false;
};
