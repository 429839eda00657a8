#pragma once

#include "models/pericope.h"
#include "shared/widgets/reader_lead_in_painter.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <optional>

class QPainter;

// The card that announces an era where its first dated section begins: "ERA n OF 6", the
// era's name, years and reading note, up to three events of the wider world and the
// "Open this era" button. The reader paints it
// in its running text and runs the era's opening for the button.
class EraGatewayCard final : public ReaderLeadInPainter
{
public:
    static constexpr double kAbove = 20.0;
    static constexpr double kBelow = 14.0;
    static constexpr double kRadius = 12.0;
    static constexpr double kPadding = 14.0;
    static constexpr double kYearColumn = 56.0;
    static constexpr int kWorldRows = 3;

    explicit EraGatewayCard(const BibleEra &era);

    double height(double width) const override;
    void paint(QPainter &painter, QPointF topLeft, double width) const override;
    // The "Open this era" button's box, relative to the card's top left (including the
    // space above it).
    QRectF buttonRect(double width) const override;

    const BibleEra &era() const { return m_era; }
    // The world events the card shows: the era's first three.
    QList<BibleEraWorldEvent> shownWorld() const;

    QString eyebrow() const;
    QString yearsLine() const;

private:
    struct Layout
    {
        // The texts laid out once for the width, so a repaint shapes nothing again.
        QStaticText eyebrow;
        QStaticText name;
        QStaticText years;
        QList<QStaticText> worldYears;
        QList<QStaticText> worldEvents;
        QStaticText buttonText;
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
    // Kept for the last width: the reader asks the height and paints at one width.
    const Layout &layout(double width) const;

    BibleEra m_era;
    QFont m_eyebrowFont;
    QFont m_nameFont;
    QFont m_lineFont;
    QFont m_buttonFont;
    mutable std::optional<double> m_layoutWidth;
    mutable Layout m_layout;
};
