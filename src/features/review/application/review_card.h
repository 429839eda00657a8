#pragma once

#include <QString>

// A quiz card in the Leitner review.
//
// Stand-in: only the id, which the lexicon quiz reads; the card's boxes, dates and
// content come with the review feature.
struct ReviewCard
{
    QString id;

    bool operator==(const ReviewCard &) const = default;
};
