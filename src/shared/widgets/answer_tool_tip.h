#pragma once

#include <QRect>
#include <QString>

class QHelpEvent;
class QWidget;

// Answers a tooltip event of `widget` with `tip`, which stays up while the pointer is in
// `area` (anywhere over the widget when empty). Without a tip it hides the one showing and
// leaves the event unaccepted.
void answerToolTip(QWidget *widget, QHelpEvent *help, const QString &tip, const QRect &area = {});
