#pragma once

#include <QString>

#include <optional>

// One card of a quiz deck: its id keys the card's Leitner state, its text is what the
// exercise is cut from, and the rest is what the quiz view shows around it.
struct ReviewCard
{
    // Unique across every quiz; starts with the deck's prefix ("lexicon:", "topic:",
    // "catechism:<document>").
    QString id;
    QString deck;
    // The heading above the exercise.
    QString title;
    // The body the exercise is cut from; shown whole when none can be; may be "".
    QString text;
    // The second part of the source line (a section label, a displayed Strong's id); it
    // may start with a short upper-case abbreviation of the source and a space.
    std::optional<QString> extra;
    // The word as the lexicon link names it (lexicon cards).
    std::optional<QString> term;
    // The in-app route of the card's source ("/lexicon/G0026", "/bible?book=…").
    std::optional<QString> link;
    // The source's name: a document title or a kind such as "Lexicon".
    QString source;

    bool operator==(const ReviewCard &) const = default;
};
