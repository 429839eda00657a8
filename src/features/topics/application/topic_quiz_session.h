#pragma once

#include "features/review/application/review_card.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "features/topics/domain/topic_quiz_records.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class ReviewStore;

// "/topics/quiz", or "/topics/quiz?topic=<id>" with the id as an encoded query value.
QString topicQuizLocation(const std::optional<QString> &topicId);

// Where a topic quiz reads. Left out: the app's.
struct TopicQuizSessionDeps
{
    // The study store's topics, read once by the load.
    std::function<QList<Topic>()> topics;
    std::function<Task<TopicQuizPool>(std::int64_t seed, QList<Topic> topics, std::optional<QString> topicId)> loadPool;
    ReviewStore *review = nullptr;
    // A verse's text in a translation.
    std::function<Task<QString>(TopicVerseRef verse, QString translationId)> verseText;
    // The reader's translation, read once, on the first verse question.
    std::function<QString()> readerTranslation;
};

// One topic quiz while its screen is open: the pool of the backbone doctrines (or of one
// topic), its review cards, and rounds of up to 8 questions graded into the review store.
// Every result that arrives after the session went is dropped.
class TopicQuizSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRoundSize = 8;
    inline static const QString kBackboneSubtitle = QStringLiteral("Proof-texts of the Reformed confessions");
    inline static const QString kFailed = QStringLiteral("Unable to load this quiz.");
    inline static const QString kNoBackbone = QStringLiteral("Nothing to quiz yet — the topic backbone is not installed.");
    inline static const QString kTooFewProofTexts
        = QStringLiteral("Nothing to quiz here yet — the confessions cite too few proof-texts for this topic.");

    explicit TopicQuizSession(std::optional<QString> topicId, TopicQuizSessionDeps deps = {}, QObject *parent = nullptr);

    // The pool, the review store made ready, the cards and subtitle, then the first round.
    // Run once; a failure turns loading off and failed on.
    Task<> load();
    // A new seed and up to 8 cards, due ones first, with all their questions built.
    Task<> startRound();
    // The question of a round card; the card alone when it has no item.
    Task<TopicQuizQuestion> questionFor(ReviewCard card);
    // Grades the card, then counts the answer and moves on.
    Task<> grade(ReviewCard card, bool correct);

    const std::optional<QString> &topicId() const { return m_topicId; }
    const TopicQuizPool &pool() const { return m_pool; }
    const QList<ReviewCard> &cards() const { return m_cards; }
    const QList<ReviewCard> &round() const { return m_round; }
    std::optional<TopicQuizQuestion> question(const QString &cardId) const;
    int index() const { return m_index; }
    int correct() const { return m_correct; }
    std::int64_t roundSeed() const { return m_roundSeed; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QString &subtitle() const { return m_subtitle; }
    // The message shown instead of a question: none while loading or while a question or
    // the summary shows.
    std::optional<QString> message() const;
    // The round card at the index; none once the round is done.
    std::optional<ReviewCard> currentCard() const;

Q_SIGNALS:
    void changed();

private:
    static Task<> runLoad(QPointer<TopicQuizSession> self, TopicQuizSessionDeps deps, std::optional<QString> topicId);
    static Task<> runRound(QPointer<TopicQuizSession> self);
    static Task<> runGrade(QPointer<TopicQuizSession> self, ReviewStore *review, ReviewCard card, bool correct);
    ReviewStore &review() const;
    QString translationId();

    TopicQuizSessionDeps m_deps;
    std::optional<QString> m_topicId;
    TopicQuizPool m_pool;
    QHash<QString, TopicQuizItem> m_items;
    QList<ReviewCard> m_cards;
    QList<ReviewCard> m_round;
    QHash<QString, TopicQuizQuestion> m_questions;
    int m_index = 0;
    int m_correct = 0;
    std::int64_t m_roundSeed = 0;
    bool m_loading = true;
    bool m_failed = false;
    QString m_subtitle;
    std::optional<QString> m_translationId;
    bool m_loadStarted = false;
};
