/*
 * Passes a tooltip request to QToolTip, ignoring the event when the tip is empty so that Qt can
 * offer it to the parent widget.
 */
#include "shared/widgets/answer_tool_tip.h"

#include <QHelpEvent>
#include <QToolTip>

void answerToolTip(QWidget *widget, QHelpEvent *help, const QString &tip, const QRect &area)
{
    if (tip.isEmpty()) {
        QToolTip::hideText();
        help->ignore();
        return;
    }
    QToolTip::showText(help->globalPos(), tip, widget, area);
}
