#pragma once

#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/domain/atlas_panel_state.h"

#include <QWidget>

#include <memory>
#include <optional>

class AtlasMap;
class AtlasSegments;
class QVBoxLayout;
class TickerProvider;

// The atlas's "Places" panel for one book or chapter: the map, the tab switch, and the
// rows of the places, peoples or journeys; rows and pins select each other. A plain column
// of its full height (the page around it scrolls). Its state lives as long as it does: a
// new scope is a new panel.
class AtlasPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMapHeight = 250;

    explicit AtlasPanel(AtlasScope scope, AtlasAssets *assets = nullptr, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    const AtlasScope &scope() const { return m_scope; }
    const AtlasPanelState &state() const { return m_state; }
    const AtlasPanelModel &model() const { return m_model; }
    // Null until the data and land are there.
    AtlasMap *map() const { return m_map; }
    AtlasSegments *segments() const { return m_segments; }
    // The rows shown (entity or journey rows), in order.
    QList<QWidget *> rows() const { return m_rows; }
    QWidget *showAllRow() const { return m_showAll; }
    // The quiet line's text when one is shown, else empty.
    QString quietText() const;
    // Whether the place set is on the device; none while it loads.
    std::optional<bool> dataPresent() const { return m_dataPresent; }

    // What the user does, as the views report it.
    void tapTab(AtlasTab tab);
    void tapRow(int entityIndex);
    void tapPin(int entityIndex);
    void tapJourney(const QString &id);
    void tapShowAll();

Q_SIGNALS:
    // The data settled: whether the place set is on the device.
    void dataSettled(bool present);

private:
    void build();
    void showQuiet(std::optional<QString> message, bool loading);
    void buildBody();
    void refresh();
    void rebuildList();

    AtlasScope m_scope;
    AtlasAssets &m_assets;
    TickerProvider *m_ticker;
    AtlasPanelState m_state;
    AtlasPanelModel m_model;
    std::optional<bool> m_dataPresent;
    std::shared_ptr<const AtlasData> m_data;
    std::shared_ptr<const AtlasLand> m_land;
    AtlasSelection m_selection;
    QVBoxLayout *m_column;
    QWidget *m_quiet = nullptr;
    AtlasMap *m_map = nullptr;
    AtlasSegments *m_segments = nullptr;
    QWidget *m_segmentsGap = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QList<QWidget *> m_rows;
    QWidget *m_showAll = nullptr;
    // What the list was built for: rows are kept and updated in place while it holds.
    AtlasTab m_listTab = AtlasTab::places;
    QList<int> m_listEntities;
    bool m_listShowAll = false;
    bool m_hasList = false;
};
