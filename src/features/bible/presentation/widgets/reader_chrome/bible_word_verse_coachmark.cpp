/*
 * Dims the reader around one spot and paints an arrow and a card below it, taking the presses that
 * land outside the spot. Hole, mask, arrow and card all derive from m_spot and the widget's size:
 * setSpot() and resizeEvent() recut the mask, while painting and hit testing work out their boxes
 * anew each time. The bob animation moves the arrow alone. A left click on the card emits
 * dismissRequested(); the overlay does not close itself.
 */
#include "features/bible/presentation/widgets/reader_chrome/bible_word_verse_coachmark.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/scroll_position_hold.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double kSide = 24.0;
constexpr double kBelowSpot = 22.0;
constexpr double kArrowGap = 12.0;
constexpr double kBob = 8.0;
constexpr double kPadX = 20.0;
constexpr double kPadY = 16.0;
constexpr double kTitleGap = 6.0;
constexpr double kCardRadius = 16.0;
constexpr double kScrimOpacity = 0.74;

QFont titleFont()
{
    QFont font = fontPx(16);
    font.setWeight(QFont::Bold);
    return font;
}

// Counts the wrapped lines with the font's own metrics, then gives each a fixed 20.8, so two lines
// make 41.6. cardBox() and paintCard() must arrive at the same width, or the text would wrap
// differently from the height kept for it.
double titleHeight(double width)
{
    const QFontMetricsF metrics(titleFont());
    const QRectF box
        = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, BibleWordVerseCoachmark::titleText());
    // Line height 1.3 of the size.
    const int lines = std::max(1, int(std::lround(box.height() / metrics.lineSpacing())));
    return lines * 16.0 * 1.3;
}

double hintHeight()
{
    return 13.0 * 1.35;
}

// Draws `path` stroked with `pen` into a premultiplied layer, blurs it with `sigma` and
// paints the layer: the glow the scrim and the arrow lay under their lines.
void paintBlurredStroke(QPainter &painter, const QPainterPath &path, const QPen &pen, double sigma)
{
    // Room for the blur to fade out: a pen of 8 with sigma 10 widens the bounds by 38 on each
    // side.
    const double reach = pen.widthF() + 3 * sigma;
    const QRectF bounds = path.boundingRect().adjusted(-reach, -reach, reach, reach);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage layer((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return;
    }
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before blurImage() works on the same pixels.
        QPainter glow(&layer);
        glow.setRenderHint(QPainter::Antialiasing);
        glow.translate(-bounds.topLeft());
        glow.strokePath(path, pen);
    }
    // The layer holds device pixels, so sigma is scaled too: at ratio 2 a sigma of 10 becomes 20.
    blurImage(layer, sigma * ratio);
    painter.drawImage(bounds.topLeft(), layer);
}

} // namespace

