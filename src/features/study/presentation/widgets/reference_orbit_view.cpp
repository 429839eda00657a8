/*
 * Shows a passage and its links as an orbit map, with a trail of visited nodes and a card for the
 * selected one. m_model holds the graph, selection and trail; the widgets are fed from it. Map
 * taps, the card's close icon and new links first change the model and then call refresh(), which
 * brings the trail bar, the hint and the card up to date. The map itself gets a new graph
 * separately, when a rebuild reports one. The card's two actions leave the view, to a passage's
 * diagram or to an analysis of the pair.
 */
#include "features/study/presentation/widgets/reference_orbit_view.h"

#include "features/study/domain/node_explanation_layout.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/reference_diagram_canvas.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/orbit_card_slot.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Body text of the card, for both the centre's sentence and a link's reason.
ElidedTextLabel *referenceOrbitText(const QString &text, Color color, QWidget *parent)
{
    auto *label = new ElidedTextLabel(text, fontPx(13), toQColor(color), 100000, 1.4, parent);
    return label;
}

} // namespace

// --- card ------------------------------------------------------------------------------

ReferenceOrbitCard::ReferenceOrbitCard(const OrbitNode &node, const ReferenceOrbitPayload *payload, QString passageId, int referenceCount,
    const std::optional<OrbitRelation> &relation, std::function<void()> onClose, StudyWorkspaceDeps deps, QWidget *parent)
    : StudyOrbitCardSurface(parent)
    , m_node(node)
    , m_payload(payload ? std::optional<ReferenceOrbitPayload>(*payload) : std::nullopt)
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
{
    // The column is built from the top down, and m_texts collects the title, type and reason in
    // the order they are shown. The relation line is not part of that list.
    setObjectName(QStringLiteral("ReferenceOrbitCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 6, 12);
    column->setSpacing(0);
    if (relation) {
        column->addWidget(new OrbitRelationLine(*relation, this));
    }
    // A link's node takes the colour from its payload, so that the dot matches the type pill
    // below; the centre falls back to the general node colour.
    const Color color = m_payload ? m_payload->color : orbitNodeColor(node);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ColorDot(color, 8, this), 0, Qt::AlignVCenter);
    row->addSpacing(6);
    auto *title = new ElidedTextLabel(node.label, fontPx(15.5, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this);
    row->addWidget(title, 1, Qt::AlignVCenter);
    m_close = new DiagramIconButton(QStringLiteral("close"), 18, AppColors::textMuted(), QStringLiteral("Close"), std::move(onClose), this);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(row);
    m_texts << node.label;

    // The centre card ends here with a sentence about the number of links. The pill, reason and
    // actions below all read m_payload and must not be reached without it.
    if (!m_payload) {
        const QString sentence = referenceOrbitCentreSentence(referenceCount);
        column->addWidget(referenceOrbitText(sentence, AppColors::textSecondary(), this));
        m_texts << sentence;
        return;
    }
    column->addSpacing(6);
    column->addWidget(new ConnectedRefPill(referenceTypePillLook(m_payload->typeLabel, color), {}, this), 0, Qt::AlignLeft);
    m_texts << m_payload->typeLabel;
    column->addSpacing(10);
    // The same reason lookup and fallback sentence as in the canvas's explanation, so a link reads
    // alike in both views.
    const std::optional<QString> reason = nodeExplanationReason(m_payload->link.note);
    column->addWidget(
        referenceOrbitText(reason.value_or(kNodeExplanationNoReason), reason ? AppColors::textSecondary() : AppColors::textMuted(), this));
    m_texts << reason.value_or(kNodeExplanationNoReason);
    column->addSpacing(10);
    auto *actions = new WrapRow(8, 6, this);
    actions->setLineAlignment(Qt::AlignVCenter);
    m_open = new OrbitCardActionButton(QStringLiteral("Open passage"), [this] { openPassage(); });
    m_analyze = new AiSynthButton(
        QStringLiteral("Analyze connection"), false, [this] { analyzeConnection(); }, nullptr, m_deps.ticker);
    actions->add(m_open);
    actions->add(m_analyze);
    column->addWidget(actions);
}

void ReferenceOrbitCard::openPassage()
{
    if (!m_payload) {
        return;
    }
    // Without a router for this widget the tap does nothing.
    if (AppRouter *router = m_deps.routerFor(this)) {
        router->push(diagramLocation(m_payload->passage.id, QStringLiteral("map"), true));
    }
}

void ReferenceOrbitCard::analyzeConnection()
{
    if (!m_payload) {
        return;
    }
    // The source passage is looked up at the moment of the tap, not when the card is built, so the
    // store's current entry is used. If it is gone, no analysis starts.
    const std::optional<BiblePassage> source = m_deps.studyStore().getPassageById(m_passageId);
    if (!source) {
        return;
    }
    // The studied passage goes first and the linked one second, followed by the link's type.
    // Nothing here waits for the result.
    fireAndForget(
        launchStudyPairAnalysis(this, m_deps, *source, m_payload->passage, m_payload->link.type), QStringLiteral("orbit pair analysis"));
}

// --- view ------------------------------------------------------------------------------

ReferenceOrbitView::ReferenceOrbitView(QString passageId, QList<ReferenceLink> references, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_references(std::move(references))
    , m_deps(std::move(deps))
    , m_controller(new OrbitMapController(this))
    , m_layout(new QVBoxLayout(this))
    , m_legend(new OrbitLegend({OrbitNodeKind::passage, OrbitNodeKind::reference}, false, this))
    , m_frame(new StudyOrbitFrame(this))
    , m_trailBar(new OrbitTrailBar([this](const QString &id) { m_controller->focus(id); }, this, m_deps.ticker))
    , m_cardSlot(new OrbitCardSlot(10, this))
{
    setObjectName(QStringLiteral("ReferenceOrbitView"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_legend);
    m_layout->addSpacing(8);
    m_frame->setFixedHeight(kMapHeight);
    m_layout->addWidget(m_frame);
    m_layout->addWidget(m_trailBar);
    m_layout->addWidget(m_cardSlot);

    // The model has to be built before showMap(), which takes its graph, and refresh() comes last
    // because it reads both the model and the frame's hint.
    m_model.rebuild(m_passageId, m_references, m_deps.studyStore());
    m_frame->showMap(m_model.orbit(), m_controller, m_deps.ticker, [this](const OrbitNode &node) { select(node.id); });
    refresh();
}

ReferenceOrbitView::~ReferenceOrbitView() = default;

void ReferenceOrbitView::setReferences(QList<ReferenceLink> references)
{
    m_references = std::move(references);
    // The map is given a graph when the rebuild reports a change; otherwise it keeps the one it
    // has. refresh() runs in both cases, since it also updates the trail and the card.
    if (m_model.rebuild(m_passageId, m_references, m_deps.studyStore())) {
        m_frame->map()->setGraph(m_model.orbit());
    }
    refresh();
}

void ReferenceOrbitView::select(const QString &nodeId)
{
    // The model changes first, because refresh() takes what it shows from there.
    m_model.select(nodeId);
    refresh();
}

void ReferenceOrbitView::clearSelection()
{
    m_model.clearSelection();
    refresh();
}

// The one place where the model's state reaches the trail bar, hint and card, so a method that
// changes the model has to end with it.
void ReferenceOrbitView::refresh()
{
    // Comes before the trail is read below, so that the bar, the card's key and the relation line
    // all use the same updated trail.
    m_model.syncTrail();
    const std::shared_ptr<const OrbitGraph> graph = m_model.orbit();
    // The callback holds its own share of the graph. It can therefore be called after this method
    // has returned, even if the model has moved on to another graph.
    m_trailBar->setTrail(
        *graph, m_model.trail(), [graph](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); });
    const OrbitNode *selected = m_model.selectedNode();
    // The hint gives way while a node is selected and comes back once the selection is cleared.
    m_frame->hint()->setVisible(!selected);

    // Identifies the card by what it shows: the trail, the selected node and the model's shape.
    // Visiting a, then b gives the ids a and b, then b again as the selection, then the shape.
    // With no selection the key stays empty.
    QStringList key;
    if (selected) {
        key << m_model.trail().ids() << selected->id << m_model.shape();
    }
    // The builder captures local variables by reference and dereferences selected, so it may run
    // only during this call and only with a node selected, which is when the key is not empty.
    m_cardSlot->place(key, [&](QWidget *slot) {
        return new ReferenceOrbitCard(
            *selected, m_model.graph().payloadOf(selected->id), m_passageId, m_model.graph().referenceCount(),
            orbitTrailRelation(*graph, m_model.trail(), selected->id), [this] { clearSelection(); }, m_deps, slot);
    });
}

ReferenceOrbitCard *ReferenceOrbitView::card() const
{
    // Null when the slot holds no card, since qobject_cast passes null through.
    return qobject_cast<ReferenceOrbitCard *>(m_cardSlot->card());
}
