/*
 * Shows the verses a word occurs in as painted rows, with a footer that says how many remain and
 * offers more. New occurrences are turned into row data, matched against the rows already laid
 * out, and handed to the painted list. Each row then measures itself for a width and paints from
 * that stored layout. A tap travels back as a row index, which is looked up in the current
 * occurrences, so the rows and the occurrences must stay in the same order.
 */
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kConcordanceRowPadY = 12;
constexpr double kConcordanceChevron = 16;
constexpr double kConcordanceLineGap = 6;
constexpr double kSenseChipPadX = 8;
constexpr double kSenseChipHeight = 22;
// Half of the chip's height, so its ends are fully round.
constexpr double kSenseChipRadius = 11;
// Rows of verses no longer shown kept for their return (a filter taken back).
constexpr std::size_t kConcordanceKeptAside = 600;

QFont concordanceHeadingFont()
{
    return fontPx(14, QFont::Bold);
}

QFont concordanceChipFont()
{
    return fontPx(11.5, QFont::DemiBold);
}

QFont concordanceParseFont()
{
    return fontPx(11.5);
}

// A row's first line is the emphasised one and its second is not, whichever language comes first,
// so both languages have two sizes.
QFont concordanceOriginalFont(bool emphasised)
{
    return fontPx(emphasised ? 18 : 15);
}

QFont concordanceEnglishFont(bool emphasised)
{
    return fontPx(emphasised ? 15 : 13);
}

