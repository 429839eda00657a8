#pragma once

#include "strongs_dictionary.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The word finder's index: for every lemma of the lemma index its display data (lemma,
// transliterations, gloss, pronunciation, occurrences, top English rendering per
// word-study source), the search keys it is found under, and per source the English words
// that render each lemma. The keys go through the app's own search normalisation, so that
// what a reader types and what the index holds meet.
namespace FinderIndexBuilder {

struct Inputs
{
    // The generated lemma index document.
    QByteArray lemmaIndex;
    const StrongsDictionary *greekStrongs = nullptr;
    const StrongsDictionary *hebrewStrongs = nullptr;
    // The generated primary lexicons (Abbott-Smith, BDB): number -> row with "lemma", "gloss"
    // and "metadata" {"translit"}. Either may be empty.
    QByteArray greekLexicon;
    QByteArray hebrewLexicon;
    // Word-study source id ("kjv") -> its generated Strong's aggregates document.
    QList<QPair<QString, QByteArray>> aggregates;
};

struct Output
{
    QByteArray json;
    // Counts for the manifest.
    Json details;
};

// Throws FormatError on an input document that is not JSON.
Output build(const Inputs &inputs);

// The fold table's entry for a character of a transliteration: the base letters a-z of its
// decomposition ("ā" -> "a"), "ss" for "ß", "ae" for "æ"; empty when it has none.
QString foldOf(char32_t c);

} // namespace FinderIndexBuilder
