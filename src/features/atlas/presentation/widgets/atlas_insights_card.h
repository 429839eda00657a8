#pragma once

#include "features/insights/domain/insights_scope.h"
#include "shared/widgets/insights_card.h"

// Stand-in: the insights page's "Places" card until the atlas ships. No atlas data is on
// the device, so the card says so, with no source line and no hint.
class AtlasInsightsCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kNotOnDevice = QStringLiteral("The atlas is not on this device yet.");

    AtlasInsightsCard(const InsightsScope &scope, const QString &caption, QWidget *parent = nullptr);

    const InsightsScope &scope() const { return m_scope; }

private:
    InsightsScope m_scope;
};
