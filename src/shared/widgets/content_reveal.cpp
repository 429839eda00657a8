#include "shared/widgets/content_reveal.h"

#include <QWidget>

void revealWithContent(QWidget &view, const std::function<void()> &fill)
{
    // A view of its own is a window, on screen once shown.
    const bool onScreen = view.isWindow() || view.parentWidget()->isVisible();
    if (!onScreen) {
        view.setVisible(true);
    }
    fill();
    if (onScreen) {
        view.setVisible(true);
    }
    view.updateGeometry();
}
