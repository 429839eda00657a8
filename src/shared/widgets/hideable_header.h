#pragma once

#include "utils/animation_controller.h"

#include <QWidget>

class BottomNavVisibilityStore;

// A screen header that gets out of the way together with the bottom bar: while the bar
// hides, the header collapses upwards (laid out at full height, shown at factor × height,
// bottom-aligned and clipped) so the content under it moves up; it comes back with the
// bar. Below half height it ignores the pointer. With `keepShown` (the reader's own
// header) it stays in place.
class HideableHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kShowDuration{600};
    static constexpr std::chrono::milliseconds kHideDuration{400};

    HideableHeader(QWidget *child, BottomNavVisibilityStore &bottomNav, bool keepShown = false, QWidget *parent = nullptr);
    HideableHeader(QWidget *child, BottomNavVisibilityStore &bottomNav, bool keepShown, TickerProvider &ticker, QWidget *parent = nullptr);

    // 1 shown in full, 0 collapsed.
    double factor() const;
    bool keepShown() const { return m_keepShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followBottomBar();
    void applyFactor();
    int childHeight() const;

    QWidget *m_child;
    BottomNavVisibilityStore &m_bottomNav;
    bool m_keepShown;
    AnimationController m_factor;
    bool m_target = true;
};
