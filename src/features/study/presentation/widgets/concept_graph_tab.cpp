/*
 * Builds a passage's concept graph from the study store and shows it as an orbit map with a trail
 * and a card for the selected node, or as an empty state when there is too little to map. A store
 * change queues a rebuild of the tab, which hands the new graph to the live orbit view or swaps
 * the map and the empty state. Inside the orbit view a tap or a close changes the model first, and
 * one refresh then brings the trail bar, hint, frame height and card in line with it. The card can
 * open a bottom sheet, and both the card and the sheet push routes through the router found from
 * the orbit view.
 */
#include "features/study/presentation/widgets/concept_graph_tab.h"

#include "features/study/presentation/widgets/connected_reference_row.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/reference_diagram_canvas.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/orbit_card_slot.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Serves both as the controller's own duration and as the duration passed for each ease, so the
// two stay equal.
constexpr auto kConceptFrameEase = 250ms;

// The colour mark of a node's kind: a square with 2 px corners in the legend, a round dot in the
// card's title row. It lets mouse events through, so a press on it reaches the widget underneath.
class ConceptKindDot : public QWidget
{
public:
    ConceptKindDot(Color color, int size, bool square, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
        , m_square(square)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_square) {
            paintFilledBox(painter, QRectF(rect()), toQColor(m_color), 2);
        } else {
            paintFilledEllipse(painter, QRectF(rect()), toQColor(m_color));
        }
    }

private:
    Color m_color;
    bool m_square;
};

// Text that wraps as far as it needs: the line limit of 100000 is there only because the label
// takes one, where the card's title passes 1 to be cut to a single line.
ElidedTextLabel *conceptText(const QString &text, const QFont &font, Color color, double lineHeight, QWidget *parent)
{
    return new ElidedTextLabel(text, font, toQColor(color), 100000, lineHeight, parent);
}

QLabel *conceptLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default and would render text that looks like markup as rich
    // text; plain text shows it as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// The icon and "Concept Map".
QWidget *conceptHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new MaterialGlyph(QStringLiteral("account_tree_outlined"), AppColors::textMuted(), 18, header));
    row->addWidget(conceptLabel(QStringLiteral("Concept Map"), fontPx(16, QFont::Bold), AppColors::text(), header), 1);
    return header;
}

// A square swatch and the name of each kind, wrapping.
QWidget *conceptLegend(QWidget *parent)
{
    auto *legend = new WrapRow(14, 6, parent);
    legend->setLineAlignment(Qt::AlignVCenter);
    for (const ConceptKind kind : conceptKinds()) {
        auto *item = new QWidget;
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        row->addWidget(new ConceptKindDot(conceptKindColor(kind), 10, true, item));
        row->addWidget(conceptLabel(conceptKindLabel(kind), fontPx(11.5), AppColors::textMuted(), item));
        legend->add(item);
    }
    return legend;
}

// The sheet's open bar: the primary colour with the icon and label in the background colour.
class ConceptOpenLink : public PressableBase
{
public:
    ConceptOpenLink(QString label, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_label(std::move(label))
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_label);
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(shape, toQColor(AppColors::primary()));
        const QFont font = fontPx(14.5, QFont::Bold);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(m_label);
        const double icon = 18;
        const double gap = 8;
        // Centres icon, gap and text as one group, but never starts left of 12 px. At 360 px wide
        // with 100 px of text the start is (360 - 100 - 18 - 8) / 2 = 117. At 200 px with 250 px
        // of text the sum is negative, so 12 is taken.
        const double start = std::max(12.0, (width() - textWidth - icon - gap) / 2);
        const Color ink = AppColors::background();
        MaterialIcons::paint(
            painter, QRectF(start, (height() - icon) / 2, icon, icon), QStringLiteral("account_tree_outlined"), toQColor(ink), icon);
        painter.setPen(toQColor(ink));
        painter.setFont(font);
        // The box runs from the end of the gap to 12 px before the right edge, and the label is
        // elided to that width. In the 200 px case above it is 200 - 12 - 18 - 8 - 12 = 150 px
        // wide, so the 250 px text is cut with an ellipsis.
        const QRectF textBox(start + icon + gap, 0, width() - start - icon - gap - 12, height());
        painter.drawText(
            textBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, textBox.width()));
    }

private:
    QString m_label;
};

