#pragma once

#include "models/study_records.h"

#include <QList>
#include <QString>
#include <QStringList>

// The built-in topics every user starts with: 45 canonical topics followed by 486
// extended ones, 531 rows, none custom. Descriptions come from the generated asset
// below (id -> {"text", "source"}), apart from the two the table itself gives; without
// the asset the others have none.

inline const QString kDefaultTopicDescriptionsAsset = QStringLiteral("assets/topics/default_topic_descriptions.json");

// The whole table, built at first use and the same list for the rest of the process.
const QList<Topic> &defaultTopics();
// Builds the table on a worker of the global pool, so that the boot's first read (the
// study data, before the first frame) finds it made or waits only for the rest of it.
void warmDefaultTopics();

// A built-in row's id and name, without its description: what the asset generator
// writes descriptions for.
struct BuiltInTopicName
{
    QString id;
    QString name;
};
QList<BuiltInTopicName> builtInTopicNames();

// The id of a built-in name: lower-cased, each run of characters other than a-z and 0-9
// one "-", no "-" at either end ("Covenants" is "covenant").
QString defaultTopicId(const QString &name);

// The 45 built-in topics the topic quiz draws from, in the order it shuffles them.
const QStringList &topicQuizSlugs();
