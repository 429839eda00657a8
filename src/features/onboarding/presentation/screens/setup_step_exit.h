#pragma once

#include <QString>

#include <functional>

class QWidget;

// Leaves a first-run setup step for `location`, replacing the stack: through `go` when one
// was given, else through the router showing `view` (nothing outside a router).
void leaveSetupStep(QWidget *view, const std::function<void(const QString &location)> &go, const QString &location);
