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

// The card that announces an era where its first dated section begins: "ERA n OF 6", the
// era's name, years and reading note, up to three events of the wider world and the
// "Open this era" button.
class EraGatewayCard
{
public:
    static constexpr double kAbove = 20.0;
    static constexpr double kBelow = 14.0;
    static constexpr double kRadius = 12.0;
    static constexpr double kPadding = 14.0;
    static constexpr double kYearColumn = 56.0;
    static constexpr int kWorldRows = 3;

    explicit EraGatewayCard(const BibleEra &era);

    double height(double width) const;
    void paint(QPainter &painter, QPointF topLeft, double width) const;
    // The button's box, relative to the card's top left (including the space above it).
    QRectF openButtonRect(double width) const;

    QString eyebrow() const;
    QString yearsLine() const;

private:
    struct Layout
    {
        double eyebrowTop = 0.0;
        double nameTop = 0.0;
        double nameHeight = 0.0;
        double yearsTop = 0.0;
        double yearsHeight = 0.0;
        double headBottom = 0.0;
        QList<double> worldTops;
        QList<double> worldHeights;
        QRectF button;
        double cardBottom = 0.0;
    };
    Layout layout(double width) const;

    BibleEra m_era;
    QFont m_eyebrowFont;
    QFont m_nameFont;
    QFont m_lineFont;
    QFont m_buttonFont;
};
