/*
 * Lays out and paints the closing text of a reading list: muted notes and the translation's
 * attribution. The attribution's constructor turns a translation into an ordered list of blocks,
 * and layout stacks them and stores a rectangle in each. Painting, hit tests and taps all read
 * those rectangles, so they depend on a layout at the current width. Text is measured in one pass
 * and drawn in another, so fonts, widths and wrapping must stay the same in both.
 */
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"

#include "config/online_text_service.h"
#include "constants/bible_translations.h"
#include "features/bible/domain/publisher_notice.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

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
    // Padding can exceed a very narrow column: a width of 10 with sides of 8 would give -6, so
    // wrapping gets at least 1.
    const double inner = std::max(1.0, width - 2 * m_padSide);
    // The huge height leaves the width as the sole limit, so the bounds tell how tall the wrapped
    // text really is.
    const QRectF bounds = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap | m_align, m_text);
    return m_padTop + bounds.height() + m_padBottom;
}

void ReaderNoteRow::paintContent(QPainter &painter, double width)
{
    painter.setFont(m_font);
    painter.setPen(toQColor(AppColors::textMuted()));
    // Same inner width and wrapping as in layoutContent, or the lines would break differently from
    // the height reserved for them. The box is far taller than the text, hence the explicit top
    // alignment.
    painter.drawText(
        QRectF(m_padSide, m_padTop, std::max(1.0, width - 2 * m_padSide), 1e6), Qt::TextWordWrap | Qt::AlignTop | m_align, m_text);
}

namespace {

constexpr double kAttributionSide = 24.0;
constexpr double kAttributionTop = 28.0;
constexpr double kAttributionBottom = 8.0;
constexpr double kNoticeGlyph = 13.0;

QFont attributionFont(double px, int weight = 400, double spacing = 0.0, bool underline = false)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    if (spacing != 0.0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    font.setUnderline(underline);
    return font;
}

// Lays `text` out centred within `width`, each line `lineHeight` times the font's height.
double layoutCentred(QTextLayout &layout, double width, double lineHeight)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double step = QFontMetricsF(layout.font()).height() * lineHeight;
    // Half of the extra line height: a font 14 high at 1.5 gives a step of 21 and a lead of 3.5.
    const double lead = (step - QFontMetricsF(layout.font()).height()) / 2;
    return layOutEvenLines(layout, width, 0.0, step, lead);
}

} // namespace

ChapterEndAttribution::ChapterEndAttribution(const Frame &frame, const BibleTranslation &translation, Actions actions)
    : ReaderColumnRow(frame)
    , m_actions(std::move(actions))
{
    // A credit found here replaces the translation's own rights notice, suppresses the publisher
    // link and changes the button's wording.
    const std::optional<QString> credit = readerCreditFor(translation.id);
    m_blocks.append({translation.name.toUpper(), attributionFont(11, 700, 0.8), 0.0, 1.0, Block::Role::muted, {}});
    m_blocks.append({credit.value_or(translation.rightsNotice.value_or(QString())), attributionFont(11), 8.0, 1.5, Block::Role::muted, {}});
    if (translation.onlineBibleId) {
        m_blocks.append(
            {QStringLiteral("Delivered via ") + onlineScriptureServiceName(), attributionFont(11), 6.0, 1.5, Block::Role::muted, {}});
    }
    if (!credit && translation.permissionsUrl) {
        m_noticeAddress = *translation.permissionsUrl;
        m_noticeText = publisherNoticeText(m_noticeAddress);
        // An address that yields no notice text adds no link block, so noticeLinkRect() then stays
        // empty.
        if (!m_noticeText.isEmpty()) {
            m_blocks.append({m_noticeText, attributionFont(12, 700, 0.0, true), 6.0, 1.0, Block::Role::link, {}});
        }
    }
    m_buttonText = credit ? QStringLiteral("Copyright & permissions") : QStringLiteral("Learn more");
    // The button must stay the last block, since buttonRect() takes the last one without checking
    // its role.
    m_blocks.append({m_buttonText, attributionFont(12, 700, 0.4), 2.0, 1.0, Block::Role::button, {}});
}

QStringList ChapterEndAttribution::lines() const
{
    QStringList lines;
    for (const Block &block : m_blocks) {
        lines.append(block.text);
    }
    return lines;
}

