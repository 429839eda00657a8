#pragma once

#include <QString>

#include <optional>

// What the media session shows of one queue item (or of the one source of a hymn).
struct MediaItemInfo
{
    QString id;
    QString title;
    std::optional<QString> artist = {};
    std::optional<QString> artUri = {};
    bool playable = true;

    bool operator==(const MediaItemInfo &) const = default;
};
