/*
 * Shows a text with the words of a query marked, in one of two ways chosen in the constructor.
 * Selectable text goes into a child label, as HTML if there are marks; otherwise the widget
 * breaks, cuts and paints the lines itself. The sizing and painting methods therefore check for
 * the label first. On the painted path, height and painting both take their lines from the same
 * cached layout, so the space asked for matches what is drawn.
 */
#include "features/confessions/presentation/widgets/confession_highlight_text.h"

#include "features/confessions/application/confession_highlight_spans.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Starts from the base font, so a marked run differs in weight and background but keeps its family
// and size.
QTextCharFormat confessionMarkFormat(const QFont &base)
{
    QTextCharFormat format;
    QColor background = toQColor(AppColors::primary());
    background.setAlphaF(0.28);
    format.setBackground(background);
    QFont bold = base;
    bold.setWeight(QFont::Bold);
    format.setFont(bold);
    return format;
}

QString confessionMarkedHtml(const QString &text, const QList<ConfessionHighlightSpan> &spans)
{
    QColor background = toQColor(AppColors::primary());
    background.setAlphaF(0.28);
    const QString open = QStringLiteral("<span style=\"background-color:rgba(%1,%2,%3,0.28);font-weight:700\">")
                             .arg(background.red())
                             .arg(background.green())
                             .arg(background.blue());
    QString html;
    for (const ConfessionHighlightSpan &span : spans) {
        // Escaping has to come before the line breaks are put in, or the tags themselves would be
        // escaped: "a<b", a newline and "c" become "a&lt;b<br>c".
        const QString run = text.mid(span.start, span.length).toHtmlEscaped().replace(QLatin1Char('\n'), "<br>");
        html += span.marked ? open + run + QStringLiteral("</span>") : run;
    }
    return html;
}

// Format ranges of the whole text that fall in [from, from + length), moved to start at 0.
QList<QTextLayout::FormatRange> confessionRangesWithin(const QList<QTextLayout::FormatRange> &ranges, int from, int length)
{
    QList<QTextLayout::FormatRange> within;
    for (const QTextLayout::FormatRange &range : ranges) {
        // A range covering 8 to 14, seen from a line that starts at 10 and is 20 long, is clipped
        // to 10 to 14 and comes out as start 0, length 4. Ranges that miss the line end up with
        // start >= end and are dropped.
        const int start = qMax(range.start, from);
        const int end = qMin(range.start + range.length, from + length);
        if (start < end)
            within.append({start - from, end - start, range.format});
    }
    return within;
}

} // namespace

