/*
 * Measures and draws the wrapped notes that follow a chapter's text. ReaderNoteRow works in two
 * matching halves: layoutContent wraps the text to the padded width to find the row's height, and
 * paintContent draws with the same font, paddings and wrap flags, so a change to one half has to
 * be made in the other. The rows derived from it supply only text, font size, paddings and
 * alignment.
 */
#include "features/bible/presentation/widgets/reader_tail_rows.h"

#include "constants/bible_translations.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

ReaderNoteRow::ReaderNoteRow(
    const Frame &frame, QString text, QFont font, double padTop, double padSide, double padBottom, Qt::Alignment align)
    : ReaderColumnRow(frame)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_padTop(padTop)
    , m_padSide(padSide)
    , m_padBottom(padBottom)
    , m_align(align)
{ }

double ReaderNoteRow::layoutContent(double width)
{
    // The floor of 1 keeps the wrap width positive in a very narrow column: at width 40 with 24 on
    // each side, 40 - 48 = -8 becomes 1.
    const double inner = std::max(1.0, width - 2 * m_padSide);
    const QRectF bounds = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap | m_align, m_text);
    return m_padTop + bounds.height() + m_padBottom;
}

void ReaderNoteRow::paintContent(QPainter &painter, double width)
{
    painter.setFont(m_font);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(
        QRectF(m_padSide, m_padTop, std::max(1.0, width - 2 * m_padSide), 1e6), Qt::TextWordWrap | Qt::AlignTop | m_align, m_text);
}

// A translation without a rights notice gives an empty text; the row is still made, and its
// paddings still count in the height.
ChapterEndAttribution::ChapterEndAttribution(const Frame &frame, const BibleTranslation &translation)
    : ReaderNoteRow(frame, translation.rightsNotice.value_or(QString()), fontPx(11), 24, 8, 8, Qt::AlignHCenter)
{ }

QString ApocryphaNoticeRow::noticeText()
{
    return QStringLiteral("This book is not included in the selected translation — choose another translation to read it.");
}

ApocryphaNoticeRow::ApocryphaNoticeRow(const Frame &frame)
    : ReaderNoteRow(frame, noticeText(), fontPx(12), 8, 8, 8, Qt::AlignLeft)
{ }

ReaderSpacerRow::ReaderSpacerRow(const Frame &frame, double height)
    : ReaderColumnRow(frame)
    , m_height(height)
{ }