// Pushes on top of the workspace, from the router showing `view`.
void conceptPush(QWidget *view, const StudyWorkspaceDeps &deps, const QString &route)
{
    // A null view or a view without a router leaves the route unpushed, with no error to the
    // caller.
    if (AppRouter *router = view ? deps.routerFor(view) : nullptr) {
        router->push(route);
    }
}

} // namespace

// --- buttons and body ------------------------------------------------------------------

ConceptCardButton::ConceptCardButton(const QString &label, bool tonal, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_tonal(tonal)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    // The size is taken once, here, from the label and the tonal flag, which the initialiser list
    // has already set. Neither changes afterwards, so the button needs no later resize.
    setFixedSize(sizeHint());
}

QSize ConceptCardButton::sizeHint() const
{
    // Must use the same font as paintEvent, or the label would no longer fit the fixed size.
    const double text = QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_label);
    // Rounds the text up so no fraction of a glyph is lost, then adds 14 px a side when tonal or
    // 10 px when text only. A label 41.3 px wide gives 42 + 28 = 70 or 42 + 20 = 62.
    return QSize(int(std::ceil(text)) + (m_tonal ? 28 : 20), 32);
}

void ConceptCardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    // The resting tint and the press tint add up: a tonal button goes from 0.16 to 0.28 while
    // pressed, a text-only one from 0 to 0.12. At 0 no pill is drawn at all.
    const double tint = (m_tonal ? 0.16 : 0.0) + (pressed() ? 0.12 : 0.0);
    if (tint > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary.withOpacity(tint)));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    painter.setPen(toQColor(primary));
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// Which fields of a piece count depends on its kind: a passage uses title and text, while a text
// or chip piece uses only text and its title is not shown. Pieces keep the order of the list, and
// an empty list gives an empty view.
QWidget *conceptBodyView(const QList<ConceptBodyPiece> &body, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const ConceptBodyPiece &piece : body) {
        switch (piece.kind) {
        case ConceptBodyPiece::Kind::passage: {
            auto *block = new QWidget(view);
            auto *lines = new QVBoxLayout(block);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(3);
            lines->addWidget(conceptText(piece.title, fontPx(13.5, QFont::Bold), AppColors::text(), 1.3, block));
            lines->addWidget(conceptText(piece.text, fontPx(13), AppColors::textSecondary(), 1.4, block));
            column->addWidget(block);
            break;
        }
        case ConceptBodyPiece::Kind::text:
            column->addWidget(conceptText(piece.text, fontPx(13.5), AppColors::textSecondary(), 1.4, view));
            break;
        case ConceptBodyPiece::Kind::chip:
            // The left alignment keeps the pill at its own width; without it the column would
            // stretch it across the card.
            column->addWidget(
                new ConnectedRefPill(referenceTypePillLook(piece.text, conceptKindColor(ConceptKind::ref)), {}, view), 0, Qt::AlignLeft);
            break;
        }
    }
    return view;
}

// --- card ------------------------------------------------------------------------------

