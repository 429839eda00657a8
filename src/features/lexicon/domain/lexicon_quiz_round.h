#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"
#include "features/review/application/review_card.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class LexemeIndex;
class LexiconFinderIndex;
struct LexemeCorpus;

// The words of a lexicon quiz, as `loadLexiconQuizPool` (features/lexicon/application/
// lexicon_quiz_pool.h) gathers them. The empty pool has no chips, no sets, an empty lemma
// index, no finder and no title.
struct LexiconQuizPool
{
    // Every word of the pool that has a quiz meaning, each id once, in the order first met.
    QList<LexemeChip> chips;
    // The theme set (with the chips it kept) in which the pool first met an id; only ids
    // that came from a set.
    QHash<QString, ResolvedThemeSet> setsByStrong;
    std::shared_ptr<const LexemeIndex> index;
    // None when it failed to load.
    std::shared_ptr<const LexiconFinderIndex> finder;
    // The set the pool was built for; none for the daily pool.
    std::optional<QString> title;
};

namespace LexiconQuizRound {
// Of the corpus's most frequent words, function words left out, the window kept.
constexpr qsizetype kLadderWindow = 150;
// Of those, the words in play a day.
constexpr qsizetype kLadderDaily = 12;
constexpr int kRoundCards = 8;
} // namespace LexiconQuizRound

// The day's twelve frequent words of a corpus (its own keys): the 150 most frequent
// lemmas that are not function words ("G3588", "H853", ... compared normalised), as
// twelve consecutive ones from (day ordinal × 12) mod their number, wrapping round.
// Empty without a corpus.
QStringList ladderWindow(const LexemeCorpus *corpus, const QDate &localDate);

// The other words of the chip's theme set as the pool holds them; none when the chip did
// not come from a set.
QList<LexemeChip> siblingsOf(const LexiconQuizPool &pool, const LexemeChip &chip);

// The same for a card all day, another the next day: the low 31 bits of the FNV-1a hash of
// "<card id>#<day ordinal>".
int lexiconQuizSeed(const QString &cardId, const QDate &localDate);

// Up to `count` cards, no id twice: the due cards shuffled, then the others shuffled, both
// shuffles drawn in that order from one generator seeded with `seed`.
QList<ReviewCard> pickLexiconQuizRound(const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue,
    std::uint64_t seed, int count = LexiconQuizRound::kRoundCards);
