/*
 * Turns an analysis query state into a row of passage pills and sends taps back out as callbacks.
 * AdaptivePassagePicker::setState picks one of two layouts, a fixed pair or an anchor with a fan
 * of others, updates it in place while the kind stays the same and otherwise cross-fades to a new
 * one. Each layout derives specs from the state and passes them to its pills, its connector or fan
 * and the optional add pill. The widgets here don't edit the query themselves: a tap runs an
 * AnalyzePickerActions callback, and the result comes back through the next setState. That call
 * may arrive while the tapped widget is still in its mouse handler, which is why callbacks are
 * copied before they run and the replaced cluster body is deleted later.
 */
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"

#include "features/analyze/domain/analyze_picker_geometry.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/color.h"
#include "utils/ticker.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace {

using namespace std::chrono_literals;

constexpr double kAnalyzePillRadius = 14;
constexpr double kAnalyzePillHeight = 58;
constexpr double kAnalyzePillCompactHeight = 38;
constexpr double kAnalyzePillPadX = 14;
constexpr int kRemoveTouch = 26;
constexpr double kRemoveCircle = 18;
constexpr double kGhostHeight = 40;
// The visible gap between two stacked pills. AnalyzeRefPill::kOuterMargin is subtracted from it to
// get a layout spacing, so that margin must not exceed 8: Qt takes a negative box spacing as a
// request for the style's default.
constexpr int kClusterPillGap = 8;
constexpr auto kPickerMorph = 250ms;
constexpr auto kPillColourMove = 200ms;

// Reads the number as 0xAARRGGBB and multiplies its own alpha by the opacity, so a colour that is
// already translucent gets fainter still: alpha 0x80 at opacity 0.5 ends at about 0.25.
QColor pickerArgb(quint32 argb, double opacity = 1.0)
{
    QColor colour = QColor::fromRgba(argb);
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

// The small circle on a pill's corner; its box is larger than the circle so a finger
// finds it.
class AnalyzePillRemoveButton : public QWidget
{
public:
    AnalyzePillRemoveButton(std::function<void()> onRemove, QWidget *parent)
        : QWidget(parent)
        , m_onRemove(std::move(onRemove))
    {
        setFixedSize(kRemoveTouch, kRemoveTouch);
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, QStringLiteral("Remove passage"));
    }

    void setOnRemove(std::function<void()> onRemove) { m_onRemove = std::move(onRemove); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centres the circle in the touch box: (26 - 18) / 2 leaves 4 px on each side that take
        // the tap but show nothing.
        const QRectF circle((width() - kRemoveCircle) / 2.0, (height() - kRemoveCircle) / 2.0, kRemoveCircle, kRemoveCircle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text()));
        painter.drawEllipse(circle);
        MaterialIcons::paint(painter, circle, QStringLiteral("close"), toQColor(AppColors::background()), 12);
    }
    // Accepting ends the press here. An ignored press would travel on to the parent pill, which
    // could then start tracking a tap of its own.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_onRemove) {
            // The callback may lead to setOnRemove or to the end of this button, either of which
            // destroys the stored function. The local copy stays alive through the call, and no
            // member is touched after it.
            auto run = m_onRemove;
            run();
        }
    }

private:
    std::function<void()> m_onRemove;
};

} // namespace

// ---- painters ---------------------------------------------------------------------------

AnalyzeDashedBorderPainter::AnalyzeDashedBorderPainter(double radius, quint32 color, double strokeWidth, double dash, double gap)
    : m_radius(radius)
    , m_color(color)
    , m_width(strokeWidth)
    , m_dash(dash)
    , m_gap(gap)
{ }

