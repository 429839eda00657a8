#include "shared/widgets/elided_text_label.h"

#include "shared/widgets/font_px.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kKeptHeights = 16;

// The text's advance on one line, measured once into `known` (-1 until then).
int elidedNaturalWidth(int &known, const QString &text, const QFont &font)
{
    if (known < 0) {
        known = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    }
    return known;
}

// The text as the label lays it: a line feed (a heading over its paragraph) starts a new
// line, where the text layout would set it as nothing and run the words on either side
// together.
QString elidedLaidText(const QString &text)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laid;
}

// Lines break between words, or (unless words are kept whole) anywhere in a word too long
// for one.
void wrapElidedLayout(QTextLayout &layout, bool wholeWords)
{
    QTextOption option;
    option.setWrapMode(wholeWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
}

// A line kept whole that holds a word wider than the width runs past it.
bool elidedLineOverflows(const QTextLine &line, int width)
{
    return line.naturalTextWidth() > width + 0.5;
}

// As many whole words of `words` as fit `width` together with the ellipsis after them;
// when not even the first one does, that word cut inside, as nothing else can show.
QString elidedAtWord(const QString &words, const QFontMetricsF &metrics, int width)
{
    const QString ellipsis(QChar(0x2026));
    QString kept;
    for (const QString &word : words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = kept.isEmpty() ? word : kept + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer + ellipsis) > width) {
            break;
        }
        kept = longer;
    }
    if (kept.isEmpty()) {
        return metrics.elidedText(words.simplified(), Qt::ElideRight, width);
    }
    return kept + ellipsis;
}

} // namespace

ElidedTextLabel::ElidedTextLabel(const QString &text, const QFont &font, QColor color, int maxLines, double lineHeight, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
    , m_text(text)
    , m_font(font)
    , m_color(color)
    , m_maxLines(std::max(1, maxLines))
    , m_lineHeight(lineHeight)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void ElidedTextLabel::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_heights.clear();
    m_naturalWidth = -1;
    setAccessibleName(text);
    const Lines lines = layoutFor(width());
    m_lines = lines.lines;
    m_cut = lines.cut;
    if (width() > 0) {
        setMinimumHeight(int(std::ceil(m_lines.size() * linePitch())));
    }
    updateGeometry();
    update();
}

void ElidedTextLabel::setColor(QColor color)
{
    m_color = color;
    update();
}

double ElidedTextLabel::linePitch() const
{
    return std::max(QFontMetricsF(m_font).height(), fontPxOf(m_font) * m_lineHeight);
}

ElidedTextLabel::Lines ElidedTextLabel::layoutFor(int width) const
{
    // Text that fits the width on one line, with nothing in it that breaks a line, is that
    // line: there is nothing to lay out.
    const bool breaks = std::any_of(m_text.cbegin(), m_text.cend(),
        [](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; });
    if (width > 0 && !m_text.isEmpty() && !breaks && elidedNaturalWidth(m_naturalWidth, m_text, m_font) <= width) {
        return Lines{{m_text.trimmed()}, false};
    }
    return wrap(m_text, m_font, width, m_maxLines, m_wholeWords);
}

ElidedTextLabel::Lines ElidedTextLabel::wrap(const QString &text, const QFont &font, int width, int maxLines, bool wholeWords)
{
    Lines result;
    if (text.isEmpty() || width <= 0) {
        return result;
    }
    const QFontMetricsF metrics(font);
    const QString laid = elidedLaidText(text);
    QTextLayout layout(laid, font);
    wrapElidedLayout(layout, wholeWords);
    layout.beginLayout();
    QList<std::pair<int, int>> spans;
    // With words kept whole, the first line that a word runs past ends the text shown.
    int overflow = -1;
    // One line past the last shown tells whether the text is cut; breaking the rest would
    // only cost time (a narrow width turns a paragraph into hundreds of lines).
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
        if (wholeWords && elidedLineOverflows(line, width)) {
            overflow = int(spans.size()) - 1;
            break;
        }
        if (spans.size() > maxLines) {
            break;
        }
    }
    layout.endLayout();
    if (wholeWords) {
        // The lines that fit whole, up to the limit; the last of them takes the ellipsis
        // when anything follows it, after its last whole word that leaves room for it.
        const int shown = std::max(1, std::min(maxLines, overflow >= 0 ? overflow : int(spans.size())));
        for (int i = 0; i < shown; ++i) {
            const QString line = laid.mid(spans.at(i).first, spans.at(i).second).trimmed();
            if (i == shown - 1 && (int(spans.size()) > shown || overflow == i)) {
                result.lines << elidedAtWord(laid.mid(spans.at(i).first), metrics, width);
                result.cut = true;
            } else {
                result.lines << line;
            }
        }
        return result;
    }
    for (int i = 0; i < spans.size() && i < maxLines; ++i) {
        const bool last = i == maxLines - 1 && spans.size() > maxLines;
        if (last) {
            // The line after it is more than the ellipsis can leave room for: eliding the
            // whole rest would shape every word of a long text again.
            const auto &after = spans.at(i + 1);
            const QString rest = laid.mid(spans.at(i).first, after.first + after.second - spans.at(i).first).simplified();
            result.lines << metrics.elidedText(rest, Qt::ElideRight, width);
            result.cut = true;
        } else {
            result.lines << laid.mid(spans.at(i).first, spans.at(i).second).trimmed();
        }
    }
    return result;
}

