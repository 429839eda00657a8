/*
 * Shows a tappable diagram of a passage's links and opens an explanation over it for the tapped
 * node. The canvas keeps no node positions: painting and hit testing each compute the layout from
 * the current size. A tap goes to DiagramNodeSelection, whose selectionChanged signal leads to
 * showExplanation(), which creates and drops the explanation widget. One AnimationController,
 * m_select, drives both the painter's highlight and the explanation's entrance, so the two move
 * together. The explanation's close icon calls back into the selection instead of hiding anything
 * itself.
 */
#include "features/study/presentation/widgets/reference_diagram_canvas.h"

#include "features/study/domain/diagram_node_selection.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/reference_diagram_painter.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kCanvasSelectDuration = 260ms;
constexpr int kExplainPadX = 12;
constexpr int kExplainPadTop = 10;
constexpr int kExplainPadBottom = 12;

// NodeExplanationView reads this twice, once for the margin the shadow needs and once for
// painting. Both must see the same shadow, or the painted one could be cut at the widget's edge.
CardDecoration explanationDecoration()
{
    CardDecoration decoration = stainedGlassSurfaceDecoration(12);
    decoration.shadows = {BoxShadowSpec{Color::argb(0x66000000), QPointF(0, 6), 16, 0}};
    return decoration;
}

} // namespace

ConnectedRefPillLook referenceTypePillLook(const QString &label, Color color)
{
    ConnectedRefPillLook look;
    look.text = label;
    look.font = fontPx(11, QFont::Bold);
    look.ink = color;
    look.fill = AppColors::background();
    look.outline = color;
    look.outlineWidth = 1.4;
    look.padX = 10;
    look.padY = 4;
    return look;
}

// --- content ---------------------------------------------------------------------------

NodeExplanationContent::NodeExplanationContent(const DiagramNodeLayout &node, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // This gap of 8 and the spacings of 8 and 10 below are written out again in naturalHeight();
    // change them in both places, or the surface gets the wrong height for its content.
    row->setSpacing(8);
    m_title = new ElidedTextLabel(node.label, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 1);
    m_close = new DiagramIconButton(
        QStringLiteral("close"), 18, AppColors::textSecondary(), QStringLiteral("Close"), std::move(onDismiss), this);
    row->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addSpacing(8);
    m_pill = new ConnectedRefPill(referenceTypePillLook(node.typeLabel, node.color), {}, this);
    column->addWidget(m_pill, 0, Qt::AlignLeft);
    column->addSpacing(10);
    // Without a reason in the note, the fixed sentence takes its place in the muted colour, so it
    // does not look like a reason someone wrote.
    const std::optional<QString> reason = nodeExplanationReason(node.note);
    m_reason = new ElidedTextLabel(reason.value_or(kNodeExplanationNoReason), fontPx(13),
        toQColor(reason ? AppColors::textSecondary() : AppColors::textMuted()), 100000, 1.4);
    // The surface shows through: the reason scrolls when the explanation's limit cuts it.
    m_reasonScroll = plainScrollArea(this);
    setPlainScrollContent(m_reasonScroll, m_reason);
    // The stretch makes this row take up spare height and give way when height is short, so the
    // title and pill keep theirs.
    column->addWidget(m_reasonScroll, 1);
}

QString NodeExplanationContent::reasonText() const
{
    return m_reason->text();
}

// Adds up the column as the constructor builds it. With a width of 236 and a 30 by 30 close icon,
// the title is measured at 236 - 8 - 30 = 198; if it needs 17, the icon decides the row at 30. A
// 22-high pill and a 55-high reason then give 30 + 8 + 22 + 10 + 55 = 125. The max(1, ...) keeps
// the title's width positive on a very narrow surface.
int NodeExplanationContent::naturalHeight(int width) const
{
    const int row = std::max(m_title->heightForWidth(std::max(1, width - 8 - m_close->sizeHint().width())), m_close->sizeHint().height());
    return row + 8 + m_pill->sizeHint().height() + 10 + m_reason->heightForWidth(width);
}

// --- explanation -----------------------------------------------------------------------

