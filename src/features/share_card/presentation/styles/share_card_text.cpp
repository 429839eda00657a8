/*
 * Lays out and paints the pieces that cards are built from: text blocks, rules, columns and pieces
 * scaled to fit. A CardTextBlock does its layout in the constructor, so its size is known before
 * painting and paint only draws the stored lines. Columns add up the heights of their pieces, and
 * CardFitted wraps a piece with a scale that shrinks it but never enlarges it.
 */
#include "features/share_card/presentation/styles/share_card_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// Stands in for a box: a character that glues to its neighbours, widened to the box.
constexpr QChar kBoxCharacter(0x00A0);

} // namespace

CardTextBlock::CardTextBlock(QList<CardTextSpan> spans, const CardTextStyle &style, const QPaintDevice *device)
    : m_spans(std::move(spans))
    , m_style(style)
{
    QString text;
    for (CardTextSpan &span : m_spans) {
        // A box span becomes one character whose letter spacing makes up the missing width. With a
        // box of 20, a gap of 4 and a plain advance of 5, the spacing is 19, so the character
        // advances 24 and wrapping reserves the room.
        if (span.boxWidth > 0) {
            span.text = QString(kBoxCharacter);
            const double plain = QFontMetricsF(span.font, device).horizontalAdvance(kBoxCharacter);
            span.font.setLetterSpacing(QFont::AbsoluteSpacing, span.boxWidth + span.boxGap - plain);
        }
        text += span.text;
    }
    layout(text, device);
    // A maxLines of 0 means no limit, and text of several spans is never cut.
    if (m_style.maxLines > 0 && int(m_lines.size()) > m_style.maxLines && m_spans.size() == 1) {
        // Cut the text after the last line kept and let the ellipsis take the end of it.
        const QTextLine last = m_layout->lineAt(m_style.maxLines - 1);
        const QFontMetricsF metrics(m_spans.first().font, device);
        // Both parts are copied before the loop, because layout() replaces the QTextLayout that
        // last belongs to.
        QString kept = text.left(last.textStart());
        QString tail = text.mid(last.textStart()).simplified();
        for (int attempt = 0; attempt < 8; ++attempt) {
            // The elided tail may still wrap once more when it is laid out, so each try narrows it
            // by 4% of the width: at 300 the tries go 300, 288, 276 and so on down to 216.
            const QString elided = metrics.elidedText(tail, Qt::ElideRight, m_style.width * (1.0 - 0.04 * attempt));
            // The span has to change with the text, since layout() takes its format ranges from
            // the span lengths.
            m_spans.first().text = kept + elided;
            layout(m_spans.first().text, device);
            if (int(m_lines.size()) <= m_style.maxLines) {
                break;
            }
        }
    }
}

// Rebuilds the layout and all line measurements from scratch, so it can be called again after a
// cut. The text must be the spans' texts joined in order, because the format ranges are counted
// off along it.
void CardTextBlock::layout(const QString &text, const QPaintDevice *device)
{
    m_layout = std::make_unique<QTextLayout>(text, m_spans.isEmpty() ? QFont() : m_spans.first().font, const_cast<QPaintDevice *>(device));
    QTextOption option(m_style.alignment);
    // A word too long for the line is broken inside instead of running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(m_style.direction);
    m_layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const CardTextSpan &span : m_spans) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = int(span.text.size());
        range.format.setFont(span.font);
        range.format.setForeground(span.color);
        formats << range;
        start += range.length;
    }
    m_layout->setFormats(formats);

    m_lines.clear();
    m_naturalWidth = 0;
    double y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(m_style.width);
        // The line's tallest font and any box on it set its height.
        double px = 0;
        double box = 0;
        int spanStart = 0;
        for (const CardTextSpan &span : m_spans) {
            const int spanEnd = spanStart + int(span.text.size());
            // Spans and lines are half-open ranges, so a span that ends where the line starts
            // doesn't count towards its height.
            if (spanEnd > line.textStart() && spanStart < line.textStart() + line.textLength()) {
                px = std::max(px, span.px);
                box = std::max(box, span.boxHeight);
            }
            spanStart = spanEnd;
        }
        const double height = std::max(px * m_style.lineHeight, box);
        const double ascent = line.ascent();
        const double descent = line.descent();
        const double glyphs = std::max(1e-6, ascent + descent);
        // The line's height is shared above and below the glyphs in the ratio of ascent to
        // descent. With 15, 5 and a height of 30 the baseline is at 22.5, leaving 7.5 above and
        // 2.5 below. The tiny minimum for glyphs avoids dividing by zero.
        const double baseline = ascent * height / glyphs;
        line.setPosition(QPointF(0, y + baseline - ascent));
        // One entry for each QTextLine in the same order; paint() looks them up by line index.
        m_lines.push_back({y, height});
        m_naturalWidth = std::max(m_naturalWidth, line.naturalTextWidth());
        y += height;
    }
    m_layout->endLayout();
    m_height = y;
}

