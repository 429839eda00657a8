#pragma once

#include "models/study_records.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// What the topic edit dialog and the new-topic page decide apart from their views: whether
// an edit rewrote the definition, which extra actions the dialog offers, and the colour
// texts topics are stored with.
namespace TopicEditRules {

// The new topic's colour.
inline const QString kDefaultTopicColor = QStringLiteral("#00D4AA");

// Whether `next` reads as another definition than `previous`: the two texts' words
// (lower-case runs of a–z and 0–9 of three characters or more, stop words left out) share
// less than 40 % of their union; false when both have none, true when only one has.
bool definitionSubstantiallyChanged(const std::optional<QString> &previous, const QString &next);

// A stored scan for the topic, or one tagged passage or more.
bool topicHasData(bool hasStoredScan, int passageCount);
// The typed name or description, trimmed, differs from the topic's (no description as "").
bool nameOrDescEdited(const Topic &topic, const QString &name, const QString &description);
bool definitionRewritten(const Topic &topic, const QString &description);
// A separate topic would carry the original's name.
bool forkNameCollides(const Topic &topic, const QString &name);

// "#RRGGBB" as an opaque colour; none for any other text (a synced topic's odd value).
std::optional<Color> colorFromTopicHex(const QString &text);
// "#" and each component × 255 rounded, as two upper-case hex digits.
QString topicHexFromComponents(double red, double green, double blue);
QString topicHexFromColor(Color color);
// The text a colour row shows: upper case.
QString topicHexLabel(const QString &text);

} // namespace TopicEditRules
