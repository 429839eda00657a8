#pragma once

#include "hebrew_roots.h"
#include "strongs_dictionary.h"

#include "utils/json.h"

#include <QByteArray>

// The root families asset: the Greek and Hebrew words that grow from one root.
// Greek words are grouped by Strong's derivation notes, each word filed under the first
// number its note derives it from ("from G25", "from G1 and G3": G1) and grouped with
// everything that leads to the same head word. Hebrew words are grouped the same way and
// also by the Open Scriptures lexical index root they share. A word alone in its group
// has no family.
namespace RootFamiliesGenerator {

struct Output
{
    // {"families": [{"r", "k", "m", "u"}], "index": {id: position}}.
    QByteArray json;
    Json details;
};

// `lemmaIndex` is the generated lemma index, the source of each word's occurrences (0 for
// a word it lacks). Throws FormatError on a lemma index that is not JSON.
Output build(const StrongsDictionary &greek, const StrongsDictionary &hebrew, const HebrewRoots &roots, const QByteArray &lemmaIndex);

// The number a derivation note derives its word from: the first Strong's number before any
// "compare" or "see", in the note's own language; empty when it names none.
QString parentOf(const QString &derivation, QChar language);

} // namespace RootFamiliesGenerator
