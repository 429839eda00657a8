/*
 * Turns a section's text into one QTextLayout with style ranges over it, then measures, draws and
 * hit-tests that layout. A factory builds the string and its formats, layout() places the lines
 * for a width, and paint() and cursorAt() work from the result, so layout() has to run before
 * either is of use. Offsets in the text, the formats, the gap starts and the selection all count
 * the same characters; whatever changes the string must keep them in step.
 */
#include "features/confessions/presentation/widgets/confession_section_body.h"

#include "features/confessions/application/confession_highlight_spans.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/drop_capital.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// Shared by all bodies; it rises only when layout() gets past its width check.
int g_sectionBodyLayoutPasses = 0;

constexpr double kBodyLineHeight = 1.5;
constexpr double kDropCapitalScale = 3.4;

QFont sectionBodyFont(double size)
{
    ConfessionSerifOptions options;
    options.fontWeight = QFont::Normal;
    return confessionSerif(size, options).font;
}

QTextCharFormat sectionMarkFormat(QTextCharFormat format)
{
    QColor background = toQColor(AppColors::primary());
    background.setAlphaF(0.28);
    // Added on top of the format passed in, so a marked word keeps the size, slant and colour of
    // its role.
    format.setBackground(background);
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat sectionRoleFormat(const QFont &base, double size, ConfessionLineRole role)
{
    QTextCharFormat format;
    format.setFont(base);
    format.setForeground(toQColor(AppColors::text()));
    switch (role) {
    case ConfessionLineRole::rubric:
    case ConfessionLineRole::note: {
        QFont font = base;
        // At size 16 a rubric is drawn at 15.04 px and a note at 13.76 px.
        setFontPx(font, (role == ConfessionLineRole::rubric ? 0.94 : 0.86) * size);
        font.setItalic(true);
        format.setFont(font);
        format.setForeground(toQColor(AppColors::textMuted()));
        break;
    }
    case ConfessionLineRole::heading: {
        QFont font = base;
        font.setWeight(QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        format.setFont(font);
        break;
    }
    case ConfessionLineRole::said:
        break;
    }
    return format;
}

QTextCharFormat sectionSpanFormat(const QFont &base, double size, const ConfessionLineSpan &span)
{
    // Marks, gaps and breaks have styles of their own and return early; speaker and text spans
    // fall through to the style of their role, the only ones that can be highlighted.
    switch (span.kind) {
    case ConfessionLineSpanKind::paragraphMark: {
        QTextCharFormat format;
        QFont font = base;
        setFontPx(font, 0.94 * size);
        format.setFont(font);
        format.setForeground(toQColor(AppColors::primary()));
        return format;
    }
    case ConfessionLineSpanKind::gap: {
        QTextCharFormat format;
        QFont font = base;
        setFontPx(font, 0.5 * size);
        format.setFont(font);
        return format;
    }
    case ConfessionLineSpanKind::lineBreak: {
        QTextCharFormat format;
        format.setFont(base);
        return format;
    }
    case ConfessionLineSpanKind::speaker:
    case ConfessionLineSpanKind::text:
        break;
    }
    QTextCharFormat format = sectionRoleFormat(base, size, span.role);
    return span.marked ? sectionMarkFormat(format) : format;
}

QString sectionLayoutText(QString text)
{
    // QTextLayout breaks a line at the separator character but not at "\n". One character replaces
    // one, so offsets into m_text hold for the layout as well.
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

double confessionBodySize(double readerFontSize)
{
    return readerFontSize > 0 ? readerFontSize : 16.0;
}

ConfessionSectionBody::ConfessionSectionBody(QString text, QList<QTextLayout::FormatRange> formats, QFont base, double size)
    : m_layout(std::make_unique<QTextLayout>())
    , m_text(std::move(text))
    , m_formats(std::move(formats))
    , m_size(size)
{
    // The layout gets the converted copy while m_text keeps its "\n", which is what text() and
    // selectedText() hand out.
    m_layout->setText(sectionLayoutText(m_text));
    m_layout->setFont(base);
    m_layout->setFormats(QList<QTextLayout::FormatRange>(m_formats));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    // Keeps the shaped text between calls, so repeated painting and hit-testing do not shape it
    // again.
    m_layout->setCacheEnabled(true);
}

ConfessionSectionBody::ConfessionSectionBody(ConfessionSectionBody &&) noexcept = default;
ConfessionSectionBody &ConfessionSectionBody::operator=(ConfessionSectionBody &&) noexcept = default;
ConfessionSectionBody::~ConfessionSectionBody() = default;

ConfessionSectionBody ConfessionSectionBody::forSection(const ConfessionSection &section, bool useModern, double size, const QString &query)
{
    // Replaces a size of 0 or less before the font and the line boxes are worked out from it.
    size = confessionBodySize(size);
    const QFont base = sectionBodyFont(size);
    const QList<ConfessionLine> lines = section.lines(useModern);
    if (lines.isEmpty()) {
        const QString text = section.bodyText(useModern).trimmed();
        QList<QTextLayout::FormatRange> formats;
        QTextCharFormat plain;
        plain.setFont(base);
        plain.setForeground(toQColor(AppColors::text()));
        bool marked = false;
        // Without a result from the search the whole text gets one plain range; with one, each run
        // that is not empty gets its own range.
        if (const auto runs = confessionHighlightSpans(text, query)) {
            for (const ConfessionHighlightSpan &run : *runs) {
                if (run.length > 0) {
                    formats.append({int(run.start), int(run.length), run.marked ? sectionMarkFormat(plain) : plain});
                    marked = marked || run.marked;
                }
            }
        } else if (!text.isEmpty()) {
            formats.append({0, int(text.size()), plain});
        }
        ConfessionSectionBody body(text, std::move(formats), base, size);
        body.m_marked = marked;
        return body;
    }

    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<int> gaps;
    bool marked = false;
    for (const ConfessionLineSpan &span : confessionLineSpans(lines, query)) {
        if (span.kind == ConfessionLineSpanKind::gap)
            gaps.append(int(text.size()));
        // The range starts at the length the text has before this span is added, so it must be
        // recorded first: after 12 characters, a span of 5 covers offsets 12 to 16. A gap's start,
        // noted just above, is how layout() recognises its line.
        formats.append({int(text.size()), int(span.text.size()), sectionSpanFormat(base, size, span)});
        text += span.text;
        marked = marked || span.marked;
    }
    ConfessionSectionBody body(text, std::move(formats), base, size);
    body.m_gapStarts = std::move(gaps);
    body.m_lined = true;
    body.m_marked = marked;
    return body;
}

ConfessionSectionBody ConfessionSectionBody::withDropCapital(const QString &text, double size)
{
    size = confessionBodySize(size);
    const QFont base = sectionBodyFont(size);
    QList<QTextLayout::FormatRange> formats;
    if (!text.isEmpty()) {
        const QTextLayout::FormatRange capital = DropCapital::format(text, DropCapital::font(base, size, kDropCapitalScale));
        QTextCharFormat rest;
        rest.setFont(base);
        rest.setForeground(toQColor(AppColors::text()));
        formats.append(capital);
        // Starts where the capital's range ends, using the length DropCapital::format reports, so
        // the two ranges meet without overlap. For a text that is all capital this length is 0.
        formats.append({capital.length, int(text.size()) - capital.length, rest});
    }
    ConfessionSectionBody body(text, std::move(formats), base, size);
    body.m_dropCapital = !text.isEmpty();
    return body;
}

double ConfessionSectionBody::layout(double width)
{
    // Clamped before the comparison, so 0 and negative widths share the result for 1. m_width
    // starts at -1, which no clamped width equals, so the first call does the work.
    width = std::max(1.0, width);
    if (width == m_width)
        return m_height;
    m_width = width;
    ++g_sectionBodyLayoutPasses;
    m_lines.clear();
    const double lineBox = kBodyLineHeight * m_size;
    const double bottom = layOutLines(*m_layout, width, 0, [&](QTextLine &line, double y) {
        const bool gap = m_gapStarts.contains(line.textStart());
        double box = gap ? 0.5 * m_size : std::max(lineBox, line.height());
        if (m_dropCapital && m_lines.isEmpty())
            box = std::max(kDropCapitalScale * m_size, line.height());
        const double baseline = y + (box - line.height()) / 2 + line.ascent();
        line.setPosition(QPointF(0, baseline - line.ascent()));
        m_lines.append({y, baseline});
        return box;
    });
    m_height = std::ceil(bottom);
    return m_height;
}

void ConfessionSectionBody::paint(QPainter &painter, const QPointF &topLeft) const
{
    QList<QTextLayout::FormatRange> selections;
    // The selection is an extra background passed at draw time, so changing it needs a repaint but
    // no new layout.
    if (hasSelection()) {
        QTextCharFormat selected;
        QColor background = toQColor(AppColors::primary());
        background.setAlphaF(0.35);
        selected.setBackground(background);
        selections.append({m_selectionStart, m_selectionEnd - m_selectionStart, selected});
    }
    m_layout->draw(&painter, topLeft, selections);
}

QString ConfessionSectionBody::text() const
{
    return m_text;
}

int ConfessionSectionBody::cursorAt(const QPointF &point) const
{
    // Before the first layout there are no lines, and each point maps to the start.
    if (m_layout->lineCount() == 0)
        return 0;
    if (point.y() < 0)
        return 0;
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // A line reaches down to the top of the next one, so a point in the space between the
        // glyphs of two lines still finds a line. The last one ends at the body's height.
        const double bottom = i + 1 < m_lines.size() ? m_lines.at(i + 1).top : m_height;
        if (point.y() < bottom)
            return line.xToCursor(point.x());
    }
    // Below the last line: a drag past the bottom selects through to the end.
    return int(m_text.size());
}

void ConfessionSectionBody::setSelection(int anchor, int cursor)
{
    // A drag may run backwards: anchor 9 and cursor 4 give the range 4 to 9. Equal values give an
    // empty range, which hasSelection() reports as none.
    m_selectionStart = std::clamp(std::min(anchor, cursor), 0, int(m_text.size()));
    m_selectionEnd = std::clamp(std::max(anchor, cursor), 0, int(m_text.size()));
}

QString ConfessionSectionBody::selectedText() const
{
    return m_text.mid(m_selectionStart, m_selectionEnd - m_selectionStart);
}

int ConfessionSectionBody::layoutPasses()
{
    return g_sectionBodyLayoutPasses;
}
