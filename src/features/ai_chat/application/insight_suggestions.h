#pragma once

#include "models/study_records.h"

#include <QList>
#include <QString>

// Which of the user's topics an assistant reply talks about, for the chips under it.

// At most 3 topics whose trimmed name (longer than 3 characters) the text holds as a whole
// word or phrase, ignoring case, in the order of their first mention. Where one name's first
// match lies wholly inside a longer one's ("Spirit" in "Holy Spirit") only the longer
// counts; overlapping matches both count. Of equally long matches at one place the earlier
// topic wins. Word boundaries are ASCII: a name that starts or ends with another
// character matches only beside a letter, digit or underscore.
QList<Topic> topicsMentionedIn(const QString &text, const QList<Topic> &topics);
