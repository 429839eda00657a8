/*
 * Paints the card with a turned reference in a rail down the left edge, a thin rule beside it, and
 * the text column to the right. The foot is laid out and painted first, because its height decides
 * where the space for the text ends. The eyebrow and the fitted text then share that space as one
 * centred group.
 */
#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_type_scale.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double kRailWidth = 62;
constexpr double kRuleWidth = 0.8;
constexpr double kMeasureWidth = 250;

// The reference turned a quarter anticlockwise, reading from bottom to top.
void paintRail(QPainter &painter, const ShareCardContext &card, const QRectF &rail)
{
    // The text is laid out twice: once on a line far wider than needed to learn its natural width,
    // then at exactly that width, so that centring by length is exact. The minimum of 1 keeps the
    // layout width above zero.
    CardTextSpan span = shareCardTrim(card.content.referenceLine().toUpper(), cardColor(card.swatch.accent), 10, card.device, 3.2);
    const CardTextBlock probe({span}, {100000, Qt::AlignLeft, 1.2, 1}, card.device);
    const double length = std::max(1.0, probe.naturalWidth());
    const CardTextBlock line({span}, {length, Qt::AlignLeft, 1.2, 1}, card.device);
    // After the quarter turn the text runs along the rail's height, so length is checked against
    // height and line height against width. The rail is 312 high, leaving 288: a reference 360
    // long is scaled by 0.8.
    const double scale = cardFitScale(QSizeF(length, line.size().height()), QSizeF(rail.height() - 24, rail.width()));
    painter.save();
    painter.translate(rail.center());
    painter.rotate(-90);
    painter.scale(scale, scale);
    line.paint(painter, QPointF(-length / 2, -line.size().height() / 2));
    painter.restore();
}

} // namespace

// The Margin text: a coloured, larger initial run into the text, or the word block.
static CardPiecePtr shareCardMarginMeasure(const ShareCardContext &card)
{
    // The drop cap is for running text only; the word block ignores the alignment, the 0 and the
    // 1.42 passed here.
    if (card.content.lexeme) {
        return shareCardBody(card, kMeasureWidth, Qt::AlignLeft, 20, 0, 1.42);
    }
    const QString text = card.content.text.trimmed();
    // Null is a valid result: the caller skips the fitting and paintCentredGroup passes over it.
    if (text.isEmpty()) {
        return nullptr;
    }
    const ShareCardDropCap split = splitDropCap(text);
    const double size = shareCardMarginSize(card.content.length());
    QList<CardTextSpan> spans;
    // The initial is a span of its own at 1.5 times the size, so a 20 unit text starts with 30. A
    // line takes its height from its tallest span, which makes the first line deeper than the
    // rest.
    spans << shareCardReading(split.lead + split.initial, cardColor(card.swatch.accent), size * 1.5, card, 600);
    if (!split.rest.isEmpty()) {
        spans << shareCardReading(split.rest, cardColor(card.swatch.ink), size, card, 400);
    }
    return std::make_shared<CardTextBlock>(
        spans, CardTextStyle{kMeasureWidth, Qt::AlignLeft, shareCardMarginLineHeight(card.config.fontId)}, card.device);
}

void paintShareCardMargin(QPainter &painter, const ShareCardContext &card)
{
    constexpr double pad = 24;
    const QRectF rail(0, pad, kRailWidth, kShareCardSide - 2 * pad);
    paintRail(painter, card, rail);
    painter.fillRect(QRectF(kRailWidth, pad, kRuleWidth, rail.height()), cardColor(card.swatch.accent, 0.34));

    const double left = kRailWidth + kRuleWidth + 24;
    // The column starts at 62 + 0.8 + 24 = 86.8 and is 360 - 24 - 86.8 = 249.2 wide; the text laid
    // out at kMeasureWidth is fitted into that.
    const double width = kShareCardSide - 24 - left;
    const double top = pad + 4;
    const double bottom = kShareCardSide - pad;

    std::vector<CardPiecePtr> foot;
    if (card.content.lexeme && !card.content.lexeme->source.isEmpty()) {
        foot.push_back(std::make_shared<CardTextBlock>(QList<CardTextSpan>{shareCardTrim(card.content.lexeme->source.toUpper(),
                                                           cardColor(card.swatch.ink, 0.62), 7.5, card.device, 1.8, 500)},
            CardTextStyle{width, Qt::AlignRight, 1.2, 1}, card.device));
        foot.push_back(std::make_shared<CardGap>(5));
    }
    // The wordmark goes in last and so stays on the bottom edge, with or without a source line
    // above it. CardColumn reads the size of each piece, so no null may be added to foot.
    foot.push_back(shareCardWordmark(card, 7.5, Qt::AlignRight, width));
    const CardColumn footColumn(foot, width, Qt::AlignRight);
    const double footTop = bottom - footColumn.size().height();
    footColumn.paint(painter, QPointF(left, footTop));

    const QRectF middle(left, top, width, footTop - top);
    const CardPiecePtr eyebrow = shareCardEyebrow(card, Qt::AlignLeft, width);
    const double eyebrowHeight = eyebrow ? eyebrow->size().height() : 0;
    CardPiecePtr measure = shareCardMarginMeasure(card);
    // CardFitted reads the piece's size on construction, so a null measure must not reach fitBody.
    if (measure) {
        const QPointF anchor = card.content.lexeme ? QPointF(0.5, 0.5) : QPointF(0, 0);
        measure = fitBody(measure, QSizeF(width, middle.height() - eyebrowHeight), anchor);
    }
    paintCentredGroup(painter, middle, {eyebrow, measure}, Qt::AlignLeft);
}
