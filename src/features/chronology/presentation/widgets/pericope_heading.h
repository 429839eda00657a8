#pragma once

#include "models/pericope.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/reader_lead_in_painter.h"

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// The heading of a dated passage in the running text: its title and, when it has a place
// on the time line, its date in the primary colour ("disputed" after a disputed one).
// Painted by the prose row that carries it, at the reading font and `textSize`.
class PericopeHeading final : public ReaderLeadInPainter
{
public:
    static constexpr double kAbove = 18.0;
    static constexpr double kBelow = 8.0;
    static constexpr double kDateGap = 2.0;
    static constexpr double kDisputedGap = 6.0;

    PericopeHeading(const Pericope &pericope, const QFont &readingFont, double textSize);

    double height(double width) const override;
    void paint(QPainter &painter, QPointF topLeft, double width) const override;
    QRectF buttonRect(double) const override { return {}; }

    const Pericope &pericope() const { return m_pericope; }
    // The date line, or empty for a passage without a place on the time line.
    QString dateLine() const;

private:
    struct Layout
    {
        double width = -1;
        QStaticText title;
        double titleHeight = 0;
        QStaticText date;
        QStaticText disputed;
    };
    // Laid out once per width: a repaint shapes nothing again.
    const Layout &layout(double width) const;

    Pericope m_pericope;
    QFont m_titleFont;
    QFont m_dateFont;
    QFont m_disputedFont;
    mutable Layout m_layout;
};

// The heading as a widget of its own, for screens other than the reader's text.
class PericopeHeadingWidget : public HeightForWidthOf<QWidget>
{
public:
    PericopeHeadingWidget(const Pericope &pericope, const QFont &readingFont, double textSize, QWidget *parent = nullptr);

    const PericopeHeading &heading() const { return m_heading; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PericopeHeading m_heading;
};
