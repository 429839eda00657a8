#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The built-in encyclopedia: Easton's Bible Dictionary (1897), as the headword index the
// app ships and the rows of the backend table "isbe_entries" it reads articles from.
// An entry that only says "See X." redirects to X; "(See X.)" inside a text lists X as
// see also.
namespace EastonsEncyclopedia {

// The work the articles are credited to, named by the index as its "source".
inline const QString kWork = QStringLiteral("Easton's Bible Dictionary (1897)");

struct Output
{
    QByteArray headwordIndex; // {"source": kWork, "words": {normalised word: [article id, ...]}}
    Json rows = Json::array();
    int articles = 0;
    int redirects = 0;
    int indexKeys = 0;
};

// The letter files' texts (objects keyed by upper-case headword).
Output build(const QList<QByteArray> &letterFiles);

// The encyclopedia's word key: lower-case, "’" as "'", trimmed, leading and trailing runs
// outside a-z and 0-9 removed.
QString normalizeWord(const QString &word);

// Singular and plural forms of a word, the word first (the dictionary's noun rule).
QStringList nounForms(const QString &word);

} // namespace EastonsEncyclopedia