// Fills a cached outline of the dashes. The outline is built from the box's size alone, at the
// origin, so a moved box reuses it and a resized one rebuilds it; the colour is applied at the
// fill and isn't part of the cache.
void AnalyzeDashedBorderPainter::paint(QPainter &painter, const QRectF &box) const
{
    if (box.size() != m_cachedSize || m_cached.isEmpty()) {
        QPainterPath dashes;
        for (const QList<QPointF> &piece : analyzeDashedRoundedRect(box.size(), m_radius, m_dash, m_gap)) {
            // Each piece must hold at least one point, since first() may not be called on an empty
            // list.
            dashes.moveTo(piece.first());
            for (qsizetype i = 1; i < piece.size(); ++i) {
                dashes.lineTo(piece.at(i));
            }
        }
        QPainterPathStroker stroker;
        stroker.setWidth(m_width);
        // Round caps lengthen each dash by half the stroke width at both ends, so a visible gap is
        // one stroke width shorter than the one asked for: 1.2 px less at a width of 1.2.
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        m_cached = stroker.createStroke(dashes);
        m_cachedSize = box.size();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.fillPath(m_cached, pickerArgb(m_color));
    painter.restore();
}

bool AnalyzeDashedBorderPainter::shouldRepaint(const AnalyzeDashedBorderPainter &old) const
{
    return old.m_radius != m_radius || old.m_width != m_width;
}

AnalyzeFanPainter::AnalyzeFanPainter(QList<double> fractions)
    : m_fractions(std::move(fractions))
{ }

// Draws from an image that is kept until the size or the device pixel ratio changes. An empty size
// returns early, as no image could be made for it.
void AnalyzeFanPainter::paint(QPainter &painter, QSizeF size) const
{
    if (size.isEmpty()) {
        return;
    }
    // A scaled or rotated painter would resample the image and blur it, so the shapes are drawn
    // directly then. The world transform doesn't include the device pixel ratio, so a high-density
    // screen alone doesn't lead here.
    if (painter.worldTransform().type() > QTransform::TxTranslate) {
        draw(painter, size);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_drawn.isNull() || size != m_drawnSize || m_drawn.devicePixelRatio() != ratio) {
        const QSizeF pixels = size * ratio;
        // Rounded up so that a part pixel at the edge isn't cut off: 30 x 101 at a ratio of 1.5 is
        // 45 x 151.5 and gets 45 x 152 pixels.
        m_drawn = QImage(int(std::ceil(pixels.width())), int(std::ceil(pixels.height())), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set before the painter opens, draw() can work in the same logical units
        // on the image as on the widget.
        m_drawn.setDevicePixelRatio(ratio);
        // A new QImage has undefined pixels, so it must be cleared before shapes are drawn over
        // it.
        m_drawn.fill(Qt::transparent);
        m_drawnSize = size;
        QPainter image(&m_drawn);
        draw(image, size);
    }
    painter.drawImage(QPointF(0, 0), m_drawn);
}

// Serves both the cached image and the caller's own painter, so pen, brush and hints are saved and
// restored around the drawing.
void AnalyzeFanPainter::draw(QPainter &painter, QSizeF size) const
{
    const AnalyzeFanGeometry fan = analyzeFanGeometry(size, m_fractions);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line(pickerArgb(kAnalyzeConnectorColor), 1.6);
    line.setCapStyle(Qt::RoundCap);
    painter.setPen(line);
    painter.drawLines(fan.dots);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pickerArgb(kAnalyzeConnectorColor));
    for (const auto &head : fan.heads) {
        // Reads three points from each head, so the geometry must supply at least that many.
        painter.drawPolygon(head.data(), 3);
    }
    painter.restore();
}

bool AnalyzeFanPainter::shouldRepaint(const AnalyzeFanPainter &old) const
{
    return old.m_fractions.size() != m_fractions.size();
}

// ---- pill -------------------------------------------------------------------------------

AnalyzeRefPill::AnalyzeRefPill(const AnalyzePillSpec &spec, std::function<void()> onTap, std::function<void()> onRemove,
    std::function<void()> onLongPress, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_spec(spec)
    , m_onTap(std::move(onTap))
    , m_onLongPress(std::move(onLongPress))
    , m_tracker(new TapTracker(this))
    , m_press(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPillColourMove, this))
    , m_remove(new AnalyzePillRemoveButton(std::move(onRemove), this))
    , m_dashes(kAnalyzePillRadius)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Long presses are tracked on every pill; the handler below checks makesAnchor at the moment
    // one happens. A later setSpec can therefore grant or withdraw the gesture without touching
    // the tracker.
    m_tracker->setLongPressEnabled(true);
    connect(m_tracker, &TapTracker::pressed, this, [this] { MotionPolicy::animate(*m_press, 1.0, kPillColourMove); });
    connect(m_tracker, &TapTracker::released, this, [this] { MotionPolicy::animate(*m_press, 0.0, kPillColourMove); });
    connect(m_tracker, &TapTracker::canceled, this, [this] { MotionPolicy::animate(*m_press, 0.0, kPillColourMove); });
    connect(m_tracker, &TapTracker::tapped, this, [this] {
        if (m_onTap) {
            auto run = m_onTap;
            run();
        }
    });
    connect(m_tracker, &TapTracker::longPressed, this, [this] {
        if (m_spec.makesAnchor && m_onLongPress) {
            auto run = m_onLongPress;
            run();
        }
    });
    connect(m_press, &AnimationController::valueChanged, this, [this] { update(); });
    // m_spec already equals spec here, so setSpec sees no size change. The call is still needed
    // for the remove button's visibility and place and for the accessible name.
    setSpec(spec);
}

