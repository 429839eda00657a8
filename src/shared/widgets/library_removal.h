#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// Stand-ins of the library's removal flow until the library hub is built.

// Asks "Remove from this device?": "<label> will no longer be available offline. You can
// download it again from the catalog anytime." True only for "Remove".
QCoro::Task<bool> confirmRemoveFromDevice(QWidget *context, QString label);

// Runs `removal`, then snacks "<label> removed from this device", or "Remove failed: " and
// the error when it throws. True when it succeeded.
QCoro::Task<bool> runRemovalWithFeedback(QWidget *context, QString label, std::function<QCoro::Task<>()> removal);
