#pragma once

#include "features/analytics/application/topics_by_reference.h"
#include "models/study_records.h"
#include "utils/queued_rebuild.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class BibleStudyStore;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class ReferenceBarSection;
class TopicReferenceBars;

// The "Topics by Reference" card of a study passage's statistics: stacked bars of the
// page's topics (the passage's own and those of the passages it links to) by the reference
// types that touch them. Isolating a type in the legend adds a sentence naming the passages
// that type links to and the topics they share with this one, and a row per such passage;
// below, the types ranked by how many of the passage's links use them. It follows the
// store and keeps its bars (and their isolation) across rebuilds.
class TopicsByReferenceRadar : public QWidget
{
    Q_OBJECT

public:
    TopicsByReferenceRadar(QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store = nullptr,
        QWidget *parent = nullptr);

    // The hint while it shows, else empty.
    QString emptyText() const;
    const TopicsByReferenceModel &model() const { return m_model; }
    std::optional<QString> isolatedLabel() const { return m_isolatedLabel; }
    TopicReferenceBars *bars() const { return m_bars; }
    // The summary sentence as shown, empty while no type is isolated.
    QString summaryText() const;
    // "Connected by <label>" while a type is isolated, else empty.
    QString connectedHeading() const;
    // The drill-down rows shown: each reference and its topic line.
    QStringList drillDownRows() const;
    ReferenceBarSection *ranking() const { return m_ranking; }

private:
    void rebuild();
    void rebuildDetails();

    QString m_passageId;
    QList<ReferenceLink> m_references;
    QStringList m_topicIds;
    BibleStudyStore *m_store;
    QueuedRebuild m_rebuild;
    std::optional<QString> m_isolatedLabel;
    bool m_building = false;
    TopicsByReferenceModel m_model;
    QStackedLayout *m_faces;
    QLabel *m_hint;
    QWidget *m_body;
    TopicReferenceBars *m_bars;
    QVBoxLayout *m_detailsColumn;
    QWidget *m_details = nullptr;
    QLabel *m_summary = nullptr;
    QString m_summaryText;
    QLabel *m_connected = nullptr;
    QStringList m_drillRows;
    ReferenceBarSection *m_ranking;
};
