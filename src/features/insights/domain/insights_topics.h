#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

struct Topic;

// How the insights cards name and colour a topic id: by the user's study topic of that id
// when there is one.

// The topic's name; else the id's "-"-separated pieces, empty ones dropped, each with its
// first letter upper-cased, joined by spaces ("justification-by-faith" -> "Justification By
// Faith").
QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId);

// The topic's colour ("#" and six hex digits opaque, eight keep their own alpha); the
// primary colour when it does not parse, the muted text colour for an unknown topic.
Color topicColorFrom(const QList<Topic> &topics, const QString &topicId);
