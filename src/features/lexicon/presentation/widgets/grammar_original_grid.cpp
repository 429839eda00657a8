/*
 * Lays out a verse's original words as a wrapping row of tappable cells, each with its form, its
 * gloss and the marks of the grammar rules found for it. The grid turns the alignment and the
 * reading into cell models, and each cell looks up its rule numbers in the reading to get a line
 * pattern and colours. A badge reaches outside its cell, so the cell only works out the box and
 * the grid paints it, before the cells are drawn on top. Words and key draw their lines with the
 * same painter, so the patterns match.
 */
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"

#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A badge is 15 across and stands 3 beyond the cell's side and 7 above its top. The grid's margins
// use the same two values, so changing them here moves both.
constexpr double kGridBadgeSize = 15;
constexpr double kGridBadgeOutside = 3;
constexpr double kGridBadgeAbove = 7;
constexpr double kGridCellRadius = 9;
constexpr double kGridCellBorder = 1.5;
constexpr int kGridCellPad = 6;
constexpr double kGridUnderlineGap = 3;

// The word of a cell: its form, the selection's text background and the rule's underline.
class GrammarCellWord : public QWidget
{
public:
    GrammarCellWord(const QString &form, const QFont &style, bool selected, std::optional<Color> line,
        std::optional<GrammarLinePattern> pattern, QWidget *parent)
        : QWidget(parent)
        , m_form(form)
        , m_selected(selected)
        , m_line(line)
        , m_pattern(pattern)
    {
        setFont(style);
        // Lets a press on the word reach the cell, which is the widget that handles taps.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetricsF metrics(style);
        // One spare pixel on each side of the form, and room below for the line. An advance of
        // 30.4 gives 31 + 2 = 33 wide; metrics 20.3 high give 20.3 + 3 + 2, rounded up to 26.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_form))) + 2, int(std::ceil(metrics.height() + kGridUnderlineGap + 2)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(font());
        const QRectF text(1, 0, width() - 2, metrics.height());
        if (m_selected) {
            painter.fillRect(text, toQColor(AppColors::primary().withOpacity(0.22)));
        }
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, m_form);
        if (m_line && m_pattern) {
            // Measured from the baseline, not from the bottom of the text, so the line passes
            // through the zone of the descenders, 3 below the baseline.
            GrammarLinePainter::paint(painter, 0, metrics.ascent() + kGridUnderlineGap, width(), *m_line, *m_pattern);
        }
    }

private:
    QString m_form;
    bool m_selected;
    std::optional<Color> m_line;
    std::optional<GrammarLinePattern> m_pattern;
};

} // namespace

QString glossSpansHtml(const QList<GlossSpan> &spans)
{
    QString html;
    for (const GlossSpan &span : spans) {
        // Escaped span by span, before the tags are added; escaping the joined string would turn
        // the italics into visible text.
        const QString text = span.text.toHtmlEscaped();
        html += span.supplied ? QStringLiteral("<i>") + text + QStringLiteral("</i>") : text;
    }
    return html;
}

GrammarGlossText::GrammarGlossText(const QString &gloss, const QFont &style, Color color, double maxWidth, QWidget *parent)
    : QLabel(parent)
{
    const QList<GlossSpan> spans = grammarGlossSpans(gloss);
    for (const GlossSpan &span : spans) {
        // Joins the text of the spans without markup. This string serves the width test, the plain
        // label and the cell's accessible name.
        m_shown += span.text;
    }
    // Rich text only where a part is in italics: a label of plain text needs no document
    // of its own, and a verse's grid holds a gloss per word.
    const bool italics = std::any_of(spans.cbegin(), spans.cend(), [](const GlossSpan &span) { return span.supplied; });
    if (italics) {
        setTextFormat(Qt::RichText);
        setText(QStringLiteral("<div style=\"line-height:120%\">") + glossSpansHtml(spans) + QStringLiteral("</div>"));
    } else {
        setTextFormat(Qt::PlainText);
        setText(m_shown);
    }
    setFont(style);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Measuring a wrapping label lays its text out again for every size asked of it; most
    // glosses fit on their one line.
    setWordWrap(italics || QFontMetricsF(style).horizontalAdvance(m_shown) > maxWidth);
    // In a Hebrew verse the row around the cell runs from right to left; the gloss must not take
    // that direction over.
    setLayoutDirection(Qt::LeftToRight);
    setMaximumWidth(int(maxWidth));
    setTextColor(this, color);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An empty gloss is hidden, so the cell's layout gives it no space.
    setVisible(!m_shown.isEmpty());
}

