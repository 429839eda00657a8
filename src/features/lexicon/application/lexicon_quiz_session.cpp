/*
 * Runs a lexicon quiz from pool to finished round. Loading awaits the pool and the review store,
 * makes one card per chip and starts the first round. A round draws from the cards by what is due
 * and a fresh seed, announces itself as loading, and then gathers an exercise for each of its
 * cards. Chips are found again through the card id, which links the cards to the pool. The session
 * can be destroyed, or a newer round begun, during any wait, so state is checked again before
 * results are stored.
 */
#include "features/lexicon/application/lexicon_quiz_session.h"

#include "constants/bible_translations.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/application/review_store.h"
#include "utils/log.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSet>

#include <exception>
#include <vector>

namespace {

const QString kTag = QStringLiteral("LexiconQuizSession");

// Fills each empty member, so the session can call them without checks.
LexiconQuizSessionDeps withDefaults(LexiconQuizSessionDeps deps)
{
    if (!deps.loadPool) {
        deps.loadPool = [](std::optional<QString> setId) { return loadLexiconQuizPool(std::nullopt, std::move(setId)); };
    }
    if (!deps.review) {
        deps.review = &ReviewStore::instance();
    }
    if (!deps.buildExercise) {
        deps.buildExercise = [](LexemeChip chip, LexiconQuizPool pool, int seed, QString translationId) {
            // A static builder is shared by all sessions that use the default and outlives the
            // coroutines started on it.
            static LexiconQuizExercises exercises;
            // Copied out before the call: arguments are evaluated in no fixed order, so reading
            // pool.finder beside std::move(pool) could find it already moved away.
            auto finder = pool.finder;
            return exercises.buildLexiconQuizExercise(std::move(chip), std::move(finder), std::move(pool), seed, std::move(translationId));
        };
    }
    if (!deps.nextSeed) {
        // bounded() leaves its limit out, so kSeedLimit itself is never drawn.
        deps.nextSeed = [] { return static_cast<int>(QRandomGenerator::global()->bounded(LexiconQuizSession::kSeedLimit)); };
    }
    if (!deps.translationId) {
        deps.translationId = [] { return QStringLiteral("kjv"); };
    }
    if (!deps.today) {
        deps.today = [] { return Clock::system().now().toLocalTime().date(); };
    }
    return deps;
}

// The pool, once the review store has read its states (unless `session` went meanwhile).
Task<LexiconQuizPool> lexiconQuizPoolWithReview(std::function<Task<LexiconQuizPool>(std::optional<QString> setId)> loadPool,
    std::optional<QString> setId, ReviewStore *review, QPointer<QObject> session)
{
    auto loading = loadPool(std::move(setId));
    LexiconQuizPool pool = co_await loading;
    // Tested after the wait for the pool, since the session may be gone by then; review is a raw
    // pointer and is left alone in that case.
    if (session && !review->isLoaded()) {
        co_await review->initialize();
    }
    co_return pool;
}

} // namespace

LexiconQuizSession::LexiconQuizSession(std::optional<QString> setId, LexiconQuizSessionDeps deps, QObject *parent)
    : ReviewQuizSession(parent)
    , m_setId(std::move(setId))
    , m_deps(withDefaults(std::move(deps)))
{
    setReviewStore(m_deps.review);
}

Task<> LexiconQuizSession::load()
{
    auto loading = lexiconQuizPoolWithReview(m_deps.loadPool, m_setId, m_deps.review, this);
    auto loaded = loadOrFail(kTag, std::move(loading));
    std::optional<LexiconQuizPool> pool = co_await loaded;
    // Without a pool the load ends before the earlier pool, cards and title are replaced, and no
    // round starts.
    if (!pool) {
        co_return;
    }
    m_pool = std::move(*pool);
    m_cards.clear();
    m_chipsByCard.clear();
    for (const LexemeChip &chip : std::as_const(m_pool.chips)) {
        const auto set = m_pool.setsByStrong.constFind(chip.strong);
        // Ladder and recent words that are in none of the pool's sets have no entry here, so their
        // cards get the language heading instead of a set title.
        const ReviewCard card
            = lexiconQuizCard(chip, set == m_pool.setsByStrong.cend() ? std::nullopt : std::optional<QString>(set->set().title));
        m_cards.append(card);
        m_chipsByCard.insert(card.id, chip);
    }
    m_title = m_pool.title.value_or(QString());
    if (m_title.isEmpty()) {
        m_title = kDailyTitle;
    }
    co_await startRound();
}

Task<> LexiconQuizSession::startRound()
{
    // A slot connected to changed() may delete the session, and so may anything that runs during
    // the waits below; self shows whether members can still be touched.
    QPointer<LexiconQuizSession> self(this);
    QSet<QString> due;
    for (const ReviewCard &card : m_deps.review->dueCards(m_cards)) {
        due.insert(card.id);
    }
    const int seed = m_deps.nextSeed();
    beginRound(pickLexiconQuizRound(
                   m_cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, static_cast<std::uint64_t>(seed)),
        seed);
    m_loading = true;
    Q_EMIT changed();
    if (!self) {
        co_return;
    }

    std::vector<Task<std::optional<SentenceExercise>>> building;
    // A copy, because a later round can replace the session's own list during the waits. Result i
    // must still be filed under the id of card i.
    const QList<ReviewCard> round = this->round();
    building.reserve(static_cast<std::size_t>(round.size()));
    for (const ReviewCard &card : round) {
        building.push_back(exerciseFor(card));
    }
    QHash<QString, std::optional<SentenceExercise>> exercises;
    for (std::size_t i = 0; i < building.size(); ++i) {
        std::optional<SentenceExercise> exercise = co_await std::move(building[i]);
        exercises.insert(round.at(static_cast<qsizetype>(i)).id, std::move(exercise));
    }
    // A later round started meanwhile owns the page now.
    if (!self || this->seed() != seed) {
        co_return;
    }
    // Swapped in whole and before changed(), so a listener that sees loading end finds this
    // round's exercises in place.
    m_exercises = std::move(exercises);
    m_loading = false;
    Q_EMIT changed();
}

Task<std::optional<SentenceExercise>> LexiconQuizSession::exerciseFor(ReviewCard card)
{
    const auto chip = m_chipsByCard.constFind(card.id);
    if (chip == m_chipsByCard.cend()) {
        co_return std::nullopt;
    }
    if (!m_translationId) {
        // Resolved for the first card and kept, so later rounds of this session use the same
        // translation even if the reader switches.
        m_translationId = resolveAnalysisTranslation(m_deps.translationId());
    }
    try {
        // The seed comes from the card and the day, not from the round, so a word asked again that
        // day is built from the same seed. Chip and pool are passed by value, which lets load()
        // replace the members while a build is running.
        co_return co_await m_deps.buildExercise(*chip, m_pool, lexiconQuizSeed(card.id, m_deps.today()), *m_translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1: no exercise for %2: %3").arg(kTag, card.id, QString::fromUtf8(error.what())));
        co_return std::nullopt;
    }
}
