/*
 * Pairs a widget's global top-left corner with its size, refusing null or empty widgets.
 */
#include "shared/widgets/share_origin.h"

#include <QWidget>

std::optional<QRect> shareOriginFor(const QWidget *view)
{
    if (!view || view->width() <= 0 || view->height() <= 0) {
        return std::nullopt;
    }
    return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
}
