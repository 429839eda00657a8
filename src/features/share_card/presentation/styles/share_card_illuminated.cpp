/*
 * Paints the illuminated card from the outside in: the border, the wordmark at the top, the
 * colophon at the bottom, then the eyebrow and text in the space between. This order is needed
 * because the middle is whatever the wordmark and colophon leave, and the body is fitted to that
 * height. The accent colours the border, the ornaments and the box of the initial, and the
 * config's variant chooses the ornament. Nothing is kept between paints.
 */
#include "features/share_card/presentation/styles/share_card_illuminated.h"

#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_type_scale.h"
#include "features/share_card/presentation/share_card_chi_rho.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"
#include "shared/widgets/reading_font.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIlluminatedPi = 3.14159265358979323846;
// Equals the inner width in paintShareCardIlluminated: 360 less 18 and 20 on both sides is 284. If
// those margins change, this has to change with them.
constexpr double kTextWidth = 284;

// Since y grows downward, positive angles turn clockwise on screen and -π/2 points straight up.
QPointF polar(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// The text with its initial boxed in the accent, or the word block.
CardPiecePtr illuminatedText(const ShareCardContext &card)
{
    // A word card takes the shared body and gets no boxed initial.
    if (card.content.lexeme) {
        return shareCardBody(card, kTextWidth, Qt::AlignLeft, 19, 0, 1.42);
    }
    const QString text = card.content.text.trimmed();
    // Text of nothing but spaces counts as empty after the trim; the null result makes the caller
    // skip the fitting.
    if (text.isEmpty()) {
        return nullptr;
    }
    const double size = shareCardIlluminatedSize(card.content.length());
    const ShareCardDropCap split = splitDropCap(text);
    const QColor ink = cardColor(card.swatch.ink);
    QList<CardTextSpan> spans;
    if (!split.lead.isEmpty()) {
        spans << shareCardReading(split.lead, ink, size, card, 400);
    }
    // The span has no text of its own and only reserves room in the line. At a size of 20 the box
    // is 42 square with a gap of 8.4 after it, and the initial inside is 26.4 px.
    CardTextSpan box = shareCardReading(QString(), ink, size, card, 400);
    box.boxWidth = 2.1 * size;
    box.boxHeight = 2.1 * size;
    box.boxGap = 0.42 * size;
    QFont initialFont = applyReadingFont(card.config.fontId, QFont(), 600);
    setCardFontPx(initialFont, 1.32 * size, card.device);
    const QString initial = split.initial.toUpper();
    const QColor accent = cardColor(card.swatch.accent);
    const QColor background = cardColor(card.swatch.background);
    // Captures copies because the block runs this when it is painted, after this function has
    // returned; references to the locals would dangle by then.
    box.paintBox = [initialFont, initial, accent, background](QPainter &painter, const QRectF &rect) {
        painter.fillRect(rect, accent);
        painter.save();
        painter.setFont(initialFont);
        // Drawn in the background colour, the letter looks cut out of the accent box.
        painter.setPen(background);
        painter.drawText(rect, Qt::AlignCenter, initial);
        painter.restore();
    };
    spans << box;
    if (!split.rest.isEmpty()) {
        spans << shareCardReading(split.rest, ink, size, card, 400);
    }
    return std::make_shared<CardTextBlock>(
        spans, CardTextStyle{kTextWidth, Qt::AlignLeft, shareCardBodyLineHeight(1.44, card.config.fontId)}, card.device);
}

} // namespace

OrnamentKind ornamentKindFor(int variant)
{
    // Variant 3 and any number not listed here give the trefoil.
    switch (variant) {
    case 0:
        return OrnamentKind::plain;
    case 1:
        return OrnamentKind::fleuron;
    case 2:
        return OrnamentKind::cross;
    case 4:
        return OrnamentKind::chiRho;
    default:
        return OrnamentKind::trefoil;
    }
}

