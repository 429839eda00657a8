/*
 * Waits for the atlas data and land, then lays out a map, an optional tab switch and a list of
 * rows in one column, or a quiet line when there is nothing to draw. The flow runs one way: a tap
 * handler changes m_state, refresh() derives a fresh m_model from it, and the map, tabs and rows
 * are brought in line with that model. The views report taps through callbacks and are told their
 * new state from here. The list widgets are replaced only when what they list changes; otherwise
 * they are updated in place.
 */
#include "features/atlas/presentation/widgets/atlas_panel.h"

#include "features/atlas/domain/atlas_panel_texts.h"
#include "features/atlas/presentation/widgets/atlas_map.h"
#include "features/atlas/presentation/widgets/atlas_panel_views.h"

#include <QVBoxLayout>

// The assets are held by reference, so an object passed in must outlive the panel; null falls back
// to the shared instance. If data and land are both ready already, build() emits dataSettled from
// inside this constructor, before a caller can connect, and dataPresent() is then the way to learn
// the result.
AtlasPanel::AtlasPanel(AtlasScope scope, AtlasAssets *assets, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_scope(std::move(scope))
    , m_assets(assets ? *assets : AtlasAssets::instance())
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("atlas:") + m_scope.text());
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    build();
}

// The cast gives null both when no quiet line exists and when m_quiet is null, so either case ends
// as an empty string.
QString AtlasPanel::quietText() const
{
    const auto *quiet = qobject_cast<AtlasQuiet *>(m_quiet);
    return quiet ? quiet->text() : QString();
}

// Replaces the quiet line, so loading can turn into a message without two lines stacking up.
// m_quiet must be null or alive here, which is why buildBody() clears it after deleting it.
void AtlasPanel::showQuiet(std::optional<QString> message, bool loading)
{
    delete m_quiet;
    m_quiet = new AtlasQuiet(std::move(message), loading, this);
    m_column->addWidget(m_quiet);
}

void AtlasPanel::build()
{
    const SharedFuture<std::shared_ptr<const AtlasData>> data = m_assets.data();
    const SharedFuture<std::shared_ptr<const AtlasLand>> land = m_assets.land();
    if (!data.isReady() || !land.isReady()) {
        showQuiet(std::nullopt, true);
        // Registered on both futures: the callback that runs while the other is still pending does
        // nothing, and a later one builds. The m_map test keeps a finished body from being built a
        // second time.
        const auto again = [this, data, land] {
            if (data.isReady() && land.isReady() && m_quiet && !m_map) {
                build();
            }
        };
        whenSettled(this, data, again);
        whenSettled(this, land, again);
        return;
    }
    m_data = settledValue(data).value_or(nullptr);
    m_land = settledValue(land).value_or(nullptr);
    // Set before the signal, so a slot that reads dataPresent() gets the same answer. It speaks of
    // the data alone: with data but no land the signal says true while the quiet line is still
    // shown.
    m_dataPresent = m_data != nullptr;
    Q_EMIT dataSettled(*m_dataPresent);
    if (!m_data || !m_land) {
        showQuiet(AtlasPanelTexts::kNotOnDevice, false);
        return;
    }
    buildBody();
}

void AtlasPanel::buildBody()
{
    m_selection = selectAtlas(*m_data, m_scope);
    m_model = buildAtlasPanel(m_selection, m_scope, m_state);
    if (m_model.tabs.isEmpty()) {
        showQuiet(AtlasPanelTexts::namesNothing(m_scope.chapter.has_value()), false);
        return;
    }
    delete m_quiet;
    // Cleared because quietText() and the callback in build() read this pointer afterwards.
    m_quiet = nullptr;
    m_map = new AtlasMap(m_land, kMapHeight, m_ticker, this);
    m_map->setOnPin([this](int id) { tapPin(id); });
    m_column->addWidget(m_map);
    const SharedFuture<std::shared_ptr<AtlasRelief>> relief = m_assets.relief();
    // The map is drawn without terrain until the relief is there.
    if (relief.isReady()) {
        m_map->setRelief(settledValue(relief).value_or(nullptr));
    } else {
        whenSettled(this, relief, [this, relief] { m_map->setRelief(settledValue(relief).value_or(nullptr)); });
    }
    m_column->addSpacing(10);
    // With a single tab there is nothing to switch, so m_segments stays null and refresh() has to
    // test it.
    if (m_model.tabs.size() >= 2) {
        m_segments = new AtlasSegments(
            m_model.tabs, m_model.shownTab, [this](AtlasTab tab) { tapTab(tab); }, m_ticker, this);
        m_column->addWidget(m_segments);
        m_column->addSpacing(8);
    }
    m_list = new QWidget(this);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    m_column->addWidget(m_list);
    refresh();
}

