#pragma once

#include "models/commentary_category.h"

#include <QString>

#include <optional>

// One commentator's comment on one verse, from an installed commentary or from the
// hosted verse index.
struct CommentaryEntry
{
    QString id;
    CommentaryCategory category = CommentaryCategory::westernTheology;
    QString author;
    std::optional<QString> work; // the title of the commentator's work
    QString text;
    QString book; // the book's display name
    int chapter = 0;
    int verse = 0;
    std::optional<QString> portrait; // a portrait URL or a local path
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;

    bool operator==(const CommentaryEntry &) const = default;
};
