/*
 * Draws senses and their counts as a polar chart, and as a row of chips for picking one sense.
 * Every paint blits a cached background, then draws the live wedges and the hub over it. The rose
 * widget keeps the last drawn state in m_paint; animation ticks, new data and theme changes each
 * build a fresh state and send it through apply(), which compares the two before asking for a
 * repaint. The total is kept outside that state and has its own repaint check. The legend creates
 * its chips once and afterwards updates them by position.
 */
#include "features/bible/presentation/widgets/commentary/consensus_rose.h"
#include "features/bible/presentation/widgets/commentary/consensus_sense_chip.h"

#include "features/bible/application/commentary/consensus_digest.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

constexpr std::chrono::milliseconds kRoseGrowth{650};

// Scales the colour's own alpha instead of replacing it: a colour already at 0.5 painted with
// alpha 0.6 ends up at 0.3.
QColor roseAlpha(Color color, double alpha)
{
    QColor painted = toQColor(color);
    painted.setAlphaF(painted.alphaF() * alpha);
    return painted;
}

// Serves for start angles and sweeps alike, since it only scales and flips the sign: a sweep of
// pi/2 becomes -90, which Qt draws as a clockwise quarter turn.
double roseDegrees(double radians)
{
    // The geometry turns clockwise on a y-down screen; Qt's arcs turn counter-clockwise.
    return -radians * 180 / std::numbers::pi;
}

// Fills a ring sector between the radii `inner` and `outer`. Angles are in radians, clockwise on
// screen, and roseDegrees converts them at each Qt call.
void fillRoseWedge(QPainter &painter, QPointF centre, const QColor &color, double inner, double outer, double start, double sweep)
{
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath wedge;
    wedge.setFillRule(Qt::WindingFill);
    // Without this move the path would begin at the origin, and arcTo would join that point to the
    // arc with a stray line.
    wedge.arcMoveTo(outerBox, roseDegrees(start));
    wedge.arcTo(outerBox, roseDegrees(start), roseDegrees(sweep));
    // arcTo first draws a straight line to the inner arc's beginning, which makes the radial edge
    // at the far end. The negated sweep then runs back to `start`, and closing the subpath draws
    // the other radial edge.
    wedge.arcTo(innerBox, roseDegrees(start + sweep), -roseDegrees(sweep));
    wedge.closeSubpath();
    painter.fillPath(wedge, color);
}

QFont roseFont(double px, QFont::Weight weight, double spacing = 0)
{
    QFont font = fontPx(px, weight);
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

// Reads the ring and hub colours afresh on each call, so a state built after a theme change
// differs from the one held before it.
ConsensusRosePaint rosePaintOf(const ConsensusSenseCounts &counts, const std::optional<QString> &selected, double t)
{
    return ConsensusRosePaint{counts, selected, t, AppColors::border(), AppColors::surface()};
}

} // namespace

