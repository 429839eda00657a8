/*
 * Paints a chapter row by hand and measures it for the layout around it. The texts and the width
 * of the status are fixed in the constructor; the title's line breaks depend on the row's width
 * and are worked out on demand in linesAt(). Both heightForWidth() and paintEvent() take their
 * lines from there and use the same fonts and spacing, so the height asked for fits what is drawn.
 * A change to one of the two therefore needs the matching change in the other.
 */
#include "features/commentary_summary/presentation/widgets/commentator_chapter_row.h"

#include "features/commentary_summary/domain/rounded_words.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// These sizes feed the measuring and the painting alike, so changing one here moves both together.
constexpr double kChapterRowPadY = 10;
constexpr double kChapterBadge = 34;
constexpr double kChapterBadgeRadius = 10;
constexpr double kChapterBadgeGap = 12;
constexpr double kChapterStatusGap = 8;
constexpr double kChapterCheck = 14;
constexpr double kChapterCheckGap = 4;
constexpr double kChapterCountsGap = 2;
constexpr int kChapterTitleLines = 2;

// Made once: a card of the Psalter lays out 150 rows at every width it is given.
const QFont &chapterTitleFont()
{
    // Built at the first call and not at program start, because Qt's font handling needs the
    // application object to exist first.
    static const QFont font = fontPx(13.5, QFont::DemiBold);
    return font;
}

const QFont &chapterCountsFont()
{
    static const QFont font = fontPx(12);
    return font;
}

const QFont &chapterStatusFont()
{
    static const QFont font = fontPx(12, QFont::Bold);
    return font;
}

double chapterTitleLine()
{
    static const double height = QFontMetricsF(chapterTitleFont()).height();
    return height;
}

double chapterCountsLine()
{
    static const double height = QFontMetricsF(chapterCountsFont()).height();
    return height;
}

} // namespace

// The texts are made from m_item and m_standing, not from the parameters, which have been moved
// from by then. This relies on the class declaring those two members ahead of the ones computed
// from them.
CommentatorChapterRow::CommentatorChapterRow(
    ChapterQuoteItem item, ChapterSummaryStanding standing, QString bookName, std::function<void()> onTap, QWidget *parent)
    : HeightForWidthOf<PressableBase>(HeightForWidthSizes::atLeast(320), parent, true)
    , m_item(std::move(item))
    , m_standing(std::move(standing))
    , m_counts(QStringLiteral("%1 verses · %2 words").arg(m_item.verses).arg(roundedWords(m_item.words)))
    , m_status(statusFor(m_standing.standing))
    , m_statusWidth(m_status.isEmpty() ? 0.0 : QFontMetricsF(chapterStatusFont()).horizontalAdvance(m_status))
{
    const QString chapterText = bookName + QLatin1Char(' ') + QString::number(m_item.chapter);
    // The headline replaces the book and chapter only in what is painted; the spoken label below
    // is still given the chapter text.
    m_title = m_standing.headline().value_or(chapterText);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_standing.spoken(chapterText));
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A layout asks heightForWidth() only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString CommentatorChapterRow::statusFor(ChapterStanding standing)
{
    // Without a default case the compiler can point out a standing that is added later and not
    // handled; the return at the end covers values outside the enumeration.
    switch (standing) {
    case ChapterStanding::none:
        return QString();
    case ChapterStanding::unwritten:
        return QStringLiteral("Summarize");
    case ChapterStanding::writing:
        return QStringLiteral("Writing…");
    case ChapterStanding::ready:
        return QStringLiteral("Ready");
    case ChapterStanding::onDevice:
        return QStringLiteral("On this device");
    }
    return QString();
}

Color CommentatorChapterRow::statusColor() const
{
    const bool strong = m_standing.standing == ChapterStanding::ready || m_standing.standing == ChapterStanding::onDevice;
    return strong ? AppColors::primary() : AppColors::textSecondary();
}

// What is left for the text once badge, status, check and gaps are taken off: a width of 320 with
// a status of 60 leaves 320 - 60 - 8 - 34 - 12 = 206, or 188 with the check. The gap of 8 is taken
// off even when there is no status.
double CommentatorChapterRow::textWidth(int width) const
{
    double right = width - m_statusWidth;
    if (showsCheck()) {
        right -= kChapterCheck + kChapterCheckGap;
    }
    right -= kChapterStatusGap;
    return std::max(0.0, right - kChapterBadge - kChapterBadgeGap);
}