ConceptOrbitCard::ConceptOrbitCard(const ConceptNode &node, const std::optional<OrbitRelation> &relation, ConceptDetails details,
    std::function<void()> onClose, std::function<void()> onDetails, std::function<void()> onOpen, QWidget *parent)
    : StudyOrbitCardSurface(parent)
    , m_details(std::move(details))
{
    // From here on the details are read from m_details, because the parameter was moved from in
    // the initialiser list.
    setObjectName(QStringLiteral("ConceptOrbitCard"));
    auto *column = new QVBoxLayout(this);
    // The right margin is 8 against 14 on the left so that the close button sits nearer the edge.
    // The body makes up the difference with a right margin of its own, 8 + 6 = 14, which keeps its
    // text evenly inset.
    column->setContentsMargins(14, 10, 8, 12);
    column->setSpacing(0);
    if (relation) {
        column->addWidget(new OrbitRelationLine(*relation, this));
        column->addSpacing(8);
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ConceptKindDot(conceptKindColor(node.kind), 8, false, this), 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(
        new ElidedTextLabel(m_details.title, fontPx(15.5, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this), 1, Qt::AlignVCenter);
    m_close = new DiagramIconButton(QStringLiteral("close"), 18, AppColors::textMuted(), QStringLiteral("Close"), std::move(onClose), this);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(row);
    if (!m_details.body.isEmpty()) {
        column->addSpacing(8);
        auto *body = conceptBodyView(m_details.body, this);
        body->setContentsMargins(0, 0, 6, 0);
        column->addWidget(body);
    }
    const bool passage = node.kind == ConceptKind::passage;
    // A passage without a route would have neither button, so the card ends here without the 10 px
    // gap or an empty row, and both button pointers stay null. Every other node gets at least
    // "Details".
    if (!m_details.route && passage) {
        return;
    }
    column->addSpacing(10);
    auto *actions = new WrapRow(8, 6, this);
    actions->setLineAlignment(Qt::AlignVCenter);
    if (m_details.route) {
        m_open = new ConceptCardButton(m_details.linkLabel.value_or(QStringLiteral("Open")), true, std::move(onOpen));
        actions->add(m_open);
    }
    if (!passage) {
        m_detailsButton = new ConceptCardButton(QStringLiteral("Details"), false, std::move(onDetails));
        actions->add(m_detailsButton);
    }
    column->addWidget(actions);
}

// --- sheet -----------------------------------------------------------------------------

ConceptNodeSheet::ConceptNodeSheet(const ConceptDetails &details, bool canOpen, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConceptNodeSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(12);
    column->addWidget(conceptText(details.title, fontPx(17, QFont::Bold), AppColors::text(), 1.25, this));
    QScrollArea *scroll = plainScrollArea(this);
    QWidget *body = conceptBodyView(details.body, scroll->viewport());
    setPlainScrollContent(scroll, body);
    // Makes the scroll area's size hint follow its content, so that a short body asks for a short
    // sheet; a long one scrolls once the sheet reaches its height limit.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    column->addWidget(scroll, 1);
    // Both conditions are needed here: unlike the card, which falls back to "Open", the sheet
    // shows no bar when the details carry no link label.
    if (canOpen && details.linkLabel) {
        // The bar does not navigate itself. It closes the sheet with true, and
        // showConceptNodeSheet, waiting on that result, pushes the route.
        m_openLink = new ConceptOpenLink(
            *details.linkLabel, [this] { closePopup(this, QVariant(true)); }, this);
        column->addWidget(m_openLink);
    }
}

// A coroutine that stays suspended while the sheet is up, so it takes its arguments by value:
// references to the caller's node or graph could dangle by the time it resumes.
Task<> showConceptNodeSheet(
    QWidget *view, StudyWorkspaceDeps deps, ConceptNode node, QString passageId, std::optional<ConceptNode> topicAbove)
{
    // The view may be destroyed while the sheet is open, for example when the tab falls back to
    // its empty state. The guarded pointer then turns null and the push is skipped.
    QPointer<QWidget> host(view);
    // Worked out once, before the sheet opens, so the text shown and the route pushed afterwards
    // belong together even if the store changes in between.
    const ConceptDetails details = conceptNodeDetails(deps.studyStore(), node, passageId, topicAbove);
    SheetShape shape;
    shape.maxHeightFraction = 0.8;
    shape.radius = 20;
    shape.fill = AppColors::surface();
    auto showing
        = SheetHost::show<bool>(view, new ConceptNodeSheet(details, details.route.has_value()), SheetHost::defaultOptions(), shape);
    const std::optional<bool> open = co_await showing;
    // The sheet is gone by now; the page opens from the view that asked for it.
    if (open.value_or(false) && details.route && host) {
        conceptPush(host, deps, *details.route);
    }
}

// --- orbit view ------------------------------------------------------------------------

ConceptOrbitView::ConceptOrbitView(ConceptGraph graph, QString passageId, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_graph(std::move(graph))
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
    , m_controller(new OrbitMapController(this))
    , m_frame(new StudyOrbitFrame(this))
    , m_trailBar(new OrbitTrailBar([this](const QString &id) { m_controller->focus(id); }, this, m_deps.ticker))
    , m_cardSlot(new OrbitCardSlot(10, this))
    , m_frameRun(new AnimationController(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), kConceptFrameEase, this))
{
    setObjectName(QStringLiteral("ConceptOrbitView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(conceptHeader(this));
    layout->addSpacing(10);
    layout->addWidget(conceptLegend(this));
    layout->addSpacing(10);
    layout->addWidget(m_frame);
    layout->addWidget(m_trailBar);
    layout->addWidget(m_cardSlot);
    layout->addStretch(1);

    // The model has to lay out the graph before the frame is given its orbit on the next line.
    m_model.show(m_graph, m_passageId);
    m_frame->showMap(m_model.orbit(), m_controller, m_deps.ticker, [this](const OrbitNode &node) { select(node.id); });

    // Blends from m_frameFrom to m_frameTo by the controller's value: from 300 to 200 px, a value
    // of 0.5 gives 250. Rounding to the nearest pixel makes the last step land on the rounded
    // target.
    connect(m_frameRun, &AnimationController::valueChanged, this,
        [this](double t) { m_frame->setFixedHeight(int(std::lround(m_frameFrom + (m_frameTo - m_frameFrom) * t))); });
    // The first height is set directly rather than eased. With m_frameTo already at the target for
    // no selection, the refresh below finds nothing to animate.
    m_frameTo = conceptMapFrameHeight(m_available, false);
    m_frameFrom = m_frameTo;
    m_frame->setFixedHeight(int(std::lround(m_frameTo)));
    refresh();
}

ConceptOrbitView::~ConceptOrbitView() = default;

void ConceptOrbitView::setGraph(ConceptGraph graph, QString passageId)
{
    m_graph = std::move(graph);
    m_passageId = std::move(passageId);
    // The map gets a new orbit only when the model reports that it laid one out; otherwise the
    // camera would be lost on every store change. The refresh runs in both cases, since the
    // selected node's details are read from the store and can change while the graph does not.
    if (m_model.show(m_graph, m_passageId)) {
        m_frame->map()->setGraph(m_model.orbit());
    }
    refresh();
}

void ConceptOrbitView::setAvailableHeight(std::optional<double> height)
{
    m_available = height;
    updateFrameHeight();
}

// Takes taps on the map as well as calls from outside; the model changes first because refresh
// reads everything from it.
void ConceptOrbitView::select(const QString &nodeId)
{
    m_model.select(nodeId);
    refresh();
}

void ConceptOrbitView::clearSelection()
{
    m_model.clearSelection();
    refresh();
}

void ConceptOrbitView::showDetails()
{
    const ConceptNode *node = m_model.selected();
    if (!node) {
        return;
    }
    // The node is copied into the task, so selecting another one or replacing the graph does not
    // affect a sheet that is already open.
    fireAndForget(showConceptNodeSheet(this, m_deps, *node, m_passageId, topicAbove(m_graph, *node)), QStringLiteral("concept node sheet"));
}

void ConceptOrbitView::openRoute(const std::optional<QString> &route)
{
    if (route) {
        conceptPush(this, m_deps, *route);
    }
}

// Brings all the parts in line with the model and must follow each change to it. The trail is
// synced first because the trail bar, the card's key and its relation line all read it.
void ConceptOrbitView::refresh()
{
    m_model.syncTrail();
    const std::shared_ptr<const OrbitGraph> orbit = m_model.orbit();
    // The callback holds its own shared pointer to the orbit, so the bar can still look up steps
    // of the trail it was given after the model has moved on to another graph.
    m_trailBar->setTrail(
        *orbit, m_model.trail(), [orbit](const QString &from, const QString &to) { return orbitStepRelation(*orbit, from, to); });
    const ConceptNode *selected = m_model.selected();
    m_frame->hint()->setVisible(!selected);
    updateFrameHeight();

    std::optional<ConceptDetails> details;
    // Lists what the card depends on: trail, node id, title, link label, route and each body
    // piece. With two trail ids and one piece that is 2 + 4 + 3 = 9 entries. It stays empty
    // without a selection, and a selection always adds entries, so the two cases cannot be
    // confused. Anything new that the card displays belongs in here too.
    QStringList key;
    if (selected) {
        details = conceptNodeDetails(m_deps.studyStore(), *selected, m_passageId, topicAbove(m_graph, *selected));
        key << m_model.trail().ids() << selected->id << details->title << details->linkLabel.value_or(QString())
            << details->route.value_or(QString());
        for (const ConceptBodyPiece &piece : std::as_const(details->body)) {
            key << QString::number(int(piece.kind)) << piece.title << piece.text;
        }
    }
    // The builder reads selected and details without a check, so it may run only for a key that is
    // not empty. It captures locals by reference, so it must run before place returns, and it
    // moves the details out, so at most once per call.
    m_cardSlot->place(key, [&](QWidget *slot) {
        // Copied first because the details are moved into the card in the same call that creates
        // the open callback.
        const std::optional<QString> route = details->route;
        return new ConceptOrbitCard(
            *selected, orbitTrailRelation(*orbit, m_model.trail(), selected->id), std::move(*details), [this] { clearSelection(); },
            [this] { showDetails(); }, [this, route] { openRoute(route); }, slot);
    });
}

ConceptOrbitCard *ConceptOrbitView::card() const
{
    return qobject_cast<ConceptOrbitCard *>(m_cardSlot->card());
}

void ConceptOrbitView::updateFrameHeight()
{
    const double target = conceptMapFrameHeight(m_available, m_model.selected() != nullptr);
    // Compares with the target, not the current height, so a refresh in the middle of an ease does
    // not start it again.
    if (target == m_frameTo) {
        return;
    }
    // Starts from the height on screen, which avoids a jump when the direction turns midway:
    // closing the card at 340 px during an ease from 400 to 300 goes from 340 back to 400. Both
    // ends must be set before the controller is reset, since its value handler computes the height
    // from them; at 0 it gives the height already shown.
    m_frameFrom = m_frame->height();
    m_frameTo = target;
    m_frameRun->setValue(0);
    MotionPolicy::animate(*m_frameRun, 1.0, kConceptFrameEase, Curves::easeOutCubic());
}

// --- empty state and tab ---------------------------------------------------------------

ConceptEmptyState::ConceptEmptyState(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConceptEmptyState"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    // This stretch and the equal one at the end keep the icon and text in the vertical middle of
    // whatever height the tab has.
    column->addStretch(1);
    column->addWidget(new MaterialGlyph(QStringLiteral("account_tree_outlined"), AppColors::textMuted(), 34, this), 0, Qt::AlignHCenter);
    auto *text = new ElidedTextLabel(kTitle + QLatin1Char('\n') + kHint, fontPx(14), toQColor(AppColors::textMuted()), 100000, 1.4, this);
    text->setCentred(true);
    column->addWidget(text);
    column->addStretch(1);
}

ConceptGraphTab::ConceptGraphTab(QString passageId, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ConceptGraphTab"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Changes are queued rather than handled inside the store's signal; the queue then calls
    // rebuild.
    connect(&m_deps.studyStore(), &BibleStudyStore::changed, this, &ConceptGraphTab::markNeedsRebuild);
    rebuild();
}

void ConceptGraphTab::markNeedsRebuild()
{
    m_rebuildLater.request();
}

void ConceptGraphTab::rebuild()
{
    // Tells the queue that a rebuild is taking place, also when this was called directly and not
    // through a request.
    m_rebuildLater.ran();
    ConceptGraph graph = buildConceptGraph(m_deps.studyStore(), m_passageId);
    // With no node or only one there is nothing to connect, so the map needs at least two.
    if (graph.nodes.size() < 2) {
        if (m_scroll) {
            m_layout->removeWidget(m_scroll);
            // Deletion waits for the event loop, so the old map is hidden now. The pointers are
            // cleared by hand for the same reason: the guarded pointers would still see a live
            // widget, and a rebuild before the deletion would feed a view about to go. The orbit
            // view sits inside the scroll area and goes with it, along with its selection and
            // trail.
            m_scroll->hide();
            m_scroll->deleteLater();
            m_scroll = nullptr;
            m_orbitView = nullptr;
        }
        if (!m_empty) {
            m_empty = new ConceptEmptyState(this);
            m_layout->addWidget(m_empty, 1);
            m_empty->show();
        }
        return;
    }
    if (m_empty) {
        m_layout->removeWidget(m_empty);
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    // A live view is fed in place instead of being replaced, which is what lets its selection and
    // camera outlast a store change. The return also matters because the graph has been moved
    // from.
    if (m_orbitView) {
        m_orbitView->setGraph(std::move(graph), m_passageId);
        return;
    }
    m_scroll = plainScrollArea(this);
    // Reached for the first map and again after each spell of the empty state, so a map that comes
    // back starts with nothing selected.
    auto *content = new QWidget(m_scroll->viewport());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    // Inside the scrolling column the height is unbounded: the frame takes its default.
    m_orbitView = new ConceptOrbitView(std::move(graph), m_passageId, m_deps, content);
    column->addWidget(m_orbitView);
    setPlainScrollContent(m_scroll, content);
    m_layout->addWidget(m_scroll, 1);
    m_scroll->show();
}
