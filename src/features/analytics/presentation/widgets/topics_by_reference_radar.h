#pragma once

#include "models/study_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class BibleStudyStore;

// Stand-in: the topics of a study passage's page by the types of its links, until the
// study analytics land with their card. It follows the store; it counts the links whose
// other passage is stored and the topic ids the store's topics hold, and draws one axis
// per link type and one outline per topic (how many links of the type reach a passage
// carrying the topic), or says "Tag this passage with topics to see their distribution."
// when there is no such topic or link.
class TopicsByReferenceRadar : public QWidget
{
    Q_OBJECT

public:
    TopicsByReferenceRadar(QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store = nullptr,
        QWidget *parent = nullptr);

    // The sentence, or empty while the radar is drawn.
    QString emptyText() const;
    // The axes and outlines drawn: type labels in order, topic names in order.
    QStringList axisLabels() const { return m_axes; }
    QStringList topicNames() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QString m_passageId;
    QList<ReferenceLink> m_references;
    QStringList m_topicIds;
    BibleStudyStore *m_store;
    QStringList m_axes;
    QList<Topic> m_topics;
    // Per topic, the count per axis.
    QList<QList<int>> m_values;
};
