#pragma once

#include "features/analytics/application/reference_patterns.h"
#include "features/analytics/presentation/widgets/analytics_topic_picker.h"
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"
#include "utils/queued_rebuild.h"

#include <QString>
#include <QWidget>

#include <optional>

class BibleStudyStore;
class RadarChart;

// The "Reference Types by Topic" card: the reference-type mix of one topic, chosen in a
// drop-down, against the mix of all links, on a radar. It follows the store and keeps its
// chart (and the chart's isolation) across rebuilds; the chosen topic lives as long as
// the card.
class ReferenceTypeRadar : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceTypeRadar(BibleStudyStore *store = nullptr, QWidget *parent = nullptr);

    std::optional<QString> selectedTopicId() const { return m_selectedTopicId; }
    // Picks the topic as the drop-down does; an empty id is ignored.
    void chooseTopic(const QString &topicId);

    AnalyticsTopicPicker *picker() const { return m_body.picker; }
    RadarChart *chart() const { return m_body.chart; }
    // "No reference data available yet." while it is shown, else empty.
    QString emptyText() const;
    const ReferenceTypeRadarModel &model() const { return m_model; }

private:
    void rebuild();

    BibleStudyStore *m_store;
    QueuedRebuild m_rebuild;
    std::optional<QString> m_selectedTopicId;
    ReferenceTypeRadarModel m_model;
    AnalyticsTopicRadarBody m_body;
};
