#pragma once

#include <QPointer>
#include <QWidget>

class AnimationController;
class BottomNavVisibilityStore;
class ReadingModeStore;
class TickerProvider;

// The chrome of a creed pinned as a tab: the room its page leaves for the tab bar and the
// pill that hides or shows that bar.

// The bottom of the shell's content padding (system inset and tab bar) on a pinned page,
// so the page's end clears the bar; 0 elsewhere.
double _pinnedBarClearance(const QWidget *view, bool pinned);

// The hide-bar pill: an arrow down ("Hide bottom bar") on the surface while reading mode
// is off, an arrow up in the primary colour ("Show bottom bar") on the reader controls'
// glass while it is on. A tap turns reading mode over; turning it on also marks the bar
// shown, so the bar is back when reading mode ends.
class _HideBarPill : public QWidget
{
    Q_OBJECT

public:
    _HideBarPill(
        ReadingModeStore &readingMode, BottomNavVisibilityStore &bottomNav, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString semanticLabel() const;
    void toggle();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<ReadingModeStore> m_readingMode;
    QPointer<BottomNavVisibilityStore> m_bottomNav;
    // 0: reading mode off, 1: on; the colours fade between them over 200 ms.
    AnimationController *m_tone;
};
