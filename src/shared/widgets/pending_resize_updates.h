#pragma once

// A widget hidden while the window changes size (a page covered by another) gets its
// resize late: Qt sends it from inside the next render of the window (any graphics
// effect drawing, any grab), with the widget's updates switched off meanwhile and then
// back on for that widget alone. Children it makes or takes in during that resize (a
// shell switching between the rail and the bar) keep their updates off for good, so the
// page never paints again once it shows. Installed once per application, this gives such
// children their updates back on the next turn of the event loop.
namespace PendingResizeUpdates {

// Idempotent; does nothing before the application object exists.
void install();

} // namespace PendingResizeUpdates
