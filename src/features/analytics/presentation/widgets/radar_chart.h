#pragma once

#include "features/analytics/application/radar_layout.h"
#include "features/analytics/application/reference_patterns.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class WrapRow;
class RadarChartCanvas;
class RadarLegendChip;

// One polygon of a radar: its legend label (also its identity for isolation), colour and
// one value per axis, in axis order, as fractions of a common maximum.
struct RadarSeries
{
    QString label;
    QColor color;
    QList<double> values;
};

// The chart's series of a card's model.
QList<RadarSeries> radarSeriesOf(const QList<RadarSeriesValues> &values);

// A polar chart of series over named axes with a centred legend below whose chips isolate
// one series at a time (every series of that label). The isolation is the chart's own: it
// is never reported, and it is cleared when the owner hands in series without its label.
// Owners keep the chart across rebuilds and hand it new data.
class RadarChart : public QWidget
{
    Q_OBJECT

public:
    RadarChart(QStringList labels, QList<RadarSeries> series, double height = 252, int rings = 4, QWidget *parent = nullptr);

    void setData(QStringList labels, QList<RadarSeries> series);
    QStringList labels() const { return m_labels; }
    QList<RadarSeries> series() const { return m_series; }
    std::optional<QString> isolatedLabel() const { return m_isolated; }
    // Every series, or only those of the isolated label.
    QList<RadarSeries> drawnSeries() const;
    // Clears the isolation when it is that label, else isolates it.
    void toggleIsolation(const QString &label);

    QWidget *drawingArea() const;
    // The drawn geometry for the drawing area's current size.
    const RadarLayout &drawnLayout() const;
    QList<RadarLegendChip *> legendChips() const { return m_chips; }

private:
    void rebuildLegend();
    void refreshDrawn();

    QStringList m_labels;
    QList<RadarSeries> m_series;
    std::optional<QString> m_isolated;
    int m_rings;
    RadarChartCanvas *m_canvas;
    WrapRow *m_legend = nullptr;
    QList<RadarLegendChip *> m_chips;
    // The label and colour of each chip shown.
    QList<QPair<QString, QColor>> m_chipKeys;
};

// A legend pill: a swatch in the series colour and its label; tinted, outlined and bolder
// while its series is isolated, faded while another is.
class RadarLegendChip : public QWidget
{
    Q_OBJECT

public:
    enum class Look { plain, isolated, dimmed };

    RadarLegendChip(QString label, QColor color, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    Look look() const { return m_look; }
    void setLook(Look look);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    QColor m_color;
    Look m_look = Look::plain;
    bool m_pressed = false;
    mutable QSize m_size;
};

// A centred wrapping row of legend chips, one per (label, colour), each tap reporting its
// label; `chips` receives them in order.
WrapRow *radarLegendRow(const QList<QPair<QString, QColor>> &entries, const std::function<void(const QString &)> &onTap,
    QList<RadarLegendChip *> &chips, QWidget *parent);
// Each chip isolated, dimmed or plain for the isolated label.
void setRadarLegendLooks(const QList<RadarLegendChip *> &chips, const std::optional<QString> &isolated);
