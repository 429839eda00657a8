#pragma once

#include <QCoroTask>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Opens the passage picker at a place (from `origin` when given, as a new tab when
// asked); answers whether a passage was chosen.
//
// Stand-in until the reader navigation subsystem's picker lands: nothing opens, and the
// answer is false.
QCoro::Task<bool> showBiblePassagePicker(QWidget *context, QString bookId, int chapter, int verse, std::optional<QRectF> origin,
    bool newTab, std::function<void(const QString &bookId)> insights);
