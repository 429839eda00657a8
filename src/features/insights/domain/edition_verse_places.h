#pragma once

#include "features/insights/data/versification_maps.h"

#include <QString>

#include <optional>

// Where an edition numbered otherwise carries an English verse.

// The Hebrew and Aramaic editions: the mapped chapter and verse, else the same ones.
std::pair<int, int> hebrewEditionPlace(const OtVersification &map, const QString &bookId, int chapter, int verse);

// The Septuagint: unreadable when the verse is listed unreliable (that list is asked
// first); absent where the Greek has no counterpart; else its place, in the same book
// and numbers where the map says nothing.
struct SeptuagintPlace
{
    enum class Status { unreliable, absent, at };
    Status status = Status::at;
    LxxPlace place;

    bool operator==(const SeptuagintPlace &) const = default;
};
SeptuagintPlace septuagintPlace(const LxxVersification &map, const QString &bookId, int chapter, int verse);
