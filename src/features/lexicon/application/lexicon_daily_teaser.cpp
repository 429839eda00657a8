/*
 * Chooses one quiz question for a local date and lets all callers of that day share a single load.
 * The loading function reads the clock once and asks the cache, which returns the held future or
 * starts a guarded load that builds the pool and picks a question from it. A second coroutine
 * waits on the same future and clears the slot if no question came, so an empty answer is not kept
 * for the day.
 */
#include "features/lexicon/application/lexicon_daily_teaser.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

// Holds one day at a time: a request for another date overwrites both fields, while holders of the
// earlier future keep their copy.
struct DailyTeaserCache::Slot
{
    std::optional<SharedFuture<std::optional<QuizTeaser>>> future;
    QString dayKey;
};

namespace {

// The loader is called inside the try, so an exception thrown by the call itself counts as an
// empty load, like one from the awaited task. Taking it by value keeps its captures alive while
// that task runs.
Task<std::optional<QuizTeaser>> guardedTeaserLoad(DailyTeaserCache::Loader loader)
{
    try {
        auto loading = loader();
        co_return co_await loading;
    } catch (const std::exception &error) {
        // The next call of the day tries again.
        debugPrint(QStringLiteral("[DailyTeaser] load failed: %1").arg(errorMessage(error)));
        co_return std::nullopt;
    }
}

// One instant serves both the pool and the pick, so a load that runs across midnight still yields
// the question of the day it was started for.
Task<std::optional<QuizTeaser>> lexiconTeaserFor(QDateTime now, LexiconQuizPoolDeps deps)
{
    auto loading = loadLexiconQuizPool(now, std::nullopt, std::move(deps));
    const LexiconQuizPool pool = co_await loading;
    co_return buildLexiconQuizTeaser(pool, now.toLocalTime().date());
}

} // namespace

DailyTeaserCache::DailyTeaserCache()
    : m_slot(std::make_shared<Slot>())
{ }

QString DailyTeaserCache::dayKey(const QDate &localDate)
{
    return QStringLiteral("%1-%2-%3").arg(localDate.year()).arg(localDate.month()).arg(localDate.day());
}

SharedFuture<std::optional<QuizTeaser>> DailyTeaserCache::get(const QDate &localDate, Loader loader)
{
    const QString key = dayKey(localDate);
    if (m_slot->future && m_slot->dayKey == key) {
        return *m_slot->future;
    }
    m_slot->dayKey = key;
    SharedFuture<std::optional<QuizTeaser>> future = share(guardedTeaserLoad(std::move(loader)));
    // Must be stored before the watcher starts: a watcher that ended at once would find nothing to
    // drop, and the empty result would then stay in the slot.
    m_slot->future = future;
    fireAndForget(forgetIfEmpty(m_slot, future), QStringLiteral("DailyTeaserCache"));
    return future;
}

// Holds the slot weakly, so a waiting watcher does not keep it alive once the cache is gone.
Task<> DailyTeaserCache::forgetIfEmpty(std::weak_ptr<Slot> slot, SharedFuture<std::optional<QuizTeaser>> future)
{
    const std::optional<QuizTeaser> teaser = co_await future;
    if (teaser) {
        co_return;
    }
    const std::shared_ptr<Slot> held = slot.lock();
    // Compares the shared states, not just presence: if the load of the 5th ends empty after that
    // of the 6th was stored, the newer future must stay.
    if (held && held->future && held->future->state() == future.state()) {
        held->future.reset();
    }
}

SharedFuture<std::optional<QuizTeaser>> loadLexiconQuizTeaser(LexiconDailyTeaserDeps deps)
{
    static DailyTeaserCache todays;
    DailyTeaserCache &cache = deps.cache ? *deps.cache : todays;
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    const QDateTime now = clock.now();
    LexiconQuizPoolDeps pool = std::move(deps.pool);
    // Runs only when the cache holds nothing for the day; otherwise the pool settings of this call
    // go unused.
    return cache.get(now.toLocalTime().date(), [now, pool] { return lexiconTeaserFor(now, pool); });
}

std::optional<QuizTeaser> buildLexiconQuizTeaser(const LexiconQuizPool &pool, const QDate &localDate)
{
    // Ladder words and chips pass through the same normalization before they are compared, so the
    // match does not hinge on how either side writes an id.
    QSet<QString> ladder;
    if (pool.index) {
        for (const LexemeCorpus *corpus : {pool.index->greek(), pool.index->hebrew()}) {
            for (const QString &strong : ladderWindow(corpus, localDate)) {
                ladder.insert(normalizeStrongId(strong, QLatin1Char('G')));
            }
        }
    }
    QList<LexemeChip> candidates;
    for (const LexemeChip &chip : pool.chips) {
        if (ladder.contains(normalizeStrongId(chip.strong, QLatin1Char('G')))) {
            candidates.append(chip);
        }
    }
    if (candidates.isEmpty()) {
        candidates = pool.chips;
    }
    return pickDailyTeaser<LexemeChip>(candidates, localDate, [&pool, &localDate](const LexemeChip &chip, qint64) -> std::optional<QuizTeaser> {
        const ReviewCard card = lexiconQuizCard(chip);
        // The seed comes from the card and the date, not from the number the picker passes in, so
        // a chip's question does not depend on its place in the order tried. The exercise draws on
        // the whole pool, even when the candidates were narrowed to the ladder.
        std::optional<SentenceExercise> exercise
            = buildLexemeMeaningExercise(chip, pool.chips, siblingsOf(pool, chip), lexiconQuizSeed(card.id, localDate));
        if (!exercise) {
            return std::nullopt;
        }
        const QString language = chip.isHebrew() ? QStringLiteral("HEBREW") : QStringLiteral("GREEK");
        return QuizTeaser{card.id, std::move(*exercise), QStringLiteral("TODAY'S WORD · ") + language};
    });
}
