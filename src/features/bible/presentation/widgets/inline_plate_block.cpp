/*
 * Draws a verse's artwork inline in running text, along with the chip that marks such a verse, and
 * animates its unfolding and folding. The motion object runs one controller between 0 and 1 and
 * derives height, width, opacity and offset from that single value, with different curves for each
 * direction. The block holds no animation state: it reads the motion whenever its height is asked
 * for or it is painted. Heights are measured by one set of methods and drawn by another, so gaps,
 * fonts and paddings must be changed in both together.
 */
#include "features/bible/presentation/widgets/inline_plate_block.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Used for both measuring and drawing, so text wraps into the very height that was reserved for
// it.
constexpr int kPlateWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
constexpr double kCardPadX = 13.0;
constexpr double kCardPadTop = 12.0;
constexpr double kCardPadBottom = 13.0;

QFont plateTitleFont()
{
    QFont font = fontPx(11.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

double plateWrappedHeight(const QFont &font, const QString &text, double width)
{
    // The width is kept at 1 or more for very narrow rows, and the huge height leaves the wrapped
    // text unbounded downwards.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), kPlateWrap, text).height();
}

const Curve &sizeForward()
{
    // The first control point lies above 1 (1.28), which is what carries the curve past 1 before
    // it settles there.
    static const Curve curve = Curve::cubic(0.34, 1.28, 0.64, 1.0);
    return curve;
}

} // namespace

double PlateMarkGlyph::boxFor(double fontSize)
{
    // Text of 18 gives 16.56; text of 12 would give 11.04 and is raised to 13; text of 30 would
    // give 27.6 and is held at 24.
    return std::clamp(fontSize * 0.92, 13.0, 24.0);
}

void PlateMarkGlyph::paint(QPainter &painter, const QRectF &box, bool active)
{
    // Corner radius and icon size both follow the height: a box of 20 gets a radius of 6.4 and an
    // icon of 16.4.
    const double b = box.height();
    QColor tint = toQColor(AppColors::primary());
    tint.setAlphaF(active ? 0.24 : 0.11);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath chip;
    chip.addRoundedRect(box, 0.32 * b, 0.32 * b);
    painter.fillPath(chip, tint);
    MaterialIcons::paint(
        painter, box, active ? QStringLiteral("image") : QStringLiteral("crop_original"), toQColor(AppColors::primary()), 0.82 * b);
    painter.restore();
}

InlinePlateMotion::InlinePlateMotion(TickerProvider &ticker, std::chrono::milliseconds duration, bool expanded)
    : m_controller(std::make_unique<AnimationController>(ticker, duration))
    , m_duration(duration)
    , m_expanded(expanded)
{
    connect(m_controller.get(), &AnimationController::valueChanged, this, &InlinePlateMotion::changed);
    connect(m_controller.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The flag is checked as well as the status, so that a controller resting at 0 while the
        // block is meant to open does not report it closed.
        if (status == AnimationStatus::Dismissed && !m_expanded) {
            Q_EMIT closed();
        }
    });
    if (expanded) {
        setExpanded(true);
    } else {
        m_controller->setValue(1.0);
    }
}

InlinePlateMotion::~InlinePlateMotion() = default;

void InlinePlateMotion::setExpanded(bool expanded)
{
    // The constructor has already set m_expanded to true when it calls this, so the equality test
    // alone would return and leave the block folded. An idle controller still at 0 marks that
    // case.
    const bool first = expanded && m_controller->isDismissed() && !m_controller->isAnimating();
    if (expanded == m_expanded && !first) {
        return;
    }
    // Set before the controller moves, because the status handler and the curve getters read it
    // during the signals that follow.
    m_expanded = expanded;
    // Asked of the policy on each call, so a changed motion setting takes effect at the next
    // toggle. Folding takes three quarters of the time: 400 ms open gives 300 ms closed.
    m_controller->setDuration(std::chrono::milliseconds(MotionPolicy::duration(int(m_duration.count()))));
    m_controller->setReverseDuration(std::chrono::milliseconds(MotionPolicy::duration(int(m_duration.count() * kCloseShare))));
    if (expanded) {
        if (m_controller->duration().count() == 0) {
            m_controller->setValue(1.0);
        } else {
            m_controller->forward();
        }
    } else if (m_controller->reverseDuration()->count() == 0) {
        m_controller->setValue(0.0);
        Q_EMIT closed();
    } else {
        m_controller->reverse();
    }
}

