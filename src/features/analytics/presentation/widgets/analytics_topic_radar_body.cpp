/*
 * Assembles the shared body of a topic radar card once, then refreshes the same widgets through
 * show() for later builds, switching between chart and empty text.
 */
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/analytics_topic_picker.h"
#include "features/analytics/presentation/widgets/radar_chart.h"

#include <QLabel>
#include <QVBoxLayout>

AnalyticsTopicRadarBody addAnalyticsTopicRadarBody(QVBoxLayout *column, QWidget *parent, const QString &heading, const QString &line,
    const QString &pickerName, double chartHeight, int rings, const QString &emptyText)
{
    AnalyticsTopicRadarBody body;
    column->setSpacing(6);
    column->addWidget(analyticsCardHeading(heading, parent));
    column->addWidget(analyticsMutedText(line, parent));
    column->addSpacing(6);
    body.picker = new AnalyticsTopicPicker(pickerName, parent);
    column->addWidget(body.picker);
    column->addSpacing(6);
    // The chart starts without data and neither it nor the text is hidden; the first show() leaves
    // just one visible.
    body.chart = new RadarChart({}, {}, chartHeight, rings, parent);
    column->addWidget(body.chart);
    body.empty = analyticsMutedText(emptyText, parent);
    column->addWidget(body.empty);
    return body;
}

void AnalyticsTopicRadarBody::show(const QList<Topic> &topics, std::optional<qsizetype> pickerIndex, const QStringList &labels,
    const QList<RadarSeriesValues> &series, bool hasAxes) const
{
    picker->setTopics(topics, pickerIndex);
    // Without axes the hidden chart keeps its last data and isolation, while the picker above is
    // still refreshed.
    if (hasAxes) {
        chart->setData(labels, radarSeriesOf(series));
    }
    chart->setVisible(hasAxes);
    empty->setVisible(!hasAxes);
}
