#pragma once

// The page dots under the saved rails of the Creeds tab.

// The documents rail's dots as derived from its horizontal scroll.
struct ConfessionRailDots
{
    int pageCount = 0;
    int page = 0;

    bool operator==(const ConfessionRailDots &) const = default;
};

inline constexpr int kConfessionRailMaxDots = 8;

// Recomputes the dots for the rail's scroll (v the viewport's extent): page count
// ceil((max extent + v) / v) clamped to 1..8, page round(offset / v) clamped to the pages.
// Nothing changes without a positive viewport. True when either value changed, which is
// when the rail rebuilds.
bool _syncDots(ConfessionRailDots &dots, double maxScrollExtent, double offset, double viewportExtent);

// The sections rail's dots: one per section, at least one, at most eight.
int confessionSectionsRailDotCount(int sections);

// The dot marked for a page: past the last dot, the last one stays marked.
int confessionRailActiveDot(int page, int dotCount);
