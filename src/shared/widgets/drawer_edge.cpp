/*
 * Works out which side the drawer sits on and how much room it and its toggle need, and finds the
 * drawer host above a view. The side comes from the nearest host up the parent chain, or from the
 * default when there is none. Sizes are measured from the view's window on each call and nothing
 * is stored, so callers ask again after a resize or a change of parent.
 */
#include "shared/widgets/drawer_edge.h"

#include "shared/state/foldable_state.h"
#include "shared/widgets/shell_window.h"

#include <QWidget>

namespace {

ShellWindowMetrics metricsOf(const QWidget *view)
{
    ShellWindowMetrics metrics;
    if (view) {
        metrics.size = QSizeF(view->window()->size());
    }
    metrics.desktopShell = useDesktopShell(view);
    return metrics;
}

} // namespace

bool shellDrawerDefaultOnRight()
{
    return false;
}

bool shellDrawerOnRight(std::optional<bool> stored)
{
    return stored.value_or(shellDrawerDefaultOnRight());
}

double shellDrawerWidth(const QWidget *view, bool onRight)
{
    const ShellWindowMetrics metrics = metricsOf(view);
    const double width = metrics.size.width();
    // With the hinge centre at 400 in a window 1000 wide, the drawer takes 600 on the right or 400
    // on the left; without a hinge it takes 750.
    if (const std::optional<double> hinge = shellHingeCentre(metrics, FoldableStateNotifier::instance().value())) {
        return onRight ? width - *hinge : *hinge;
    }
    return 0.75 * width;
}

bool shellDrawerToggleTrailing(const QWidget *view)
{
    return DrawerEdgeScope::maybeOnRightOf(view).value_or(shellDrawerDefaultOnRight());
}

bool shellDrawerToggleFloating(const QWidget *view)
{
    return shellDuoTwoPages(metricsOf(view)) && shellDrawerToggleTrailing(view);
}

double shellFloatingMenuReserve(const QWidget *view)
{
    return shellDrawerToggleFloating(view) ? 52.0 : 0.0;
}

double shellHeaderCornerReserve(const QWidget *view)
{
    if (useDesktopShell(view)) {
        return 0.0;
    }
    return shellDrawerToggleFloating(view) ? 52.0 : 46.0;
}

DrawerEdgeHost *DrawerEdgeHost::of(const QWidget *view)
{
    // The walk starts at the parent, so a view that is itself a host gets the next one above.
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *host = dynamic_cast<DrawerEdgeHost *>(w)) {
            return host;
        }
    }
    return nullptr;
}

std::optional<bool> DrawerEdgeScope::maybeOnRightOf(const QWidget *view)
{
    if (DrawerEdgeHost *host = DrawerEdgeHost::of(view)) {
        return host->onRight();
    }
    return std::nullopt;
}

DrawerEdgeHost *EdgeSwipeScope::maybeOf(const QWidget *view)
{
    return DrawerEdgeHost::of(view);
}
