#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// Where a reader left a document open in a pinned creed tab: the view, the chapter and
// wording shown, and the scroll position as an anchor section with the offset into it
// (kept per document by ConfessionReadingPlaces).
struct ConfessionReadingPlace
{
    // The full-text view rather than the section cards.
    bool full = true;
    // The chosen chapter number (0 the whole document); none: the active section's chapter.
    std::optional<int> chapter;
    bool modern = false;
    std::optional<QString> active;
    // The last section whose top lay at or above the top of the view.
    std::optional<QString> anchor;
    // How far into the anchor section the top of the view lay, as a share of its height.
    double fraction = 0;
    // Pixels by which the top of the view lay past the anchor section's end.
    double past = 0;
    // The raw scroll offset.
    double pixels = 0;

    // None unless the value is an object whose "pixels", "fraction" and "past" are numbers
    // (integers count, read as doubles). "full" is false only for a stored false, "modern"
    // true only for a stored true; "chapter" is taken only as an integer, "active" and
    // "anchor" only as texts.
    static std::optional<ConfessionReadingPlace> fromJson(const Json &value);
    // Every key, in the order full, chapter, modern, active, anchor, fraction, past, pixels.
    Json toJson() const;

    bool operator==(const ConfessionReadingPlace &) const = default;
};
