/*
 * Builds legend entries from plain widgets: a dot is a label holding a painted pixmap, and a key
 * is a row that puts any marker beside its text.
 */
#include "features/topics/presentation/widgets/topic_legend_key.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

QLabel *topicLegendDot(Color colour, int diameter, QWidget *parent)
{
    auto *dot = new QLabel(parent);
    // A diameter of 10 gives 20 by 20 pixels. With the ratio set before painting starts, the
    // ellipse can be drawn in logical units.
    QPixmap pixmap(diameter * 2, diameter * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colour));
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    dot->setPixmap(pixmap);
    dot->setFixedSize(diameter, diameter);
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    return dot;
}

QWidget *topicLegendKey(QWidget *marker, const QString &label, double px, Color textColour, int gap, QWidget *parent)
{
    auto *key = new QWidget(parent);
    auto *row = new QHBoxLayout(key);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    // The key owns the marker from here on and deletes it with itself; the marker must not be
    // null.
    marker->setParent(key);
    row->addWidget(marker, 0, Qt::AlignVCenter);
    auto *text = plainTextLabel(label, fontPx(px), textColour, key);
    text->setObjectName(QStringLiteral("legendLabel"));
    row->addWidget(text, 0, Qt::AlignVCenter);
    return key;
}
