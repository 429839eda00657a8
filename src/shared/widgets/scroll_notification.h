#pragma once

#include <QPointer>
#include <QWidget>

// The direction of a user's scroll: forward toward the start of the content, reverse
// toward its end.
enum class UserScrollDirection { Idle, Forward, Reverse };

// What a scrollable reports to the views above it, which react without stopping it (the
// tab scaffold hides its bar on the way down and brings it back on the way up).
struct ScrollNotification
{
    enum class Kind {
        // A user drag started, turned or ended: `direction`.
        UserScroll,
        // The position moved by `scrollDelta` (positive toward the end).
        Update,
        // A scroll gesture finished (a drag let go, a wheel or key burst over), also when
        // nothing could move.
        End,
        // Anything else (start, end, overscroll).
        Other,
    };

    Kind kind = Kind::Other;
    UserScrollDirection direction = UserScrollDirection::Idle;
    Qt::Orientation axis = Qt::Vertical;
    double scrollDelta = 0;
    // The position and its start; `atStart` when nothing is scrolled off before it.
    double pixels = 0;
    double minScrollExtent = 0;
    // How far the position can go; what "near the end" is measured from.
    double maxScrollExtent = 0;
    bool hasContentDimensions = true;
    // The scrollable that reports, for whoever wants to scroll it back to the top.
    QPointer<QWidget> scrollable;

    bool atStart() const { return pixels <= minScrollExtent; }
};

// A view that hears the scroll notifications of every scrollable below it.
class ScrollNotificationListener
{
public:
    virtual ~ScrollNotificationListener() = default;
    // True stops the notification from going further up.
    virtual bool onScrollNotification(const ScrollNotification &notification) = 0;
};

// Hands the notification to every listener above `origin`, nearest first, until one stops it.
void dispatchScrollNotification(QWidget *origin, const ScrollNotification &notification);
// What a scrollable that moved by `delta` to `pixels` reports: the user's scroll in that
// direction, then the move. Nothing for no move.
void dispatchScrollMove(QWidget *origin, double delta, double pixels);

// A scrollable that can be moved back to its start (the scroll-to-top button).
class ScrollToTopTarget
{
public:
    virtual ~ScrollToTopTarget() = default;
    virtual bool hasContentDimensions() const = 0;
    virtual void animateToTop() = 0;
};