const QStringList &CommentatorChapterRow::linesAt(int width) const
{
    // The width alone is a sufficient key because the title and its font do not change after
    // construction. The initial -1 makes the first real width compute the lines.
    if (width != m_linesWidth) {
        m_linesWidth = width;
        m_titleLines = ElidedTextLabel::wrap(m_title, chapterTitleFont(), int(textWidth(width)), kChapterTitleLines).lines;
    }
    return m_titleLines;
}

int CommentatorChapterRow::heightForWidth(int width) const
{
    // At least one line is counted, even for an empty title. With title lines of 16 and a counts
    // line of 14.5, one line needs 32.5, so the badge's 34 decides and the row is 20 + 34 + 1 = 55
    // high; two lines need 48.5, which gives 69.5, rounded up to 70. The final 1 is the rule along
    // the bottom.
    const qsizetype lines = std::max<qsizetype>(1, linesAt(width).size());
    const double text = lines * chapterTitleLine() + kChapterCountsGap + chapterCountsLine();
    return int(std::ceil(2 * kChapterRowPadY + std::max(kChapterBadge, text) + 1));
}

void CommentatorChapterRow::tapDown()
{
    m_pressed = true;
    update();
}

void CommentatorChapterRow::tapReleased()
{
    m_pressed = false;
    update();
}

void CommentatorChapterRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_pressed) {
        painter.fillRect(rect(), toQColor(AppColors::text().withOpacity(0.06)));
    }
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
    // The height between the paddings and above the bottom rule, 49 for a row of 70; badge,
    // status, check and text are each centred in it.
    const double content = height() - 1 - 2 * kChapterRowPadY;

    const QRectF badge(0, kChapterRowPadY + (content - kChapterBadge) / 2, kChapterBadge, kChapterBadge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(badge, kChapterBadgeRadius, kChapterBadgeRadius);
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(badge, Qt::AlignCenter, QString::number(m_item.chapter));

    // `right` moves leftwards as things are drawn: at a width of 320, a status of 60 brings it to
    // 260 and the check then fills 242 to 256. textWidth() subtracts the same amounts, so the
    // title ends before them.
    double right = width();
    if (!m_status.isEmpty()) {
        const QFont statusFont = chapterStatusFont();
        const double statusWidth = QFontMetricsF(statusFont).horizontalAdvance(m_status);
        painter.setFont(statusFont);
        painter.setPen(toQColor(statusColor()));
        painter.drawText(
            QRectF(right - statusWidth - 1, kChapterRowPadY, statusWidth + 1, content), Qt::AlignVCenter | Qt::AlignRight, m_status);
        right -= statusWidth;
    }
    if (showsCheck()) {
        right -= kChapterCheckGap + kChapterCheck;
        MaterialIcons::paint(painter, QRectF(right, kChapterRowPadY + (content - kChapterCheck) / 2, kChapterCheck, kChapterCheck),
            QStringLiteral("check_circle"), toQColor(AppColors::primary()), kChapterCheck);
    }

    const QFont titleFont = chapterTitleFont();
    const QFont countsFont = chapterCountsFont();
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF countsMetrics(countsFont);
    const double left = kChapterBadge + kChapterBadgeGap;
    const double textWidth = this->textWidth(width());
    const QStringList &lines = linesAt(width());
    const double textHeight = std::max<qsizetype>(1, lines.size()) * titleMetrics.height() + kChapterCountsGap + countsMetrics.height();
    // The floor at zero keeps the first line from rising into the top padding when the row is
    // given less height than it asked for.
    double y = kChapterRowPadY + std::max(0.0, (content - textHeight) / 2);
    painter.setFont(titleFont);
    painter.setPen(toQColor(AppColors::text()));
    for (const QString &line : lines) {
        // Drawing at a point places the baseline there, so the ascent is added to the top of the
        // line.
        painter.drawText(QPointF(left, y + titleMetrics.ascent()), line);
        y += titleMetrics.height();
    }
    y += kChapterCountsGap;
    painter.setFont(countsFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    // The counts are shortened to one line and not wrapped, since heightForWidth() reserves a
    // single line for them.
    painter.drawText(QPointF(left, y + countsMetrics.ascent()), countsMetrics.elidedText(m_counts, Qt::ElideRight, textWidth));
}
