#pragma once

#include "features/chronology/domain/chronology_charts.h"
#include "features/chronology/presentation/widgets/timeline_chart.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class FigureIndex;
class QPainter;

// The reigns of Judah and Israel and the prophets' ministries on one BC scale: a lane
// each with a row per figure, the axis of centuries and the note on the dates. Nothing
// (no height) while the index is not loaded, when the track would be 40 pixels or
// narrower, or when the figures span less than a year.
class SynchronismChart : public TimelineChart
{
    Q_OBJECT

public:
    // The first sentence names the chronology the figures come from.
    static inline const QString kNote = QStringLiteral(
        "Dates follow the Ussher-type chronology of the Theographic Bible Metadata event table. Reigns overlap because of co-regencies.");
    static constexpr double kTrackHeight = 15.0;

    // One figure's row: its bar within the track (x from the track's start), clipped to it.
    struct Row
    {
        BibleFigure figure;
        double top = 0.0;
        QRectF bar;
        bool outlined = false;
        QString tooltip() const { return ChronologyCharts::synchronismTooltip(figure); }
    };
    struct Axis
    {
        double top = 0.0;
        QList<int> ticks;
        QList<double> labelLefts;
    };
    struct Layout
    {
        double track = 0.0;
        QList<LaneLabel> lanes;
        QList<Row> rows;
        std::optional<Axis> axis;
        double noteTop = 0.0;
        double noteHeight = 0.0;
        double height = 0.0;
    };

    // The app's index when null.
    explicit SynchronismChart(FigureIndex *index = nullptr, QWidget *parent = nullptr);

    // Kept for the last width once the index has loaded.
    const Layout &layoutFor(double width) const;

protected:
    double chartHeight(double width) const override;
    QString barTooltipAt(QPointF pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    FigureIndex &index() const;

    FigureIndex *m_index;
    mutable WidthKeyedLayout<Layout> m_layout;
};