void CardTextBlock::paint(QPainter &painter, QPointF topLeft) const
{
    m_layout->draw(&painter, topLeft);
    int spanStart = 0;
    for (const CardTextSpan &span : m_spans) {
        if (span.boxWidth > 0 && span.paintBox) {
            for (int i = 0; i < m_layout->lineCount(); ++i) {
                const QTextLine line = m_layout->lineAt(i);
                // Only the line that holds the span's placeholder character paints the box.
                if (spanStart < line.textStart() || spanStart >= line.textStart() + line.textLength()) {
                    continue;
                }
                const double x = line.cursorToX(spanStart);
                // The box is centred on the line's full height, not on the glyphs.
                const double middle = m_lines[size_t(i)].top + m_lines[size_t(i)].height / 2;
                span.paintBox(painter, QRectF(topLeft.x() + x, topLeft.y() + middle - span.boxHeight / 2, span.boxWidth, span.boxHeight));
            }
        }
        spanStart += int(span.text.size());
    }
}

void CardRule::paint(QPainter &painter, QPointF topLeft) const
{
    painter.fillRect(QRectF(topLeft, m_size), m_color);
}

// Null pieces aren't skipped here, unlike in paintCentredGroup. The width is the one given, not
// the widest piece, so alignment has room to work in.
CardColumn::CardColumn(std::vector<CardPiecePtr> pieces, double width, Qt::Alignment alignment)
    : m_pieces(std::move(pieces))
    , m_alignment(alignment)
{
    double height = 0;
    for (const CardPiecePtr &piece : m_pieces) {
        height += piece->size().height();
    }
    m_size = QSizeF(width, height);
}

void CardColumn::paint(QPainter &painter, QPointF topLeft) const
{
    double y = topLeft.y();
    for (const CardPiecePtr &piece : m_pieces) {
        const QSizeF size = piece->size();
        double x = topLeft.x();
        if (m_alignment & Qt::AlignHCenter) {
            x += (m_size.width() - size.width()) / 2;
        } else if (m_alignment & Qt::AlignRight) {
            x += m_size.width() - size.width();
        }
        piece->paint(painter, QPointF(x, y));
        y += size.height();
    }
}

// The tighter side decides: 300 × 200 in 250 × 150 gives min(0.833, 0.75) = 0.75. Content that
// fits keeps 1, empty content is never divided by, and a negative space ends at 0.
double cardFitScale(QSizeF content, QSizeF space)
{
    double scale = 1.0;
    if (content.width() > space.width() && content.width() > 0) {
        scale = std::min(scale, space.width() / content.width());
    }
    if (content.height() > space.height() && content.height() > 0) {
        scale = std::min(scale, space.height() / content.height());
    }
    return std::max(0.0, scale);
}

CardFitted::CardFitted(CardPiecePtr piece, QSizeF space, QPointF anchor)
    : m_piece(std::move(piece))
    , m_anchor(anchor)
    , m_scale(cardFitScale(m_piece->size(), space))
{ }

QSizeF CardFitted::size() const
{
    // Keeps the laid-out width, so that alignment within it still holds; the height
    // shrinks with the scale.
    const QSizeF inner = m_piece->size();
    return {inner.width(), inner.height() * m_scale};
}

void CardFitted::paint(QPainter &painter, QPointF topLeft) const
{
    const QSizeF inner = m_piece->size();
    // The anchor point stays where it would be unscaled, horizontally; vertically the
    // block starts at the top of its (shrunk) box.
    const double anchorX = topLeft.x() + inner.width() * m_anchor.x();
    painter.save();
    painter.translate(anchorX, topLeft.y());
    painter.scale(m_scale, m_scale);
    m_piece->paint(painter, QPointF(-inner.width() * m_anchor.x(), 0));
    painter.restore();
}
