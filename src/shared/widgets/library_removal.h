#pragma once

#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The one wording of removing an installed item from the device and the one way of
// telling how it went, for every catalogue and the library's installed rows.

// The question's text: `message`, or "<name> will no longer be available offline.", then
// " You can download it again from the catalog anytime."
QString removeFromDeviceText(const QString &name, const std::optional<QString> &message = std::nullopt);

// Asks "Remove from this device?" with that text; "Cancel" or dismissing answers false,
// "Remove" true.
Task<bool> confirmRemoveFromDevice(QWidget *context, QString name, std::optional<QString> message = std::nullopt);

// Runs `removal`, then snacks "<label> removed from this device", or "Remove failed: " and
// the error when it throws; nothing once `context` is gone. True when the removal
// completed, also after `context` went; a failure never leaves.
Task<bool> runRemovalWithFeedback(QWidget *context, QString label, std::function<Task<>()> removal);
