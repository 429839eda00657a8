#pragma once

#include "features/insights/application/term_frequency_service.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// Draws frequency series as smoothed lines over one scale, with the grid, axis labels and,
// while few lines are drawn, areas and labelled peaks. The labels are laid out, and the
// chart drawn, once per series list, size and pixel ratio; later paints copy that frame.
class TermFrequencyPainter
{
public:
    using SeriesList = std::shared_ptr<const QList<FrequencySeries>>;

    struct Inputs
    {
        // The first series sets the x positions; one of another length is skipped.
        SeriesList series;
        QList<QColor> colors;
        QList<QList<double>> dashes;
        // "ch." or "v.".
        QString unitLabel;
        bool perThousand = false;
    };

    TermFrequencyPainter();
    explicit TermFrequencyPainter(Inputs inputs);

    const Inputs &inputs() const { return m_inputs; }
    void paint(QPainter &painter, QSizeF size) const;
    // False only for the same series and colour lists (the same objects), as many dash
    // patterns, the same measure and unit label.
    bool shouldRepaint(const TermFrequencyPainter &previous) const;

    // What a paint at `size` lays out, for tests and the peak's check.
    struct Peak
    {
        QPointF point;
        QString label;
        QPointF labelOrigin;
    };
    struct Layout
    {
        QSizeF size;
        double step = 1;
        QList<QPair<QString, QPointF>> gridLabels;
        QList<QPair<QString, QPointF>> xLabels;
        // Per drawn series, in series order (none for a skipped one).
        QList<QPainterPath> lines;
        QList<std::optional<Peak>> peaks;
        bool areas = false;
    };
    const Layout &layout(QSizeF size, const QFont &font) const;

private:
    struct Cache;

    // Draws the laid-out chart.
    void draw(QPainter &painter, QSizeF size) const;

    Inputs m_inputs;
    // Shared by copies: a copy with the same lists paints from the same layout.
    std::shared_ptr<Cache> m_cache;
};

// A chart area that paints a TermFrequencyPainter and reports the x of a released tap.
class TermFrequencyChartView : public QWidget
{
    Q_OBJECT

public:
    TermFrequencyChartView(TermFrequencyPainter painter, int height, std::function<void(double x)> onTap = {}, QWidget *parent = nullptr);

    const TermFrequencyPainter &painter() const { return m_painter; }
    void setPainter(TermFrequencyPainter painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TermFrequencyPainter m_painter;
    std::function<void(double)> m_onTap;
};
