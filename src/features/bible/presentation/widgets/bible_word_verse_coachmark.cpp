/*
 * Paints a dark layer over the parent with one clear hole, and below the hole an arrow and a card
 * of text. Everything is placed from the spot: hole() grows it, updateMask() cuts the grown box
 * out of the widget's region, and cardBox() and paintEvent() measure down from its bottom edge.
 * The mask is stored rather than worked out while painting, so a change of spot or size has to
 * pass through setSpot() or resizeEvent() to renew it.
 */
#include "features/bible/presentation/widgets/bible_word_verse_coachmark.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace {

constexpr double kSide = 24.0;
constexpr double kBelowSpot = 22.0;
constexpr double kPadX = 20.0;
constexpr double kPadY = 16.0;

QString hintRest()
{
    // The leading space is the word gap after the bold "Hold" that is drawn before this text.
    return QStringLiteral(" a word for its Hebrew or Greek");
}

} // namespace

BibleWordVerseCoachmark::BibleWordVerseCoachmark(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(titleText());
    if (parent) {
        setGeometry(parent->rect());
    }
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

QRectF BibleWordVerseCoachmark::hole() const
{
    return m_spot.adjusted(-kHoleGrowth, -kHoleGrowth, kHoleGrowth, kHoleGrowth);
}

void BibleWordVerseCoachmark::updateMask()
{
    // Presses inside the hole fall through to the text below.
    QRegion region(rect());
    // A mask works in whole pixels and toAlignedRect() rounds outwards: a side from 10.4 to 50.2
    // opens 10 to 51.
    region -= QRegion(hole().toAlignedRect());
    setMask(region);
}

void BibleWordVerseCoachmark::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

QRectF BibleWordVerseCoachmark::cardBox() const
{
    // The fonts, paddings and gaps must stay the same as in paintEvent(), which draws into this
    // box.
    QFont title = fontPx(16);
    title.setWeight(QFont::Bold);
    // At a width of 360 the card is 312 wide and its text 272. The floor of 1 keeps a usable wrap
    // width when the widget is narrower than its margins.
    const double inner = std::max(1.0, width() - 2 * kSide - 2 * kPadX);
    const double titleHeight = QFontMetricsF(title).boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, titleText()).height();
    const double hintHeight = QFontMetricsF(fontPx(13)).height() * 1.35;
    // 56 is the arrow's height and 12 the gap under it, so the card starts 90 below the spot.
    const double top = m_spot.bottom() + kBelowSpot + 56.0 + 12.0;
    return QRectF(kSide, top, width() - 2 * kSide, kPadY + titleHeight + 6.0 + hintHeight + kPadY);
}

void BibleWordVerseCoachmark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath scrim;
    // With this rule the hole, lying inside the outer rectangle, is enclosed twice and stays
    // unfilled.
    scrim.setFillRule(Qt::OddEvenFill);
    scrim.addRect(rect());
    QPainterPath holePath;
    holePath.addRoundedRect(hole(), kHoleRadius, kHoleRadius);
    scrim.addPath(holePath);
    painter.fillPath(scrim, QColor(0, 0, 0, int(0.74 * 255)));

    QColor accent = toQColor(AppColors::accent());
    painter.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(holePath);

    // The arrow up to the spot.
    const QColor primary = toQColor(AppColors::primary());
    const double mid = width() / 2.0;
    const double arrowTop = m_spot.bottom() + kBelowSpot;
    painter.setPen(QPen(primary, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow is drawn as fractions of a box 48 wide and 56 high: the shaft runs from 51.52 up
    // to the tip at 7.84.
    painter.drawLine(QPointF(mid, arrowTop + 0.92 * 56), QPointF(mid, arrowTop + 0.14 * 56));
    painter.drawPolyline(QPolygonF{QPointF(mid - 0.24 * 48, arrowTop + 0.41 * 56), QPointF(mid, arrowTop + 0.14 * 56),
        QPointF(mid + 0.24 * 48, arrowTop + 0.41 * 56)});

    const QRectF card = cardBox();
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 16, 16);
    painter.fillPath(cardPath, toQColor(AppColors::surface()));
    QColor border = primary;
    border.setAlphaF(0.45);
    painter.setPen(QPen(border, 1.0));
    painter.drawPath(cardPath);

    QFont title = fontPx(16);
    title.setWeight(QFont::Bold);
    painter.setFont(title);
    painter.setPen(toQColor(AppColors::text()));
    const QRectF inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const QRectF titleBox = painter.boundingRect(inner, Qt::AlignHCenter | Qt::TextWordWrap, titleText());
    painter.drawText(inner, Qt::AlignHCenter | Qt::TextWordWrap, titleText());

    QFont hold = fontPx(13);
    hold.setWeight(QFont::Bold);
    const QFont rest = fontPx(13);
    const double holdWidth = QFontMetricsF(hold).horizontalAdvance(QStringLiteral("Hold"));
    const double restWidth = QFontMetricsF(rest).horizontalAdvance(hintRest());
    // The two runs differ in weight and are drawn separately, so their widths are added to centre
    // them as one line.
    const double left = inner.center().x() - (holdWidth + restWidth) / 2;
    // drawText() with a point takes the baseline, hence the ascent below the wrapped title's
    // bottom.
    const double baseline = titleBox.bottom() + 6.0 + QFontMetricsF(rest).ascent();
    painter.setFont(hold);
    painter.drawText(QPointF(left, baseline), QStringLiteral("Hold"));
    painter.setFont(rest);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QPointF(left + holdWidth, baseline), hintRest());
}