double InlinePlateMotion::size() const
{
    const double t = m_controller->value();
    // While folding, the value runs from 1 down to 0, so the ease-in curve drops quickly at first
    // and slows towards the end.
    return m_expanded ? sizeForward().transform(t) : Curves::easeInCubic().transform(t);
}

double InlinePlateMotion::spread() const
{
    const double t = m_controller->value();
    const double eased = m_expanded ? Curves::easeOutCubic().transform(t) : Curves::easeInCubic().transform(t);
    // The width never starts from nothing: an eased value of 0 gives 0.06, 0.5 gives 0.53 and 1
    // gives the full width.
    return 0.06 + 0.94 * eased;
}

double InlinePlateMotion::fade() const
{
    const double t = m_controller->value();
    if (m_expanded) {
        // Opaque from 0.7 of the way, before the height has finished settling.
        return t >= 0.7 ? 1.0 : Curves::easeOut().transform(t / 0.7);
    }
    // Folding runs downwards, so the block is invisible once the value reaches 0.4 while its
    // height goes on closing. At 0.7 the curve is read at (0.7 - 0.4) / 0.6 = 0.5.
    return t <= 0.4 ? 0.0 : Curves::easeIn().transform((t - 0.4) / 0.6);
}

double InlinePlateMotion::settle() const
{
    // Starts 3 % of the block's height above its place. When the size overshoots, say to 1.05, the
    // sign flips and the block sits slightly low, by 0.15 %.
    return -0.03 * (1.0 - size());
}

// The motion is borrowed, not owned, and must outlive the block. With null the block is drawn
// fully open and without any transform.
InlinePlateBlock::InlinePlateBlock(QList<PlateEntry> plates, const InlinePlateMotion *motion)
    : m_plates(std::move(plates))
    , m_motion(motion)
{ }

QStringList InlinePlateBlock::cardLines(const PlateEntry &plate) const
{
    // The order matters: callers style index 0, the credit, as the bold line. Empty entries stay
    // in the list so that the indexes hold, and callers skip them.
    QStringList lines;
    lines.append(plate.credit);
    QStringList made;
    for (const QString &part : {plate.artist, plate.date}) {
        if (!part.isEmpty()) {
            made.append(part);
        }
    }
    // Joining only the filled parts avoids a stray separator: a date alone stands by itself, and
    // with neither the line is empty.
    lines.append(made.join(QStringLiteral(" · ")));
    lines.append(plate.licence);
    return lines;
}

double InlinePlateBlock::cardHeight(const PlateEntry &plate, double width) const
{
    const double inner = std::max(1.0, width - 2 * kCardPadX);
    // Mirrors the steps of paintCard. With a title 14 high and three lines of 15 each: 200 + 12 +
    // 14 + (9 + 15) + (3 + 15) + (3 + 15) + 13 = 299.
    double height = kThumbHeight + kCardPadTop + plateWrappedHeight(plateTitleFont(), plate.title.toUpper(), inner);
    const QStringList lines = cardLines(plate);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            continue;
        }
        height += (i == 0 ? 9.0 : 3.0) + plateWrappedHeight(fontPx(12.5, i == 0 ? QFont::Bold : QFont::Normal), lines[i], inner);
    }
    return height + kCardPadBottom;
}

double InlinePlateBlock::contentHeight(double width) const
{
    double height = kAbove;
    for (int i = 0; i < m_plates.size(); ++i) {
        height += (i > 0 ? kCardGap : 0.0) + cardHeight(m_plates[i], width);
    }
    // The 6 is the gap hideButtonRect puts above the button. Two cards of 299 give 14 + 299 + 14 +
    // 299 + 6 + 36 + 18 = 686; with no plates the button still takes its room.
    return height + 6.0 + hideButtonRect(width).height() + kBelow;
}

double InlinePlateBlock::height(double width) const
{
    // Only the lower end is bounded: the overshoot above 1 is let through, so the row grows
    // briefly taller than its content.
    const double share = m_motion ? std::max(0.0, m_motion->size()) : 1.0;
    return contentHeight(width) * share;
}