AnalyzeRefPill::~AnalyzeRefPill() = default;

void AnalyzeRefPill::setSpec(const AnalyzePillSpec &spec)
{
    // Must be worked out before m_spec is overwritten, as it compares the old spec with the new
    // one. A switch to compact changes the hinted pill height from 58 to 38, which the layout
    // learns of through updateGeometry().
    const bool resized = spec.compact != m_spec.compact || spec.kicker.isEmpty() != m_spec.kicker.isEmpty();
    m_spec = spec;
    m_remove->setVisible(spec.removable);
    // shownText() reads m_spec, so this has to follow the assignment. A kicker is read out before
    // the text, as in "kicker: text".
    setAccessibleName(spec.kicker.isEmpty() ? shownText() : spec.kicker + QStringLiteral(": ") + shownText());
    if (resized) {
        updateGeometry();
    }
    placeRemove();
    update();
}

// The placeholder stands in only when no value is set; a value that is an empty string counts as
// set and shows as empty.
QString AnalyzeRefPill::shownText() const
{
    return m_spec.value.value_or(m_spec.placeholder);
}

// The visible pill within the widget. The margin is kept at the top and right only, where the
// remove button sticks out past the corner; sizeHint() adds the same margin, so the pill itself
// keeps its full height.
QRectF AnalyzeRefPill::pillRect() const
{
    return QRectF(rect()).adjusted(0, kOuterMargin, -kOuterMargin, 0);
}

double AnalyzeRefPill::pressNow() const
{
    return m_press->value();
}

QSize AnalyzeRefPill::sizeHint() const
{
    const double height = m_spec.compact ? kAnalyzePillCompactHeight : kAnalyzePillHeight;
    return {120 + kOuterMargin, int(height) + kOuterMargin};
}

// Lets a pill shrink to half its preferred width before the layout runs out of room; the texts are
// elided to fit.
QSize AnalyzeRefPill::minimumSizeHint() const
{
    return {60 + kOuterMargin, sizeHint().height()};
}

// Puts the button's centre 3 px inside the pill's top right corner. The circle, 9 px in radius,
// then reaches 6 px past both edges, and the 26 px touch box 10 px. Whatever goes beyond
// kOuterMargin is clipped by the widget, so a margin under 6 would cut into the circle.
void AnalyzeRefPill::placeRemove()
{
    const QRectF box = pillRect();
    m_remove->move(int(std::round(box.right() - 3 - kRemoveTouch / 2.0)), int(std::round(box.top() + 3 - kRemoveTouch / 2.0)));
    m_remove->raise();
}

void AnalyzeRefPill::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRemove();
}

void AnalyzeRefPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = pillRect();
    const QColor text = toQColor(AppColors::text());
    const QColor accent = pickerArgb(kAnalyzeAnchorAccent);
    QColor fill = toQColor(AppColors::background());
    const QColor feedback = m_spec.anchor ? accent : text;
    // While pressed, the opaque background goes down first and the fill becomes a thin tint
    // painted over it below. Without that first coat the tint would let whatever lies behind the
    // pill show through. Halfway through the press the tint's alpha is 0.05.
    if (pressNow() > 0) {
        QColor tint = feedback;
        tint.setAlphaF(0.10 * pressNow());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, kAnalyzePillRadius, kAnalyzePillRadius);
        fill = tint;
    }
    if (m_spec.filled()) {
        const double stroke = m_spec.anchor ? 2.0 : 1.2;
        painter.setPen(QPen(m_spec.anchor ? accent : text, stroke));
        painter.setBrush(fill);
        // A pen is centred on its path, so the rectangle moves in by half the stroke to keep the
        // outline inside the pill: 1 px for the anchor's 2.0 and 0.6 px for the usual 1.2.
        const double inset = stroke / 2;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kAnalyzePillRadius, kAnalyzePillRadius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, kAnalyzePillRadius, kAnalyzePillRadius);
        m_dashes.paint(painter, box);
    }

    // A removable pill ends its text 14 + 8 = 22 px from the right edge. The remove button's touch
    // box reaches 16 px in from there, so the two don't overlap.
    const QRectF inner = box.adjusted(kAnalyzePillPadX, 0, -kAnalyzePillPadX - (m_spec.removable ? 8 : 0), 0);
    const QFont valueFont = fontPx(m_spec.compact ? 12.5 : 14.5, m_spec.filled() ? QFont::Bold : QFont::Medium);
    const QFontMetricsF valueMetrics(valueFont);
    double valueTop = box.center().y() - valueMetrics.height() / 2;
    if (!m_spec.kicker.isEmpty()) {
        const QFont kickerFont = fontPx(9.5, QFont::ExtraBold);
        const QFontMetricsF kickerMetrics(kickerFont);
        // Kicker and value are centred as one block. With line heights of 11 and 17 the block is
        // 31 px high; in a 58 px pill it starts at 29 - 15.5 = 13.5 and the value at 27.5.
        const double blockHeight = kickerMetrics.height() + 3 + valueMetrics.height();
        const double top = box.center().y() - blockHeight / 2;
        painter.setFont(kickerFont);
        painter.setPen(m_spec.anchor ? accent : toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(inner.left(), top, inner.width(), kickerMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            kickerMetrics.elidedText(m_spec.kicker.toUpper(), Qt::ElideRight, inner.width()));
        valueTop = top + kickerMetrics.height() + 3;
    }
    painter.setFont(valueFont);
    painter.setPen(m_spec.filled() ? text : pickerArgb(kAnalyzeEmptySlotText));
    painter.drawText(QRectF(inner.left(), valueTop, inner.width(), valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        valueMetrics.elidedText(shownText(), Qt::ElideRight, inner.width()));
}

// Only a left press on the visible pill starts a tap. Presses in the margin or with other buttons
// are still accepted, so they don't reach the widgets behind.
void AnalyzeRefPill::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pillRect().contains(event->position())) {
        m_tracker->press(event->position());
    }
    event->accept();
}

// An accepted press that started no tap still brings its moves here, so the tracker's move() can
// be called without a press() before it. The same goes for release() after a left press in the
// margin.
void AnalyzeRefPill::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker->move(event->position());
}

void AnalyzeRefPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_tracker->release(event->position());
    }
}

// ---- ghost pill ---------------------------------------------------------------------------

