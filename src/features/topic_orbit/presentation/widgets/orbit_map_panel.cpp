/*
 * Stacks a host's header, the orbit map with its hint, the trail bar and a card for the selected
 * node, and swaps them for the host's empty view when the graph has nothing to show. A change of
 * graph or selection is stored first and then goes through build, which pushes it to the child
 * widgets. A tap on the map arrives in select, while the trail bar and the card ask for a node
 * through the controller shared with the map.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/orbit_card_slot.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kOrbitPanelRadius = 18;
constexpr int kOrbitPanelHintBottom = 12;

} // namespace

OrbitMapPanel::OrbitMapPanel(std::shared_ptr<const OrbitGraph> graph, Options options, QWidget *parent)
    : QWidget(parent)
    , m_graph(std::move(graph))
    , m_options(std::move(options))
    , m_controller(new OrbitMapController(this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // A sibling of m_content in the outer layout, so that build can show one and hide the other.
    if (m_options.empty) {
        m_options.empty->setParent(this);
        m_layout->addWidget(m_options.empty);
    }

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_options.header) {
        m_options.header->setParent(m_content);
        column->addWidget(m_options.header);
        column->addSpacing(8);
    }
    m_mapBox = new QWidget(m_content);
    m_mapBox->setFixedHeight(int(m_options.height));
    auto *box = new QVBoxLayout(m_mapBox);
    box->setContentsMargins(0, 0, 0, 0);
    // Filled by position: select callback, no interact callback, controller, background, ticker. A
    // reordering of the option fields has to be followed here.
    m_map = new OrbitMapView(m_graph,
        {
            [this](const OrbitNode &node) { select(node); },
            nullptr,
            m_controller,
            AppColors::background(),
            m_options.ticker,
        },
        m_mapBox);
    m_map->setFrame(kOrbitPanelRadius, AppColors::border(), m_options.backdrop.value_or(AppColors::scaffold()));
    box->addWidget(m_map);
    m_hint = new QLabel(m_options.hint, m_mapBox);
    m_hint->setFont(fontPx(12));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(toQColor(AppColors::textMuted()).name(QColor::HexArgb)));
    // Taps on the hint reach the map beneath.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    column->addWidget(m_mapBox);
    // The hint is in no layout, so nothing moves it when the box changes size; eventFilter does.
    m_mapBox->installEventFilter(this);

    m_trailBar = new OrbitTrailBar([this](const QString &id) { m_controller->focus(id); }, m_content, m_options.ticker);
    column->addWidget(m_trailBar);
    m_cardSlot = new OrbitCardSlot(10, m_content);
    column->addWidget(m_cardSlot);
    column->addSpacing(16);
    // Room the host gives beyond the panel's own height stays below it.
    column->addStretch(1);
    m_layout->addWidget(m_content);
    build();
}

OrbitMapPanel::~OrbitMapPanel() = default;

// Compares the objects, not their content: an equal graph in a new object still drops the
// selection.
void OrbitMapPanel::setGraph(std::shared_ptr<const OrbitGraph> graph)
{
    if (graph == m_graph) {
        return;
    }
    m_graph = std::move(graph);
    m_selectedId.reset();
    build();
}

// Stores the id, not the node, since the graph may be replaced; build looks the id up again.
void OrbitMapPanel::select(const OrbitNode &node)
{
    m_selectedId = node.id;
    m_trail.visit(node.id);
    build();
}

void OrbitMapPanel::clearSelection()
{
    m_selectedId.reset();
    build();
}

void OrbitMapPanel::build()
{
    const bool empty = !m_graph || m_graph->isEmpty();
    if (m_options.empty) {
        m_options.empty->setVisible(empty);
    }
    m_content->setVisible(!empty);
    // The trail, map and card keep their last state behind the hidden content until a graph that
    // is not empty arrives.
    if (empty) {
        return;
    }
    m_trail.syncWith(m_graph);
    m_map->setGraph(m_graph);
    const OrbitNode *selected = m_selectedId ? m_graph->byId(*m_selectedId) : nullptr;
    m_hint->setVisible(!selected && !m_options.hint.isEmpty());
    placeHint();

    // The trail bar's callback holds its own reference, so the graph it reads outlives a later
    // change of m_graph.
    const std::shared_ptr<const OrbitGraph> graph = m_graph;
    m_trailBar->setTrail(*graph, m_trail, [graph](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); });

    // What the card is built for: the selection and the trail.
    QStringList key;
    // With trail ids A, B and B selected the key is A, B, B. It stays empty without a selection or
    // a builder, and the lambda below, which dereferences `selected`, must not run then.
    if (selected && m_options.cardBuilder) {
        key = m_trail.ids();
        key.append(selected->id);
    }
    // Captures locals by reference, so it has to run before place returns.
    m_cardSlot->place(key, [&](QWidget *slot) {
        OrbitCardScope scope{
            *selected,
            orbitTrailRelation(*graph, m_trail, selected->id),
            [this] { clearSelection(); },
            [this](const QString &id) { m_controller->focus(id); },
        };
        return m_options.cardBuilder(slot, scope);
    });
}

QWidget *OrbitMapPanel::card() const
{
    return m_cardSlot->card();
}

void OrbitMapPanel::placeHint()
{
    if (!m_hint || !m_mapBox) {
        return;
    }
    // A 400 by 320 box gives a width of 368 at x 16; a text 18 px high then starts at y 320 - 12 -
    // 18 = 290.
    const int width = std::max(0, m_mapBox->width() - 32);
    const int height = m_hint->heightForWidth(width);
    m_hint->setGeometry(16, m_mapBox->height() - kOrbitPanelHintBottom - height, width, height);
    m_hint->raise();
}

bool OrbitMapPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mapBox && event->type() == QEvent::Resize) {
        placeHint();
    }
    return QWidget::eventFilter(watched, event);
}
