/*
 * Answers layout questions for a view by measuring its top-level window, and marks shell controls
 * with a dynamic property that a walk up the parents finds again.
 */
#include "shared/widgets/shell_window.h"

#include "shared/widgets/navigator.h"

#include <QWidget>

double shellWindowWidth(const QWidget *view)
{
    // A null view counts as width 0, and the overloads taking a width then work from that 0.
    if (!view) {
        return 0;
    }
    return view->window()->width();
}

bool useDesktopShell(const QWidget *view)
{
    return useDesktopShell(shellWindowWidth(view));
}

double shellBottomDockInset(const QWidget *)
{
    return 0;
}

QMarginsF shellContentPadding(const QWidget *view, double left, double top, double right, double bottom)
{
    return shellContentPadding(shellWindowWidth(view), shellBottomDockInset(view), left, top, right, bottom);
}

std::optional<QRectF> pushOriginRect(const QWidget *view)
{
    if (!view || view->size().isEmpty()) {
        return std::nullopt;
    }
    const QWidget *frame = Navigator::of(view);
    if (!frame) {
        frame = view->window();
    }
    // A view that is its own frame starts at the origin; mapTo needs a real ancestor.
    const QPoint topLeft = frame == view ? QPoint() : view->mapTo(frame, QPoint(0, 0));
    return QRectF(topLeft, QSizeF(view->size()));
}

namespace {
constexpr const char *kShellChrome = "vellumarShellChrome";
}

void markShellChrome(QWidget *view)
{
    view->setProperty(kShellChrome, true);
}

bool isInShellChrome(const QWidget *widget, const QWidget *within)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kShellChrome).toBool()) {
            return true;
        }
        // Tested after the mark, so the boundary's own mark still counts.
        if (w == within) {
            break;
        }
    }
    return false;
}