GrammarLinePainter::GrammarLinePainter(Color color, GrammarLinePattern pattern, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_pattern(pattern)
{
    setFixedSize(22, 8);
}

void GrammarLinePainter::setLine(Color color, GrammarLinePattern pattern)
{
    // Setting the same line again costs no repaint.
    if (color == m_color && pattern == m_pattern) {
        return;
    }
    m_color = color;
    m_pattern = pattern;
    update();
}

// Also called by widgets with a painter of their own, so the pen and render hints are saved and
// put back. With a pen 2 wide, the round caps carry each dash 1 pixel past its two ends.
void GrammarLinePainter::paint(QPainter &painter, double left, double y, double width, Color color, GrammarLinePattern pattern)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(color), 2, Qt::SolidLine, Qt::RoundCap));
    for (const GrammarDash &dash : grammarDashPlan(pattern, width)) {
        painter.drawLine(QPointF(left + dash.from, y), QPointF(left + dash.to, y));
    }
    painter.restore();
}

void GrammarLinePainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, 0, height() / 2.0, width(), m_color, m_pattern);
}

GrammarStrengthKey::GrammarStrengthKey(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new WrapRow(14, 4, this);
    for (const GrammarStrength strength : {GrammarStrength::firm, GrammarStrength::tendency, GrammarStrength::debated}) {
        auto *entry = new QWidget;
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        // The pattern comes from the same function the cells use, but in a neutral colour, since
        // in a cell the colour tells the family and not the strength.
        line->addWidget(new GrammarLinePainter(AppColors::textSecondary(), grammarLinePattern(strength), entry), 0, Qt::AlignVCenter);
        auto *name = new QLabel(grammarStrengthCaption(strength), entry);
        name->setTextFormat(Qt::PlainText);
        name->setFont(fontPx(11));
        setTextColor(name, AppColors::textSecondary());
        line->addWidget(name, 0, Qt::AlignVCenter);
        row->add(entry);
    }
    bareLayout(this)->addWidget(row);
}