// Lays `text` out in lines of `width`; the line's colour is the painter's at draw time.
std::unique_ptr<QTextLayout> concordanceLine(
    const QString &text, const QFont &font, bool rightToLeft, const QList<QTextLayout::FormatRange> &formats, double width, double &height)
{
    // The height goes back through the reference: each line is placed at the height reached so
    // far. Two lines of 20 stand at 0 and 20, and the result is 40.
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    // A word longer than the width breaks inside itself instead of running out of the row.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A width of zero or less is laid out as 1, so the layout never gets an empty or negative
        // line width.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

// "Show more": an outlined button in the primary colour.
class ShowMoreButton : public PaintedPressable
{
public:
    ShowMoreButton(const QString &text, QWidget *parent)
        : PaintedPressable(parent)
        , m_text(text)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, text);
    }

    QSize sizeHint() const override
    {
        // The text's advance is rounded up and 18 added on each side: a text of 72.3 gives 73 + 36
        // = 109.
        return QSize(int(std::ceil(QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_text))) + 36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Insetting by half a pixel centres the one pixel outline on whole pixels and keeps it
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::primary()), 1));
        painter.setBrush(pressed() ? QBrush(toQColor(AppColors::primary().withOpacity(0.12))) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.drawText(box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

LexemeSenseChip::LexemeSenseChip(QString text, QWidget *parent)
    : PaintedTextWidget(std::move(text), parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSizeF LexemeSenseChip::sizeFor(const QString &text, double maxWidth)
{
    // A text of 100 gives a chip of 116. With a maximum of 80 the chip is 80 wide, and painting
    // elides the text to the 64 left between the paddings.
    const double natural = QFontMetricsF(concordanceChipFont()).horizontalAdvance(text) + 2 * kSenseChipPadX;
    return QSizeF(std::max(0.0, std::min(natural, maxWidth)), kSenseChipHeight);
}

// Both the widget and a verse row paint through here, so a chip inside a row looks like one
// standing alone. The painter's state is saved and restored because the row goes on drawing with
// the same painter.
void LexemeSenseChip::paint(QPainter &painter, const QRectF &box, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Color accent = AppColors::accent();
    painter.setPen(QPen(toQColor(accent.withOpacity(0.55)), 1));
    painter.setBrush(toQColor(accent.withOpacity(0.12)));
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(frame, kSenseChipRadius, kSenseChipRadius);
    painter.setFont(concordanceChipFont());
    painter.setPen(toQColor(AppColors::text()));
    const QRectF inner = box.adjusted(kSenseChipPadX, 0, -kSenseChipPadX, 0);
    painter.drawText(
        inner, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(concordanceChipFont()).elidedText(text, Qt::ElideRight, inner.width()));
    painter.restore();
}

QSize LexemeSenseChip::sizeHint() const
{
    // The size is rounded to whole pixels, possibly down, and the extra pixel makes up for that:
    // 116.4 becomes 116, then 117, so the text is not elided at its own preferred width.
    return sizeFor(m_text, 10000).toSize() + QSize(1, 0);
}

void LexemeSenseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_text);
}

namespace {

// One verse of the list, laid out once per width: the heading, the chip, the parse and the
// two lines. Rows after the first draw the divider over their top. The page's layout asks
// for the heights of a few widths over and over (the card's and its frame's), so the row
// keeps the layouts of the last three.
class ConcordanceVerseRow final : public ReaderRow
{
public:
    ConcordanceVerseRow(LexemeConcordanceRow row, std::function<void(int index)> onOpen)
        : m_row(std::move(row))
        , m_onOpen(std::move(onOpen))
    { }

    // Measuring and painting go through the same stored layout, so the height reported for a width
    // is the one painted at that width.
    double layout(double width) override { return placedFor(width).height; }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        // The layout starts at the row's own origin, so only the width of the rectangle is used.
        // The reference stays valid here because nothing below asks for another width.
        const Placed &placed = placedFor(rect.width());
        // The divider lies within the top padding and so adds nothing to the row's height.
        if (index() > 0) {
            painter.fillRect(QRectF(0, 0, rect.width(), 1), toQColor(AppColors::border()));
        }
        painter.setFont(concordanceHeadingFont());
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(placed.heading, Qt::AlignLeft | Qt::AlignVCenter, placed.headingText);
        MaterialIcons::paint(painter, placed.chevron, QStringLiteral("chevron_right"), toQColor(AppColors::primary()), kConcordanceChevron);
        if (!placed.chip.isEmpty()) {
            LexemeSenseChip::paint(painter, placed.chip, *m_row.senseGloss);
        }
        if (!placed.parse.isEmpty()) {
            painter.setFont(concordanceParseFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(placed.parse, Qt::AlignLeft | Qt::AlignVCenter, placed.parseText);
        }
        for (const Line *line : {&placed.first, &placed.second}) {
            if (!line->layout) {
                continue;
            }
            painter.setPen(toQColor(line->emphasised ? AppColors::text() : AppColors::textSecondary()));
            // The word's runs take their colours at paint time, so that a palette change
            // shows without laying the text out again.
            QList<QTextLayout::FormatRange> marks;
            if (line->original) {
                QTextCharFormat match;
                match.setForeground(toQColor(AppColors::primary()));
                match.setBackground(toQColor(AppColors::primary().withOpacity(0.12)));
                for (const LexemeConcordanceRow::Span &span : m_row.emphasis) {
                    marks.append({span.start, span.length, match});
                }
            }
            // The marks only add colour over glyphs already placed. The bold of the same runs is
            // part of the layout itself, because it changes their widths and so the line breaks.
            line->layout->draw(&painter, line->origin, marks);
        }
    }

    bool hasActionAt(QPointF) const override { return bool(m_onOpen); }
    void tap(QPointF) override
    {
        if (m_onOpen) {
            m_onOpen(index());
        }
    }

    QList<RowAccessibleNode> accessibleNodes() const override
    {
        // Being const, this cannot lay the row out, so it reads the most recently used layout.
        // Before the first layout the nodes are still returned, with empty rectangles.
        const Placed *placed = m_placed.empty() ? nullptr : m_placed.front().get();
        QList<RowAccessibleNode> nodes{{m_row.heading, placed ? placed->heading : QRectF()}};
        if (m_row.senseGloss) {
            nodes.append({*m_row.senseGloss, placed ? placed->chip : QRectF()});
        }
        if (!m_row.parseLine.isEmpty()) {
            nodes.append({m_row.parseLine, placed ? placed->parse : QRectF()});
        }
        // The nodes follow the painted order of the two lines. An empty line gets no node.
        const QString first = m_row.originalFirst ? m_row.originalLine : m_row.english;
        const QString second = m_row.originalFirst ? m_row.english : m_row.originalLine;
        for (const QString &text : {first, second}) {
            if (!text.isEmpty()) {
                nodes.append({text, {}});
            }
        }
        return nodes;
    }

    std::optional<RowToolTip> toolTipAt(QPointF point) const override
    {
        // The tooltip belongs to the parse text alone, and its place is taken from the most
        // recently used layout. A row not yet laid out has none.
        if (m_row.parseTooltip.isEmpty() || m_placed.empty() || !m_placed.front()->parse.contains(point)) {
            return std::nullopt;
        }
        return RowToolTip{m_row.parseTooltip, m_placed.front()->parse};
    }

    const LexemeConcordanceRow &data() const { return m_row; }

private:
    struct Line
    {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        bool emphasised = false;
        bool original = false;
    };
    // A finished layout for one width, in the row's own coordinates. An empty chip or parse
    // rectangle, or a line without a layout, means that the part is absent, and painting skips it.
    struct Placed
    {
        double width = -1;
        double height = 0;
        QRectF heading;
        QString headingText;
        QRectF chevron;
        QRectF chip;
        QRectF parse;
        QString parseText;
        Line first;
        Line second;
    };
    static constexpr std::size_t kKeptWidths = 3;

    // The source-language line with the word's runs bold.
    Line originalLine(bool emphasised, double width, double &height) const
    {
        QTextCharFormat match;
        // The bold font has to have the size of the rest of the line, so it is derived from the
        // same font with only the weight changed.
        QFont bold = concordanceOriginalFont(emphasised);
        bold.setWeight(QFont::Bold);
        match.setFont(bold);
        QList<QTextLayout::FormatRange> formats;
        for (const LexemeConcordanceRow::Span &span : m_row.emphasis) {
            formats.append({span.start, span.length, match});
        }
        Line line;
        line.emphasised = emphasised;
        line.original = true;
        line.layout = concordanceLine(m_row.originalLine, concordanceOriginalFont(emphasised), m_row.rightToLeft, formats, width, height);
        return line;
    }

    Line englishLine(bool emphasised, double width, double &height) const
    {
        Line line;
        height = 0;
        // Without an English text the line keeps a null layout, and the row then spends neither
        // height nor gap on it.
        if (m_row.english.isEmpty()) {
            return line;
        }
        line.emphasised = emphasised;
        line.layout = concordanceLine(m_row.english, concordanceEnglishFont(emphasised), false, {}, width, height);
        return line;
    }

    // The layout for `width`, the most recent first.
    const Placed &placedFor(double width)
    {
        // Widths are compared exactly. A hit moves to the front and the others keep their order:
        // with widths a, b, c stored, asking for c gives c, a, b.
        for (std::size_t i = 0; i < m_placed.size(); ++i) {
            if (m_placed[i]->width == width) {
                std::rotate(m_placed.begin(), m_placed.begin() + std::ptrdiff_t(i), m_placed.begin() + std::ptrdiff_t(i) + 1);
                return *m_placed.front();
            }
        }
        // The last entry is the one unused for longest. Dropping it destroys its layout, so a
        // reference from an earlier call must not be held across a call for a new width.
        if (m_placed.size() >= kKeptWidths) {
            m_placed.pop_back();
        }
        m_placed.insert(m_placed.begin(), lay(width));
        return *m_placed.front();
    }

    std::unique_ptr<Placed> lay(double width) const
    {
        auto placed = std::make_unique<Placed>();
        placed->width = width;
        const QFontMetricsF headings(concordanceHeadingFont());
        const QFontMetricsF parses(concordanceParseFont());
        double y = kConcordanceRowPadY;
        // Room is kept for the chevron and 4 of space. At a width of 300 the heading gets at most
        // 280, so the chevron starts no further than 282 and ends by 298.
        const double headingWidth = std::max(0.0, width - kConcordanceChevron - 4);
        placed->headingText = headings.elidedText(m_row.heading, Qt::ElideRight, headingWidth);
        const double headingAdvance = headings.horizontalAdvance(placed->headingText);
        placed->heading = QRectF(0, y, headingAdvance + 1, headings.height());
        // The chevron follows the end of the heading's text, not the row's right edge, and is
        // centred on the heading's height.
        placed->chevron
            = QRectF(headingAdvance + 2, y + (headings.height() - kConcordanceChevron) / 2, kConcordanceChevron, kConcordanceChevron);
        y += headings.height();
        if (m_row.senseGloss) {
            y += kConcordanceLineGap;
            placed->chip = QRectF(QPointF(0, y), LexemeSenseChip::sizeFor(*m_row.senseGloss, width));
            y += placed->chip.height();
        }
        if (!m_row.parseLine.isEmpty()) {
            y += 4;
            placed->parseText = parses.elidedText(m_row.parseLine, Qt::ElideRight, width);
            // The rectangle is as wide as the text, not the row, which keeps the tooltip off the
            // blank space beside it.
            placed->parse = QRectF(0, y, std::min<double>(width, parses.horizontalAdvance(placed->parseText) + 1), parses.height());
            y += parses.height();
        }
        double firstHeight = 0;
        double secondHeight = 0;
        placed->first = m_row.originalFirst ? originalLine(true, width, firstHeight) : englishLine(true, width, firstHeight);
        placed->second = m_row.originalFirst ? englishLine(false, width, secondHeight) : originalLine(false, width, secondHeight);
        if (placed->first.layout) {
            y += kConcordanceLineGap;
            placed->first.origin = QPointF(0, y);
            y += firstHeight;
        }
        if (placed->second.layout) {
            y += 4;
            placed->second.origin = QPointF(0, y);
            y += secondHeight;
        }
        // With a heading of 18, no chip or parse, and lines of 24 and 17, the height is 12 + 18 +
        // 6 + 24 + 4 + 17 + 12 = 93.
        placed->height = y + kConcordanceRowPadY;
        return placed;
    }

    LexemeConcordanceRow m_row;
    std::function<void(int)> m_onOpen;
    std::vector<std::unique_ptr<Placed>> m_placed;
};

} // namespace

LexemeConcordanceList::LexemeConcordanceList(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_list = new PaintedRowList(this);
    m_column->addWidget(m_list);
    // The occurrences are taken out and the member emptied, so that the first call starts from
    // nothing shown and builds every row.
    QList<LexemeOccurrence> occurrences = std::move(m_inputs.occurrences);
    m_inputs.occurrences.clear();
    setOccurrences(std::move(occurrences), m_inputs.total);
}

void LexemeConcordanceList::setOccurrences(QList<LexemeOccurrence> occurrences, std::optional<int> total)
{
    const int shown = int(m_inputs.occurrences.size());
    // A window grown by a page keeps the verses it showed, laid out as they were.
    const bool grows = shown > 0 && occurrences.size() > shown
        && std::equal(m_inputs.occurrences.cbegin(), m_inputs.occurrences.cend(), occurrences.cbegin());
    // With 50 verses shown and 100 given that begin with the same 50, only the last 50 are built
    // and appended. The same 50 given again do not count as growth and take the other path.
    const int from = grows ? shown : 0;
    const QList<LexemeConcordanceRow> built
        = LexemeConcordanceRows::build(occurrences.mid(from), m_inputs.depth, m_inputs.bookNames, m_inputs.rightToLeft, m_inputs.copy);
    // This must come after the comparison and the build above, which still need the old list and
    // the new one.
    m_inputs.occurrences = std::move(occurrences);
    m_inputs.total = total;
    if (!grows) {
        // Any other change (a filter set or taken back) shows some of the same verses again:
        // their rows wait aside with their layouts.
        for (std::unique_ptr<ReaderRow> &row : m_list->takeRows()) {
            // The cast holds because this class puts no other kind of row into the list. Should
            // two verses share a heading, the later one replaces the earlier.
            const QString key = static_cast<ConcordanceVerseRow *>(row.get())->data().heading;
            m_aside.insert_or_assign(key, std::move(row));
        }
        m_rows.clear();
    }
    // The occurrence is looked up at the time of the tap, not captured. A row brought back from
    // aside keeps its old handler, which still works with the list as it then is. Row i has to
    // show occurrence i.
    const auto open = [this](int index) {
        if (m_inputs.onOpen && index >= 0 && index < m_inputs.occurrences.size()) {
            m_inputs.onOpen(m_inputs.occurrences.at(index));
        }
    };
    PaintedRowList::Rows rows;
    for (const LexemeConcordanceRow &row : built) {
        m_rows.append(row);
        const auto kept = m_aside.find(row.heading);
        // The heading only finds a candidate. The full data must match too, or a row with an
        // outdated gloss, parse or emphasis would come back.
        if (kept != m_aside.end() && static_cast<ConcordanceVerseRow *>(kept->second.get())->data() == row) {
            rows.push_back(std::move(kept->second));
            // The entry now holds a null pointer, so it has to go before another row with this
            // heading looks it up.
            m_aside.erase(kept);
        } else {
            rows.push_back(std::make_unique<ConcordanceVerseRow>(row, open));
        }
    }
    // A word's verses are bounded, but a long session of filters need not keep them all.
    if (m_aside.size() > kConcordanceKeptAside) {
        // Checked after the rows in use have been taken out, so only those still waiting are
        // dropped, all at once. They are laid out anew if their verses return.
        m_aside.clear();
    }
    if (grows) {
        m_list->appendRows(std::move(rows));
    } else {
        m_list->setRows(std::move(rows));
    }
    refreshFooter();
}

void LexemeConcordanceList::refreshFooter()
{
    m_remaining = LexemeConcordanceRows::remaining(int(m_inputs.occurrences.size()), m_inputs.total);
    // The label and the button are made and removed together, so the label stands for both in
    // these tests. While verses still remain, neither branch runs and only the text is renewed.
    if (m_remaining > 0 && !m_remainingLabel) {
        m_remainingLabel = new QLabel(this);
        m_remainingLabel->setFont(fontPx(12.5));
        setTextColor(m_remainingLabel, AppColors::textMuted());
        m_remainingLabel->setAlignment(Qt::AlignHCenter);
        m_column->addWidget(m_remainingLabel);
        m_showMore = new ShowMoreButton(LexemeConcordanceRows::showMoreLabel(), this);
        m_showMore->setOnTap([this] {
            if (m_inputs.onShowMore) {
                m_inputs.onShowMore();
            }
        });
        m_column->addWidget(m_showMore, 0, Qt::AlignHCenter);
    } else if (m_remaining <= 0 && m_remainingLabel) {
        delete m_remainingLabel;
        m_remainingLabel = nullptr;
        // Not inside its own tap.
        m_showMore->hide();
        // The button's tap may bring new occurrences and end up here while its handler is still
        // running, so it is hidden at once and destroyed later.
        m_showMore->deleteLater();
        m_showMore = nullptr;
    }
    if (m_remainingLabel) {
        m_remainingLabel->setText(LexemeConcordanceRows::remainingText(m_remaining));
    }
    // An empty list stays visible only while there is more to show.
    m_list->setVisible(!m_inputs.occurrences.isEmpty() || m_showMore);
}

LexemeConcordanceList::~LexemeConcordanceList() = default;

const QList<LexemeConcordanceRow> &LexemeConcordanceList::rows() const
{
    return m_rows;
}

QRectF LexemeConcordanceList::rowRect(int index) const
{
    // The list reports rows in its own coordinates, and adding its position turns them into this
    // widget's.
    return m_list->rowRect(index).translated(m_list->pos());
}

QString LexemeConcordanceList::remainingText() const
{
    return m_remainingLabel ? m_remainingLabel->text() : QString();
}
