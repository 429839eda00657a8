#pragma once

#include "constants/bible_books.h"
#include "features/lexicon/data/lexeme_index.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One plain sentence under a word saying where in the canon it is used ("Mostly in the
// Law — 62% of its uses.") or, for a rare word, how rare it is; from the lemma index alone.
namespace LexemeUsageLine {

// None when the index does not know the id or the word has no counted use.
std::optional<QString> forStrong(const QString &strong, const LexemeIndex &index);
// The same for a record already decoded.
std::optional<QString> forRecord(const LexemeRecord &record);

// Division and its share of the word's uses (0..1), largest first; equal shares in the
// order their divisions were first met among the books. Empty without counted uses.
// Books are looked up by their id exactly as stored: an id the table lacks (a capitalised
// one too) counts as `other`.
QList<std::pair<BibleCanonDivision, double>> divisionShares(const LexemeRecord &record);

// "Occurs once in the whole canon.", "Occurs 3 times, all in one book.", "Occurs only 7
// times, across 3 books."
QString scarcityLine(const LexemeRecord &record);

// The division's phrase: "in the Law", "in Paul's letters", "outside the main canon".
QString phrase(BibleCanonDivision division);

} // namespace LexemeUsageLine
