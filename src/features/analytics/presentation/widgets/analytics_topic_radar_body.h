#pragma once

#include "features/analytics/application/reference_patterns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AnalyticsTopicPicker;
class QLabel;
class QVBoxLayout;
class QWidget;
class RadarChart;

// The body the topic radar cards share, added to `column` (its widgets made in `parent`):
// the heading, the muted line, the topic picker named `pickerName`, the radar of
// `chartHeight` and `rings`, and the muted `emptyText` the card shows in its place. The
// card connects the picker and decides which of chart and text shows.
struct AnalyticsTopicRadarBody
{
    AnalyticsTopicPicker *picker = nullptr;
    RadarChart *chart = nullptr;
    QLabel *empty = nullptr;

    // Shows one build: the picker's topics with its chosen entry; the chart with the
    // labels and series when there are axes, else the empty text in its place.
    void show(const QList<Topic> &topics, std::optional<qsizetype> pickerIndex, const QStringList &labels,
        const QList<RadarSeriesValues> &series, bool hasAxes) const;
    // The same for a radar card's model.
    template<typename Model>
    void show(const Model &model) const
    {
        show(model.topics, model.pickerIndex, model.labels, model.series, !model.axes.isEmpty());
    }
};

AnalyticsTopicRadarBody addAnalyticsTopicRadarBody(QVBoxLayout *column, QWidget *parent, const QString &heading, const QString &line,
    const QString &pickerName, double chartHeight, int rings, const QString &emptyText);