AnalyzeGhostAddPill::AnalyzeGhostAddPill(const QString &label, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_onTap(std::move(onTap))
    , m_dashes(kGhostHeight / 2, kAnalyzeDashColor, 1.2)
{
    // The dashed outline has a constant radius of 20, while the fill rounds by half the box's real
    // height. The two corners match at a box height of 40, which the fixed vertical policy asks
    // the layout for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, label);
}

QSize AnalyzeGhostAddPill::sizeHint() const
{
    // The margin around the pill takes the tap too.
    return {200, int(kGhostHeight) + 2 * AnalyzeRefPill::kOuterMargin};
}

void AnalyzeGhostAddPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double m = AnalyzeRefPill::kOuterMargin;
    const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
    QColor surface = toQColor(AppColors::surface());
    surface.setAlphaF(surface.alphaF() * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    m_dashes.paint(painter, box);

    const QColor secondary = toQColor(AppColors::textSecondary());
    const QFont font = fontPx(13, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const double circle = 18;
    const double gap = 8;
    // The 24 leaves 12 px free at each end when the label is too long. In a 180 px box the text
    // gets at most 180 - 18 - 8 - 24 = 130 px; a shorter label keeps its own width, and circle,
    // gap and text are centred together.
    const double textWidth = std::min(metrics.horizontalAdvance(m_label), box.width() - circle - gap - 24);
    const double left = box.center().x() - (circle + gap + textWidth) / 2;
    const QRectF plus(left, box.center().y() - circle / 2, circle, circle);
    painter.setPen(QPen(secondary, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(plus.adjusted(0.6, 0.6, -0.6, -0.6));
    MaterialIcons::paint(painter, plus, QStringLiteral("add"), secondary, 13);
    painter.setFont(font);
    painter.setPen(secondary);
    // The extra pixel keeps rounding from eliding a label that just fits its measured width.
    painter.drawText(QRectF(plus.right() + gap, box.top(), textWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(m_label, Qt::ElideRight, textWidth + 1));
}

void AnalyzeGhostAddPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        // The add action can bring a new state that takes this pill away, so a copy of the
        // callback is run and no member is used afterwards.
        auto run = m_onTap;
        run();
    }
}

// ---- connector and fan ----------------------------------------------------------------------

AnalyzeConnector::AnalyzeConnector(bool linked, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_linked(linked)
    , m_opacity(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPickerMorph, this))
{
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Set before the signal is connected, so a new connector starts at its final opacity without a
    // fade.
    m_opacity->setValue(linked ? 1.0 : 0.0);
    connect(m_opacity, &AnimationController::valueChanged, this, [this] { update(); });
}

void AnalyzeConnector::setLinked(bool linked)
{
    // An unchanged value returns here, so that repeated states don't restart a fade that is still
    // running.
    if (linked == m_linked) {
        return;
    }
    m_linked = linked;
    MotionPolicy::animate(*m_opacity, linked ? 1.0 : 0.0, kPickerMorph, Curves::easeOutCubic());
    // The arrows follow m_linked and appear or vanish at once, while the opacity takes 250 ms.
    // This repaint shows them without waiting for the animation's first value.
    update();
}

// Maps the animation to 0.35 through 1, so the dots stay faintly visible when unlinked: 0 gives
// 0.35, 0.5 gives 0.675 and 1 gives 1.
double AnalyzeConnector::opacityNow() const
{
    return 0.35 + 0.65 * m_opacity->value();
}

void AnalyzeConnector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacityNow());
    const QColor colour = pickerArgb(kAnalyzeConnectorColor);
    const double cy = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = -1; i <= 1; ++i) {
        painter.drawEllipse(QPointF(width() / 2.0 + i * 5.5, cy), 1.6, 1.6);
    }
    if (m_linked) {
        MaterialIcons::paint(painter, QRectF(0, cy - 8, 16, 16), QStringLiteral("arrow_back"), colour, 14);
        MaterialIcons::paint(painter, QRectF(width() - 16, cy - 8, 16, 16), QStringLiteral("arrow_forward"), colour, 14);
    }
}

AnalyzeFanView::AnalyzeFanView(QList<double> fractions, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(fractions))
{
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void AnalyzeFanView::setFractions(QList<double> fractions)
{
    AnalyzeFanPainter next(std::move(fractions));
    // Has to be asked before the move, which takes the fractions out of next. The new painter also
    // arrives with an empty image cache, so its next paint draws afresh.
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (repaint) {
        update();
    }
}

void AnalyzeFanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, size());
}

// ---- pair -------------------------------------------------------------------------------

