#pragma once

#include "features/insights/domain/century_strip_plan.h"

#include <QMap>
#include <QWidget>

#include <optional>

// A verse's commentators by century: the heading ("Read in the 4th century", "Read across
// N centuries"), then one bar per century in equal columns aligned at the bottom, tallest
// `height`, in the accent colour, labelled "4c" or "2 BC", and "+N" for the undated ones.
// Nothing at all, and no space, when no dated century is left.
class CenturyStrip : public QWidget
{
    Q_OBJECT

public:
    explicit CenturyStrip(QMap<int, int> counts, double height = 16, QWidget *parent = nullptr);

    const std::optional<CenturyStripPlan> &plan() const { return m_plan; }
    // A bar's rectangle at the current width, in the strip's coordinates.
    QRectF barRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double undatedWidth() const;

    std::optional<CenturyStripPlan> m_plan;
    double m_height;
};
