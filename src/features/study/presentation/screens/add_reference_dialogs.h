#pragma once

#include "utils/task.h"

#include <QString>

class QWidget;
class TickerProvider;

// An alert on the root navigator of `context`: the title, the message and one "Close"
// button; completes when it closes.
Task<> showReferenceErrorDialog(QWidget *context, QString message, QString title = QStringLiteral("Error"));

// "Reference added" with "Analyze how <target> connects to <source>?": true for
// "Analyze", false for "Not now" or any other way of closing it.
Task<bool> promptAnalyzeReference(QWidget *context, QString targetLabel, QString sourceLabel, TickerProvider *ticker = nullptr);
