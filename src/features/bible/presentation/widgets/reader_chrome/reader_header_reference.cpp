/*
 * Lays out and paints a book name followed by a chapter or chapter-and-verse number with a
 * trailing glyph. The button keeps its content and a cached fit, m_fit, which painting, the
 * number's box and the scale getters read through fitted(); a resize or a content change beyond
 * the top verse clears that cache. The number is measured and painted with the same fixed digit
 * cells, so the box reserved for it and the text drawn later agree. Right-to-left layouts are
 * mirrored by hand, in numberBoxIn as well as in paintEvent, so the two must change together.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"

#include "features/bible/domain/reader_chrome/reader_reference_fit.h"
#include "services/bible/reference_format.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// The trailing glyph of the number (a pencil over lines in the icon font).
const QChar kGlyph(0xE246);

// Digits of a proportional font may differ in width. Giving each the cell of an 8 makes the width
// depend on how many digits there are, so 3:11 and 3:18 measure the same.
double digitCell(const QFontMetricsF &metrics)
{
    return metrics.horizontalAdvance(QLatin1Char('8'));
}

} // namespace

// Adds up single characters, just as paint advances its pen, so 3:16 is three digit cells plus the
// colon's own advance. If one of the two loops changes, the other has to follow or the glyph will
// sit off the text.
double ReaderReferenceNumber::tabularWidth(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    double width = 0.0;
    for (const QChar ch : text) {
        width += ch.isDigit() ? cell : metrics.horizontalAdvance(ch);
    }
    return width;
}

// The top verse is not part of the input, so scrolling cannot change this size. The height is the
// taller of a text line and the glyph.
QSizeF ReaderReferenceNumber::boxSize(const Input &input, const QFont &font, double glyphSize)
{
    const QString widest = readerReferenceWidest(input.chapter, input.lastVerse, input.showVerse);
    const double width = tabularWidth(widest, font) + kReferenceGlyphSpace + glyphSize;
    return QSizeF(width, std::max(QFontMetricsF(font).height(), glyphSize));
}

// With showVerse off the top verse is ignored and the chapter stands alone.
QString ReaderReferenceNumber::shownText(const Input &input, const std::optional<std::pair<int, int>> &topVerse)
{
    if (!input.showVerse) {
        return QString::number(input.chapter);
    }
    return readerReferenceText(input.chapter, topVerse);
}

void ReaderReferenceNumber::paint(QPainter &painter, const QRectF &box, const QString &shown, const QFont &font, double glyphSize,
    const QColor &textColor, const QColor &glyphColor, Qt::LayoutDirection direction)
{
    // Only the total width is kept between paints, keyed on text and font; digit positions are
    // worked out again below. A repaint with the same text and font leaves m_layouts untouched.
    if (shown != m_lastShown || font != m_lastFont) {
        m_lastShown = shown;
        m_lastFont = font;
        m_lastWidth = tabularWidth(shown, font);
        ++m_layouts;
    }
    const QFontMetricsF metrics(font);
    const double t = m_lastWidth;
    const double s = readerNumberShrink(t, box.width(), glyphSize);
    const double textHeight = metrics.height() * s;
    const bool rtl = direction == Qt::RightToLeft;
    // The text hugs the start edge of the box: its left edge normally, and in right-to-left its
    // right edge less the shrunk width.
    const double x = rtl ? box.right() - t * s : box.left();
    const double y = box.top() + (box.height() - textHeight) / 2;

    painter.save();
    // Moving first and scaling second puts the origin at the text's corner, so the loop below can
    // work in unscaled font units.
    painter.translate(x, y);
    painter.scale(s, s);
    painter.setFont(font);
    painter.setPen(textColor);
    const double cell = digitCell(metrics);
    double pen = 0.0;
    for (const QChar ch : shown) {
        const double advance = ch.isDigit() ? cell : metrics.horizontalAdvance(ch);
        // Centres a narrow digit in its cell: a digit 6 wide in a cell of 10 starts 2 further in,
        // while the pen still advances by 10.
        const double inset = ch.isDigit() ? (cell - metrics.horizontalAdvance(ch)) / 2 : 0.0;
        painter.drawText(QPointF(pen + inset, metrics.ascent()), QString(ch));
        pen += advance;
    }
    painter.restore();

    // The painter is restored by now, so the shrink is multiplied in by hand. The slot follows the
    // text as shown and not the end of the box: with a left edge of 0, a width of 40 and no shrink
    // it starts at 40 plus the glyph space. The glyph itself is not shrunk.
    const double slot = rtl ? box.right() - t * s - kReferenceGlyphSpace - glyphSize : box.left() + t * s + kReferenceGlyphSpace;
    const QFont glyphFont = MaterialIcons::font(glyphSize);
    // Without an icon font the glyph is skipped, though the box still reserves its room.
    if (!glyphFont.family().isEmpty()) {
        const QFontMetricsF glyphMetrics(glyphFont);
        const double glyphWidth = glyphMetrics.horizontalAdvance(kGlyph);
        const double glyphHeight = glyphMetrics.height();
        painter.save();
        painter.setFont(glyphFont);
        painter.setPen(glyphColor);
        // drawText takes a baseline, so the ascent is added to the top of the vertically centred
        // glyph.
        painter.drawText(QPointF(slot + (glyphSize - glyphWidth) / 2, box.top() + (box.height() - glyphHeight) / 2 + glyphMetrics.ascent()),
            QString(kGlyph));
        painter.restore();
    }
}

ReaderHeaderReference::ReaderHeaderReference(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Choose a passage"));
}

// Widths are measured with the letter spacing included, so sizing and fitting both have to start
// from this font.
QFont ReaderHeaderReference::titleFont() const
{
    QFont font = fontPx(kTitlePx);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

ReaderReferenceNumber::Input ReaderHeaderReference::numberInput() const
{
    return {m_content.chapter, m_content.lastVerse, m_content.headerVerse};
}

void ReaderHeaderReference::setContent(const Content &content)
{
    if (content == m_content) {
        return;
    }
    Content sameLayout = content;
    // Copying the old top verse into the new content leaves the other fields to decide the
    // comparison. Going from 3:16 to 3:17 therefore counts as a verse change alone.
    sameLayout.topVerse = m_content.topVerse;
    const bool onlyVerse = sameLayout == m_content;
    // Has to be read before m_content is replaced, for the comparison further down.
    const QString before = numberText();
    m_content = content;
    // The button's own text is left unset: setting it asks the layout again.
    setAccessibleName(shownText());
    if (onlyVerse) {
        // The number's box is sized for any verse of the chapter: repaint it alone.
        if (numberText() != before) {
            // The rect is rounded outward and grown by a pixel so that antialiased edges are
            // repainted too.
            update(numberBox().toAlignedRect().adjusted(-1, -1, 1, 1));
        }
        return;
    }
    // fitted() compares just the width, so new content at an unchanged width would keep the old
    // layout without this reset.
    m_fit.reset();
    updateGeometry();
    update();
}

QString ReaderHeaderReference::numberText() const
{
    return ReaderReferenceNumber::shownText(numberInput(), m_content.topVerse);
}

// Uses the full book name even when the drawn one is shortened, so the accessible name stays
// complete.
QString ReaderHeaderReference::shownText() const
{
    return m_content.bookName + QLatin1Char(' ') + numberText();
}

// Computes the layout on demand and caches it per width. The reference points into m_fit, so it
// must not be kept across setContent or a resize.
const ReaderHeaderReference::Fitted &ReaderHeaderReference::fitted() const
{
    const double available = std::max(1, width());
    if (m_fit && m_fitWidth == available) {
        return *m_fit;
    }
    const QFont base = titleFont();
    const QFontMetricsF metrics(base);
    // Measured at full title size; the fit decides from this how far the name and number have to
    // give way.
    const double numberWidth = ReaderReferenceNumber::boxSize(numberInput(), base, kReferenceGlyph).width();
    const ReaderReferenceFit fit = fitReaderReference(
        m_content.bookName, [&](const QString &name) { return metrics.horizontalAdvance(name); }, numberWidth, available);
    Fitted out;
    out.name = fit.name;
    out.font = base;
    if (fit.scale != 1.0) {
        setFontPx(out.font, kTitlePx * fit.scale);
    }
    out.gap = fit.gap;
    out.glyph = fit.glyph;
    // Name and number are measured again in the font finally chosen, since a resized font need not
    // scale its advances exactly.
    out.nameWidth = QFontMetricsF(out.font).horizontalAdvance(out.name);
    out.numberSize = ReaderReferenceNumber::boxSize(numberInput(), out.font, out.glyph);
    const double row = out.nameWidth + out.gap + out.numberSize.width();
    // Last resort when the fitted row is still too wide: a row of 120 in 90 available pixels is
    // scaled by 0.75.
    out.rowScale = row > available ? available / row : 1.0;
    m_fit = out;
    m_fitWidth = available;
    return *m_fit;
}

QString ReaderHeaderReference::shownName() const
{
    return fitted().name;
}

// pixelSize() is -1 for a font sized in points, in which case the point sizes are compared
// instead. A 15-pixel font gives 15 / 20 = 0.75.
double ReaderHeaderReference::fitScale() const
{
    return fitted().font.pixelSize() > 0 ? fitted().font.pixelSize() / kTitlePx : fitted().font.pointSizeF() / titleFont().pointSizeF();
}

double ReaderHeaderReference::rowScale() const
{
    return fitted().rowScale;
}

// Repeats the geometry of paintEvent in widget coordinates, with rowScale multiplied in, so that a
// verse change repaints the right area. In a 40-pixel-high widget, an unscaled row and number both
// 24 high give y = 8.
QRectF ReaderHeaderReference::numberBoxIn(const Fitted &fit) const
{
    const double rowHeight = std::max(QFontMetricsF(fit.font).height(), fit.numberSize.height());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x
        = rtl ? width() - (fit.nameWidth + fit.gap + fit.numberSize.width()) * fit.rowScale : (fit.nameWidth + fit.gap) * fit.rowScale;
    const double y = (height() - rowHeight * fit.rowScale) / 2 + (rowHeight - fit.numberSize.height()) / 2 * fit.rowScale;
    return QRectF(x, y, fit.numberSize.width() * fit.rowScale, fit.numberSize.height() * fit.rowScale);
}

QRectF ReaderHeaderReference::numberBox() const
{
    return numberBoxIn(fitted());
}

// Asks for the full name at title size, before any shortening, plus a small margin.
QSize ReaderHeaderReference::sizeHint() const
{
    const QFont font = titleFont();
    const QSizeF number = ReaderReferenceNumber::boxSize(numberInput(), font, kReferenceGlyph);
    const double width = QFontMetricsF(font).horizontalAdvance(m_content.bookName) + kReferenceGap + number.width();
    const double height = std::max(QFontMetricsF(font).height(), number.height());
    return QSize(int(std::ceil(width)) + 2, int(std::ceil(height)) + 8);
}

// Lets a layout squeeze the button well below its hint; fitted() then shortens or shrinks the
// content.
QSize ReaderHeaderReference::minimumSizeHint() const
{
    return QSize(48, sizeHint().height());
}

void ReaderHeaderReference::resizeEvent(QResizeEvent *event)
{
    m_fit.reset();
    QAbstractButton::resizeEvent(event);
}

void ReaderHeaderReference::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Fitted &fit = fitted();
    const QFontMetricsF metrics(fit.font);
    const double rowHeight = std::max(metrics.height(), fit.numberSize.height());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double rowWidth = fit.nameWidth + fit.gap + fit.numberSize.width();
    painter.save();
    // The row is anchored at its start edge and centred vertically.
    painter.translate(rtl ? width() - rowWidth * fit.rowScale : 0.0, (height() - rowHeight * fit.rowScale) / 2);
    painter.scale(fit.rowScale, fit.rowScale);
    painter.setFont(fit.font);
    painter.setPen(toQColor(AppColors::text()));
    // In right-to-left the number takes the left end of the row and the name follows after the
    // gap.
    const double nameX = rtl ? fit.numberSize.width() + fit.gap : 0.0;
    painter.drawText(QPointF(nameX, (rowHeight - metrics.height()) / 2 + metrics.ascent()), fit.name);
    const double numberX = rtl ? 0.0 : fit.nameWidth + fit.gap;
    const QRectF box(numberX, (rowHeight - fit.numberSize.height()) / 2, fit.numberSize.width(), fit.numberSize.height());
    m_number.paint(
        painter, box, numberText(), fit.font, fit.glyph, toQColor(AppColors::text()), toQColor(AppColors::textMuted()), layoutDirection());
    painter.restore();
    if (hasFocus()) {
        QPen focus(toQColor(AppColors::primary()), 2);
        painter.setPen(focus);
        painter.drawLine(QPointF(0, height() - 2), QPointF(std::min<double>(width(), rowWidth * fit.rowScale), height() - 2));
    }
}

void ReaderHeaderReference::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are handled here and end here; other keys, Space among them, go to the base
    // class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