// Points are fractions of `size`, so the arrow scales with its box. The same path is stroked three
// times, from the bottom up: glow, outline, body.
void paintCoachmarkArrow(QPainter &painter, const QSizeF &size, const QColor &accent)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath arrow;
    arrow.moveTo(w / 2, 0.92 * h);
    arrow.lineTo(w / 2, 0.14 * h);
    arrow.moveTo(0.26 * w, 0.41 * h);
    arrow.lineTo(w / 2, 0.14 * h);
    arrow.lineTo(0.74 * w, 0.41 * h);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBlurredStroke(painter, arrow, QPen(fadedQColor(accent, 0.3), 0.18 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), 6.0);
    const QColor outline
        = fromQColor(accent).relativeLuminance() > 0.5 ? QColor(0, 0, 0, qRound(0.9 * 255)) : QColor(255, 255, 255, qRound(0.9 * 255));
    // 3.5 wider than the body drawn over it, which leaves a rim of 1.75 on each side.
    painter.strokePath(arrow, QPen(outline, 3.5 + 0.11 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient body(QPointF(0, h), QPointF(0, 0));
    body.setColorAt(0, fadedQColor(accent, 0.5));
    body.setColorAt(1, accent);
    painter.strokePath(arrow, QPen(QBrush(body), 0.11 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

BibleWordVerseCoachmark::BibleWordVerseCoachmark(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_bob(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kBobMs)))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(titleText());
    // A bob step repaints the arrow's surroundings, not the whole scrim. The margin of 20 exceeds
    // the full travel of 8, so the arrow's previous position is covered too.
    connect(m_bob.get(), &AnimationController::valueChanged, this,
        [this](double) { update(arrowBox().adjusted(-20, -20, 20, 20).toAlignedRect()); });
    connect(
        &MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { MotionPolicy::syncEndless(this, *m_bob, true); });
    if (parent) {
        setGeometry(parent->rect());
    }
}

BibleWordVerseCoachmark::~BibleWordVerseCoachmark()
{
    // Deleted here rather than left to the base class's child cleanup, so the hold goes while this
    // object's members still exist.
    delete m_hold.data();
}

void BibleWordVerseCoachmark::setSpot(const QRectF &spot)
{
    if (spot == m_spot) {
        return;
    }
    m_spot = spot;
    updateMask();
    update();
}

void BibleWordVerseCoachmark::holdList(ReaderScrollView *list)
{
    // The old hold goes before a new one is made, so two do not overlap; a null list just
    // releases.
    delete m_hold.data();
    if (list) {
        m_hold = new ScrollPositionHold(*list, this);
    }
}

QRectF BibleWordVerseCoachmark::hole() const
{
    return m_spot.adjusted(-kHoleGrowth, -kHoleGrowth, kHoleGrowth, kHoleGrowth);
}

void BibleWordVerseCoachmark::updateMask()
{
    // The four catchers around the spot take presses; inside it they fall through to the
    // text below.
    QRegion region(rect());
    // Cut to the spot itself, not to the larger hole(): the rim between them is free of scrim but
    // still takes presses. A mask also clips painting, so nothing of the overlay is drawn inside
    // the spot.
    region -= QRegion(m_spot.toAlignedRect());
    setMask(region);
}

void BibleWordVerseCoachmark::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask starts from rect(), so after growing, the old one would leave the new area
    // unpainted and open to presses.
    updateMask();
}

void BibleWordVerseCoachmark::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MotionPolicy::syncEndless(this, *m_bob, true);
}

void BibleWordVerseCoachmark::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    MotionPolicy::syncEndless(this, *m_bob, true);
}

// Presses around the spot are taken; only a click on the card does something.
void BibleWordVerseCoachmark::mousePressEvent(QMouseEvent *event)
{
    m_cardPressed = event->button() == Qt::LeftButton && cardBox().contains(event->position());
    event->accept();
}

void BibleWordVerseCoachmark::mouseReleaseEvent(QMouseEvent *event)
{
    // Press and release must both be on the card; a drag onto it or off it does nothing. The flag
    // is cleared before the signal, so no member is touched after a slot has reacted.
    const bool click = m_cardPressed && event->button() == Qt::LeftButton && cardBox().contains(event->position());
    m_cardPressed = false;
    event->accept();
    if (click) {
        Q_EMIT dismissRequested();
    }
}

// QWidget's default would treat this as another press. Taking it here leaves m_cardPressed false,
// so the second release of a double click emits nothing.
void BibleWordVerseCoachmark::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

// Accepted so that the wheel does not travel on to the parent.
void BibleWordVerseCoachmark::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

// With the spot ending at 200, the top goes from 222 at bob value 0 to 214 at 1, towards the spot.
QRectF BibleWordVerseCoachmark::arrowBox() const
{
    const double top = m_spot.bottom() + kBelowSpot - kBob * m_bob->value();
    return QRectF(width() / 2.0 - kArrowWidth / 2, top, kArrowWidth, kArrowHeight);
}

