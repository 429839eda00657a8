/*
 * Stores the passage id and sets the object name; it builds no child widgets.
 */
#include "features/analyze/presentation/widgets/interpretive_weight_tab.h"

InterpretiveWeightTab::InterpretiveWeightTab(QString passageId, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
{
    setObjectName(QStringLiteral("InterpretiveWeightTab"));
}
