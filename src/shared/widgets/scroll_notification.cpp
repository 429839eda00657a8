/*
 * Reports scrolling up the chain of parent widgets. A move goes up as two separate walks, so a
 * listener that stops the direction report does not keep the position update from those above it.
 */
#include "shared/widgets/scroll_notification.h"

void dispatchScrollNotification(QWidget *origin, const ScrollNotification &notification)
{
    // The walk starts at `origin` itself, so a scrollable that is also a listener hears its own
    // report.
    for (QWidget *w = origin; w; w = w->parentWidget()) {
        if (auto *listener = dynamic_cast<ScrollNotificationListener *>(w)) {
            if (listener->onScrollNotification(notification)) {
                return;
            }
        }
    }
}

void dispatchScrollMove(QWidget *origin, double delta, double pixels)
{
    if (delta == 0) {
        return;
    }
    ScrollNotification turn;
    turn.kind = ScrollNotification::Kind::UserScroll;
    turn.direction = delta > 0 ? UserScrollDirection::Reverse : UserScrollDirection::Forward;
    turn.pixels = pixels;
    turn.scrollable = origin;
    dispatchScrollNotification(origin, turn);
    ScrollNotification moved = turn;
    moved.kind = ScrollNotification::Kind::Update;
    moved.scrollDelta = delta;
    dispatchScrollNotification(origin, moved);
}