QRectF BibleWordVerseCoachmark::cardBox() const
{
    // At a width of 400 the card is 352 and its text 312 wide, the same width paintCard() gets
    // from its insets. The floor of 1 keeps the wrapping width positive in a very narrow overlay.
    const double inner = std::max(1.0, width() - 2 * kSide - 2 * kPadX);
    // Counts from the arrow's resting place, without the bob, so the card stands still.
    const double top = m_spot.bottom() + kBelowSpot + kArrowHeight + kArrowGap;
    return QRectF(kSide, top, width() - 2 * kSide, kPadY + titleHeight(inner) + kTitleGap + hintHeight() + kPadY);
}

void BibleWordVerseCoachmark::paintScrim(QPainter &painter, const QColor &accent) const
{
    QPainterPath holePath;
    holePath.addRoundedRect(hole(), kHoleRadius, kHoleRadius);
    // Even-odd: the hole punches the scrim out.
    QPainterPath scrim;
    scrim.setFillRule(Qt::OddEvenFill);
    scrim.addRect(rect());
    scrim.addPath(holePath);
    painter.fillPath(scrim, QColor(0, 0, 0, qRound(kScrimOpacity * 255)));

    // Painted after the scrim so that the glow lies on top of it.
    paintBlurredStroke(painter, holePath, QPen(fadedQColor(accent, 0.28), 8.0), 10.0);

    const QRectF bounds = holePath.boundingRect();
    QLinearGradient outline(bounds.topLeft(), bounds.bottomRight());
    outline.setColorAt(0.0, accent);
    outline.setColorAt(0.5, fadedQColor(accent, 0.55));
    outline.setColorAt(1.0, accent);
    painter.strokePath(holePath, QPen(QBrush(outline), 2.5, Qt::SolidLine, Qt::RoundCap));
}

void BibleWordVerseCoachmark::paintCard(QPainter &painter) const
{
    const QRectF card = cardBox();
    paintBoxShadow(painter, card, kCardRadius, BoxShadowSpec{Color::argb(0xFF000000).withOpacity(0.4), QPointF(0, 6), 18.0, 0});
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, kCardRadius, kCardRadius);
    painter.fillPath(cardPath, toQColor(AppColors::surface()));
    painter.strokePath(cardPath, QPen(fadedQColor(toQColor(AppColors::primary()), 0.45), 1.0));

    const QRectF inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const double titleBlock = titleHeight(inner.width());
    painter.setFont(titleFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), titleBlock), Qt::AlignCenter | Qt::TextWordWrap, titleText());

    QFont hold = fontPx(13);
    hold.setWeight(QFont::Bold);
    const QFont rest = fontPx(13);
    // Two fonts on one line need two draws, so the widths are added to centre the pair: runs of 40
    // and 160 around 200 start at 100 and 140. This line is not wrapped, which is why hintHeight()
    // is a constant.
    const double holdWidth = QFontMetricsF(hold).horizontalAdvance(holdText());
    const double restWidth = QFontMetricsF(rest).horizontalAdvance(hintRestText());
    const double left = inner.center().x() - (holdWidth + restWidth) / 2;
    const QFontMetricsF restMetrics(rest);
    const double lineTop = inner.top() + titleBlock + kTitleGap;
    // The regular font's metrics centre the text in its 17.55 high line, and both runs share this
    // baseline so that bold and regular letters align.
    const double baseline = lineTop + (hintHeight() - restMetrics.height()) / 2 + restMetrics.ascent();
    painter.setFont(hold);
    // Still in the title's pen colour; the secondary colour is set for the second run.
    painter.drawText(QPointF(left, baseline), holdText());
    painter.setFont(rest);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QPointF(left + holdWidth, baseline), hintRestText());
}

void BibleWordVerseCoachmark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = toQColor(AppColors::primary());
    paintScrim(painter, accent);
    painter.save();
    // paintCoachmarkArrow() draws from the origin, so the painter is moved to the bobbing box,
    // then restored because paintCard() works in overlay coordinates.
    painter.translate(arrowBox().topLeft());
    paintCoachmarkArrow(painter, QSizeF(kArrowWidth, kArrowHeight), accent);
    painter.restore();
    paintCard(painter);
}