QRectF InlinePlateBlock::hideButtonRect(double width) const
{
    double y = kAbove;
    for (int i = 0; i < m_plates.size(); ++i) {
        y += (i > 0 ? kCardGap : 0.0) + cardHeight(m_plates[i], width);
    }
    const QFontMetricsF label(fontPx(13.0, QFont::Bold));
    // Placed in the unfolded layout, without the motion's spread or settle. The width is padding
    // 10, icon 18, gap 4, the label and padding 10, the same steps paint uses.
    return QRectF(0.0, y + 6.0, 10.0 + 18.0 + 4.0 + label.horizontalAdvance(QStringLiteral("Hide artwork")) + 10.0, 36.0);
}

void InlinePlateBlock::paintCard(QPainter &painter, const PlateEntry &plate, const QRectF &card) const
{
    QPainterPath shape;
    shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    painter.save();
    painter.setClipPath(shape);
    // No pictures ship with the app yet: the thumbnail's placeholder stands in the box.
    const QRectF thumb(card.left(), card.top(), card.width(), kThumbHeight);
    painter.fillRect(thumb, toQColor(AppColors::surfaceLight()));
    MaterialIcons::paint(painter, thumb, QStringLiteral("broken_image"), toQColor(AppColors::textMuted()), 22.0);
    // The rounded clip is dropped before the border is stroked, since it would cut off the outer
    // half of the pen.
    painter.restore();
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    const double inner = std::max(1.0, card.width() - 2 * kCardPadX);
    double y = thumb.bottom() + kCardPadTop;
    const QString title = plate.title.toUpper();
    const double titleHeight = plateWrappedHeight(plateTitleFont(), title, inner);
    painter.setFont(plateTitleFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(card.left() + kCardPadX, y, inner, titleHeight), kPlateWrap, title);
    y += titleHeight;
    const QStringList lines = cardLines(plate);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            continue;
        }
        const QFont font = fontPx(12.5, i == 0 ? QFont::Bold : QFont::Normal);
        // The gap is added only for lines that are drawn, as in cardHeight; otherwise the text
        // would drift out of the measured card.
        y += i == 0 ? 9.0 : 3.0;
        const double h = plateWrappedHeight(font, lines[i], inner);
        painter.setFont(font);
        painter.setPen(toQColor(i == 0 ? AppColors::text() : AppColors::textSecondary()));
        painter.drawText(QRectF(card.left() + kCardPadX, y, inner, h), kPlateWrap, lines[i]);
        y += h;
    }
}

void InlinePlateBlock::paint(QPainter &painter, QPointF topLeft, double width) const
{
    const double full = contentHeight(width);
    const double shown = height(width);
    // Nothing is drawn once folded flat or faded out, even if the row still has some height left.
    if (shown <= 0.0 || (m_motion && m_motion->fade() <= 0.0)) {
        return;
    }
    painter.save();
    painter.translate(topLeft);
    // Revealed from the top edge, faded, spread sideways about the top centre and settled
    // from a little above its place.
    painter.setClipRect(QRectF(0, 0, width, shown), Qt::IntersectClip);
    if (m_motion) {
        // Multiplied into the painter's present opacity, so a row that is itself faded stays so.
        painter.setOpacity(painter.opacity() * std::clamp(m_motion->fade(), 0.0, 1.0));
        // Moving the origin to the centre, scaling and moving back keeps the middle fixed: at
        // width 300 and spread 0.5 the block spans 75 to 225. The clip was set before this, so it
        // stays with the row and is not squeezed.
        painter.translate(width / 2.0, m_motion->settle() * full);
        painter.scale(std::clamp(m_motion->spread(), 0.0, 1.0), 1.0);
        painter.translate(-width / 2.0, 0.0);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Walks the cards with the same gaps as contentHeight and hideButtonRect, so the button lands
    // just below the last one.
    double y = kAbove;
    for (int i = 0; i < m_plates.size(); ++i) {
        y += i > 0 ? kCardGap : 0.0;
        const double h = cardHeight(m_plates[i], width);
        paintCard(painter, m_plates[i], QRectF(0, y, width, h));
        y += h;
    }
    const QRectF button = hideButtonRect(width);
    MaterialIcons::paint(painter, QRectF(button.left() + 10.0, button.top(), 18.0, button.height()), QStringLiteral("expand_less"),
        toQColor(AppColors::primary()), 18.0);
    painter.setFont(fontPx(13.0, QFont::Bold));
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(button.adjusted(10.0 + 18.0 + 4.0, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Hide artwork"));
    painter.restore();
}
