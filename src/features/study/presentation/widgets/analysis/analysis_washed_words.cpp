/*
 * Shapes a passage into word glyphs, flows them into lines and paints them with a colour and a
 * vertical offset per word. The steps have an order: setText shapes the words and voids the old
 * placement, place gives them positions for a width, and paint reads those positions. White space
 * is kept as a token, since its advance separates the words, but is never painted.
 */
#include "features/study/presentation/widgets/analysis/analysis_washed_words.h"

#include "features/study/application/analysis/reference_result_display.h"
#include "theme/color_conversion.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

AnalysisWashedWords::AnalysisWashedWords(const QFont &font, double lineHeight)
    : m_font(font)
{
    const double height = QFontMetricsF(font).height();
    // A line is never lower than the font itself. With 15 px, a factor of 1.6 and a font height of
    // 18, the pitch is 24 and the lead above the text 3.
    m_pitch = std::max(height, QFontInfo(font).pixelSize() * lineHeight);
    m_lead = (m_pitch - height) / 2;
}

void AnalysisWashedWords::setText(const QString &text)
{
    m_text = text;
    m_tokens.clear();
    m_words = 0;
    // No real width equals -1, so the next place() runs even when the width has not changed.
    m_placedWidth = -1;
    for (const QString &piece : rwWashTokens(text)) {
        Token token;
        QTextLayout layout(piece, m_font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        token.advance = line.isValid() ? line.horizontalAdvance() : 0;
        if (rwIsWashWord(piece)) {
            token.word = m_words++;
            token.glyphs = layout.glyphRuns();
        }
        m_tokens.append(token);
    }
}

double AnalysisWashedWords::place(double width)
{
    if (width == m_placedWidth) {
        return m_height;
    }
    double x = 0;
    double y = 0;
    for (Token &token : m_tokens) {
        // Only a word wraps, and not at the start of a line, so an overlong word gets no empty
        // line before it. At width 100, a word of 60, a space of 5 and a word of 40 reach 105: the
        // last one moves down.
        if (token.word >= 0 && x > 0 && x + token.advance > width) {
            x = 0;
            y += m_pitch;
        }
        token.position = QPointF(x, y + m_lead);
        x += token.advance;
    }
    m_placedWidth = width;
    m_height = y + m_pitch;
    return m_height;
}

QColor AnalysisWashedWords::colorAt(int word, double value, const QColor &dim, const QColor &lit) const
{
    return lerpQColor(dim, lit, rwWashCrest(word, m_words, value));
}

double AnalysisWashedWords::riseAt(int word, double value) const
{
    return rwWashRise(rwWashCrest(word, m_words, value));
}

void AnalysisWashedWords::paint(QPainter &painter, QPointF origin, double value, const QColor &dim, const QColor &lit, bool still) const
{
    for (const Token &token : m_tokens) {
        if (token.word < 0) {
            continue;
        }
        painter.setPen(still ? lit : colorAt(token.word, value, dim, lit));
        // Raised by the rise: up is negative y.
        const QPointF at = origin + token.position - QPointF(0, still ? 0 : riseAt(token.word, value));
        for (const QGlyphRun &run : token.glyphs) {
            painter.drawGlyphRun(at, run);
        }
    }
}
