#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What painting needs of one English token of an aligned verse.
struct PaintEnglishToken
{
    // False for spaces and punctuation, which never carry an id.
    bool isWord = false;
    // The Strong's id the alignment gave the token.
    std::optional<QString> strong;
};

// The match number each English token is painted with (0 for none), in token order. A
// token belongs to a match when its Strong's id is that of a word of the match; with
// every match painted (`only` 0), an id two matches share goes to the lower number, and
// with `only` a match number, that match alone is painted. The small function words (the
// Greek article, καί, δέ, μέν, γάρ, οὖν, the Hebrew object marker) would paint half of any
// verse, so they link nothing; a gap inside one match is bridged unless a word tagged with
// some other content word stands in it, an article or conjunction just before a run joins
// it when the match itself holds that word, and spaces and punctuation at a run's edge stay
// unpainted. `sourceStrongs` holds each source word's id by word index ("" for none). Pure.
QList<int> paintEnglish(const QList<PaintEnglishToken> &english, const QStringList &sourceStrongs, const GrammarReading &reading, int only);
