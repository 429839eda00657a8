#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QString>

// The English dictionary from WordNet 3.0 (Debian wordnet-base): the headword index the
// app ships, and the rows of the backend table "dictionary_entries" it reads entries
// from. One row per single-word lemma and sense, ids sorting in sense order (the app
// reads the first six by id); each irregular form of the *.exc lists as alias rows
// pointing at its lemma's first senses.
namespace WordNetDictionary {

struct Files
{
    // index.<pos> and data.<pos> texts by pos ("noun", "verb", "adj", "adv"), and the
    // <pos>.exc lists.
    QByteArray index[4];
    QByteArray data[4];
    QByteArray exceptions[4];
};

struct Output
{
    QByteArray headwordIndex; // {"words": [...]}
    Json rows = Json::array();
    int lemmas = 0;
    int senses = 0;
    int aliases = 0;
};

Output build(const Files &files);

// The app's dictionary key: trimmed, lower-cased, curly quotes and backtick as "'",
// leading and trailing runs of characters other than letters, digits and "_" removed.
QString normalize(const QString &word);

} // namespace WordNetDictionary
