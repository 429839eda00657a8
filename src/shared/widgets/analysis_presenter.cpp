/*
 * Wraps a view in a new parentless frame; the layout reparents the view, so the frame owns it.
 */
#include "shared/widgets/analysis_presenter.h"

#include <QVBoxLayout>

QWidget *analysisPanelFrame(QWidget *view)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("AnalysisPanelFrame"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(kAnalysisPanelMargins);
    column->addWidget(view);
    return frame;
}
