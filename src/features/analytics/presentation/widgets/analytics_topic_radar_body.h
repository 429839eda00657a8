#pragma once

#include <QString>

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
};

AnalyticsTopicRadarBody addAnalyticsTopicRadarBody(QVBoxLayout *column, QWidget *parent, const QString &heading, const QString &line,
    const QString &pickerName, double chartHeight, int rings, const QString &emptyText);
