#pragma once

#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "models/confession_document.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

// The review cards of creeds, confessions and catechisms. Every feature that quizzes on a
// section (the confession quiz, the study paths, the devotional) builds its cards here, so
// the review progress recorded under a card id is the same everywhere.

// One card per section, in document order: id "catechism:<document>:<section>", deck
// "catechism:<document>", the section's heading as title and its modern wording when it
// has one (else the original) as text, both trimmed; a section whose heading or text is
// empty gives none. Liturgies are no quizzes and give an empty list.
QList<ReviewCard> confessionQuizCards(const ConfessionDocument &document);

// At most `count` cards mixed evenly over their decks, due cards first within each deck.
// Every draw comes from one generator seeded with `seed`, so a seed always picks the same
// round. Empty for no cards or a count below 1.
QList<ReviewCard> pickConfessionQuizRound(
    const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &card)> &isDue, std::uint64_t seed, int count = 8);

// The question of the day on the browse page or above a reader: the card it asks about,
// its exercise, every card the teaser stands for and how many documents they come from.
struct ConfessionQuizTeaser
{
    static constexpr int kMaxRoundLength = 8;

    ReviewCard card;
    SentenceExercise exercise;
    QList<ReviewCard> cards;
    int documentCount = 0;

    // The questions the round it opens would ask.
    int roundLength() const { return int(std::min<qsizetype>(cards.size(), kMaxRoundLength)); }

    bool operator==(const ConfessionQuizTeaser &) const = default;
};

// The first card of `pool`, in the day's walk, that makes an exercise (seeded by its id,
// "#" and the walk's day index); none for an empty pool or when no card makes one.
std::optional<ConfessionQuizTeaser> pickConfessionQuizTeaser(
    const QDateTime &now, int documentCount, const QList<ReviewCard> &cards, const QList<ReviewCard> &pool);

// The browse page's teaser over the listed documents, drawn from the featured ones when
// there are any.
std::optional<ConfessionQuizTeaser> buildConfessionQuizTeaser(
    const QDateTime &now, const QList<ConfessionDocument> &listed, const QList<ConfessionDocument> &featured);

// A reader's teaser of its document. A document of five or more cards never asks its first
// one, which the reader shows right under the teaser.
std::optional<ConfessionQuizTeaser> buildConfessionReaderQuizTeaser(const ConfessionDocument &document, const QDateTime &now);
