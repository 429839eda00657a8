#pragma once

#include <QString>

#include <optional>

// The facet selection of the confessions browse screen; an unset facet means every value.
struct ConfessionFilters
{
    std::optional<QString> kindGroup; // "creed", "confession" or "catechism"
    std::optional<QString> tradition; // one tradition label
    std::optional<int> century;
    bool savedOnly = false; // only what the user has bookmarked

    struct Changes
    {
        std::optional<QString> kindGroup = std::nullopt;
        std::optional<QString> tradition = std::nullopt;
        std::optional<int> century = std::nullopt;
        std::optional<bool> savedOnly = std::nullopt;
        // A clear flag wins over a value given for the same facet.
        bool clearKind = false;
        bool clearTradition = false;
        bool clearCentury = false;
    };

    ConfessionFilters copyWith(const Changes &changes) const
    {
        ConfessionFilters next = *this;
        next.kindGroup = changes.clearKind ? std::nullopt : (changes.kindGroup ? changes.kindGroup : kindGroup);
        next.tradition
            = changes.clearTradition ? std::nullopt : (changes.tradition ? changes.tradition : tradition);
        next.century = changes.clearCentury ? std::nullopt : (changes.century ? changes.century : century);
        next.savedOnly = changes.savedOnly.value_or(savedOnly);
        return next;
    }

    bool operator==(const ConfessionFilters &) const = default;
};
