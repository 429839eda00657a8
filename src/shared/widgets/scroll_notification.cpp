#include "shared/widgets/scroll_notification.h"

void dispatchScrollNotification(QWidget *origin, const ScrollNotification &notification)
{
    for (QWidget *w = origin; w; w = w->parentWidget()) {
        if (auto *listener = dynamic_cast<ScrollNotificationListener *>(w)) {
            if (listener->onScrollNotification(notification)) {
                return;
            }
        }
    }
}
