/*
 * Runs a topic quiz for a view: it loads a pool once, builds rounds of questions, hands out the
 * current card and records answers. load() prepares the pool and the review store and goes
 * straight into the first round; startRound() makes further rounds from the same cards, and
 * grade() moves on to the next card. changed() tells the view when to read the session again. The
 * steps that wait hold the session through a QPointer and test it afterwards, since it can be
 * destroyed meanwhile.
 */
#include "features/topics/application/topic_quiz_session.h"

#include "constants/bible_translations.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/bible/bible_text_source.h"
#include "utils/log.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <exception>
#include <vector>

namespace {

// The two unseeded draws of a quiz (the pool's slice and each round), from 0 to 2^30 - 1.
std::int64_t freshTopicQuizSeed()
{
    QRandomGenerator generator = QRandomGenerator::securelySeeded();
    return static_cast<std::int64_t>(generator.bounded(1U << 30));
}

} // namespace

QString topicQuizLocation(const std::optional<QString> &topicId)
{
    QUrl location(QStringLiteral("/topics/quiz"));
    if (topicId) {
        // Every delimiter of the id is encoded, so "a&b" or "a b" arrive as the id itself.
        QUrlQuery query;
        // The id "a&b" gives /topics/quiz?topic=a%26b. The encoded form is plain ASCII, so
        // fromLatin1 loses nothing.
        query.addQueryItem(QStringLiteral("topic"), QString::fromLatin1(QUrl::toPercentEncoding(*topicId)));
        location.setQuery(query);
    }
    return location.toString(QUrl::FullyEncoded);
}

