#pragma once

#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Clock;

// The texts, colours and orders a study card shows, apart from its painting: the colour
// texts stored with topics and reference kinds, the line of counts and the relative time,
// the topic chips, the reference kinds by count and the topic weighing's bars.

// A stored colour text as a colour: the first "#" dropped, "FF" put before exactly six
// characters, the rest read as a hexadecimal ARGB number; the fallback when it does not
// parse. Other lengths are used as parsed, so three digits give alpha 0 (invisible).
Color studyHex(const QString &text, Color fallback = Color::argb(0xFF7F8C8D));

// The ribbon's colour of a topic: "0xFF" before a six-digit text, "0x" before any other,
// read as ARGB. None when it is not a hexadecimal number.
std::optional<Color> topicColor(const QString &text);

// "just now", "5m ago", "3h ago", "2d ago", "1w ago", "4mo ago": the whole units elapsed
// from `thenMs` to `nowMs`; under a minute (or in the future) is "just now", 30 days or
// more count in months, 7 to 29 days in weeks.
QString relativeTime(qint64 thenMs, qint64 nowMs);
QString relativeTime(qint64 thenMs, const Clock &clock);

// "  ·  ": two spaces, a middle dot, two spaces.
QString statsSeparator();

// The line of counts: the parts after the note count ("updated 1h ago", "3 refs",
// "1 topic"), in that order; a part only for a positive value.
QStringList statsStripParts(std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, qint64 nowMs);

// The whole line as read: with notes, the count and, when there are parts, the separator
// before them ("2  ·  1 ref"); the icon that precedes the note count is not text.
QString statsStripText(int noteCount, std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, qint64 nowMs);

// The topic chips: the first three names, then "+N" for the others when there are more.
struct TopicChipPlan
{
    QList<Topic> shown;
    // "+2", empty when three or fewer.
    QString more;
};
TopicChipPlan topicChipPlan(const QList<Topic> &topics);

// The kinds of the links with their counts, largest count first; equal counts keep the
// order in which their first links appear.
QList<std::pair<ReferenceType, int>> referenceTypesByCount(const QList<ReferenceLink> &links);
// The kind's colour: its table colour ("#7F8C8D" without one) read by studyHex with
// `fallback`.
Color referenceTypeColor(ReferenceType type, Color fallback);
// The kind's label, or its own name without one.
QString referenceTypeLegendLabel(ReferenceType type);

// One bar of the weighing: the name, the fill (share clamped to 0..1) and the label with
// the share as stored ("130%").
struct TopicWeightBar
{
    QString name;
    double fill = 0;
    QString label;
    // The colour of the topic of that name (compared lower-cased); none: the primary colour.
    std::optional<Color> color;
};
// The first three shares of the weighing, in their order.
QList<TopicWeightBar> topicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics);
