#pragma once

#include <QPointF>

#include <optional>

// Who a press on a commentator card's text belongs to, over plain events and times.
// Collapsed, pulling the text 48 px past its end during one drag expands the sheet once
// (a fling or the wheel never does). Expanded, a quick tap on the text collapses it: a
// touch tap under 500 ms that stays within 18 px at once, a mouse click after 300 ms (a
// second press cancels it); never while text is selected, or when the press began with a
// selection. A control inside the card claims its press first, and that one press is
// then the control's.
class CommentaryCardPressRules
{
public:
    static constexpr double kExpandOverscroll = 48.0;
    static constexpr double kTapSlop = 18.0;
    static constexpr qint64 kTapMs = 500;
    static constexpr qint64 kMouseCollapseMs = 300;

    enum class Pointer { mouse, touch };
    enum class UpAction { none, collapseNow, collapseAfterDelay };

    // Collapsed: a scroll position while dragging (offset past `maxExtent` is pulled past
    // the end), or a drag's overscroll; true when the sheet is to expand now.
    bool dragScrolledTo(double offset, double maxExtent);
    bool dragOverscrolled(double amount);
    // The scroll or drag ended (or the scroller went idle).
    void scrollEnded();
    double overscroll() const { return m_overscroll; }

    // Expanded. A pointer-down cancels any pending collapse (the view's timer).
    void pointerDown(QPointF position, qint64 ms);
    void pointerMove(QPointF position);
    UpAction pointerUp(qint64 ms, Pointer pointer);
    void pointerCancel() { m_downPosition.reset(); }
    // The pending collapse may run: still expanded and nothing selected.
    bool collapseAllowed(bool expanded) const { return expanded && !m_hasSelection; }

    void claim() { m_claimed = true; }
    bool claimed() const { return m_claimed; }
    void setHasSelection(bool selection) { m_hasSelection = selection; }
    bool hasSelection() const { return m_hasSelection; }
    // Built again: collapsed forgets the selection and any claim.
    void rebuilt(bool expanded);

private:
    bool expandOnce();

    double m_overscroll = 0.0;
    bool m_expandFired = false;
    bool m_hasSelection = false;
    bool m_selectionAtDown = false;
    std::optional<QPointF> m_downPosition;
    std::optional<qint64> m_downMs;
    bool m_claimed = false;
};
