/*
 * Shows one quote as a line with a rule at its left, a chip that opens its verse, and optional
 * portrait, name and note. The quote line lays out its own text so that part of it can be
 * highlighted, and runs the same layout for its height and for painting. The row picks its pieces
 * from the quote: a missing line is replaced by a muted text, and an unverified one gets a note
 * below. Object names set while building the row are what the text listing later searches for.
 */
#include "features/commentary_summary/presentation/widgets/chapter_quote_row.h"

#include "features/commentary_summary/domain/chapter_reading_rules.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "v. N" and a chevron, opening the verse.
class ChapterVerseChip : public PressableBase
{
public:
    ChapterVerseChip(int verse, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_text(QStringLiteral("v. %1").arg(verse))
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, QStringLiteral("Open verse %1 in their commentary").arg(verse));
        // Measured from m_text, so the size can be fixed only after the initialiser list has set
        // it.
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(11, QFont::Bold));
        // Side padding of 4 px, the text and a 14 px icon: a 22 px text gives a width of 44. The
        // height is the taller of icon and text plus 2 px above and below.
        return QSize(
            int(std::ceil(4 + metrics.horizontalAdvance(m_text) + 14 + 4)), int(std::ceil(2 + std::max(14.0, metrics.height()) + 2)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = toQColor(AppColors::primary());
        painter.setFont(fontPx(11, QFont::Bold));
        painter.setPen(primary);
        const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_text);
        // The extra pixel of width keeps rounding from cutting the last digit.
        painter.drawText(QRectF(4, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        MaterialIcons::paint(painter, QRectF(4 + textWidth, (height() - 14) / 2.0, 14, 14), QStringLiteral("chevron_right"), primary, 14);
    }

private:
    QString m_text;
};

} // namespace

ChapterQuoteLine::ChapterQuoteLine(const ChapterQuote &quote, QWidget *parent)
    : HeightForWidthOf<PaintedTextWidget>(HeightForWidthSizes::preferred(320), quote.line.value_or(QString()), parent)
{
    // The span is worked out once here; layOut reads it on each measure and paint.
    const ChapterReadingRules::QuoteSpan span = ChapterReadingRules::quoteSpan(quote);
    m_start = span.start;
    m_end = span.end;
    m_highlighted = span.highlighted;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Fills `layout` for the given width and returns the total height. Both heightForWidth and
// paintEvent go through it, so any change to font, indent or line height reaches both.
double ChapterQuoteLine::layOut(QTextLayout &layout, double width) const
{
    layout.setText(m_text);
    layout.setFont(fontPx(13));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    if (m_highlighted) {
        QTextLayout::FormatRange span;
        span.start = m_start;
        // The end is exclusive: a span from 5 to 12 covers 7 characters.
        span.length = m_end - m_start;
        span.format.setFontWeight(QFont::DemiBold);
        span.format.setForeground(toQColor(AppColors::text()));
        span.format.setBackground(toQColor(textHighlightColor(AppColors::primary(), 0.22)));
        layout.setFormats({span});
    }
    // Lines advance by a fixed 18.85 px whatever the font reports, so three lines take 56.55 and
    // heightForWidth returns 57.
    const double lineHeight = 13 * 1.45;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The text starts 12 px in, clear of the 2 px rule, and the width drops by the same
        // amount. The minimum of 1 avoids a zero or negative line width in a very narrow widget.
        line.setLineWidth(std::max(1.0, width - 12));
        // Splits the difference between the fixed and the natural line height, which centres the
        // text in its line.
        line.setPosition(QPointF(12, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    return y;
}

int ChapterQuoteLine::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

void ChapterQuoteLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor rule = toQColor(m_highlighted ? AppColors::primary() : AppColors::border());
    if (m_highlighted) {
        rule.setAlphaF(0.6F);
    }
    painter.fillRect(QRectF(0, 0, 2, height()), rule);
    QTextLayout layout;
    layOut(layout, width());
    // This pen colours only the text outside the highlight, whose format carries its own
    // foreground.
    painter.setPen(toQColor(AppColors::textSecondary()));
    layout.draw(&painter, QPointF(0, 0));
}

ChapterQuoteRow::ChapterQuoteRow(const ChapterQuote &quote, QString bookId, int chapter, QWidget *portrait, const QString &label,
    QWidget *parent, LocationNavigator *navigator)
    : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    if (portrait) {
        // The row takes over the portrait as its child, so it is deleted with the row.
        portrait->setParent(this);
        outer->addWidget(portrait, 0, Qt::AlignTop);
    }
    auto *columnHost = new QWidget(this);
    auto *column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!label.isEmpty()) {
        auto *name = plainTextLabel(label, fontPx(13, QFont::Bold), AppColors::text(), columnHost);
        name->setObjectName(QStringLiteral("quote-text"));
        column->addWidget(name);
        column->addSpacing(4);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // Tests whether a line exists, not whether it has text: an empty but present line still
    // becomes a quote line.
    if (quote.line) {
        auto *line = new ChapterQuoteLine(quote, columnHost);
        line->setObjectName(QStringLiteral("quote-line"));
        row->addWidget(line, 1, Qt::AlignTop);
    } else {
        auto *none = plainTextLabel(kNoLine, fontPx(11), AppColors::textMuted(), columnHost, true);
        none->setObjectName(QStringLiteral("quote-text"));
        row->addWidget(none, 1, Qt::AlignTop);
    }
    // The guarded pointer makes a tap action that outlives the row do nothing.
    QPointer<ChapterQuoteRow> self(this);
    const int verse = quote.verse;
    m_chip = new ChapterVerseChip(
        verse,
        [self, navigator, bookId, chapter, verse] {
            if (self) {
                openChapterCommentaryAt(self, navigator, bookId, chapter, verse);
            }
        },
        columnHost);
    row->addWidget(m_chip, 0, Qt::AlignTop);
    column->addLayout(row);
    // Requires a line as well, so the note never appears together with the text for a missing
    // line.
    if (quote.line && !quote.verified) {
        column->addSpacing(3);
        auto *closest = plainTextLabel(kClosestLine, fontPx(11), AppColors::textMuted(), columnHost);
        closest->setObjectName(QStringLiteral("quote-text"));
        column->addWidget(closest);
    }
    outer->addWidget(columnHost, 1);
}

QStringList ChapterQuoteRow::shownTexts() const
{
    QStringList texts;
    // Searches all levels, since the texts sit inside the column host. The object name keeps out
    // other labels, such as one inside a portrait, while quote lines are recognised by their type.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(child); label && label->objectName() == QLatin1String("quote-text")) {
            texts.append(label->text());
        } else if (auto *line = qobject_cast<ChapterQuoteLine *>(child)) {
            texts.append(line->text());
        }
    }
    return texts;
}
