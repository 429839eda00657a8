#pragma once

#include <QString>

#include <optional>

// Every top-level destination a navigation slot or the desktop rail can show has a fixed
// integer index and a root path: 0 "/studies" … 12 "/paths", and 17 to 22 for the
// confessions and catechisms pinned as tabs of their own. 13 to 16 are not used.
namespace TabIndex {
inline constexpr int Studies = 0;
inline constexpr int Hymns = 1;
inline constexpr int Bible = 2;
inline constexpr int Letters = 3;
inline constexpr int Library = 4;
inline constexpr int Topics = 5;
inline constexpr int Confessions = 6;
inline constexpr int Devotional = 7;
inline constexpr int Analyze = 8;
inline constexpr int Journal = 9;
inline constexpr int Lexicon = 10;
inline constexpr int Councils = 11;
inline constexpr int Paths = 12;
inline constexpr int FirstPinnedCreed = 17;
inline constexpr int LastPinnedCreed = 22;
} // namespace TabIndex

// The root path of a tab; "/" for an index outside the table.
QString tabRootPath(int tabIndex);

// The tab that owns a location (its path, query and fragment dropped, equals a root path
// or lies below it); the longest matching root wins. None for a location no tab owns.
std::optional<int> tabIndexForLocation(const QString &location);

// The rail entry of a tab: the confessions entry (6) for a pinned creed, else the index.
int railIndexFor(int tabIndex);

bool isPinnedCreedTab(int tabIndex);
// The confession document a pinned creed tab opens ("scots-confession" for 17); none
// for any other index.
std::optional<QString> pinnedCreedDocumentId(int tabIndex);

// True when the location's path begins with "/confessions/pinned/".
bool isPinnedCreedLocation(const QString &location);
// The pinned creed tab whose root path equals the location's path exactly.
std::optional<int> pinnedCreedTabFor(const QString &location);
