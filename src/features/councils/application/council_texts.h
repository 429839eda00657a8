#pragma once

#include "models/council.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The texts the council views print from a council's record.

// "One" … "Seven" for 1 to 7; none otherwise.
std::optional<QString> councilCountWord(int count);

// The year as printed, " · " and the city.
QString councilWhereAndWhen(const Council &council);

// "Received", "In part" or "Not received".
QString councilStanceLabel(CouncilReceptionStance stance);

// A topic chip's label: the id split at every "-", each piece's first character upper-cased,
// joined by one space ("lords-supper" → "Lords Supper").
QString councilTopicLabel(const QString &topicId);

// The councils list's filter by stance.
enum class CouncilStanceFilter { all, full, partial, rejected };

namespace CouncilStanceFilters {
// "All", "Received", "In part", "Not received".
QString label(CouncilStanceFilter filter);
// None for `all`.
std::optional<CouncilReceptionStance> stance(CouncilStanceFilter filter);
bool admits(CouncilStanceFilter filter, const Council &council);
// `all` and every filter of a present stance, in filter order; empty when fewer than three
// remain (nothing to choose between).
QList<CouncilStanceFilter> options(const QSet<CouncilReceptionStance> &present);
// The pill's text: "All seven" for seven visible councils ("one" to "seven"), else "All";
// the label for the others.
QString pillLabel(CouncilStanceFilter filter, int visibleCount);
} // namespace CouncilStanceFilters