// Brings all views in line with m_state. The map gets its inputs anew on each call, while the rows
// are kept if tab, entities and the show-all flag match what the list was built for. Selecting a
// row therefore changes only its look, and an open article in another row survives.
void AtlasPanel::refresh()
{
    // Taps before the body is built change only the state, which the body starts from.
    if (!m_map) {
        return;
    }
    m_model = buildAtlasPanel(m_selection, m_scope, m_state);
    AtlasMapInputs inputs;
    inputs.pins = m_model.marks.pins;
    inputs.routes = m_model.marks.routes;
    inputs.labels = m_data->labels();
    inputs.mountains = m_data->mountains();
    inputs.testament = atlasTestament(m_scope.book);
    m_map->setSemanticLabel(AtlasPanelTexts::mapLabel(inputs.pins.size()));
    m_map->setInputs(std::move(inputs));
    if (m_segments) {
        m_segments->setSelected(m_model.shownTab);
    }
    QList<int> entities;
    for (const AtlasMention &row : m_model.rows) {
        entities.append(row.entity.index);
    }
    // m_hasList forces the first build, since an empty places list would otherwise equal the
    // initial values of the key.
    if (m_hasList && m_listTab == m_model.shownTab && m_listEntities == entities && m_listShowAll == m_state.showAll) {
        for (QWidget *row : std::as_const(m_rows)) {
            if (auto *entity = qobject_cast<AtlasEntityRow *>(row)) {
                const int index = entity->mention().entity.index;
                entity->setState(m_state.selected == index, m_state.expanded == index);
            } else if (auto *journey = qobject_cast<AtlasJourneyRow *>(row)) {
                // rebuildList() adds one row per journey in order, so a row's position in m_rows
                // is its journey's index.
                const qsizetype at = m_rows.indexOf(row);
                journey->setActive(m_model.activeJourney == at);
            }
        }
        return;
    }
    m_hasList = true;
    m_listTab = m_model.shownTab;
    m_listEntities = entities;
    m_listShowAll = m_state.showAll;
    rebuildList();
}

void AtlasPanel::rebuildList()
{
    // Deleting a widget also takes it out of its layout; the loop below frees the items that
    // remain, as takeAt() hands over their ownership.
    qDeleteAll(m_rows);
    m_rows.clear();
    delete m_showAll;
    m_showAll = nullptr;
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        delete item;
    }
    if (m_model.shownTab == AtlasTab::journeys) {
        for (qsizetype i = 0; i < m_selection.journeys.size(); ++i) {
            const AtlasJourney &journey = m_selection.journeys[i];
            auto *row = new AtlasJourneyRow(
                journey, m_model.activeJourney == i, [this, id = journey.id] { tapJourney(id); }, m_ticker, m_list);
            m_listColumn->addWidget(row);
            m_rows.append(row);
        }
        return;
    }
    for (qsizetype i = 0; i < m_model.rows.size(); ++i) {
        const AtlasMention &mention = m_model.rows[i];
        // The tap reports the entity's index, not its place in the list: the third row shows
        // number 3 but may report 57.
        const int index = mention.entity.index;
        auto *row = new AtlasEntityRow(
            int(i + 1), mention, m_state.selected == index, m_state.expanded == index, [this, index] { tapRow(index); }, m_ticker, m_list);
        m_listColumn->addWidget(row);
        m_rows.append(row);
    }
    if (m_model.showAllLine) {
        m_showAll = new AtlasShowAll(
            m_state.showAll, m_model.listLength, m_model.noun, [this] { tapShowAll(); }, m_list);
        m_listColumn->addWidget(m_showAll);
    }
}

void AtlasPanel::tapTab(AtlasTab tab)
{
    m_state.tapTab(tab);
    refresh();
}

void AtlasPanel::tapRow(int entityIndex)
{
    m_state.tapRow(entityIndex);
    refresh();
}

// The shown tab goes along because it is part of the model, not something the caller of a pin tap
// knows.
void AtlasPanel::tapPin(int entityIndex)
{
    m_state.tapPin(entityIndex, m_model.shownTab);
    refresh();
}

void AtlasPanel::tapJourney(const QString &id)
{
    m_state.tapJourney(id);
    refresh();
}

void AtlasPanel::tapShowAll()
{
    m_state.tapShowAll();
    refresh();
}
