#pragma once

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/root_families.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <QString>

#include <functional>
#include <optional>

// The plain-text digests of what the lexeme page shows, sent inside the AI readings'
// passage text. Their wording and number formats are fixed: the same data must give the
// same text, or the readings' cache keys and answers drift. Lines are joined by a line
// feed with none at the end.
namespace LexemeInsightDigests {

// Names a corpus book id; an empty name prints the id itself.
using BookNamer = std::function<QString(const QString &bookId)>;

// The word-history statistics: the corpus line and the five densest books.
QString historyRows(const LexemeStats &stats, const BookNamer &bookName);
// The corpus line, one line per attested book in corpus order, and "absent from N books"
// when some book lacks the word.
QString canonDistributionRows(const LexemeStats &stats, const BookNamer &bookName);
// One line per attested group, in group order; empty without one.
QString authorShareRows(const AuthorShare &share);
// A heading and one line per shown collocate.
QString collocationRows(const CollocationField &field);

// Three heading lines, a line for each of the first 24 listed words, then how many more
// there are and the unlisted names built on the root.
QString rootFamilyRows(const RootFamily &family);
// "<id> <lemma> (<transliteration>) — gloss: <gloss>" of the family's anchor word; none
// for a family without a root word or a listed word.
std::optional<QString> rootFamilyIdentity(const RootFamily &family);
// The anchor's id, under which the family's explanation is cached: the root word, else the
// first listed word; none without either.
std::optional<QString> rootFamilyAnchor(const RootFamily &family);

inline constexpr int kRootFamilyRowsShown = 24;

// The part-of-speech name as the digests print it ("noun", "verb").
QString posName(MorphPos pos);

} // namespace LexemeInsightDigests
