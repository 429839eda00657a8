#pragma once

#include "models/pericope.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The heading of a dated section in the running text: its title and, when it has a place
// on the time line, its date ("disputed" after a disputed one). Painted by the prose row
// that carries it; `textSize` is the reading text's size.
class PericopeHeading
{
public:
    static constexpr double kAbove = 18.0;
    static constexpr double kBelow = 8.0;
    static constexpr double kDateGap = 2.0;
    static constexpr double kDisputedGap = 6.0;

    PericopeHeading(const Pericope &pericope, const QFont &readingFont, double textSize);

    double height(double width) const;
    void paint(QPainter &painter, QPointF topLeft, double width) const;

    // The date line, or empty for a section without a place on the time line.
    QString dateLine() const;

private:
    Pericope m_pericope;
    QFont m_titleFont;
    QFont m_dateFont;
    QFont m_disputedFont;
};
