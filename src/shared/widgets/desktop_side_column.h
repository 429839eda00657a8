#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The frame of the desktop shell's right-hand columns: with a theme gradient a floating
// card (16-px margin, 2-px white border at 30 % opacity, radius 28), otherwise a 12-px
// left inset and a border at its left; a title and a line of text inside.
void paintDesktopSideColumn(QPainter &painter, const QRect &area, const QString &title, const QString &text);
// The card's rectangle inside `area`.
QRect desktopSideColumnCard(const QRect &area);
