#pragma once

#include "features/insights/domain/insights_scope.h"
#include "shared/widgets/insights_card.h"

class AtlasAssets;
class AtlasPanel;
class TickerProvider;

// The insights page's "Places" card: the atlas panel for the page's book or chapter, the
// caption at its top right, the sources at its foot and the hint "Tap a place". The panel
// is made for this scope alone (keyed "atlas:" and the scope), so another book or chapter
// gets a fresh card.
class AtlasInsightsCard : public InsightsCard
{
    Q_OBJECT

public:
    AtlasInsightsCard(const InsightsScope &scope, const QString &caption, AtlasAssets *assets = nullptr, TickerProvider *ticker = nullptr,
        QWidget *parent = nullptr);

    const InsightsScope &scope() const { return m_scope; }
    AtlasPanel *panel() const { return m_panel; }

private:
    InsightsScope m_scope;
    AtlasPanel *m_panel;
};
