/*
 * Turns one verse's second-translation line into flow items, measures them for a width and paints
 * them. The constructor fixes style, content and gutter and builds the items once. `layout` then
 * places label, rule and text for a width, and `paint` draws from the boxes it left, so `layout`
 * comes first and again whenever the width changes. A positive gutter lifts the label out of the
 * flow into a box of its own; otherwise the label is the flow's first token.
 */
#include "features/bible/presentation/widgets/reading_surface/parallel_verse_row.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

// A reading size of 18 gives 17; 12 gives 12, because 11 falls below the floor.
double ParallelVerseStyle::textSize(double readingSize)
{
    return std::clamp(readingSize - 1.0, 12.0, 40.0);
}

// `style` is read at once, so it must not be null. A negative gutter counts as none.
ParallelVerseBlock::ParallelVerseBlock(std::shared_ptr<const ParallelVerseStyle> style, ParallelVerseContent content, double gutter)
    : m_style(std::move(style))
    , m_content(std::move(content))
    , m_gutter(std::max(0.0, gutter))
{
    const FlowStyle &text = m_content.placeholder ? m_style->placeholder : m_style->text;
    const double space = text->runs().advance(QStringLiteral(" "));
    QList<FlowItem> items;
    if (m_gutter <= 0.0) {
        items.append(FlowItem::token(m_content.label, m_style->label));
        items.append(FlowItem::space(m_style->label->runs().advance(QStringLiteral("  "))));
    }
    // A placeholder outranks typography: it is plain wording in its own style, split on spaces
    // below.
    if (m_content.typography && !m_content.placeholder) {
        appendTypography(items, space);
    } else {
        // Empty parts are dropped, so several spaces in a row still give one space item and an
        // empty text gives none.
        const QStringList words = m_content.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < words.size(); ++i) {
            if (i > 0) {
                items.append(FlowItem::space(space));
            }
            items.append(FlowItem::token(words[i], text));
        }
    }
    m_flow.setItems(std::move(items));
    // Only a text whose label stands apart may run against the page.
    m_flow.setDirection(m_gutter > 0.0 && m_content.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void ParallelVerseBlock::appendTypography(QList<FlowItem> &items, double space) const
{
    // A piece may end inside a word (a quotation closing on its punctuation): what follows
    // without a space stays on the word's line.
    bool afterText = false;
    for (const VerseTypographyPiece &piece : *m_content.typography) {
        const FlowStyle &style = piece.quoted && m_style->quoted ? m_style->quoted : m_style->text;
        if (!piece.smallCaps.isEmpty()) {
            // A piece with small capitals stays one token, so its ranges keep counting from the
            // start of `piece.text`.
            FlowItem word = FlowItem::token(piece.text, style);
            word.glue = LineGlue{afterText, false};
            for (const SmallCapsRange &range : piece.smallCaps) {
                word.smallCaps.append({range.start, range.end});
            }
            items.append(std::move(word));
            afterText = true;
            continue;
        }
        // Cuts the piece into alternating blank and non-blank runs: "In the" gives a token, a
        // space and a token. A run of several blanks becomes a single space item.
        qsizetype start = 0;
        while (start < piece.text.size()) {
            const bool blank = piece.text.at(start).isSpace();
            qsizetype end = start;
            while (end < piece.text.size() && piece.text.at(end).isSpace() == blank) {
                ++end;
            }
            if (blank) {
                items.append(FlowItem::space(space));
            } else {
                items.append(FlowItem::token(piece.text.mid(start, end - start), style).glued(LineGlue{afterText, false}));
            }
            afterText = !blank;
            start = end;
        }
    }
}

double ParallelVerseBlock::layout(double width)
{
    double textLeft = 0.0;
    double textWidth = std::max(1.0, width);
    m_labelBox = QRectF();
    m_ruleRect = QRectF();
    if (m_gutter > 0.0) {
        const double labelWidth = m_style->label->runs().advance(m_content.label);
        // Only ever shrinks: a label 50 wide in a gutter of 40 is scaled by 0.8, one 30 wide stays
        // at 1. A zero-width label never reaches the division.
        m_labelScale = labelWidth > m_gutter ? m_gutter / labelWidth : 1.0;
        const bool rtl = m_content.pageDirection == Qt::RightToLeft;
        // The gutter, a gap, then the text's box: the rule and padding on its left.
        const double boxLeft = rtl ? 0.0 : m_gutter + kGap;
        // With a width of 400 and a gutter of 40, a left-to-right page puts the box at 50, 350
        // wide, and the text at 62, 338 wide. A right-to-left page starts the box at 0 and the
        // label at 360.
        const double boxWidth = std::max(1.0, width - m_gutter - kGap);
        m_labelBox
            = QRectF(rtl ? std::max(0.0, width - m_gutter) : 0.0, kTopGap + kLabelTop, m_gutter, m_style->label->height() * m_labelScale);
        textLeft = boxLeft + kRuleWidth + kTextPadding;
        textWidth = std::max(1.0, boxWidth - kRuleWidth - kTextPadding);
        m_ruleRect = QRectF(boxLeft, kTopGap, kRuleWidth, 0.0);
    }
    m_textHeight = m_flow.layout(textWidth);
    // The rule is as tall as the text, which is known only once the flow is laid out.
    m_ruleRect.setHeight(m_gutter > 0.0 ? m_textHeight : 0.0);
    m_textOrigin = QPointF(textLeft, kTopGap);
    const double labelHeight = m_gutter > 0.0 ? kLabelTop + m_style->label->height() * m_labelScale : 0.0;
    // The taller of text and label decides, so a single short line still leaves room for its
    // label.
    return kTopGap + std::max(m_textHeight, labelHeight);
}

void ParallelVerseBlock::paint(QPainter &painter, QPointF origin) const
{
    if (m_gutter > 0.0) {
        painter.save();
        painter.setFont(m_style->label->font());
        painter.setPen(m_style->label->colour());
        // Translating before scaling keeps the label's corner unscaled. The restore below keeps
        // both off the rule and the flow.
        painter.translate(origin + m_labelBox.topLeft());
        painter.scale(m_labelScale, m_labelScale);
        painter.drawText(QPointF(0.0, m_style->label->baseline()), m_content.label);
        painter.restore();
        painter.fillRect(m_ruleRect.translated(origin), m_style->rule);
    }
    m_flow.paint(painter, origin + m_textOrigin);
}
