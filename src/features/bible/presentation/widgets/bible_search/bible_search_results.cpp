/*
 * Shows the state of a Bible search as one scrolling list of rows. A change of the controller or
 * the reading preferences runs rebuild, where collect flattens the controller's state into
 * m_entries and the list is then told that its rows changed; the list gets its rows through
 * Source, and buildEntry turns an entry into a painted or a widget row. Entries for hits keep
 * indexes into the controller's lists instead of copies, so their readers check the range again.
 * The cursor is a kind and an index looked up in the entries, and scrolling near the end asks the
 * controller for more hits.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_results.h"

#include "constants/bible_translations.h"
#include "features/bible/application/bible_search/bible_search_view_texts.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_status_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/widget_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

namespace Texts = BibleSearchViewTexts;

// Taken from the result row, so that the meta line, group heads, notes and card share their left
// edge with the verse numbers.
constexpr double kResultsInset = BibleSearchResultRow::kInset;
constexpr double kResultsTopSpace = 14.0;
constexpr double kResultsBottomSpace = 28.0;
constexpr double kResultLineHeight = 1.45;
constexpr double kResultVerseFontPx = 15.5;
constexpr double kResultRowPadY = 10.0;
constexpr double kResultTagGap = 6.0;
constexpr double kResultTagPadX = 5.0;

// Scales the colour's own alpha instead of replacing it, so a theme colour that is already half
// transparent, at 0.5, comes out at 0.14 for an alpha of 0.28.
QColor withAlpha(Color color, double alpha)
{
    QColor out = toQColor(color);
    out.setAlphaF(alpha * out.alphaF());
    return out;
}

// Lays `text` out in `font` for `width`, lines `lineHeight` apart from `top`; answers the
// bottom of the last line.
double layoutSearchText(QTextLayout &layout, double width, double lineHeight, double top)
{
    layout.beginLayout();
    double y = top;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // QTextLine needs a positive width to break against, so a row that is narrower than its
        // margins still lays out.
        line.setLineWidth(std::max(1.0, width));
        // Centred in its line box, so the box's extra height is shared above and below.
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2.0));
        y += lineHeight;
    }
    // y has moved by one full line height per line, whatever the font's own height: two lines of
    // 22.475 px from a top of 10 end at 54.95. Empty text still gets one line from QTextLayout.
    layout.endLayout();
    return y;
}

// Prepares a layout that breaks between words and, when a single word is wider than the line,
// inside it. The caller still has to set any formats and run layoutSearchText before drawing. The
// cache keeps the shaped glyphs between paints, which helps while scrolling.
std::unique_ptr<QTextLayout> searchTextLayout(const QString &text, const QFont &font)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    return layout;
}

// "248 verses" in bold text colour, then the rest in the muted colour, on one line.
class SearchMetaRow final : public ReaderRow
{
public:
    SearchMetaRow(QString count, QString rest)
        : m_count(std::move(count))
        , m_rest(std::move(rest))
    { }

    // The 6 px are empty space under the text; paint takes the same 6 off the height again before
    // it centres the line.
    double layout(double) override { return std::ceil(QFontMetricsF(font()).height()) + 6; }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        const double countWidth = QFontMetricsF(bold).horizontalAdvance(m_count);
        const QRectF line(kResultsInset, 0, rect.width() - 2 * kResultsInset, rect.height() - 6);
        painter.setFont(bold);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_count);
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::textMuted()));
        // Only the rest gives way on a narrow row. It is cut to what the bold count leaves, and
        // the max stops a negative width when the count alone fills the line.
        const QString rest = QFontMetricsF(font()).elidedText(m_rest, Qt::ElideRight, std::max(0.0, line.width() - countWidth));
        painter.drawText(line.adjusted(countWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, rest);
    }

    QList<RowAccessibleNode> accessibleNodes() const override { return {{m_count + m_rest, QRectF()}}; }

private:
    static QFont font() { return fontPx(12.5); }

    QString m_count;
    QString m_rest;
};

// A group's head: "[TITLE]" in small bold muted capitals, a rule to the end and the count.
class BibleSearchGroupHeader final : public ReaderRow
{
public:
    BibleSearchGroupHeader(QString title, std::optional<int> count)
        : m_title(std::move(title))
        , m_count(count)
    { }

    double layout(double) override { return 30; }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        QFont font = fontPx(11, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        const QString title = QLatin1Char('[') + m_title.toUpper() + QLatin1Char(']');
        const QFontMetricsF metrics(font);
        // The axis that the title, the rule and the count share. With the fixed height of 30 it
        // lies at 20, which leaves more room above the head than below it and ties it to the
        // verses that follow.
        const double middle = rect.height() - 10;
        const double left = kResultsInset;
        const double right = rect.width() - kResultsInset;
        const double titleWidth = metrics.horizontalAdvance(title);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textMuted()));
        // drawText with a point takes a baseline, so half the ascent below the axis puts the
        // capitals roughly centred on it. The count does the same with its own font's ascent.
        painter.drawText(QPointF(left, middle + metrics.ascent() / 2 - 1), title);
        double ruleEnd = right;
        if (m_count) {
            QFont countFont = fontPx(11.5, QFont::DemiBold);
            const QString count = QString::number(*m_count);
            const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
            painter.setFont(countFont);
            painter.drawText(QPointF(right - countWidth, middle + QFontMetricsF(countFont).ascent() / 2 - 1), count);
            // With a count, the rule stops 8 px before it; without one, it runs to the right
            // inset.
            ruleEnd = right - countWidth - 8;
        }
        const double ruleStart = left + titleWidth + 8;
        // A title that nearly fills the row leaves no room, and a line drawn from a larger x to a
        // smaller one would cross the text.
        if (ruleEnd > ruleStart) {
            painter.setPen(QPen(toQColor(AppColors::border()), 1));
            painter.drawLine(QPointF(ruleStart, middle + 0.5), QPointF(ruleEnd, middle + 0.5));
        }
    }

    QList<RowAccessibleNode> accessibleNodes() const override
    {
        // Reads the title in its own case, without the brackets and capitals that are only
        // painted: "Matthew, 12", or just the title when there is no count.
        return {{m_count ? m_title + QStringLiteral(", ") + QString::number(*m_count) : m_title, QRectF()}};
    }

private:
    QString m_title;
    std::optional<int> m_count;
};

// Wrapped text in one colour (the also-match note, the footer's end line).
class SearchTextRow final : public ReaderRow
{
public:
    SearchTextRow(QString text, QFont font, Color color, Qt::Alignment alignment, double padTop, double padBottom)
        : m_text(std::move(text))
        , m_font(std::move(font))
        , m_color(color)
        , m_alignment(alignment)
        , m_padTop(padTop)
        , m_padBottom(padBottom)
    { }

    double layout(double width) override
    {
        // Measures with the same width, font and wrap flags that paint draws with, or the text
        // would break differently and be cut off. The height of 10000 is just an open end for the
        // measuring box.
        const QRectF box = QFontMetricsF(m_font).boundingRect(
            QRectF(0, 0, std::max(1.0, width - 2 * kResultsInset), 10000), int(m_alignment) | Qt::TextWordWrap, m_text);
        return std::ceil(box.height()) + m_padTop + m_padBottom;
    }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        painter.setFont(m_font);
        painter.setPen(toQColor(m_color));
        painter.drawText(rect.adjusted(kResultsInset, m_padTop, -kResultsInset, -m_padBottom), int(m_alignment) | Qt::TextWordWrap, m_text);
    }

    QList<RowAccessibleNode> accessibleNodes() const override { return {{m_text, QRectF()}}; }

private:
    QString m_text;
    QFont m_font;
    Color m_color;
    Qt::Alignment m_alignment;
    double m_padTop;
    double m_padBottom;
};

// The footer's retry: a centred text button.
class SearchRetryRow final : public ReaderRow
{
public:
    explicit SearchRetryRow(std::function<void()> retry)
        : m_retry(std::move(retry))
    { }

    double layout(double width) override
    {
        // Kept because hasActionAt is given a point but no width, and the button's place depends
        // on the row's width. Until the first layout the width is 0.
        m_width = width;
        return 48;
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::primary()));
        if (m_hover) {
            painter.fillRect(buttonRect(rect.width()), withAlpha(AppColors::primary(), 0.08));
        }
        painter.drawText(rect, Qt::AlignCenter, text());
    }
    bool hasActionAt(QPointF at) const override { return buttonRect(m_width).contains(at); }
    void tap(QPointF at) override
    {
        // The row is wider than its button, so a tap beside the button does nothing.
        if (hasActionAt(at) && m_retry) {
            m_retry();
        }
    }
    void setHover(std::optional<QPointF> at) override
    {
        // Only the button lights up, so the pointer's place matters and not merely its presence in
        // the row.
        m_hover = at && hasActionAt(*at);
        requestRepaint();
    }
    QList<RowAccessibleNode> accessibleNodes() const override { return {{text(), QRectF()}}; }
    static QString text() { return QStringLiteral("Couldn\u2019t load more \u2014 try again"); }

private:
    static QFont font() { return fontPx(14, QFont::DemiBold); }
    QRectF buttonRect(double width) const
    {
        // The text gets 12 px on each side, and a height of 36 from y 6 centres the button in the
        // row's 48 px. Painting, hover and tap share this rectangle, so what lights up is what can
        // be tapped.
        const double textWidth = QFontMetricsF(font()).horizontalAdvance(text()) + 24;
        return QRectF((width - textWidth) / 2, 6, textWidth, 36);
    }

    std::function<void()> m_retry;
    double m_width = 0;
    bool m_hover = false;
};

// The canon strip's row: the strip itself belongs to the results, so that a slide
// survives the notifications that arrive meanwhile.
class SearchStripRow final : public ReaderRow
{
public:
    SearchStripRow(BibleSearchCanonStrip *strip, int &live)
        : m_strip(strip)
        , m_live(live)
    {
        // Counts the living rows that show the one strip. While the list replaces its rows, a new
        // strip row can exist before the old one goes, and the old one must not hide the strip
        // under the new one.
        ++m_live;
    }
    ~SearchStripRow() override
    {
        // Hides the strip only with its last row. The pointer is guarded because the strip can be
        // destroyed before the row, and m_live refers to the results' counter, which must outlive
        // the row.
        if (--m_live == 0 && m_strip) {
            m_strip->hide();
        }
    }
    double layout(double width) override { return m_strip->heightForWidth(int(width)); }
    // The strip is a real widget and paints itself, so the row only reserves its height and hands
    // it over.
    void paint(QPainter &, const QRectF &) override { }
    QWidget *widget() override { return m_strip; }

private:
    QPointer<BibleSearchCanonStrip> m_strip;
    int &m_live;
};

// "Go to Matthew 7:13 / Open in the KJV" on a primary tint, with an arrow.
class SearchReferenceCardRow final : public ReaderRow
{
public:
    SearchReferenceCardRow(QString label, QString edition, std::function<void()> open, bool current)
        : m_label(std::move(label))
        , m_edition(std::move(edition))
        , m_open(std::move(open))
        , m_current(current)
    { }

    // The card takes 62 px and the 10 below are a gap to the next row; hasActionAt leaves the gap
    // out, so it neither lights up nor opens anything.
    double layout(double) override { return 62 + 10; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        const QRectF card(kResultsInset, 0, rect.width() - 2 * kResultsInset, 62);
        painter.setRenderHint(QPainter::Antialiasing);
        // The current card has a full-strength border of 2 px, and others a faint one of 1 px. The
        // fill gets the same stronger tint for hover and for current, so the border is what tells
        // the two apart.
        painter.setPen(m_current ? QPen(toQColor(AppColors::primary()), 2) : QPen(withAlpha(AppColors::primary(), 0.35), 1));
        painter.setBrush(withAlpha(AppColors::primary(), m_hover || m_current ? 0.16 : 0.10));
        // Drawn 1 px inside the card, because a 2 px pen reaches 1 px to either side of its path
        // and would otherwise spill over the card's edge.
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 14, 14);
        const QFont title = fontPx(15);
        QFont bold = title;
        bold.setWeight(QFont::Bold);
        const QString goTo = QStringLiteral("Go to ");
        const double goWidth = QFontMetricsF(title).horizontalAdvance(goTo);
        painter.setFont(title);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QPointF(card.left() + 16, card.top() + 26), goTo);
        painter.setFont(bold);
        painter.setPen(toQColor(AppColors::primary()));
        // The label starts where "Go to " ends, measured in the regular weight that it is drawn
        // in; measuring with the bold font would leave a wrong gap.
        painter.drawText(QPointF(card.left() + 16 + goWidth, card.top() + 26), m_label);
        painter.setFont(fontPx(12.5));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QPointF(card.left() + 16, card.top() + 46), subtitle());
        MaterialIcons::paint(painter, QRectF(card.right() - 40, card.top(), 28, card.height()), QStringLiteral("arrow_forward"),
            toQColor(AppColors::primary()), 20);
    }
    bool hasActionAt(QPointF at) const override { return at.y() <= 62; }
    void tap(QPointF at) override
    {
        if (hasActionAt(at) && m_open) {
            m_open();
        }
    }
    void setHover(std::optional<QPointF> at) override
    {
        m_hover = at && hasActionAt(*at);
        requestRepaint();
    }
    QList<RowAccessibleNode> accessibleNodes() const override
    {
        return {{QStringLiteral("Go to ") + m_label + QStringLiteral(". ") + subtitle(), QRectF()}};
    }

private:
    QString subtitle() const { return QStringLiteral("Open in the ") + m_edition; }

    QString m_label;
    QString m_edition;
    std::function<void()> m_open;
    bool m_hover = false;
    bool m_current = false;
};

} // namespace

BibleSearchResultRow::BibleSearchResultRow(BibleSearchHit hit, QStringList words, bool stemMatching, QFont verseFont,
    std::optional<QString> subtitle, std::function<void()> onTap, bool current)
    : m_hit(std::move(hit))
    , m_font(std::move(verseFont))
    , m_subtitle(std::move(subtitle))
    , m_onTap(std::move(onTap))
    , m_current(current)
{
    // Worked out once here, since the ranges depend on the text and the words but not on the
    // width. They are taken from m_hit because the hit argument has been moved from by now.
    m_ranges = searchHighlightRanges(m_hit.text, words, stemMatching);
}

// Lays out the verse, the phrase tag and the subtitle for a width, and leaves in m_text, m_tagRect
// and m_subtitleTop the places that paint uses. Text and font are fixed for the row's life, so the
// width alone decides whether the earlier result still holds.
double BibleSearchResultRow::layout(double width)
{
    if (m_text && width == m_width) {
        return m_height;
    }
    m_width = width;
    m_text = searchTextLayout(m_hit.text, m_font);
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat marked;
    marked.setBackground(withAlpha(AppColors::accent(), 0.28));
    marked.setFontWeight(QFont::DemiBold);
    for (const SearchHighlightRange &range : std::as_const(m_ranges)) {
        // Ranges give an end that lies just past the last character, while Qt wants a length: 4 to
        // 9 becomes a start of 4 and a length of 5.
        formats.append(QTextLayout::FormatRange{range.start, range.end - range.start, marked});
    }
    // Has to come before the lines are made, because the heavier weight widens the marked words
    // and so changes where lines break.
    m_text->setFormats(formats);
    // The floor of 40 px keeps the text readable, one or two words to a line, when the insets and
    // the number column take up nearly the whole width.
    const double textWidth = std::max(40.0, width - 2 * kInset - kNumberColumn);
    const double lineHeight = fontPxOf(m_font) * kResultLineHeight;
    double bottom = layoutSearchText(*m_text, textWidth, lineHeight, kResultRowPadY);
    m_tagRect = QRectF();
    // The tag follows the last word if it fits and otherwise gets a line of its own. In a column
    // of 300 px with a tag 45 px wide, a last line of 200 puts the tag at 206, ending at 251; a
    // last line of 270 would end it at 321, so it goes to x 0 on a new line and the row grows by
    // one line height.
    if (m_hit.isPhrase) {
        QFont tagFont = fontPx(9.5, QFont::Bold);
        tagFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        const QSizeF tag(QFontMetricsF(tagFont).horizontalAdvance(QStringLiteral("PHRASE")) + 2 * kResultTagPadX, 16);
        const QTextLine last = m_text->lineCount() > 0 ? m_text->lineAt(m_text->lineCount() - 1) : QTextLine();
        double x = last.isValid() ? last.naturalTextWidth() + kResultTagGap : 0;
        double lineTop = bottom - lineHeight;
        if (x + tag.width() > textWidth) {
            x = 0;
            lineTop = bottom;
            bottom += lineHeight;
        }
        // Relative to the text column and not to the row, so paint shifts it by textLeft. A null
        // rectangle means that there is no tag.
        m_tagRect = QRectF(QPointF(x, lineTop + (lineHeight - tag.height()) / 2), tag);
    }
    m_subtitleTop = bottom + 2;
    if (m_subtitle) {
        bottom += 2 + std::ceil(QFontMetricsF(fontPx(12)).height());
    }
    // Rounded up to whole pixels, so that the rows below start on a pixel edge and their thin
    // lines stay sharp.
    m_height = std::ceil(bottom + kResultRowPadY);
    return m_height;
}

void BibleSearchResultRow::paint(QPainter &painter, const QRectF &rect)
{
    if (m_hover || m_pressed || m_current) {
        // The states can overlap, and the strongest wins: pressed at 0.10, then current at 0.08,
        // then hover at 0.05.
        painter.fillRect(rect, withAlpha(AppColors::primary(), m_pressed ? 0.10 : (m_current ? 0.08 : 0.05)));
    }
    if (m_current) {
        // Saved and restored so that the antialiasing and the empty brush of this outline don't
        // carry over into the drawing that follows.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::primary()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(3, 2, -3, -2), 8, 8);
        painter.restore();
    }
    const double left = kInset;
    const double textLeft = kInset + kNumberColumn;
    // "7:13" on the first line's baseline.
    QFont number = fontPx(13, QFont::Bold);
    painter.setFont(number);
    painter.setPen(toQColor(AppColors::primary()));
    const double lineHeight = fontPxOf(m_font) * kResultLineHeight;
    const QFontMetricsF numberMetrics(number);
    // A stand-by for a row without laid-out lines: the number is centred by its ascent in the
    // first line box.
    double baseline = kResultRowPadY + lineHeight / 2 + numberMetrics.ascent() / 2 - 1;
    if (m_text && m_text->lineCount() > 0) {
        const QTextLine first = m_text->lineAt(0);
        // The real baseline of the verse's first line. The number is smaller and bold, so sharing
        // the baseline, and not the top, makes the two read as one line.
        baseline = first.y() + first.ascent();
    }
    painter.drawText(QPointF(left, baseline), QString::number(m_hit.chapter) + QLatin1Char(':') + QString::number(m_hit.verse));
    if (m_text) {
        painter.setPen(toQColor(AppColors::text()));
        // No vertical offset, because layout already placed the lines below the row's top padding.
        m_text->draw(&painter, QPointF(textLeft, 0));
    }
    // The font and letter spacing must match those that layout measured with, or the word would
    // not fit its frame.
    if (!m_tagRect.isNull()) {
        const QRectF tag = m_tagRect.translated(textLeft, 0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::accent()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tag.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont tagFont = fontPx(9.5, QFont::Bold);
        tagFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        painter.setFont(tagFont);
        painter.drawText(tag, Qt::AlignCenter, QStringLiteral("PHRASE"));
    }
    if (m_subtitle) {
        painter.setFont(fontPx(12));
        painter.setPen(toQColor(AppColors::textMuted()));
        const QFontMetricsF metrics(painter.font());
        // The subtitle stays on one line, as layout reserved the height of just one, and a longer
        // text ends in an ellipsis.
        painter.drawText(QPointF(textLeft, m_subtitleTop + metrics.ascent()),
            metrics.elidedText(*m_subtitle, Qt::ElideRight, std::max(0.0, rect.width() - textLeft - kInset)));
    }
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
    // Half a pixel up from the bottom edge, so that the 1 px line lies wholly inside this row and
    // the next row doesn't paint over it.
    painter.drawLine(QPointF(left, rect.height() - 0.5), QPointF(rect.width() - kInset, rect.height() - 0.5));
}

void BibleSearchResultRow::tap(QPointF)
{
    if (m_onTap) {
        m_onTap();
    }
}

void BibleSearchResultRow::setHover(std::optional<QPointF> at)
{
    // The whole row is one target, so only whether the pointer is there counts. Moves within the
    // row cause no repaint.
    if (m_hover != at.has_value()) {
        m_hover = at.has_value();
        requestRepaint();
    }
}

void BibleSearchResultRow::setPressed(bool pressed)
{
    if (m_pressed != pressed) {
        m_pressed = pressed;
        requestRepaint();
    }
}

// One node for the whole row, read as "Matthew 7:13. " and the verse, then the subtitle if there
// is one. Its rectangle comes from the last layout and is empty before the first.
QList<RowAccessibleNode> BibleSearchResultRow::accessibleNodes() const
{
    QString text = m_hit.bookName + QLatin1Char(' ') + QString::number(m_hit.chapter) + QLatin1Char(':') + QString::number(m_hit.verse)
        + QStringLiteral(". ") + m_hit.text;
    if (m_subtitle) {
        text += QStringLiteral(". ") + *m_subtitle;
    }
    return {{text, QRectF(0, 0, m_width, m_height)}};
}

// What one entry of the list is.
struct BibleSearchResults::Entry
{
    enum class Kind {
        topSpace,
        reference,
        idle,
        searching,
        message,
        noResults,
        meta,
        strip,
        group,
        hit,
        footerSpinner,
        footerRetry,
        footerSpace,
        footerEnd,
        alsoGroup,
        alsoNote,
        alsoHit,
        bottomSpace,
    };
    Kind kind;
    // For a hit or an also-hit, its place in the controller's list; for a group, the place of its
    // first hit; -1 where no item stands behind the entry. Together with the kind it identifies a
    // card for the cursor.
    int index = -1;
    // Text settled when the entry was collected: a group's title, the also-match note or the end
    // line.
    QString title = {};
    std::optional<int> count = {};
};

// Hands the list its rows straight from m_entries, without a copy. The entries may therefore
// change only together with a rowsChanged call, and the results must outlive the list that uses
// this source.
class BibleSearchResults::Source final : public ReaderRowSource
{
public:
    explicit Source(BibleSearchResults &results)
        : m_results(results)
    { }
    int rowCount() const override { return int(m_results.m_entries.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return m_results.buildEntry(index); }

private:
    BibleSearchResults &m_results;
};

BibleSearchResults::BibleSearchResults(BibleSearchController *controller, OpenAction open, std::function<void(const QString &)> tryText,
    ReadingPreferencesStore *reading, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_open(std::move(open))
    , m_try(std::move(tryText))
    , m_reading(reading)
    , m_list(new ReaderScrollView(this))
    , m_source(std::make_unique<Source>(*this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setSources(nullptr, m_source.get());
    // Made once and kept for the life of the list instead of once per row. It starts without
    // counts, and rebuild feeds it. Its parent is the viewport, so it scrolls and clips with the
    // rows and is destroyed with the list.
    m_strip = new BibleSearchCanonStrip(
        {}, std::nullopt,
        [this](const QString &bookId) {
            if (m_controller) {
                m_controller->toggleBook(bookId);
            }
        },
        QMargins(12, 10, 12, 2), m_list->viewport());
    m_strip->hide();
    // Each scroll step checks whether the end is near, so further hits arrive without the reader
    // asking.
    connect(m_list, &ReaderScrollView::pixelsChanged, this, [this] { maybeLoadMore(); });
    if (m_controller) {
        connect(m_controller, &BibleSearchController::changed, this, &BibleSearchResults::rebuild);
    }
    if (m_reading) {
        connect(m_reading, &ReadingPreferencesStore::changed, this, &BibleSearchResults::rebuild);
    }
    rebuild();
}

// Child widgets would otherwise be destroyed by the QWidget base, after this class's members, and
// rows would then touch a dead source or counter. Deleting the list early takes its viewport
// along, and the strip with it.
BibleSearchResults::~BibleSearchResults()
{
    // The rows point at the entries, the source and the strip count: they go first.
    delete m_list;
}

QFont BibleSearchResults::verseFont() const
{
    QFont font = fontPx(kResultVerseFontPx);
    const BibleTranslation *entry = m_controller ? translationById(m_controller->translationId()) : nullptr;
    const QString chosen = m_reading ? m_reading->fontFamily() : QString();
    const QString fontId = verseFontId(entry, chosen);
    // The reader's weight belongs to the font the reader chose. When verseFontId settles on
    // another one for this translation, that font is applied without the stored weight.
    if (m_reading && fontId == chosen) {
        return applyReadingFont(fontId, font, m_reading->fontWeight());
    }
    return applyReadingFont(fontId, font);
}

// Turns the controller's present state into the flat list of entries, top to bottom. It only
// describes the rows; buildEntry makes them later, when the list asks. It must run before anything
// that looks entries up, such as cursorIndex.
void BibleSearchResults::collect()
{
    m_entries.clear();
    using Kind = Entry::Kind;
    m_entries.push_back({Kind::topSpace});
    BibleSearchController *controller = m_controller;
    if (!controller) {
        m_entries.push_back({Kind::bottomSpace});
        return;
    }
    // Placed ahead of the status, so a recognised reference shows its card while the search is
    // still loading, or when it has failed.
    if (controller->reference()) {
        m_entries.push_back({Kind::reference});
    }
    switch (controller->status()) {
    case BibleSearchStatus::idle:
        m_entries.push_back({Kind::idle});
        break;
    case BibleSearchStatus::loading:
        m_entries.push_back({Kind::searching});
        break;
    case BibleSearchStatus::referenceOnly:
        // Nothing to add: the card pushed above is the whole answer.
        break;
    case BibleSearchStatus::offline:
    case BibleSearchStatus::needsDownload:
    case BibleSearchStatus::error:
        m_entries.push_back({Kind::message});
        break;
    case BibleSearchStatus::ready: {
        const std::optional<int> total = controller->total();
        // An unknown total counts as 0 here, so it leads to the no-results entry.
        if (total.value_or(0) != 0) {
            m_entries.push_back({Kind::meta});
            const std::optional<QList<BibleSearchBookCount>> perBook = controller->perBook();
            if (perBook && !perBook->isEmpty()) {
                m_entries.push_back({Kind::strip});
            }
            const QList<BibleSearchHit> hits = controller->hits();
            QString previous;
            for (int i = 0; i < hits.size(); ++i) {
                const BibleSearchHit &hit = hits[i];
                // A head starts wherever the book differs from the hit before. Two hits in Matthew
                // and one in Luke become group 0, hit 0, hit 1, group 2, hit 2. This relies on a
                // book's hits standing together; a book that came back later would get a second
                // head.
                if (i == 0 || hit.bookId != previous) {
                    std::optional<int> count;
                    if (controller->bookFilter()) {
                        // With a book filter, the total already is that book's count. Otherwise
                        // the count is looked up among the per-book counts, and the head goes
                        // without one if the book isn't listed.
                        count = total;
                    } else if (perBook) {
                        for (const BibleSearchBookCount &book : *perBook) {
                            if (book.bookId == hit.bookId) {
                                count = book.count;
                                break;
                            }
                        }
                    }
                    m_entries.push_back({Kind::group, i, hit.bookName, count});
                    previous = hit.bookId;
                }
                m_entries.push_back({Kind::hit, i});
            }
            // Exactly one footer follows the hits, and the order matters: loading hides an earlier
            // failure, and a failure is shown even though more hits remain. The end line appears
            // only when nothing is left to load.
            if (controller->loadingMore()) {
                m_entries.push_back({Kind::footerSpinner});
            } else if (controller->loadMoreFailed()) {
                m_entries.push_back({Kind::footerRetry});
            } else if (controller->hasMore()) {
                m_entries.push_back({Kind::footerSpace});
            } else {
                m_entries.push_back({Kind::footerEnd, -1, Texts::footer(total)});
            }
        } else {
            m_entries.push_back({Kind::noResults});
        }
        // Added after the hits or after the no-results entry alike, so a search that found nothing
        // can still offer these. The index counts within this list and not within the hits.
        const QList<BibleSearchAlsoMatch> also = controller->alsoMatches();
        if (!also.isEmpty()) {
            m_entries.push_back({Kind::alsoGroup, -1, Texts::alsoTitle(*controller), int(also.size())});
            m_entries.push_back({Kind::alsoNote, -1, Texts::alsoNote(*controller)});
            for (int i = 0; i < also.size(); ++i) {
                m_entries.push_back({Kind::alsoHit, i});
            }
        }
        break;
    }
    }
    m_entries.push_back({Kind::bottomSpace});
}

// Brings the whole view in line with the controller. The order matters: the entries are collected
// first, then the cursor is checked against them, and the list is told last, since it builds its
// rows from the entries.
void BibleSearchResults::rebuild()
{
    BibleSearchController *controller = m_controller;
    if (controller) {
        // Names what makes this a different list: translation, query, scope, book filter and
        // phrase-only. Loading a further page changes none of them, so the scroll position and the
        // cursor survive it.
        const QString key = QStringList{controller->translationId(), controller->query().key(), QString::number(int(controller->scope())),
            controller->bookFilter().value_or(QString()), controller->phraseOnly() ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(QLatin1Char('|'));
        if (key != m_listKey) {
            m_listKey = key;
            m_cursor.reset();
            // A new list starts from the top. At 0 or above, in the overscroll range, there is
            // nothing to jump back from.
            if (m_list->pixels() > 0) {
                m_list->jumpTo(0);
            }
        }
    }
    collect();
    // The cursor may point at a card that the new entries no longer hold; forgetting it stops it
    // from coming back by surprise when such a card returns.
    if (m_cursor && !cursorIndex()) {
        m_cursor.reset();
    }
    const std::optional<QList<BibleSearchBookCount>> perBook = controller ? controller->perBook() : std::nullopt;
    // The strip is updated in place, not replaced, so a slide across its bars goes on. Without
    // counts it gets an empty list.
    m_strip->setInputs(perBook.value_or(QList<BibleSearchBookCount>()), controller ? controller->bookFilter() : std::nullopt);
    m_list->rowsChanged(RowList::centre, 0);
    m_loadCheck.request();
}

// Makes the row for one entry from the controller's current data. An index out of range, or a
// controller that has gone, yields a row of no height instead of a null pointer.
std::unique_ptr<ReaderRow> BibleSearchResults::buildEntry(int index)
{
    if (index < 0 || index >= int(m_entries.size()) || !m_controller) {
        return std::make_unique<ReaderSpaceRow>(0);
    }
    BibleSearchController &controller = *m_controller;
    const Entry &entry = m_entries[index];
    using Kind = Entry::Kind;
    const QPointer<BibleSearchResults> self(this);
    // Builds the tap action for a card. The place is captured by value, so the action doesn't
    // depend on the controller's lists, and the guarded pointer turns a tap that comes after the
    // results are gone into nothing.
    const auto opener = [self](const QString &bookId, int chapter, int verse) {
        return [self, bookId, chapter, verse] {
            if (self && self->m_open) {
                self->m_open(bookId, chapter, verse);
            }
        };
    };
    switch (entry.kind) {
    case Kind::topSpace:
        return std::make_unique<ReaderSpaceRow>(kResultsTopSpace);
    case Kind::bottomSpace:
        return std::make_unique<ReaderSpaceRow>(kResultsBottomSpace);
    case Kind::reference: {
        const BibleSearchReference &reference = *controller.reference();
        // A reference to a whole chapter has no first verse and opens at verse 1. The last
        // argument marks the card under the cursor; it is fixed when the row is built, which is
        // why moving the cursor has to rebuild rows.
        return std::make_unique<SearchReferenceCardRow>(reference.label(), Texts::label(controller.translationId()),
            opener(reference.bookId, reference.chapter, reference.verseStart.value_or(1)), cursorIndex() == index);
    }
    case Kind::idle:
        return std::make_unique<WidgetRow>(
            new BibleSearchIdle(controller.translationId(), controller.mode() == BibleSearchMode::online, m_try));
    case Kind::searching:
        return std::make_unique<WidgetRow>(BibleSearchStatusViews::searching(controller.translationId()));
    case Kind::message:
        return std::make_unique<WidgetRow>(BibleSearchStatusViews::message(controller));
    case Kind::noResults:
        return std::make_unique<WidgetRow>(BibleSearchStatusViews::noResults(controller, m_try));
    case Kind::meta:
        return std::make_unique<SearchMetaRow>(
            Texts::counted(controller.total().value_or(0), QStringLiteral("verse")), Texts::metaRest(controller));
    case Kind::strip:
        // Passes the counter by reference, so that old and new strip rows count together.
        return std::make_unique<SearchStripRow>(m_strip, m_stripRows);
    case Kind::group:
    case Kind::alsoGroup:
        return std::make_unique<BibleSearchGroupHeader>(entry.title, entry.count);
    case Kind::hit: {
        const QList<BibleSearchHit> hits = controller.hits();
        // The controller's hits can have shrunk since the entries were collected, until the next
        // rebuild; the row is then empty instead of reading past the end.
        if (entry.index >= hits.size()) {
            return std::make_unique<ReaderSpaceRow>(0);
        }
        const BibleSearchHit &hit = hits[entry.index];
        // Stem matching is switched on just for online mode, so that the marked words follow the
        // way that mode matches.
        return std::make_unique<BibleSearchResultRow>(hit, controller.query().words(), controller.mode() == BibleSearchMode::online,
            verseFont(), std::nullopt, opener(hit.bookId, hit.chapter, hit.verse), cursorIndex() == index);
    }
    case Kind::footerSpinner: {
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 12, 0, 12);
        row->addStretch(1);
        row->addWidget(new CircularProgress(20, 2, holder));
        row->addStretch(1);
        return std::make_unique<WidgetRow>(holder);
    }
    case Kind::footerRetry: {
        // Guarded, because the retry row keeps this action and may be tapped after the controller
        // has gone.
        const QPointer<BibleSearchController> target(&controller);
        return std::make_unique<SearchRetryRow>([target] {
            if (target) {
                fireAndForget(target->loadMore(), QStringLiteral("BibleSearchResults"));
            }
        });
    }
    case Kind::footerSpace:
        // As high as the retry row, so a load that fails doesn't make the end of the list jump
        // when the one replaces the other.
        return std::make_unique<ReaderSpaceRow>(48);
    case Kind::footerEnd:
        return std::make_unique<SearchTextRow>(entry.title, fontPx(12.5), AppColors::textMuted(), Qt::AlignHCenter, 16, 4);
    case Kind::alsoNote:
        return std::make_unique<SearchTextRow>(entry.title, fontPx(13), AppColors::textSecondary(), Qt::AlignLeft, 2, 6);
    case Kind::alsoHit: {
        const QList<BibleSearchAlsoMatch> also = controller.alsoMatches();
        if (entry.index >= also.size()) {
            return std::make_unique<ReaderSpaceRow>(0);
        }
        const BibleSearchAlsoMatch &match = also[entry.index];
        // Query words are marked only in a match flagged as own; the others get an empty word list
        // and so no marks. Stem matching stays off here in either mode.
        return std::make_unique<BibleSearchResultRow>(match.hit, match.own ? controller.query().words() : QStringList(), false, verseFont(),
            Texts::alsoSubtitle(match), opener(match.hit.bookId, match.hit.chapter, match.hit.verse), cursorIndex() == index);
    }
    }
    return std::make_unique<ReaderSpaceRow>(0);
}

// The strip object exists from the constructor on, so its pointer says nothing about whether it is
// in use. The entries do, and null means that the current list has no strip.
BibleSearchCanonStrip *BibleSearchResults::canonStrip() const
{
    for (const Entry &entry : m_entries) {
        if (entry.kind == Entry::Kind::strip) {
            return m_strip;
        }
    }
    return nullptr;
}

// Joins the two strings that the meta row paints, and is empty when the list has no such row.
QString BibleSearchResults::metaText() const
{
    if (!m_controller) {
        return QString();
    }
    for (const Entry &entry : m_entries) {
        if (entry.kind == Entry::Kind::meta) {
            return Texts::counted(m_controller->total().value_or(0), QStringLiteral("verse")) + Texts::metaRest(*m_controller);
        }
    }
    return QString();
}

// Puts an entry into a short line of text, such as "group:MATTHEW:12" or "footer:more". The top
// and bottom spaces, and entries whose item is gone, give an empty string. It reads the controller
// without a check, so callers must make sure that there is one.
QString BibleSearchResults::describeEntry(const Entry &entry) const
{
    const BibleSearchController &controller = *m_controller;
    const auto place = [](const BibleSearchHit &hit) {
        return hit.bookId + QLatin1Char(' ') + QString::number(hit.chapter) + QLatin1Char(':') + QString::number(hit.verse);
    };
    using Kind = Entry::Kind;
    switch (entry.kind) {
    case Kind::topSpace:
    case Kind::bottomSpace:
        break;
    case Kind::reference:
        return QStringLiteral("reference:") + controller.reference()->label();
    case Kind::idle:
        return QStringLiteral("idle");
    case Kind::searching:
        return QStringLiteral("searching");
    case Kind::message:
        return QStringLiteral("message");
    case Kind::noResults:
        return QStringLiteral("noResults:") + Texts::noResultsTitle(controller);
    case Kind::meta:
        return QStringLiteral("meta:") + metaText();
    case Kind::strip:
        return QStringLiteral("strip");
    case Kind::group:
    case Kind::alsoGroup:
        return QStringLiteral("group:") + entry.title.toUpper()
            + (entry.count ? QLatin1Char(':') + QString::number(*entry.count) : QString());
    case Kind::hit: {
        const QList<BibleSearchHit> hits = controller.hits();
        if (entry.index < hits.size()) {
            // A star at the end marks a phrase match.
            return QStringLiteral("hit:") + place(hits[entry.index]) + (hits[entry.index].isPhrase ? QStringLiteral("*") : QString());
        }
        break;
    }
    case Kind::footerSpinner:
        return QStringLiteral("footer:loading");
    case Kind::footerRetry:
        return QStringLiteral("footer:") + SearchRetryRow::text();
    case Kind::footerSpace:
        return QStringLiteral("footer:more");
    case Kind::footerEnd:
        return QStringLiteral("footer:") + entry.title;
    case Kind::alsoNote:
        return QStringLiteral("note:") + entry.title;
    case Kind::alsoHit: {
        const QList<BibleSearchAlsoMatch> also = controller.alsoMatches();
        if (entry.index < also.size()) {
            return QStringLiteral("also:") + place(also[entry.index].hit);
        }
        break;
    }
    }
    return QString();
}

QStringList BibleSearchResults::describeEntries() const
{
    QStringList out;
    if (!m_controller) {
        return out;
    }
    for (const Entry &entry : m_entries) {
        // Empty lines are left out, so positions in the answer don't match positions in m_entries.
        if (QString line = describeEntry(entry); !line.isEmpty()) {
            out.append(line);
        }
    }
    return out;
}

// Finds the cursor's card in the present entries, or nothing if it is gone. Since the cursor is
// kept as kind and index, it follows its card when rows are added above: hit 3 stays hit 3 if a
// reference card moves it from entry 6 to entry 7.
std::optional<int> BibleSearchResults::cursorIndex() const
{
    if (!m_cursor) {
        return std::nullopt;
    }
    for (int i = 0; i < int(m_entries.size()); ++i) {
        if (int(m_entries[i].kind) == m_cursor->first && m_entries[i].index == m_cursor->second) {
            return i;
        }
    }
    return std::nullopt;
}

// Moves the cursor by `step` among the cards that can be opened, skipping heads, notes and
// footers. Without a cursor, a step down takes the first card and a step up does nothing.
void BibleSearchResults::moveCursor(int step)
{
    if (!m_controller || step == 0) {
        return;
    }
    using Kind = Entry::Kind;
    std::vector<int> cards;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Kind kind = m_entries[i].kind;
        if (kind == Kind::reference || kind == Kind::hit || kind == Kind::alsoHit) {
            cards.push_back(i);
        }
    }
    const std::optional<int> at = cursorIndex();
    const auto current = at ? std::find(cards.begin(), cards.end(), *at) : cards.end();
    std::optional<int> next;
    if (current == cards.end()) {
        if (step > 0 && !cards.empty()) {
            next = cards.front();
        }
    } else {
        // The two ends differ. With five cards and the cursor on position 3, a step of +4 gives 7
        // and stops at the last card, while a step of -4 gives -1, leaves `next` empty and so
        // takes the cursor away.
        const auto position = current - cards.begin() + step;
        if (position >= 0 && position < std::ssize(cards)) {
            next = cards[position];
        } else if (position >= std::ssize(cards)) {
            next = cards.back();
        }
    }
    const std::optional<int> before = at;
    m_cursor = next ? std::optional<std::pair<int, int>>({int(m_entries[*next].kind), m_entries[*next].index}) : std::nullopt;
    // Nothing changed, as when stepping down on the last card, so no rows are rebuilt and the view
    // stays put.
    if (before == next) {
        return;
    }
    // The earlier of the old and the new card, so that both rows are built again with the right
    // highlight. A missing one counts as the end of the list; as the two differ, at least one is
    // real. From 5 to 8 gives 5, and from none to 1 gives 1.
    const int from = std::min(before.value_or(int(m_entries.size())), next.value_or(int(m_entries.size())));
    m_list->rowsChanged(RowList::centre, from);
    if (next) {
        // Brought into view: a card below the viewport comes up to its bottom, one above
        // goes to its top.
        m_list->ensureLayout();
        std::optional<RowSlot> shown;
        for (const RowSlot &slot : m_list->builtRows()) {
            if (slot.list == RowList::centre && slot.index == *next) {
                shown = slot;
            }
        }
        const double view = m_list->viewportHeight();
        if (shown) {
            // A slot's top is measured from the viewport's edge; adding the scroll position turns
            // it into a place in the content, which jumpTo works with.
            const double top = m_list->pixels() + shown->top;
            if (shown->top < 0) {
                // Leaves 8 px above the card: scrolled to 500, a card at -30 has its top at 470,
                // so the list goes to 462, or to the start if that comes later.
                m_list->jumpTo(std::max(m_list->minScrollExtent(), top - 8));
            } else if (shown->top + shown->height > view) {
                // Leaves 8 px below the card: scrolled to 500 in a view of 600, a card of 60 px at
                // 580 has its top at 1080, and 1080 + 60 - 600 + 8 = 548 brings its bottom up into
                // view.
                m_list->jumpTo(std::min(m_list->maxScrollExtent(), top + shown->height - view + 8));
            }
        } else if (const std::optional<double> offset = m_list->revealRowOffset(RowList::centre, *next, 0.2)) {
            // A card too far away has no built row to measure, so the list works out the offset.
            // If it can't, the view stays where it is.
            m_list->jumpTo(*offset);
        }
    }
}

void BibleSearchResults::clearCursor()
{
    if (const std::optional<int> at = cursorIndex()) {
        // Reset before the list is told, because buildEntry asks cursorIndex again and would
        // otherwise highlight the same card.
        m_cursor.reset();
        m_list->rowsChanged(RowList::centre, *at);
    }
    // Also drops a cursor whose card is not among the entries, for which no row needs building
    // again.
    m_cursor.reset();
}

QString BibleSearchResults::cursorEntry() const
{
    const std::optional<int> at = cursorIndex();
    return at && m_controller ? describeEntry(m_entries[*at]) : QString();
}

// Takes the text from the built row itself, so it is what the row offers assistive technology. It
// is empty when there is no cursor or its row isn't built.
QString BibleSearchResults::cursorAccessibleText() const
{
    const std::optional<int> at = cursorIndex();
    if (!at) {
        return QString();
    }
    for (const RowSlot &slot : m_list->builtRows()) {
        if (slot.list == RowList::centre && slot.index == *at && slot.row) {
            const QList<RowAccessibleNode> nodes = slot.row->accessibleNodes();
            return nodes.isEmpty() ? QString() : nodes.first().text;
        }
    }
    return QString();
}

// Opens the card at an entry and answers whether it did. Heads, footers and other plain rows give
// false, and so does a card whose item has left the controller's list. It goes to m_open directly,
// so the row need not be built.
bool BibleSearchResults::openEntry(int index)
{
    if (!m_controller || !m_open || index < 0 || index >= int(m_entries.size())) {
        return false;
    }
    const BibleSearchController &controller = *m_controller;
    const Entry &entry = m_entries[index];
    using Kind = Entry::Kind;
    if (entry.kind == Kind::reference && controller.reference()) {
        const BibleSearchReference &reference = *controller.reference();
        m_open(reference.bookId, reference.chapter, reference.verseStart.value_or(1));
        return true;
    }
    if (entry.kind == Kind::hit) {
        const QList<BibleSearchHit> hits = controller.hits();
        if (entry.index < hits.size()) {
            m_open(hits[entry.index].bookId, hits[entry.index].chapter, hits[entry.index].verse);
            return true;
        }
    }
    if (entry.kind == Kind::alsoHit) {
        const QList<BibleSearchAlsoMatch> also = controller.alsoMatches();
        if (entry.index < also.size()) {
            m_open(also[entry.index].hit.bookId, also[entry.index].hit.chapter, also[entry.index].hit.verse);
            return true;
        }
    }
    return false;
}

bool BibleSearchResults::openCursor()
{
    const std::optional<int> at = cursorIndex();
    return at && openEntry(*at);
}

// Opens the reference card if there is one, as it stands above the hits, and otherwise the first
// hit. Also-matches don't count: a list with only those answers false.
bool BibleSearchResults::openFirstCard()
{
    for (int i = 0; i < int(m_entries.size()); ++i) {
        if (m_entries[i].kind == Entry::Kind::reference || m_entries[i].kind == Entry::Kind::hit) {
            return openEntry(i);
        }
    }
    return false;
}

// Asks for the next page when the end is near. It runs on every scroll step, so the test for a
// load in progress is what keeps one approach to the end from sending many requests. After a
// failure it holds back, and the retry row's tap starts the next attempt.
void BibleSearchResults::maybeLoadMore()
{
    BibleSearchController *controller = m_controller;
    if (!controller || !controller->hasMore() || controller->loadingMore() || controller->loadMoreFailed()
        || controller->status() != BibleSearchStatus::ready) {
        return;
    }
    // The extents must belong to the current rows; old ones could make the end look nearer or
    // farther than it is.
    m_list->ensureLayout();
    // Overscroll past the end would make this negative, so it is held at 0. A list too short to
    // scroll also has 0 left.
    const double left = std::max(0.0, m_list->maxScrollExtent() - m_list->pixels());
    if (left < kLoadMoreDistance) {
        fireAndForget(controller->loadMore(), QStringLiteral("BibleSearchResults"));
    }
}
