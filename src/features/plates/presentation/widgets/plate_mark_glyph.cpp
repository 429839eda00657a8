/*
 * Draws the chip that marks a verse with artwork and wraps it in a fixed-size widget. The measures
 * of the chip come from one box derived from the text size, so the size asked for and the painting
 * agree. Whether the mark exists is settled once, in the constructor, from the state of the index
 * at that moment; size, painting and presses then follow that flag.
 */
#include "features/plates/presentation/widgets/plate_mark_glyph.h"

#include "features/plates/application/plate_index.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

double PlateMarkGlyph::boxFor(double fontSize)
{
    return std::clamp(fontSize * 0.92, 13.0, 24.0);
}

QSizeF PlateMarkGlyph::chipSize(double fontSize)
{
    // At a text size of 20 the box is 18.4, which gives a chip of 23.92 by 18.768.
    const double b = boxFor(fontSize);
    return QSizeF(0.82 * b + 2 * 0.24 * b, 0.82 * b + 2 * 0.10 * b);
}

void PlateMarkGlyph::paint(QPainter &painter, const QRectF &chip, bool active)
{
    // Recovers the box from the height, as 0.82 + 2 × 0.10 = 1.02; a rect not sized by chipSize()
    // would skew the corners and the icon.
    const double b = chip.height() / 1.02;
    QColor tint = toQColor(AppColors::primary());
    tint.setAlphaF(active ? 0.24 : 0.11);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(chip, 0.32 * b, 0.32 * b);
    painter.fillPath(shape, tint);
    MaterialIcons::paint(
        painter, chip, active ? QStringLiteral("image") : QStringLiteral("crop_original"), toQColor(AppColors::primary()), 0.82 * b);
    painter.restore();
}

PlateMarker::PlateMarker(const PlateIndex &index, QString bookId, int chapter, int verse, double fontSize, bool expanded,
    std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_fontSize(fontSize)
    , m_expanded(expanded)
    , m_shown(index.isLoaded() && !index.markersForVerse(bookId, chapter, verse).isEmpty())
    , m_onTap(std::move(onTap))
{
    if (m_shown) {
        setToolTip(toolTipFor(expanded));
        setCursor(Qt::PointingHandCursor);
    }
    setFixedSize(sizeHint());
}

QString PlateMarker::toolTipFor(bool expanded)
{
    return expanded ? QStringLiteral("Hide the artwork") : QStringLiteral("Show artwork for this passage");
}

QSize PlateMarker::sizeHint() const
{
    if (!m_shown) {
        return QSize(0, 0);
    }
    const QSizeF chip = PlateMarkGlyph::chipSize(m_fontSize);
    // Rounded up so that a fractional chip is not cut: 23.92 + 6 by 18.768 becomes 30 by 19.
    return QSize(int(std::ceil(chip.width() + 2 * PlateMarkGlyph::kSideSpace)), int(std::ceil(chip.height())));
}

void PlateMarker::paintEvent(QPaintEvent *)
{
    if (!m_shown) {
        return;
    }
    QPainter painter(this);
    const QSizeF chip = PlateMarkGlyph::chipSize(m_fontSize);
    PlateMarkGlyph::paint(painter, QRectF(QPointF(PlateMarkGlyph::kSideSpace, (height() - chip.height()) / 2.0), chip), m_expanded);
}

void PlateMarker::mousePressEvent(QMouseEvent *event)
{
    if (m_shown && m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mousePressEvent(event);
}
