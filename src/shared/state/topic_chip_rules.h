#pragma once

#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The built-in topics a record (a letter, a hymn) is tagged with: each id looked up among
// `defaultTopics`, in the given order, an id met before taken once and an id no built-in
// topic has dropped. The index of the built-in topics by id is made once for the process.
QList<Topic> resolveBuiltInTopics(const QStringList &topicIds);

// A topic's colour text read as the topic chips read it: every "#" removed, "FF" put in
// front, the rest read as a hexadecimal number of at most 64 bits, and alpha, red, green
// and blue taken from its bits 24–31, 16–23, 8–15 and 0–7. So "#2E7D32" is opaque,
// "#802E7D32" keeps its alpha 0x80 and "#abc" is fully transparent. None for an empty
// text, a character that is not a hexadecimal digit or more digits than 64 bits hold.
std::optional<Color> parseTopicChipColor(const QString &text);
// The same, with the palette's primary colour for a text that does not read.
Color topicChipColor(const QString &text);