ConfessionHighlightText::ConfessionHighlightText(
    const QString &text, const QString &query, ConfessionTextStyle style, Options options, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(std::move(style))
    , m_options(options)
{
    const auto spans = confessionHighlightSpans(text, query);
    if (m_options.selectable) {
        m_label = new QLabel(this);
        m_label->setWordWrap(true);
        m_label->setFont(m_style.font);
        setTextColor(m_label, m_style.color);
        m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // No spans means nothing to mark, and the text is then shown as plain text, so any markup
        // characters in it appear literally.
        if (spans) {
            m_label->setTextFormat(Qt::RichText);
            m_label->setText(confessionMarkedHtml(text, *spans));
        } else {
            m_label->setTextFormat(Qt::PlainText);
            m_label->setText(text);
        }
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_label);
        // The label is limited by height, not by counting lines: three lines at a pitch of 20.4
        // allow 61.2, rounded up to 62.
        if (m_options.maxLines)
            m_label->setMaximumHeight(int(std::ceil(linePitch() * *m_options.maxLines)));
        return;
    }
    if (spans) {
        const QTextCharFormat mark = confessionMarkFormat(m_style.font);
        for (const ConfessionHighlightSpan &span : *spans) {
            if (span.marked)
                m_formats.append({int(span.start), int(span.length), mark});
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The distance between line tops. A set height multiplies the font's pixel size, not its natural
// spacing: 15 px at 1.4 gives 21.
double ConfessionHighlightText::linePitch() const
{
    const QFontMetricsF metrics(m_style.font);
    return m_style.height ? fontPxOf(m_style.font) * *m_style.height : metrics.lineSpacing();
}

// Whole widths are kept in a cache, while a fractional one such as 360.5 goes into a single slot
// that the next such width overwrites. The returned reference holds only until the next call,
// which may clear or replace what it points to.
const ConfessionHighlightText::Laid &ConfessionHighlightText::layOut(double width) const
{
    const int whole = int(width);
    if (whole != width) {
        m_laidAtFraction = layOutAnew(width);
        return m_laidAtFraction;
    }
    if (const auto known = m_laid.constFind(whole); known != m_laid.constEnd())
        return *known;
    // A window being resized asks for ever new widths.
    if (m_laid.size() >= 16)
        m_laid.clear();
    return *m_laid.insert(whole, layOutAnew(width));
}

ConfessionHighlightText::Laid ConfessionHighlightText::layOutAnew(double width) const
{
    Laid laid;
    // Gives no lines at all, so an empty text paints nothing.
    if (m_text.isEmpty() || width <= 0)
        return laid;
    QTextLayout layout(m_text, m_style.font);
    // The bold marks are wider than the plain text, so they have to be known before the lines are
    // broken.
    layout.setFormats(m_formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Only start and length are kept; paintEvent() places the lines itself.
        lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();

    // Without a maximum the limit equals the number of lines, so nothing counts as cut.
    const int limit = m_options.maxLines.value_or(int(lines.size()));
    const bool cut = lines.size() > limit;
    for (int i = 0; i < qMin<qsizetype>(limit, lines.size()); ++i) {
        const auto [start, length] = lines.at(i);
        if (cut && i == limit - 1) {
            // The last line allowed takes in all the remaining text, with newlines folded into
            // spaces, so that eliding has something to shorten. With five lines and a limit of
            // three, the third is made from lines three to five.
            const QString rest = m_text.mid(start).simplified();
            const QString shown = m_options.elide ? QFontMetricsF(m_style.font).elidedText(rest, Qt::ElideRight, width)
                                                  : m_text.mid(start, length).trimmed();
            laid.lines.append(shown);
            // The last line is a new string: marks keep their place only up to the cut.
            laid.formats.append(confessionRangesWithin(m_formats, start, int(qMin(shown.size(), rest.size()))));
        } else {
            QString text = m_text.mid(start, length);
            // Each line is later drawn as a one-line layout of its own, so the newline that ended
            // it must not stay in the string.
            while (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            laid.lines.append(text);
            laid.formats.append(confessionRangesWithin(m_formats, start, length));
        }
    }
    laid.height = laid.lines.size() * linePitch();
    return laid;
}

QStringList ConfessionHighlightText::shownLines() const
{
    // The label's text is returned whole as a single entry, including the HTML if words are
    // marked.
    if (m_label)
        return {m_label->text()};
    return layOut(width()).lines;
}

int ConfessionHighlightText::heightForWidth(int width) const
{
    if (m_label)
        return m_label->heightForWidth(width);
    return int(std::ceil(layOut(width).height));
}

QSize ConfessionHighlightText::sizeHint() const
{
    if (m_label)
        return m_label->sizeHint();
    const int width = int(std::ceil(QFontMetricsF(m_style.font).horizontalAdvance(m_text)));
    // Asks for the text's one-line width, but at least 1 and at most 400: a text 1000 wide asks
    // for 400 and the height it needs when wrapped there.
    const int shown = qMin(qMax(width, 1), 400);
    return {shown, heightForWidth(shown)};
}

QSize ConfessionHighlightText::minimumSizeHint() const
{
    if (m_label)
        return m_label->minimumSizeHint();
    // A width of 0 lets a layout narrow the text freely, while one line of height stays reserved
    // unless the text is empty.
    return {0, m_text.isEmpty() ? 0 : int(std::ceil(linePitch()))};
}

void ConfessionHighlightText::paintEvent(QPaintEvent *)
{
    if (m_label)
        return;
    const Laid &laid = layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_style.color);
    const double pitch = linePitch();
    const QFontMetricsF metrics(m_style.font);
    double y = 0;
    for (int i = 0; i < laid.lines.size(); ++i) {
        QTextLayout line(laid.lines.at(i), m_style.font);
        line.setFormats(laid.formats.at(i));
        line.beginLayout();
        QTextLine one = line.createLine();
        // The line is already broken, so it gets a width large enough that it cannot wrap a second
        // time.
        one.setLineWidth(1e6);
        line.endLayout();
        // Centre the font's own line in the pitch so a taller line height spaces evenly.
        const double lead = (pitch - metrics.height()) / 2;
        // With a pitch of 24 and a font height of 19, the text starts 2.5 below the top of its
        // line; a pitch of 17 gives -1, which tightens the lines evenly.
        line.draw(&painter, QPointF(0, y + lead));
        y += pitch;
    }
}
