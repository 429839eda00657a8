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
            static LexiconQuizExercises exercises;
            auto finder = pool.finder;
            return exercises.buildLexiconQuizExercise(std::move(chip), std::move(finder), std::move(pool), seed, std::move(translationId));
        };
    }
    if (!deps.nextSeed) {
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

} // namespace

LexiconQuizSession::LexiconQuizSession(std::optional<QString> setId, LexiconQuizSessionDeps deps, QObject *parent)
    : QObject(parent)
    , m_setId(std::move(setId))
    , m_deps(withDefaults(std::move(deps)))
{ }

QCoro::Task<> LexiconQuizSession::load()
{
    QPointer<LexiconQuizSession> self(this);
    LexiconQuizPool pool;
    bool failed = false;
    try {
        pool = co_await m_deps.loadPool(m_setId);
        if (self && !m_deps.review->isLoaded()) {
            co_await m_deps.review->initialize();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1: the quiz could not load: %2").arg(kTag).arg(QString::fromUtf8(error.what())));
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        m_loading = false;
        m_failed = true;
        Q_EMIT changed();
        co_return;
    }
    m_pool = std::move(pool);
    m_cards.clear();
    m_chipsByCard.clear();
    for (const LexemeChip &chip : std::as_const(m_pool.chips)) {
        const auto set = m_pool.setsByStrong.constFind(chip.strong);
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

QCoro::Task<> LexiconQuizSession::startRound()
{
    QPointer<LexiconQuizSession> self(this);
    QSet<QString> due;
    for (const ReviewCard &card : m_deps.review->dueCards(m_cards)) {
        due.insert(card.id);
    }
    const int seed = m_deps.nextSeed();
    m_round = pickLexiconQuizRound(
        m_cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, static_cast<std::uint64_t>(seed));
    m_seed = seed;
    m_loading = true;
    Q_EMIT changed();
    if (!self) {
        co_return;
    }

    std::vector<QCoro::Task<std::optional<SentenceExercise>>> building;
    building.reserve(static_cast<std::size_t>(m_round.size()));
    const QList<ReviewCard> round = m_round;
    for (const ReviewCard &card : round) {
        building.push_back(exerciseFor(card));
    }
    QHash<QString, std::optional<SentenceExercise>> exercises;
    for (std::size_t i = 0; i < building.size(); ++i) {
        std::optional<SentenceExercise> exercise = co_await std::move(building[i]);
        exercises.insert(round.at(static_cast<qsizetype>(i)).id, std::move(exercise));
    }
    // A later round started meanwhile owns the page now.
    if (!self || m_seed != seed) {
        co_return;
    }
    m_exercises = std::move(exercises);
    m_answered = 0;
    m_correct = 0;
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<std::optional<SentenceExercise>> LexiconQuizSession::exerciseFor(ReviewCard card)
{
    const auto chip = m_chipsByCard.constFind(card.id);
    if (chip == m_chipsByCard.cend()) {
        co_return std::nullopt;
    }
    if (!m_translationId) {
        m_translationId = resolveAnalysisTranslation(m_deps.translationId());
    }
    try {
        co_return co_await m_deps.buildExercise(*chip, m_pool, lexiconQuizSeed(card.id, m_deps.today()), *m_translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1: no exercise for %2: %3").arg(kTag, card.id, QString::fromUtf8(error.what())));
        co_return std::nullopt;
    }
}

QCoro::Task<> LexiconQuizSession::grade(ReviewCard card, bool correct)
{
    QPointer<LexiconQuizSession> self(this);
    // The store outlives the page, so a grade completes even when the page has closed.
    ReviewStore *review = m_deps.review;
    co_await review->grade(card.id, correct);
    if (!self) {
        co_return;
    }
    m_correct += correct ? 1 : 0;
    m_answered += 1;
    Q_EMIT changed();
}

std::optional<ReviewCard> LexiconQuizSession::currentCard() const
{
    if (m_loading || m_failed || m_answered >= m_round.size()) {
        return std::nullopt;
    }
    return m_round.at(m_answered);
}