GrammarOriginalCell::GrammarOriginalCell(const AlignedOriginalToken &token, const GrammarCellModel &cell, const GrammarReading &reading,
    const QFont &scriptStyle, bool rightToLeft, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_cell(cell)
    , m_rightToLeft(rightToLeft)
{
    // Rule numbers count from 1 and the list from 0, so rule 2 is matches.at(1). A number outside
    // the list, such as 0, leaves family and pattern unset, and the word then gets no line.
    if (cell.lowestRule >= 1 && cell.lowestRule <= reading.matches.size()) {
        const GrammarMatch &match = reading.matches.at(cell.lowestRule - 1);
        m_family = match.rule.family;
        m_pattern = grammarLinePattern(match.strengthShown());
    }
    // The badge has its own number and takes the colour of that rule's family, which can differ
    // from the line's. A cell without a line gets no badge either.
    if (m_family && cell.badge && *cell.badge >= 1 && *cell.badge <= reading.matches.size()) {
        m_badgeFamily = reading.matches.at(*cell.badge - 1).rule.family;
    }
    // Keeps the inside of the cell the same in both scripts; m_rightToLeft only moves the badge.
    setLayoutDirection(Qt::LeftToRight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kGridCellPad, kGridCellPad, kGridCellPad, kGridCellPad);
    column->setSpacing(2);
    const std::optional<Color> line = m_family ? std::optional<Color>(grammarLine(*m_family)) : std::nullopt;
    column->addWidget(new GrammarCellWord(cell.form, scriptStyle, cell.selected, line, m_pattern, this), 0, Qt::AlignHCenter);
    auto *gloss = new GrammarGlossText(token.gloss, fontPx(11), AppColors::textMuted(), 96, this);
    column->addWidget(gloss, 0, Qt::AlignHCenter);
    // Takes up spare height at the bottom, so words and glosses stay at the top of a cell taller
    // than its content.
    column->addStretch(1);
    setMinimumSize(44, 52);
    setAccessibleName(gloss->shownText().isEmpty() ? cell.form : cell.form + QStringLiteral(", ") + gloss->shownText());
    // The cell can be reached with the Tab key, while a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setOnTap(std::move(onTap));
}

std::optional<int> GrammarOriginalCell::shownBadge() const
{
    // Gives a number only when its family was found. The grid relies on this when it dereferences
    // badgeFamily without a further test.
    return m_badgeFamily ? m_cell.badge : std::nullopt;
}

QRectF GrammarOriginalCell::badgeBox() const
{
    // From left to right the box starts at -3. From right to left, in a cell 60 wide, it starts at
    // 60 + 3 - 15 = 48 and ends at 63, again 3 outside.
    const double x = m_rightToLeft ? width() + kGridBadgeOutside - kGridBadgeSize : -kGridBadgeOutside;
    return QRectF(x, -kGridBadgeAbove, kGridBadgeSize, kGridBadgeSize);
}

void GrammarOriginalCell::paintEvent(QPaintEvent *)
{
    if (!m_cell.selected) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (shownBadge()) {
        // The grid paints the badge under this cell; keep the frame from crossing it.
        QPainterPath open;
        open.addRect(QRectF(rect()));
        QPainterPath disc;
        disc.addEllipse(badgeBox());
        painter.setClipPath(open.subtracted(disc));
    }
    painter.setPen(QPen(toQColor(AppColors::primary()), kGridCellBorder));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half its width inwards keeps the whole frame within the
    // cell.
    const double inset = kGridCellBorder / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kGridCellRadius, kGridCellRadius);
}

GrammarOriginalGrid::GrammarOriginalGrid(const OriginalTextAlignment &alignment, const GrammarReading &reading, const QFont &scriptStyle,
    std::optional<int> selected, const std::optional<QString> &focusStrong,
    std::function<void(int position, const AlignedOriginalToken &token)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_row(new WrapRow(4, 12, this))
{
    m_row->setLayoutDirection(alignment.isHebrew ? Qt::RightToLeft : Qt::LeftToRight);
    for (const GrammarCellModel &cell : grammarGridCells(alignment, reading, selected, focusStrong)) {
        // Copied because the tap closure keeps it and may run after the alignment passed in is
        // gone. cell.position must be a valid index into alignment.original.
        const AlignedOriginalToken token = alignment.original.at(cell.position);
        const int position = cell.position;
        auto *view = new GrammarOriginalCell(
            token, cell, reading, scriptStyle, alignment.isHebrew,
            [onTap, position, token] {
                if (onTap) {
                    onTap(position, token);
                }
            },
            m_row);
        m_row->add(view);
        m_cells.append(view);
    }
    QVBoxLayout *column = bareLayout(this);
    // A widget cannot paint beyond its own edges, so these margins hold the parts of the badges
    // that stand outside the outermost cells. A cell at (3, 7) with its badge on the left has the
    // badge box at exactly (0, 0).
    column->setContentsMargins(int(kGridBadgeOutside), int(kGridBadgeAbove), int(kGridBadgeOutside), 0);
    column->addWidget(m_row);
}

void GrammarOriginalGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (GrammarOriginalCell *cell : std::as_const(m_cells)) {
        const std::optional<int> badge = cell->shownBadge();
        // The badge belongs to the grid's own drawing, so hiding a cell does not remove it;
        // without this test it would be left standing alone.
        if (!badge || cell->isHidden()) {
            continue;
        }
        // badgeBox is in the cell's coordinates. mapTo goes up through the row to the grid, so the
        // offsets of both are included.
        const QRectF box = cell->badgeBox().translated(cell->mapTo(this, QPoint(0, 0)));
        GrammarRuleBadge::paint(painter, box, *badge, *cell->badgeFamily());
    }
}