// Stores the block's rectangle in content coordinates and returns its height, from which the
// caller places the next block.
double ChapterEndAttribution::layoutBlock(Block &block, double top, double width) const
{
    const double inner = std::max(1.0, width - 2 * kAttributionSide);
    if (block.role == Block::Role::muted) {
        QTextLayout layout(block.text, block.font);
        const double height = layoutCentred(layout, inner, block.lineHeight);
        block.rect = QRectF(kAttributionSide, top, inner, height);
        return height;
    }
    // A link or button: one line, centred, with its glyph after a link; taps land on the
    // padded box around it.
    const QFontMetricsF metrics(block.font);
    const double glyph = block.role == Block::Role::link ? 4 + kNoticeGlyph : 0.0;
    // Long text gives way to the glyph: with 200 inside the padding, a link keeps 4 + 13 = 17 for
    // it and its text gets at most 183.
    const double textWidth = std::min(inner - glyph, metrics.horizontalAdvance(block.text));
    const double padX = block.role == Block::Role::button ? 12.0 : 0.0;
    const double padY = block.role == Block::Role::button ? 8.0 : 2.0;
    // For a button whose text is 90 wide the box is 90 + 24 = 114; within 300 it starts at 24 +
    // (300 - 114) / 2 = 117.
    const double boxWidth = textWidth + glyph + 2 * padX;
    const double height = metrics.height() + 2 * padY;
    block.rect = QRectF(kAttributionSide + (inner - boxWidth) / 2, top, boxWidth, height);
    return height;
}

double ChapterEndAttribution::layoutContent(double width)
{
    double y = kAttributionTop;
    for (Block &block : m_blocks) {
        // The gap is added before the block is placed, so it lies outside the rectangle and
        // doesn't respond to taps.
        y += block.above;
        y += layoutBlock(block, y, width);
    }
    return y + kAttributionBottom;
}

void ChapterEndAttribution::paintContent(QPainter &painter, double width)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double inner = std::max(1.0, width - 2 * kAttributionSide);
    for (const Block &block : m_blocks) {
        if (block.role == Block::Role::muted) {
            // Layout kept just the rectangle, so the lines are broken again here with the same
            // font, width and line height.
            QTextLayout layout(block.text, block.font);
            layoutCentred(layout, inner, block.lineHeight);
            painter.setPen(toQColor(AppColors::textMuted()));
            layout.draw(&painter, block.rect.topLeft());
            continue;
        }
        const QFontMetricsF metrics(block.font);
        const QColor primary = toQColor(AppColors::primary());
        const double padX = block.role == Block::Role::button ? 12.0 : 0.0;
        const double glyph = block.role == Block::Role::link ? 4 + kNoticeGlyph : 0.0;
        // Undoes the box sum from layoutBlock: 114 less the button's 24 of padding gives back 90.
        // The paddings and glyph width here must match those used there.
        const double textWidth = block.rect.width() - glyph - 2 * padX;
        // Drawing at a point expects the baseline, so the ascent is added to the top of the
        // vertically centred text.
        const double baseline = block.rect.top() + (block.rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter.setFont(block.font);
        painter.setPen(primary);
        // The half pixel of slack keeps rounding from eliding text that fits its width exactly.
        painter.drawText(QPointF(block.rect.left() + padX, baseline), metrics.elidedText(block.text, Qt::ElideRight, textWidth + 0.5));
        if (glyph > 0) {
            MaterialIcons::paint(painter,
                QRectF(block.rect.left() + padX + textWidth + 4, block.rect.center().y() - kNoticeGlyph / 2, kNoticeGlyph, kNoticeGlyph),
                QStringLiteral("open_in_new"), primary, kNoticeGlyph);
        }
    }
}

QRectF ChapterEndAttribution::noticeLinkRect() const
{
    for (const Block &block : m_blocks) {
        if (block.role == Block::Role::link) {
            // Block rectangles are in content coordinates; callers get row coordinates, which
            // match the points given to tap().
            return block.rect.translated(contentRect().topLeft());
        }
    }
    return QRectF();
}

QRectF ChapterEndAttribution::buttonRect() const
{
    return m_blocks.isEmpty() ? QRectF() : m_blocks.last().rect.translated(contentRect().topLeft());
}

bool ChapterEndAttribution::contentActionAt(QPointF point) const
{
    for (const Block &block : m_blocks) {
        // The muted wording takes no action, so a tap there isn't claimed by this row.
        if (block.role != Block::Role::muted && block.rect.contains(point)) {
            return true;
        }
    }
    return false;
}

void ChapterEndAttribution::contentTap(QPointF point)
{
    for (const Block &block : m_blocks) {
        if (!block.rect.contains(point)) {
            continue;
        }
        if (block.role == Block::Role::link && m_actions.openNotice) {
            m_actions.openNotice(m_noticeAddress);
        } else if (block.role == Block::Role::button && m_actions.openLegal) {
            m_actions.openLegal();
        }
        // Blocks are stacked without overlapping, so the first hit settles the tap, even when it
        // is muted text or its callback is unset.
        return;
    }
}

QString ApocryphaNoticeRow::noticeText()
{
    return QStringLiteral("This book is not included in the selected translation — choose another translation to read it.");
}

// noticeText() is static, so it can be called here before the base class has been constructed.
ApocryphaNoticeRow::ApocryphaNoticeRow(const Frame &frame)
    : ReaderNoteRow(frame, noticeText(), fontPx(12), 8, 8, 8, Qt::AlignLeft)
{ }

// The base row adds the frame's top and bottom padding to the content's height, so a frame with
// padding makes the whole row taller than its content.
ReaderSpacerRow::ReaderSpacerRow(const Frame &frame, double height)
    : ReaderColumnRow(frame)
    , m_height(height)
{ }