NodeExplanationView::NodeExplanationView(NodeExplainStyle style, const DiagramNodeLayout &node, const QSizeF &canvas,
    AnimationController &animation, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_node(node)
    , m_animation(animation)
    , m_content(new NodeExplanationContent(node, std::move(onDismiss), this))
    , m_effect(new TransformEffect(this))
    , m_reach(std::ceil(cardDecorationReach(explanationDecoration())))
{
    setObjectName(style == NodeExplainStyle::card ? QStringLiteral("NodeExplanationCard") : QStringLiteral("NodeExplanationBanner"));
    setGraphicsEffect(m_effect);
    connect(&m_animation, &AnimationController::valueChanged, this, &NodeExplanationView::follow);
    // place() ends in follow(), so the view starts at the animation's current value and is not
    // shown fully open before the first tick.
    place(canvas);
}

// Works in two coordinate systems: m_surface is in canvas coordinates, while the content is placed
// in this widget's own. The inner width must be known first, because the height of the wrapped
// text depends on it: a maxWidth of 260 leaves 260 - 2 * 12 = 236 for the text, and the paddings
// of 10 and 12 are then added to its height.
void NodeExplanationView::place(const QSizeF &canvas)
{
    if (m_style == NodeExplainStyle::card) {
        const NodeExplanationCardPlacement placement = placeNodeExplanationCard(canvas, m_node.rect);
        const int inner = std::max(1, int(placement.maxWidth) - 2 * kExplainPadX);
        const int natural = m_content->naturalHeight(inner) + kExplainPadTop + kExplainPadBottom;
        m_surface = placement.rectFor(QSizeF(placement.maxWidth, natural));
        m_below = placement.below;
    } else {
        const NodeExplanationBannerPlacement placement = placeNodeExplanationBanner(canvas);
        const int inner = std::max(1, int(placement.width) - 2 * kExplainPadX);
        m_surface = placement.rectFor(m_content->naturalHeight(inner) + kExplainPadTop + kExplainPadBottom);
    }
    // The widget is larger than the surface by the shadow's reach on each side and is rounded
    // outward to whole pixels. The origin recovers the fraction lost: a surface at x = 10.4 with a
    // reach of 20 starts at -9.6, the widget at -10, and the surface lies at 20.4 inside it.
    const QRect outer = m_surface.adjusted(-m_reach, -m_reach, m_reach, m_reach).toAlignedRect();
    setGeometry(outer);
    const QPointF origin = m_surface.topLeft() - QPointF(outer.topLeft());
    m_content->setGeometry(QRectF(origin.x() + kExplainPadX, origin.y() + kExplainPadTop, m_surface.width() - 2 * kExplainPadX,
        m_surface.height() - kExplainPadTop - kExplainPadBottom)
                               .toRect());
    follow();
}

double NodeExplanationView::shownOpacity() const
{
    return m_effect->opacity();
}

// Maps the shared 0..1 animation to the look of either style. At 0 the view is fully transparent;
// at 1 it is opaque, unscaled and in place. Closing uses the same formulas as the value runs back.
void NodeExplanationView::follow()
{
    const double t = m_animation.value();
    const double eased = Curves::easeOut().transform(t);
    m_effect->setOpacity(eased);
    if (m_style == NodeExplainStyle::card) {
        // The card grows from the surface edge that faces the node, not from the widget's edge,
        // which lies further out by the shadow's reach. With a reach of 20 and a height of 200 the
        // anchor is at 0.1 for a card below the node and at 0.9 for one above. A zero height would
        // divide by zero, hence the check.
        const double edge = height() > 0 ? m_reach / height() : 0;
        m_effect->setAnchor(QPointF(0.5, m_below ? edge : 1.0 - edge));
        // easeOutBack overshoots its end, so the scale starts at 0.6, passes slightly beyond 1 and
        // settles at 1.
        m_effect->setScale(0.6 + 0.4 * Curves::easeOutBack().transform(t));
    } else {
        // The banner starts one surface height lower and slides up as the factor falls to 0.
        m_effect->setTranslation(QPointF(0, (1.0 - eased) * m_surface.height()));
    }
}

void NodeExplanationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // m_surface is in canvas coordinates, so the widget's position is subtracted before painting.
    paintCardDecoration(painter, m_surface.translated(-QPointF(geometry().topLeft())), explanationDecoration());
}

void NodeExplanationView::mousePressEvent(QMouseEvent *event)
{
    // A press on the explanation belongs to it: the canvas below never sees it.
    event->accept();
}

// The canvas selects on release, and QWidget ignores a release by default, which would pass it on
// to the parent. Accepting it here keeps a click on the explanation from counting as a tap on the
// canvas.
void NodeExplanationView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

// --- canvas ----------------------------------------------------------------------------

