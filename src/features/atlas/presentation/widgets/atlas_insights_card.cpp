/*
 * Puts an atlas panel into an insights card and changes the card's source line once the panel
 * knows whether its place data is there.
 */
#include "features/atlas/presentation/widgets/atlas_insights_card.h"

#include "features/atlas/domain/atlas_panel_texts.h"
#include "features/atlas/presentation/widgets/atlas_panel.h"

AtlasInsightsCard::AtlasInsightsCard(
    const InsightsScope &scope, const QString &caption, AtlasAssets *assets, TickerProvider *ticker, QWidget *parent)
    : InsightsCard(
        AtlasPanelTexts::kTitle, nullptr, InsightsCardTexts{caption, AtlasPanelTexts::kSourceMapOnly, AtlasPanelTexts::kHint}, parent)
    , m_scope(scope)
    , m_panel(nullptr)
{
    setObjectName(QStringLiteral("atlas:") + scope.text());
    m_panel = new AtlasPanel(AtlasScope{scope.bookId, scope.chapter}, assets, ticker);
    // The place set's makers are credited once it is on the device.
    const auto credit = [this, caption](bool present) {
        setTexts(InsightsCardTexts{
            caption, present ? AtlasPanelTexts::kSourceWithPlaces : AtlasPanelTexts::kSourceMapOnly, AtlasPanelTexts::kHint});
    };
    // Connected before the present state is read, so both an answer that is already there and a
    // later one reach `credit`. Until then the card keeps the map-only source passed to the base
    // class.
    connect(m_panel, &AtlasPanel::dataSettled, this, credit);
    if (const std::optional<bool> present = m_panel->dataPresent()) {
        credit(*present);
    }
    setBody(m_panel);
}
