/*
 * Keeps a legend, a map, a trail bar and a node card in step with one graph and one selection. The
 * host's showGraph and the map's select both store their values and call refresh, which syncs the
 * trail first, because the trail bar and the card are derived from it. The legend and the map do
 * not exist until the first graph is shown; after that the map is kept and handed new graphs,
 * while the legend is replaced with each new graph object.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/orbit_card_slot.h"

#include <QVBoxLayout>

OrbitMapStack::OrbitMapStack(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_controller(new OrbitMapController(this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The legend's place: index 0, with its 8-px gap after it.
    m_layout->addSpacing(8);
    m_mapFrame = new QWidget(this);
    auto *frame = new QVBoxLayout(m_mapFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_mapFrame);
    m_trailBar = new OrbitTrailBar([this](const QString &id) { m_controller->focus(id); }, this);
    m_layout->addWidget(m_trailBar);
    m_layout->addSpacing(10);
    m_cardSlot = new OrbitCardSlot(0, this);
    m_layout->addWidget(m_cardSlot);
}

OrbitMapStack::~OrbitMapStack() = default;

// Before the map exists the callback just waits in the options, from which refresh passes it on.
void OrbitMapStack::setOnInteract(std::function<void()> onInteract)
{
    m_options.onInteract = std::move(onInteract);
    if (m_map) {
        m_map->setOnInteract(m_options.onInteract);
    }
}

// Leaves the selection alone: an id also found in the new graph stays selected, any other falls
// back to the root's card.
void OrbitMapStack::showGraph(std::shared_ptr<const OrbitGraph> graph, std::optional<QString> translationId, std::optional<QString> rootFootnote)
{
    m_graph = std::move(graph);
    m_translationId = std::move(translationId);
    m_rootFootnote = std::move(rootFootnote);
    refresh();
}

void OrbitMapStack::select(const OrbitNode &node)
{
    m_selectedId = node.id;
    m_trail.visit(node.id);
    refresh();
}

void OrbitMapStack::refresh()
{
    if (!m_graph) {
        return;
    }
    const std::shared_ptr<const OrbitGraph> graph = m_graph;
    m_trail.syncWith(graph);
    // m_legendGraph owns its graph, so a new graph cannot turn up at the same address and pass for
    // the old one.
    if (m_legendGraph != graph) {
        m_legendGraph = graph;
        if (m_legend) {
            // Out of the layout and hidden at once, as the deletion itself waits for the event
            // loop.
            m_layout->removeWidget(m_legend);
            m_legend->hide();
            m_legend->deleteLater();
        }
        m_legend = new OrbitLegend(orbitGraphKinds(*graph), orbitGraphHasAiTagged(*graph), this);
        m_layout->insertWidget(0, m_legend);
    }
    if (!m_map) {
        OrbitMapView::Options options;
        options.onSelect = [this](const OrbitNode &node) { select(node); };
        options.onInteract = m_options.onInteract;
        options.controller = m_controller;
        options.background = AppColors::background();
        options.ticker = m_options.ticker;
        m_map = new OrbitMapView(graph, options, m_mapFrame);
        m_map->setFrame(m_options.frameRadius, AppColors::border(), m_options.backdrop);
        m_mapFrame->layout()->addWidget(m_map);
    } else {
        m_map->setGraph(graph);
    }
    m_trailBar->setTrail(*graph, m_trail, [graph](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); });
    buildNodeCard();
}

// Needs a graph with a root, which stands in when nothing is selected or the id is unknown.
void OrbitMapStack::buildNodeCard()
{
    const OrbitNode *shown = m_selectedId ? m_graph->byId(*m_selectedId) : nullptr;
    if (!shown) {
        shown = &m_graph->root();
    }
    // True also when the root itself was tapped, so the footnote shows then too.
    const bool centre = shown->id == m_graph->rootId();
    const std::optional<QString> note = centre ? m_rootFootnote : std::nullopt;

    // Trail R, N with N shown and no texts gives R, N, N, two empty strings and the graph's
    // address. The address forces a new card for a new graph even where the ids and texts match.
    QStringList key = m_trail.ids();
    key << shown->id << m_translationId.value_or(QString()) << note.value_or(QString()) << QString::number(quintptr(m_graph.get()));
    m_cardSlot->place(key, [&](QWidget *slot) {
        return new OrbitNodeCard(*shown, m_translationId, centre, note, orbitTrailRelation(*m_graph, m_trail, shown->id), m_options.cardDeps, slot);
    });
}

// Null while the slot holds no card.
OrbitNodeCard *OrbitMapStack::nodeCard() const
{
    return qobject_cast<OrbitNodeCard *>(m_cardSlot->card());
}
