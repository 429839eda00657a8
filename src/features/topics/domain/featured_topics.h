#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

// A built-in topic the topics screen puts first: its id (a built-in topic's), the name it
// is shown under, its icon (a Material icon name) and its colour. (The analyze home has a
// `FeaturedTopic` of its own.)
struct FeaturedTopicEntry
{
    QString id;
    QString name;
    QString icon;
    Color colour;

    bool operator==(const FeaturedTopicEntry &) const = default;
};

// The 25 featured topics in the order they are shown; narrow windows show the first 12
// at most.
const QList<FeaturedTopicEntry> &featuredTopics();

namespace FeaturedTopicsLayout {
// Narrow grid: floor(width / 175) columns, kept to 4..8.
int narrowColumns(double availableWidth);
// 8 tiles with 4 columns, 12 with more.
int narrowTileCount(int columns);
// Width over height of a narrow tile.
inline constexpr double kNarrowTileRatio = 0.82;
inline constexpr double kGap = 10;
// Desktop cells: at most this wide, exactly this high.
inline constexpr double kDesktopMaxCellWidth = 220;
inline constexpr double kDesktopCellHeight = 60;
} // namespace FeaturedTopicsLayout
