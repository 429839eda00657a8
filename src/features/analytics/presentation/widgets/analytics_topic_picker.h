#pragma once

#include "models/study_records.h"

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The topic drop-down of the analytics cards: as wide as the card, one entry per topic
// (its id as data, its name as text), in the palette's field look. It reports a choice
// through `activated`; setting the topics never does.
class AnalyticsTopicPicker : public QComboBox
{
    Q_OBJECT

public:
    AnalyticsTopicPicker(const QString &objectName, QWidget *parent = nullptr);

    // The entries and the one shown (none: no entry); hidden without topics.
    void setTopics(const QList<Topic> &topics, std::optional<qsizetype> current);

private:
    QList<QPair<QString, QString>> m_entries;
};
