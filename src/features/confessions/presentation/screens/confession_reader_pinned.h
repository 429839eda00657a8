#pragma once

#include <QPointer>
#include <QRect>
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

// Keeps the aids of a pinned page clear of the tab bar: their area's bottom is lifted by
// the bottom of the shell's content padding while the bar is shown and reading mode is
// off, animating between the two over 220 ms (ease-out cubic). Off a pinned page the aids
// keep the whole area: a desktop window has no safe-area inset beyond the dock's.
class _AidsClearOfBar : public QObject
{
    Q_OBJECT

public:
    _AidsClearOfBar(QWidget *screen, bool pinned, ReadingModeStore &readingMode, BottomNavVisibilityStore &bottomNav,
        TickerProvider *ticker = nullptr, QObject *parent = nullptr);

    // The aids now shown (none between builds) and the area over the page they cover.
    void setAids(QWidget *aids);
    void setArea(const QRect &area);
    // The lift as it stands, and where it is going.
    double bottomPadding() const;
    double targetPadding() const;

private:
    void follow(bool animate);
    void place();

    QPointer<QWidget> m_screen;
    bool m_pinned;
    QPointer<ReadingModeStore> m_readingMode;
    QPointer<BottomNavVisibilityStore> m_bottomNav;
    QPointer<QWidget> m_aids;
    QRect m_area;
    AnimationController *m_lift;
};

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
