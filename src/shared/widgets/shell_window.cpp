#include "shared/widgets/shell_window.h"

#include <QWidget>

double shellWindowWidth(const QWidget *view)
{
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