TopicQuizSession::TopicQuizSession(std::optional<QString> topicId, TopicQuizSessionDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_topicId(std::move(topicId))
{
    // loadPool and verseText get their defaults here, so later code calls them unchecked; topics,
    // review and readerTranslation may stay empty and are tested where they are used.
    if (!m_deps.loadPool) {
        m_deps.loadPool = [](std::int64_t seed, QList<Topic> topics, std::optional<QString> topicId) {
            return loadTopicQuizPool(seed, std::move(topics), std::move(topicId));
        };
    }
    if (!m_deps.verseText) {
        m_deps.verseText = [](TopicVerseRef verse, QString translationId) {
            return BibleTextSource::app().getVerse(verse.bookId, verse.chapter, verse.verse, std::move(translationId));
        };
    }
}

ReviewStore &TopicQuizSession::review() const
{
    return m_deps.review ? *m_deps.review : ReviewStore::instance();
}

QString TopicQuizSession::translationId()
{
    // Settled on the first call and then kept, so switching translation in the reader does not mix
    // two translations within one session.
    if (!m_translationId) {
        m_translationId = resolveAnalysisTranslation(m_deps.readerTranslation ? m_deps.readerTranslation() : QStringLiteral("kjv"));
    }
    return *m_translationId;
}

std::optional<TopicQuizQuestion> TopicQuizSession::question(const QString &cardId) const
{
    const auto found = m_questions.constFind(cardId);
    if (found == m_questions.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<QString> TopicQuizSession::message() const
{
    // Tested first, because a round that is still empty during loading would otherwise be reported
    // as having no questions.
    if (m_loading) {
        return std::nullopt;
    }
    if (m_failed) {
        return kFailed;
    }
    if (m_round.isEmpty()) {
        return m_topicId ? kTooFewProofTexts : kNoBackbone;
    }
    return std::nullopt;
}

std::optional<ReviewCard> TopicQuizSession::currentCard() const
{
    // After the last card the index equals the round's size: with 8 cards, the eighth grade leaves
    // it at 8 and no card is returned.
    if (m_index < 0 || m_index >= m_round.size()) {
        return std::nullopt;
    }
    return m_round.at(m_index);
}

Task<> TopicQuizSession::load()
{
    if (m_loadStarted) {
        co_return;
    }
    // Set before the first wait, so a second call returns at once instead of loading again.
    m_loadStarted = true;
    co_await runLoad(QPointer<TopicQuizSession>(this), m_deps, m_topicId);
}

Task<> TopicQuizSession::runLoad(QPointer<TopicQuizSession> self, TopicQuizSessionDeps deps, std::optional<QString> topicId)
{
    // Taken while the session is known to exist. After a wait `self` may be null, but the store
    // and the copied deps can still be used.
    ReviewStore &store = self->review();
    TopicQuizPool pool;
    try {
        QList<Topic> topics = deps.topics ? deps.topics() : QList<Topic>();
        auto loading = deps.loadPool(freshTopicQuizSeed(), std::move(topics), topicId);
        pool = co_await loading;
        if (!store.isLoaded()) {
            co_await store.initialize();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicQuizSession] load failed: %1").arg(QString::fromUtf8(error.what())));
        if (self) {
            self->m_loading = false;
            self->m_failed = true;
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    QStringList order;
    QHash<QString, TopicQuizItem> items;
    for (TopicQuizItem &item : topicQuizItems(pool)) {
        // The hash has no order, so `order` keeps the cards in the pool's sequence. If an id
        // repeats, it keeps its first place but the last item wins.
        if (!items.contains(item.card.id)) {
            order.append(item.card.id);
        }
        items.insert(item.card.id, std::move(item));
    }
    QList<ReviewCard> cards;
    for (const QString &id : order) {
        cards.append(items.value(id).card);
    }
    self->m_subtitle = pool.topicName.value_or(kBackboneSubtitle);
    self->m_pool = std::move(pool);
    self->m_items = std::move(items);
    self->m_cards = std::move(cards);
    Q_EMIT self->changed();
    co_await runRound(self);
}

Task<> TopicQuizSession::startRound()
{
    co_await runRound(QPointer<TopicQuizSession>(this));
}

Task<> TopicQuizSession::runRound(QPointer<TopicQuizSession> self)
{
    QSet<QString> due;
    for (const ReviewCard &card : self->review().dueCards(self->m_cards)) {
        due.insert(card.id);
    }
    // The seed picks the round and also identifies it: after the waits it is compared with
    // m_roundSeed, so a round overtaken by a newer one drops its questions.
    const std::int64_t seed = freshTopicQuizSeed();
    const std::function<bool(const ReviewCard &)> isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
    QList<ReviewCard> round = pickTopicQuizRound(self->m_cards, isDue, seed, kRoundSize);
    self->m_loading = true;
    self->m_roundSeed = seed;
    self->m_round = round;
    Q_EMIT self->changed();

    // Every question starts at once; they are collected in round order.
    std::vector<Task<TopicQuizQuestion>> building;
    building.reserve(round.size());
    for (const ReviewCard &card : round) {
        building.push_back(self->questionFor(card));
    }
    QHash<QString, TopicQuizQuestion> questions;
    for (qsizetype i = 0; i < round.size(); ++i) {
        TopicQuizQuestion question = co_await building[static_cast<std::size_t>(i)];
        questions.insert(round.at(i).id, std::move(question));
    }
    if (!self || self->m_roundSeed != seed) {
        co_return;
    }
    self->m_questions = std::move(questions);
    self->m_index = 0;
    self->m_correct = 0;
    self->m_loading = false;
    Q_EMIT self->changed();
}

Task<TopicQuizQuestion> TopicQuizSession::questionFor(ReviewCard card)
{
    const auto found = m_items.constFind(card.id);
    if (found == m_items.constEnd()) {
        co_return TopicQuizQuestion{card, std::nullopt};
    }
    const TopicQuizItem item = *found;
    const QString translation = translationId();
    const auto verseText = m_deps.verseText;
    const TopicVerseFetch fetch = [verseText, translation](TopicVerseRef verse) { return verseText(std::move(verse), translation); };
    // Seeded by the card's id and today's date, not by the round's seed, so a card that returns in
    // a later round on the same day gets the same seed again.
    auto building = buildTopicQuizQuestion(item, m_pool, topicQuizSeed(card.id), fetch);
    co_return co_await building;
}

Task<> TopicQuizSession::grade(ReviewCard card, bool correct)
{
    co_await runGrade(QPointer<TopicQuizSession>(this), &review(), std::move(card), correct);
}

Task<> TopicQuizSession::runGrade(QPointer<TopicQuizSession> self, ReviewStore *review, ReviewCard card, bool correct)
{
    // The grade goes to the store first; score and position move only once that has succeeded and
    // the session still exists. Closing the quiz meanwhile does not withdraw the grade.
    auto grading = review->grade(card.id, correct);
    co_await grading;
    if (!self) {
        co_return;
    }
    if (correct) {
        ++self->m_correct;
    }
    ++self->m_index;
    Q_EMIT self->changed();
}
