#pragma once

#include <QPointer>

#include <functional>

class Navigator;
class QWidget;

// What a page's chrome follows of where it is shown. Each is called on the view's Show and
// ParentChange events and moves its watch when the view has moved.

// Keeps `view`'s event filter on the window it is in (`watched`: the one watched so far),
// so that the view sees that window's resizes.
void followHostWindow(QWidget *view, QPointer<QWidget> &watched);

// Runs `changed` after each change of the routes of the navigator `view` is under
// (`watched`: the one followed so far), while the view's route is current or it has none.
// Queued: the change may come from one of the view's own buttons.
void followNavigatorRoutes(QWidget *view, QPointer<Navigator> &watched, std::function<void()> changed);
