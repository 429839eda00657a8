/*
 * Decides what a lexicon quiz asks on a given day and in which order: the corpus words in play, a
 * word's neighbours in its theme set, a card's seed and the cards of a round. The date, the card
 * id and the seed come in as arguments, and no function reads a clock itself. The one thing kept
 * between calls is the set of function words, built on first use.
 */
#include "features/lexicon/domain/lexicon_quiz_round.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/review/application/sentence_exercise.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"
#include "utils/seeded_random.h"

#include <QSet>

namespace {

// Very frequent words that make poor quiz words, some listed in both spellings.
const QSet<QString> &quizFunctionWords()
{
    static const QSet<QString> words = [] {
        static const char *const listed[] = {"G3588", "G2532", "G1722", "G1519", "G1537", "G1909", "G3754", "G3756", "G3361",
            "G1161", "G1063", "G3739", "G846", "G0846", "G1473", "G4771", "H853", "H0853", "H834", "H0834", "H3605", "H4480",
            "H5921", "H413", "H0413", "H3808"};
        QSet<QString> normal;
        for (const char *id : listed) {
            // Normalising makes "G846" and "G0846" one entry, and ladderWindow normalises the
            // corpus key the same way before it looks it up.
            normal.insert(normalizeStrongId(QString::fromLatin1(id), QLatin1Char('G')));
        }
        return normal;
    }();
    return words;
}

} // namespace

QStringList ladderWindow(const LexemeCorpus *corpus, const QDate &localDate)
{
    if (!corpus) {
        return {};
    }
    const QSet<QString> &functionWords = quizFunctionWords();
    QStringList kept;
    for (const LexemeTotal &lemma : corpus->byFrequency()) {
        // Counts the words kept, not those scanned, so skipped function words do not shrink the
        // window.
        if (kept.size() == LexiconQuizRound::kLadderWindow) {
            break;
        }
        if (!functionWords.contains(normalizeStrongId(lemma.strong, QLatin1Char('G')))) {
            // Keeps the corpus's own spelling, since callers get its keys back; the normalised
            // form serves the comparison alone.
            kept.append(lemma.strong);
        }
    }
    return dailyRailPick(kept, LexiconQuizRound::kLadderDaily, localDate);
}

QList<LexemeChip> siblingsOf(const LexiconQuizPool &pool, const LexemeChip &chip)
{
    const auto set = pool.setsByStrong.constFind(chip.strong);
    if (set == pool.setsByStrong.constEnd()) {
        return {};
    }
    QList<LexemeChip> siblings;
    for (const LexemeChip &other : set->chips()) {
        if (other.strong != chip.strong) {
            siblings.append(other);
        }
    }
    return siblings;
}

int lexiconQuizSeed(const QString &cardId, const QDate &localDate)
{
    return quizSeedOf(cardId + QLatin1Char('#') + QString::number(DailyContentService::dayOrdinal(localDate)));
}

QList<ReviewCard> pickLexiconQuizRound(
    const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue, std::uint64_t seed, int count)
{
    QList<ReviewCard> round;
    if (cards.isEmpty() || count < 1) {
        return round;
    }
    SeededRandom random(seed);
    QList<ReviewCard> due;
    QList<ReviewCard> rest;
    for (const ReviewCard &card : cards) {
        (isDue(card) ? due : rest).append(card);
    }
    // Both shuffles draw on one generator, so their order is part of the result: swapping them
    // would give other rounds for the same seed.
    seededShuffle(due, random);
    seededShuffle(rest, random);
    QSet<QString> taken;
    // The rest fills only what the due cards leave: with three due cards and a count of 8, at most
    // five come from it.
    for (const QList<ReviewCard> *group : {&due, &rest}) {
        for (const ReviewCard &card : *group) {
            if (round.size() == count) {
                return round;
            }
            if (!taken.contains(card.id)) {
                taken.insert(card.id);
                round.append(card);
            }
        }
    }
    return round;
}