namespace {

// The rings and the faint background wedges, which only the size, the ring colour and
// the pixel ratio change: drawn once and blitted on every later paint.
const QImage &roseBackground(const QSizeF &square, Color ringColor, double ratio)
{
    // Shared by all roses and held without a lock, so calls belong on the GUI thread, where
    // widgets paint.
    static QHash<QString, QImage> drawn;
    // The ratio is part of the key because the same square needs other pixels on another screen:
    // 240 by 240 at ratio 2 is an image of 480 by 480. Anything new that changes the background's
    // look must join the key, or a stale image is returned.
    const QString key = QStringLiteral("%1x%2:%3:%4").arg(square.width()).arg(square.height()).arg(ringColor.toArgb()).arg(ratio);
    if (const auto held = drawn.constFind(key); held != drawn.cend()) {
        return *held;
    }
    // Checked before the insert, so the cache can reach 17 images; the next miss then empties it
    // and starts again from one.
    if (drawn.size() > 16) {
        drawn.clear();
    }
    QImage image((square * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the drawing below works in the square's logical units
    // and not in image pixels.
    image.setDevicePixelRatio(ratio);
    // A new QImage has uninitialised pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const ConsensusRoseGeometry rose = ConsensusRoseGeometry::of(square);
    painter.setPen(QPen(roseAlpha(ringColor, 0.6), 0.6));
    painter.setBrush(Qt::NoBrush);
    for (const double radius : rose.rings) {
        painter.drawEllipse(rose.centre, radius, radius);
    }
    // Only the key, start and sweep of these wedges are read, so empty counts and no selection
    // will do; each wedge is filled out to the full radius.
    for (const ConsensusRoseWedge &wedge : rose.wedges({}, std::nullopt, 1)) {
        fillRoseWedge(
            painter, rose.centre, roseAlpha(interpretiveSenseColor(wedge.key), 0.08), rose.hub, rose.outer, wedge.start, wedge.sweep);
    }
    // Ended before the insert because copying a QImage that is still being painted on makes a deep
    // copy of its pixels.
    painter.end();
    // The reference points into the hash and may go stale at the next insert or clear, so a caller
    // uses it at once and does not keep it.
    return *drawn.insert(key, image);
}

} // namespace

// Draws from the painter's origin, and save and restore give the caller its pen, brush and hints
// back.
void paintConsensusRose(QPainter &painter, const QSizeF &square, const ConsensusRosePaint &paint)
{
    const ConsensusRoseGeometry rose = ConsensusRoseGeometry::of(square);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The target rectangle fits the image to the square even where its pixel size was rounded: a
    // side of 101 at ratio 1.25 gives 126 pixels, not 126.25, stretched over 101 units.
    painter.drawImage(QRectF(QPointF(0, 0), square), roseBackground(square, paint.ring, ratio));
    for (const ConsensusRoseWedge &wedge : rose.wedges(paint.counts, paint.selected, paint.t)) {
        // A wedge without a value radius shows just its background.
        if (wedge.valueOuter) {
            fillRoseWedge(painter, rose.centre, roseAlpha(interpretiveSenseColor(wedge.key), wedge.valueAlpha), rose.hub, *wedge.valueOuter,
                wedge.start, wedge.sweep);
        }
    }
    // Drawn last, so the hub's outline lies over the inner edges of the wedges, which end at the
    // same radius.
    painter.setPen(QPen(roseAlpha(paint.ring, 0.6), 0.6));
    painter.setBrush(toQColor(paint.hub));
    painter.drawEllipse(rose.centre, rose.hub, rose.hub);
    painter.restore();
}

// Starts at growth 0 and waits for the first show event to animate. The m_paint initialiser reads
// m_counts, not the moved-from parameter, which works because m_counts is declared earlier in the
// class.
CommentaryConsensusRose::CommentaryConsensusRose(
    ConsensusSenseCounts counts, int total, std::optional<QString> selected, double side, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_counts(std::move(counts))
    , m_total(total)
    , m_side(side)
    , m_growth(new AnimationController(ticker ? *ticker : TickerProvider::system(), kRoseGrowth, this))
    , m_paint(rosePaintOf(m_counts, selected, 0))
{
    // Rounds up so that a fractional side still fits: 220.5 gives a widget of 221, while painting
    // goes on using 220.5.
    setFixedSize(int(std::ceil(side)), int(std::ceil(side)));
    setAccessibleName(consensusRoseLabel(m_counts, m_total));
    // The current selection is read back from m_paint, the only place it is stored.
    connect(m_growth, &AnimationController::valueChanged, this, [this] { apply(rosePaintOf(m_counts, m_paint.selected, growth())); });
}

CommentaryConsensusRose::~CommentaryConsensusRose() = default;

double CommentaryConsensusRose::growth() const
{
    return Curves::easeOutCubic().transform(m_growth->value());
}

// Data arriving during the growth is drawn at the growth reached so far; the animation is neither
// restarted nor skipped.
void CommentaryConsensusRose::setData(ConsensusSenseCounts counts, int total, std::optional<QString> selected)
{
    m_counts = std::move(counts);
    // The total is not part of ConsensusRosePaint, so apply() cannot notice that it changed.
    // Without this update a change from 5 to 6 voices with equal counts could leave the old number
    // on screen.
    if (total != m_total) {
        m_total = total;
        update();
    }
    setAccessibleName(consensusRoseLabel(m_counts, m_total));
    apply(rosePaintOf(m_counts, selected, growth()));
}

// Compares before the move, which overwrites the old state. The new state is stored even when no
// repaint is due, so paintState() stays current.
void CommentaryConsensusRose::apply(ConsensusRosePaint next)
{
    const bool repaint = consensusRoseNeedsRepaint(m_paint, next);
    m_paint = std::move(next);
    if (repaint) {
        update();
    }
}

QSize CommentaryConsensusRose::sizeHint() const
{
    return QSize(int(std::ceil(m_side)), int(std::ceil(m_side)));
}

// m_grown is never reset, so hiding and showing the rose again leaves it at its present growth.
void CommentaryConsensusRose::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_grown) {
        m_grown = true;
        MotionPolicy::animate(*m_growth, 1.0, kRoseGrowth);
    }
}

void CommentaryConsensusRose::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Rebuilding the state picks up the theme's current ring and hub colours; counts, selection
    // and growth stay as they are.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        apply(rosePaintOf(m_counts, m_paint.selected, growth()));
    }
}