ReferenceDiagramCanvas::ReferenceDiagramCanvas(QString passageId, std::shared_ptr<const QList<ReferenceLink>> references,
    StudyWorkspaceDeps deps, AnimationController *flow, NodeExplainStyle style, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_references(std::move(references))
    , m_deps(std::move(deps))
    , m_flow(flow)
    , m_style(style)
    , m_select(new AnimationController(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), kCanvasSelectDuration, this))
    , m_selection(new DiagramNodeSelection(
          *m_select,
          [](AnimationController &controller, double target) { MotionPolicy::animate(controller, target, kCanvasSelectDuration); }, this))
{
    setObjectName(QStringLiteral("ReferenceDiagramCanvas"));
    // The flow is optional and belongs to someone else. m_flow is a QPointer, so it turns null if
    // the controller is destroyed, and the painter then reads 0.
    if (m_flow) {
        connect(m_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    connect(m_select, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_selection, &DiagramNodeSelection::selectionChanged, this, &ReferenceDiagramCanvas::showExplanation);
}

ReferenceDiagramCanvas::~ReferenceDiagramCanvas() = default;

// Uses the same size, links and text measure as the painter, so a tap is tested against the pills
// as drawn. m_references is dereferenced here and must not be null.
QList<DiagramNodeLayout> ReferenceDiagramCanvas::nodes() const
{
    return computeDiagramNodeLayout(m_passageId, *m_references, QSizeF(size()), m_deps.studyStore(), measureDiagramText);
}

void ReferenceDiagramCanvas::setReferences(std::shared_ptr<const QList<ReferenceLink>> references)
{
    m_references = std::move(references);
    QStringList ids;
    for (const ReferenceLink &link : *m_references) {
        ids.append(link.id);
    }
    m_selection->keepOnly(ids);
    // Needed even if the selection is unchanged, since other links may have come, gone or changed.
    update();
}

void ReferenceDiagramCanvas::setExplainStyle(NodeExplainStyle style)
{
    if (style == m_style) {
        return;
    }
    m_style = style;
    showExplanation();
}

// Brings the explanation widget in line with the selection and the style. A widget for another
// node or style is replaced, one that still matches is kept, and with no selection none remains.
void ReferenceDiagramCanvas::showExplanation()
{
    const std::optional<DiagramNodeLayout> &selected = m_selection->selected();
    if (m_explanation && (!selected || m_explanation->node().id != selected->id || m_explanation->style() != m_style)) {
        // Its own close icon may be what called: it goes once that has returned.
        m_explanation->hide();
        m_explanation->deleteLater();
        // deleteLater() leaves the object alive for now, so the QPointer would not clear itself
        // yet. Without this reset the next check would find the old view and create no new one.
        m_explanation = nullptr;
    }
    if (selected && !m_explanation) {
        m_explanation = new NodeExplanationView(
            m_style, *selected, QSizeF(size()), *m_select, [this] { m_selection->dismiss(); }, this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_explanation->show();
        m_explanation->raise();
    }
    update();
}

void ReferenceDiagramCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ReferenceDiagramPainter diagram;
    diagram.passageId = m_passageId;
    diagram.references = m_references;
    diagram.store = &m_deps.studyStore();
    diagram.flow = m_flow;
    diagram.select = m_select;
    if (const auto &selected = m_selection->selected()) {
        diagram.selectedId = selected->id;
    }
    diagram.paint(painter, QSizeF(size()));
}

void ReferenceDiagramCanvas::resizeEvent(QResizeEvent *)
{
    // The explanation is a child widget with a geometry of its own, whereas the pills are laid out
    // from size() at each paint.
    if (m_explanation) {
        m_explanation->place(QSizeF(size()));
    }
}

void ReferenceDiagramCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The nodes and the event position are both in this widget's coordinates, so no mapping is
    // needed.
    m_selection->tap(nodes(), event->position());
}

// --- toggle ----------------------------------------------------------------------------

ExplainStyleToggle::ExplainStyleToggle(NodeExplainStyle style, std::function<void()> onToggle, QWidget *parent)
    : PressableBase(parent)
    , m_style(style)
{
    // A tap just calls back; the style shown here changes when setStyle() is called.
    setOnTap(std::move(onToggle));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, text());
}

void ExplainStyleToggle::setStyle(NodeExplainStyle style)
{
    if (style != m_style) {
        m_style = style;
        // The label depends on m_style, so the accessible name, the size hint and the picture are
        // all refreshed after the assignment.
        markAsSemanticButton(this, text());
        updateGeometry();
        update();
    }
}

// Padding 10, icon 14, gap 4, text, padding 10. A text 38.2 wide gives 76.2, rounded up to 77 so
// that the text is not cut. paintEvent() repeats these numbers, so change both together.
QSize ExplainStyleToggle::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(11, QFont::Bold));
    return QSize(
        int(std::ceil(10 + 14 + 4 + metrics.horizontalAdvance(text()) + 10)), int(std::ceil(std::max(14.0, metrics.height()) + 10)));
}

void ExplainStyleToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-px pen is centred on its path; the half-pixel inset keeps the whole outline inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(shape);
    const QColor ink = toQColor(AppColors::textSecondary());
    MaterialIcons::paint(painter, QRectF(10, (height() - 14) / 2.0, 14, 14), QStringLiteral("swap_horiz"), ink, 14);
    painter.setFont(fontPx(11, QFont::Bold));
    painter.setPen(ink);
    // 28 is the left padding, icon and gap (10 + 14 + 4); 38 adds the right padding of 10.
    painter.drawText(QRectF(28, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
