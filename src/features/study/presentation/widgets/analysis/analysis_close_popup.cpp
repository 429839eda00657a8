/*
 * Looks up the popup route that holds a view and takes it off its navigator, if there is one.
 */
#include "features/study/presentation/widgets/analysis/analysis_close_popup.h"

#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"

#include <QWidget>

void analysisCloseEnclosingPopup(QWidget *view)
{
    if (!view || !view->isVisible()) {
        return;
    }
    auto *popup = qobject_cast<PopupRoute *>(Route::of(view));
    if (!popup || !popup->navigator()) {
        return;
    }
    Navigator *navigator = popup->navigator();
    // A popup with another route above it is removed directly, so that the upper one stays.
    if (navigator->topRoute() == popup) {
        navigator->pop();
    } else {
        navigator->removeRoute(popup);
    }
}