void CommentaryConsensusRose::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    const QSizeF square(m_side, m_side);
    paintConsensusRose(painter, square, m_paint);
    // The total over "voice" or "voices", centred on the hub.
    const QFont number = roseFont(22, QFont::ExtraBold);
    const QFont caption = roseFont(10, QFont::Normal, 0.4);
    const QFontMetricsF numberMetrics(number);
    const QFontMetricsF captionMetrics(caption);
    // Number and caption are centred as one block. With a side of 200 and a caption 14 high, the
    // block is 36 high and starts at 82; the number fills 82 to 104 and the caption begins at 104.
    const double height = 22 + captionMetrics.height();
    const double top = m_side / 2 - height / 2;
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(number);
    painter.drawText(QRectF(0, top, m_side, 22), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_total));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.setFont(caption);
    painter.drawText(QRectF(0, top + 22, m_side, captionMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
        m_total == 1 ? QStringLiteral("voice") : QStringLiteral("voices"));
}

namespace {

// One legend chip: its look follows the chip's state over 180 ms.
class ConsensusLegendChipView : public ConsensusSenseChip
{
public:
    ConsensusLegendChipView(ConsensusLegendChip chip, ConsensusSenseLegend::OnSelect onSelect, TickerProvider *ticker, QWidget *parent)
        : ConsensusSenseChip(std::move(onSelect), ticker, parent)
    {
        // Taken before the chip is moved into showChip, as the moved-from chip could no longer
        // give its name.
        const QString name = chip.accessibleName();
        showChip(std::move(chip), name, true);
        updateGeometry();
        update();
    }

    void setChip(ConsensusLegendChip chip)
    {
        const QString name = chip.accessibleName();
        showChip(std::move(chip), name);
        // The count and the bold weight of a selected label both change the text's width, and so
        // the size hint.
        updateGeometry();
        // The animation repaints only when the selectedness moves, so a change of count alone
        // needs this call.
        update();
    }

    // Across: padding 9, dot 8, gap 5, text, padding 9, so a label 40 wide gives 71. The label is
    // measured in its current weight, so selecting a chip can widen it.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(labelFont());
        return QSize(int(std::ceil(9 + 8 + 5 + metrics.horizontalAdvance(labelText()) + 9)), int(std::ceil(4 + metrics.height() + 4)));
    }

protected:
    void paintChip(QPainter &painter, Color color, double s, const QRectF &box) override
    {
        const double radius = box.height() / 2;
        const double fill = 0.18 * s;
        // An empty chip keeps a faint border whatever `s` is. Otherwise the border goes from 0.45
        // to 0.9: halfway, at s = 0.5, it is 0.675 and the fill is 0.09. The dot and the font
        // weight do not ease; they take the chip's state at once.
        const double border = chip().empty ? 0.2 : 0.45 + (0.9 - 0.45) * s;
        painter.setPen(QPen(roseAlpha(color, border), 1));
        painter.setBrush(fill > 0 ? QBrush(roseAlpha(color, fill)) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(roseAlpha(color, chip().dotAlpha()));
        painter.drawEllipse(QRectF(9, height() / 2.0 - 4, 8, 8));
        painter.setFont(labelFont());
        painter.setPen(toQColor(chip().empty ? AppColors::textMuted() : AppColors::text()));
        // The text starts at 22, right after the dot and its gap, and its box runs to the right
        // edge.
        painter.drawText(QRectF(9 + 8 + 5, 0, width() - 22, height()), Qt::AlignLeft | Qt::AlignVCenter, labelText());
    }

private:
    QString labelText() const { return chip().label + QLatin1Char(' ') + QString::number(chip().count); }
    QFont labelFont() const { return fontPx(12, chip().selected ? QFont::Bold : QFont::Medium); }
};

} // namespace

ConsensusSenseLegend::ConsensusSenseLegend(
    ConsensusSenseCounts counts, std::optional<QString> selected, OnSelect onSelect, QWidget *parent, TickerProvider *ticker)
    : WrapRowView(6, 6, parent)
    , m_onSelect(std::move(onSelect))
{
    row()->setCentred(true);
    // A chip calls its callback without checking it, so this wrapper is what lets a legend be
    // built with an empty `onSelect`.
    const OnSelect forward = [this](std::optional<QString> key) {
        if (m_onSelect) {
            m_onSelect(std::move(key));
        }
    };
    for (const ConsensusLegendChip &chip : consensusLegendChips(counts, selected)) {
        auto *view = new ConsensusLegendChipView(chip, forward, ticker, nullptr);
        row()->add(view);
        m_chips.append(view);
    }
}

// Matches chips to data by position, so consensusLegendChips must keep its order between calls.
// Surplus entries on either side are left alone; no chip is added or removed here.
void ConsensusSenseLegend::setData(ConsensusSenseCounts counts, std::optional<QString> selected)
{
    const QList<ConsensusLegendChip> chips = consensusLegendChips(counts, selected);
    for (qsizetype i = 0; i < chips.size() && i < m_chips.size(); ++i) {
        // The cast holds because the constructor is the only place that fills m_chips, and it adds
        // just this type.
        static_cast<ConsensusLegendChipView *>(m_chips[i])->setChip(chips[i]);
    }
    row()->updateGeometry();
    updateGeometry();
}
