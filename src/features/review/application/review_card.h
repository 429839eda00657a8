#pragma once

#include <QString>

#include <optional>

// A quiz card in the Leitner review: what its front and back show and where it leads.
//
// Stand-in: the card's content as the lexicon quiz fills it; its boxes and dates come with
// the review feature.
struct ReviewCard
{
    QString id;
    QString deckId;
    QString heading;
    QString answer;
    std::optional<QString> extraLine;
    std::optional<QString> wordLabel;
    QString route;
    QString sourceLabel;

    bool operator==(const ReviewCard &) const = default;
};