int ElidedTextLabel::lineCount(const QString &text, const QFont &font, int width, int maxLines, bool wholeWords)
{
    if (text.isEmpty() || width <= 0 || maxLines <= 0) {
        return 0;
    }
    QTextLayout layout(elidedLaidText(text), font);
    wrapElidedLayout(layout, wholeWords);
    layout.beginLayout();
    int lines = 0;
    while (lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (wholeWords && elidedLineOverflows(line, width)) {
            // The line a word runs past is not shown; the one before it ends the text.
            lines = std::max(lines, 1);
            break;
        }
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int ElidedTextLabel::heightForWidth(int width) const
{
    // Any text shows one line at any width when only one is allowed.
    if (m_maxLines == 1) {
        return m_text.isEmpty() || width <= 0 ? 0 : int(std::ceil(linePitch()));
    }
    const auto known = m_heights.constFind(width);
    if (known != m_heights.constEnd()) {
        return *known;
    }
    // A window being resized asks for ever new widths.
    if (m_heights.size() >= kKeptHeights) {
        m_heights.clear();
    }
    const int height = int(std::ceil(layoutFor(width).lines.size() * linePitch()));
    m_heights.insert(width, height);
    return height;
}

int ElidedTextLabel::hintWidth() const
{
    const int wide = std::min(elidedNaturalWidth(m_naturalWidth, m_text, m_font), 320);
    return wide;
}

QSize ElidedTextLabel::minimumSizeHint() const
{
    return QSize(0, m_text.isEmpty() ? 0 : int(std::ceil(linePitch())));
}

void ElidedTextLabel::resizeEvent(QResizeEvent *)
{
    const Lines lines = layoutFor(width());
    m_lines = lines.lines;
    m_cut = lines.cut;
    // Layouts that hand out heights from size hints alone still leave room for every
    // shown line; the width never depends on the height, so this settles at once.
    const int wanted = int(std::ceil(m_lines.size() * linePitch()));
    if (wanted != minimumHeight()) {
        setMinimumHeight(wanted);
    }
}

void ElidedTextLabel::setWholeWords(bool wholeWords)
{
    if (m_wholeWords == wholeWords) {
        return;
    }
    m_wholeWords = wholeWords;
    m_heights.clear();
    const Lines lines = layoutFor(width());
    m_lines = lines.lines;
    m_cut = lines.cut;
    updateGeometry();
    update();
}

void ElidedTextLabel::setCentred(bool centred)
{
    if (m_centred != centred) {
        m_centred = centred;
        update();
    }
}

void ElidedTextLabel::paintEvent(QPaintEvent *)
{
    const QFontMetricsF metrics(m_font);
    if (m_prepared.empty() || m_preparedLines != m_lines) {
        m_preparedLines = m_lines;
        m_prepared.clear();
        m_preparedAdvances.clear();
        for (const QString &line : m_lines) {
            QStaticText text(line);
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform(), m_font);
            m_prepared.push_back(std::move(text));
            m_preparedAdvances.push_back(m_centred ? metrics.horizontalAdvance(line) : 0.0);
        }
    }
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const double pitch = linePitch();
    const double lead = (pitch - metrics.height()) / 2;
    for (std::size_t i = 0; i < m_prepared.size(); ++i) {
        const double x = m_centred ? (width() - m_preparedAdvances[i]) / 2 : 0;
        // A static text stands on its top: the baseline falls at the font's ascent below.
        painter.drawStaticText(QPointF(x, lead + double(i) * pitch), m_prepared[i]);
    }
}