void OrnamentPainter::paint(QPainter &painter, const QRectF &rect) const
{
    const QPointF c = rect.center();
    // Half the shorter side, so the ornament fits a box that is not square. A 16 unit box gives r
    // = 8, the value used in the examples below.
    const double r = std::min(rect.width(), rect.height()) / 2;
    const QColor accent = cardColor(m_swatch.accent);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line(accent, 1.1);
    line.setCapStyle(Qt::RoundCap);
    // The line and the cross use this round-capped pen. The fleuron and the trefoil switch to a
    // plain fill instead, and the restore at the end undoes either.
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    switch (ornamentKindFor(m_variant)) {
    case OrnamentKind::plain:
        painter.drawLine(QPointF(rect.left(), c.y()), QPointF(rect.right(), c.y()));
        break;
    case OrnamentKind::fleuron:
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // Four petals on the diagonals, each a level ellipse that is not turned toward the centre.
        // With r = 8 they sit 4 from the centre with radii of 3.2 and 2.
        for (const double angle : {kIlluminatedPi / 4, 3 * kIlluminatedPi / 4, 5 * kIlluminatedPi / 4, 7 * kIlluminatedPi / 4}) {
            painter.drawEllipse(polar(c, 0.5 * r, angle), 0.4 * r, 0.25 * r);
        }
        painter.drawEllipse(c, 0.18 * r, 0.18 * r);
        break;
    case OrnamentKind::cross:
        painter.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        // The arm lies above the middle, which makes it a Latin cross: with r = 8 it is 2.56 above
        // the centre and reaches 4.96 to each side.
        painter.drawLine(QPointF(c.x() - 0.62 * r, c.y() - 0.32 * r), QPointF(c.x() + 0.62 * r, c.y() - 0.32 * r));
        break;
    case OrnamentKind::trefoil:
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // One leaf points up and two point down to the sides. Their centres are about 0.78 r apart
        // and each is 0.68 r across, so a narrow gap stays between them.
        for (const double angle : {-kIlluminatedPi / 2, kIlluminatedPi / 6, 5 * kIlluminatedPi / 6}) {
            painter.drawEllipse(polar(c, 0.45 * r, angle), 0.34 * r, 0.34 * r);
        }
        break;
    case OrnamentKind::chiRho:
        paintChiRho(painter, c, accent, r);
        break;
    }
    painter.restore();
}

void BorderRulePainter::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(cardColor(m_swatch.accent, 0.85), 1.6));
    painter.drawRect(rect);
    painter.setPen(QPen(cardColor(m_swatch.accent, 0.45), 0.6));
    // The second rule runs 5 units inside the first, thinner and fainter.
    painter.drawRect(rect.adjusted(5, 5, -5, -5));
    painter.restore();
}

void paintShareCardIlluminated(QPainter &painter, const ShareCardContext &card)
{
    const QRectF frame(18, 18, kShareCardSide - 36, kShareCardSide - 36);
    BorderRulePainter(card.swatch).paint(painter, frame);
    // The frame is 324 square, and this leaves 284 square starting at (38, 38).
    const QRectF inner = frame.adjusted(20, 20, -20, -20);
    const Qt::Alignment centre = Qt::AlignHCenter;

    const auto wordmark = shareCardWordmark(card, 8, centre, inner.width());
    wordmark->paint(painter, inner.topLeft());

    // The colophon: ornament, reference, ornament.
    const int variant = card.config.safeVariant();
    // The larger ornament also narrows the reference below: 284 - 2 × (16 + 10) = 232 for most
    // variants, but 220 with 22.
    const double ornament = ornamentKindFor(variant) == OrnamentKind::chiRho ? 22 : 16;
    const double referenceWidth = inner.width() - 2 * (ornament + 10);
    const CardPiecePtr reference = shareCardReference(card, 9.5, centre, referenceWidth);
    // The taller of the two sets the height, and both are centred in it. A reference 12 high
    // beside ornaments of 16 starts 2 below the colophon's top, while one of two lines may outgrow
    // the ornaments and push the colophon's top up.
    const double colophonHeight = std::max(ornament, reference->size().height());
    const double colophonTop = inner.bottom() - colophonHeight;
    const OrnamentPainter ornaments(card.swatch, variant);
    const double ornamentTop = colophonTop + (colophonHeight - ornament) / 2;
    ornaments.paint(painter, QRectF(inner.left(), ornamentTop, ornament, ornament));
    ornaments.paint(painter, QRectF(inner.right() - ornament, ornamentTop, ornament, ornament));
    reference->paint(painter, QPointF(inner.left() + ornament + 10, colophonTop + (colophonHeight - reference->size().height()) / 2));

    const double top = inner.top() + wordmark->size().height();
    // Keeps 18 units clear above the colophon. A taller wordmark or reference makes this area
    // smaller, and the text is fitted to what remains.
    const QRectF middle(inner.left(), top, inner.width(), colophonTop - 18 - top);
    const CardPiecePtr eyebrow = shareCardEyebrow(card, centre, inner.width());
    const double eyebrowHeight = eyebrow ? eyebrow->size().height() : 0;
    CardPiecePtr text = illuminatedText(card);
    if (text) {
        // The eyebrow's height is taken off first, because both pieces share the middle area and
        // the text alone must not fill it.
        text = fitBody(text, QSizeF(inner.width(), middle.height() - eyebrowHeight), QPointF(0.5, 0));
    }
    // Either piece may be null here, for a card without an eyebrow or without text.
    paintCentredGroup(painter, middle, {eyebrow, text}, centre);
}
