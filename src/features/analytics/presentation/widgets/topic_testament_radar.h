#pragma once

#include "features/analytics/application/topic_heatmaps.h"
#include "features/analytics/presentation/widgets/analytics_topic_picker.h"
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"
#include "utils/queued_rebuild.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class BibleStudyStore;
class CircularProgress;
class QLabel;
class QStackedLayout;
class RadarChart;

// The "Topic Coverage by Book" card: the book coverage of one topic, chosen in a drop-down,
// against all stored passages on a radar over the eight most-studied books. It needs the
// King James book index and spins while that loads (and after a failed load, which the
// next build asks again). It follows the store and keeps its chart across rebuilds; the
// chosen topic lives as long as the card.
class TopicTestamentRadar : public QWidget
{
    Q_OBJECT

public:
    explicit TopicTestamentRadar(
        BibleStudyStore *store = nullptr, std::shared_ptr<KjvIndexReadiness> readiness = nullptr, QWidget *parent = nullptr);

    std::optional<QString> selectedTopicId() const { return m_selectedTopicId; }
    // Picks the topic as the drop-down does; an empty id is ignored.
    void chooseTopic(const QString &topicId);

    bool isLoading() const;
    AnalyticsTopicPicker *picker() const { return m_body.picker; }
    RadarChart *chart() const { return m_body.chart; }
    // The sentence shown in place of the chart, else empty.
    QString emptyText() const;
    const TopicBookRadarModel &model() const { return m_model; }

    // One build: asks for the index, then shows what it has.
    void rebuild();

private:
    void showContent();

    BibleStudyStore *m_store;
    std::shared_ptr<KjvIndexReadiness> m_readiness;
    QueuedRebuild m_rebuild;
    std::optional<QString> m_selectedTopicId;
    std::optional<SharedFuture<void>> m_ready;
    TopicBookRadarModel m_model;
    QStackedLayout *m_faces;
    CircularProgress *m_spinner;
    QLabel *m_noTopics;
    QWidget *m_full;
    AnalyticsTopicRadarBody m_body;
};
