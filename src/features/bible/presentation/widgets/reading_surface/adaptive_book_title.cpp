/*
 * Fits a book title into the widget's current width in two stages: title() has adaptiveBookTitle
 * choose a form by measuring texts against that width, and shownText() elides the chosen form if
 * it is still too wide. Both work from the live width and font on each call, so a resize leaves no
 * stored text to refresh.
 */
#include "features/bible/presentation/widgets/reading_surface/adaptive_book_title.h"

#include "shared/verse_text/drop_cap_layout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

AdaptiveBookTitle::AdaptiveBookTitle(const QString &name, const QString &suffix, const QFont &font, const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_suffix(suffix)
    , m_colour(colour)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_name + m_suffix);
}

QString AdaptiveBookTitle::title() const
{
    const QFontMetricsF metrics(font());
    const double room = width();
    return adaptiveBookTitle(m_name, m_suffix, [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; });
}

QString AdaptiveBookTitle::shownText() const
{
    return QFontMetricsF(font()).elidedText(title(), layoutDirection() == Qt::RightToLeft ? Qt::ElideLeft : Qt::ElideRight, width());
}

QSize AdaptiveBookTitle::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_name + m_suffix))), int(std::ceil(metrics.height())));
}

QSize AdaptiveBookTitle::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the title below its full length, which is when
    // the shorter forms come into play.
    return QSize(0, sizeHint().height());
}

void AdaptiveBookTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.setFont(font());
    painter.drawText(rect(), int(Qt::AlignVCenter | Qt::AlignLeading) | Qt::TextSingleLine, shownText());
}