AnalyzePickerPairLayout::AnalyzePickerPairLayout(
    const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_ghostBox(nullptr)
    , m_ticker(ticker)
{
    const AnalyzePairSpec spec = analyzePairSpec(state);
    // Slots 0 and 1 are fixed for the pair's lifetime, so the callbacks are bound once here and
    // setState only replaces specs. Neither pill gets a long-press callback, so the anchor can't
    // be changed from this layout.
    const auto pick = [this](int slot) { return m_actions.bound(m_actions.onPickSlot, slot); };
    const auto remove = [this](int slot) { return m_actions.bound(m_actions.onRemove, slot); };
    m_a = new AnalyzeRefPill(spec.a, pick(0), remove(0), {}, this, ticker);
    m_connector = new AnalyzeConnector(spec.linked, this, ticker);
    m_b = new AnalyzeRefPill(spec.b, pick(1), remove(1), {}, this, ticker);
    m_ghostBox = new AnimatedHeightBox(nullptr, kPickerMorph, Curves::easeOutCubic(), this, ticker);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_a, 1);
    row->addWidget(m_connector);
    row->addWidget(m_b, 1);
    column->addLayout(row);
    column->addWidget(m_ghostBox);
    // The pills and the connector already have these values; this call is what adds the add pill
    // when the state asks for one.
    setState(state);
}

// Updates the existing widgets, so a press tint or a connector fade goes on undisturbed. The add
// pill is created or dropped only when its presence changes.
void AnalyzePickerPairLayout::setState(const AnalyzeQueryState &state)
{
    const AnalyzePairSpec spec = analyzePairSpec(state);
    m_a->setSpec(spec.a);
    m_b->setSpec(spec.b);
    m_connector->setLinked(spec.linked);
    if (spec.ghost && !ghost()) {
        m_ghostBox->setChild(new AnalyzeGhostAddPill(*spec.ghost, [this] {
            if (m_actions.onAdd) {
                m_actions.onAdd();
            }
        }));
    } else if (!spec.ghost && ghost()) {
        m_ghostBox->setChild(nullptr);
    }
}

// Null while the box is empty, which is how setState tells whether the add pill is there.
AnalyzeGhostAddPill *AnalyzePickerPairLayout::ghost() const
{
    return qobject_cast<AnalyzeGhostAddPill *>(m_ghostBox->child());
}

// ---- cluster ------------------------------------------------------------------------------

AnalyzePickerClusterLayout::AnalyzePickerClusterLayout(
    const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_ticker(ticker)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build(state);
}

void AnalyzePickerClusterLayout::setState(const AnalyzeQueryState &state)
{
    build(state);
}

// Builds the whole body anew for each state, as the number of pills varies. The pointers to the
// anchor, the fan, the other pills and the add pill refer to the current body, so they must not be
// kept across a setState.
void AnalyzePickerClusterLayout::build(const AnalyzeQueryState &state)
{
    const AnalyzeClusterSpec spec = analyzeClusterSpec(state);
    // A tap on one of the old pills can lead here while its mouse handler is still running, so the
    // old body is deleted from the event loop and not at once. It is hidden meanwhile, because a
    // hidden widget takes no room in the layout.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_others.clear();
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const auto pick = [this](int slot) { return m_actions.bound(m_actions.onPickSlot, slot); };
    const auto remove = [this](int slot) { return m_actions.bound(m_actions.onRemove, slot); };

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_anchor = new AnalyzeRefPill(spec.anchor, pick(0), remove(0), {}, m_body, m_ticker);
    auto *left = new QVBoxLayout;
    left->addStretch(1);
    left->addWidget(m_anchor);
    left->addStretch(1);
    row->addLayout(left, 1);
    m_fan = new AnalyzeFanView(spec.fractions, m_body);
    row->addWidget(m_fan);
    auto *right = new QVBoxLayout;
    // Each pill's top margin (room for its remove button) is the gap between two.
    right->setSpacing(kClusterPillGap - AnalyzeRefPill::kOuterMargin);
    right->addStretch(1);
    for (const AnalyzePillSpec &other : spec.others) {
        // The slot comes from the spec and not from the position in the list, so callbacks name
        // the right passage whatever order the others are shown in.
        const int slot = other.slot;
        auto *pill = new AnalyzeRefPill(other, pick(slot), remove(slot), m_actions.bound(m_actions.onMakeAnchor, slot), m_body, m_ticker);
        right->addWidget(pill);
        m_others.append(pill);
    }
    right->addStretch(1);
    row->addLayout(right, 1);
    column->addLayout(row);

    // Cleared first, so that a state without an add pill doesn't leave a pointer into the old
    // body.
    m_add = nullptr;
    if (spec.add) {
        m_add = new AnalyzeGhostAddPill(
            *spec.add,
            [this] {
                if (m_actions.onAdd) {
                    m_actions.onAdd();
                }
            },
            m_body);
        column->addWidget(m_add);
    }
    // Adding the body to the layout also shows it when this widget is already on screen, so no
    // show() is needed.
    layout()->addWidget(m_body);
}

