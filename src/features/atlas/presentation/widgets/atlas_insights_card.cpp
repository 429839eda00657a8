#include "features/atlas/presentation/widgets/atlas_insights_card.h"

AtlasInsightsCard::AtlasInsightsCard(const InsightsScope &scope, const QString &caption, QWidget *parent)
    : InsightsCard(
        QStringLiteral("Places"), new InsightsCardNote(kNotOnDevice), InsightsCardTexts{caption, std::nullopt, std::nullopt}, parent)
    , m_scope(scope)
{
    // One panel per scope, as the atlas's own card keys it.
    setObjectName(QStringLiteral("atlas:") + scope.text());
}
