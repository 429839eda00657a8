#pragma once

#include "utils/task.h"

#include <functional>

// The window manager's calls as the shell needs them. The application window implements
// them; tests give a fake. All calls are on the UI thread.
class DesktopWindowHost
{
public:
    virtual ~DesktopWindowHost() = default;

    // While on, a close the user asks for is held: the window stays and the host calls
    // `DesktopWindow::closeRequested()` instead.
    virtual void setPreventClose(bool prevent) = 0;
    // Closes the window for good. Throws when it could not.
    virtual void destroyWindow() = 0;
    virtual bool isWindowVisible() const = 0;
    // Shows the window, restoring it when minimised.
    virtual void showWindow() = 0;
    virtual void focusWindow() = 0;
};

// The one work to run before the window closes, e.g. installing a downloaded update.
using DesktopCloseOperation = std::function<Task<>()>;

namespace DesktopWindow {

// The window the operations below act on; null detaches (a later call does nothing).
void attach(DesktopWindowHost *host);
void detach(DesktopWindowHost *host);
DesktopWindowHost *host();

// Called by the host for a close it held open. Runs the interceptor's operation, then
// destroys the window; further requests while the operation runs are ignored.
void closeRequested();

} // namespace DesktopWindow

// Installs the one close interceptor of the process, replacing any earlier one; an empty
// operation removes it and lets the next close go through at once. Errors are ignored.
void setDesktopCloseInterceptor(DesktopCloseOperation operation);

// Removes the interceptor, then closes the window. A failure to close reaches the caller.
void destroyDesktopWindow();

// Shows the window when hidden and gives it the focus; errors are ignored.
void focusDesktopWindow();