// ---- picker -------------------------------------------------------------------------------

AdaptivePassagePicker::AdaptivePassagePicker(
    const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_ticker(ticker)
    , m_switch(new KeyedCrossFade(KeyedCrossFade::Motion{kPickerMorph, Curves::easeOutCubic(), Curves::easeOutCubic()}, nullptr, ticker))
    , m_box(new AnimatedHeightBox(m_switch, kPickerMorph, Curves::easeOutCubic(), this, ticker))
{
    // The initialiser of m_box uses m_switch, so the class must declare m_switch before m_box.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_box);
    setState(state);
}

// The kind on show is read from m_switch->current(), so this relies on the incoming layout being
// the current one as soon as setContent returns. The first call finds neither kind and builds one.
// New layouts start without a parent and are handed to the switch, each with a copy of the
// actions.
void AdaptivePassagePicker::setState(const AnalyzeQueryState &state)
{
    if (analyzeUsesCluster(state)) {
        if (auto *shown = cluster()) {
            shown->setState(state);
        } else {
            m_switch->setContent(new AnalyzePickerClusterLayout(state, m_actions, nullptr, m_ticker), QStringLiteral("cluster"));
        }
    } else if (auto *shown = pair()) {
        shown->setState(state);
    } else {
        m_switch->setContent(new AnalyzePickerPairLayout(state, m_actions, nullptr, m_ticker), QStringLiteral("pair"));
    }
}

// Null while the cluster is shown or nothing is yet; cluster() is the counterpart.
AnalyzePickerPairLayout *AdaptivePassagePicker::pair() const
{
    return qobject_cast<AnalyzePickerPairLayout *>(m_switch->current());
}

AnalyzePickerClusterLayout *AdaptivePassagePicker::cluster() const
{
    return qobject_cast<AnalyzePickerClusterLayout *>(m_switch->current());
}

// Captures copies of the action and the slot, so the result doesn't depend on this object's
// lifetime. The result is callable even when the action is empty, and then does nothing, so a
// pill's own test for a set callback passes either way.
std::function<void()> AnalyzePickerActions::bound(const std::function<void(int)> &action, int slot)
{
    return [action, slot] {
        if (action) {
            action(slot);
        }
    };
}

// ---- sheet --------------------------------------------------------------------------------

Task<std::optional<PassageRef>> showPassagePicker(QWidget *context, QString translation)
{
    PassagePickerOptions<PassageRef> options;
    options.translationId = translation;
    // The lambda is a coroutine and captures nothing. Captures would live in the lambda object and
    // could be gone when the coroutine resumes, whereas parameters taken by value are kept in its
    // frame.
    PassagePickerSave<PassageRef> pick
        = [](QString bookId, QString bookName, int chapter, int first, int last) -> Task<std::optional<PassageRef>> {
        // A selection of one verse is stored without an end: first 3 and last 3 give 3 with no
        // last value, first 3 and last 7 give 3 with 7.
        PassageRef passage{bookId, bookName, chapter, first, last == first ? std::nullopt : std::optional<int>(last)};
        co_return passage;
    };
    auto showing = showPassagePickerSheet<PassageRef>(context, std::move(pick), std::move(options));
    co_return co_await showing;
}
