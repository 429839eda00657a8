#pragma once

#include "features/review/application/quiz_teaser.h"
#include "models/study_records.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class ReviewStore;

struct TopicsQuizCardModelDeps
{
    // The study store's topics; none or empty: the default topics.
    std::function<QList<Topic>()> topics;
    // Default: the day's shared topic teaser.
    std::function<SharedFuture<std::optional<QuizTeaser>>(QList<Topic> topics, QDate localDate)> loadTeaser;
    ReviewStore *review = nullptr;
    // Default: the local time now.
    std::function<QDateTime()> now;
};

// What the topics screen's quiz card shows: today's proof-text teaser once it has come, and
// the due and mastered counts of the "topic:" cards, which follow the review store.
class TopicsQuizCardModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRoundSize = 8;
    inline static const QString kTitle = QStringLiteral("Test your knowledge");
    inline static const QString kSubtitle = QStringLiteral("Match doctrines to the passages the Reformed confessions cite for them.");
    inline static const QString kDetail = QStringLiteral("45 doctrines");
    inline static const QString kCardPrefix = QStringLiteral("topic:");
    inline static const QString kLocation = QStringLiteral("/topics/quiz");

    explicit TopicsQuizCardModel(TopicsQuizCardModelDeps deps = {}, QObject *parent = nullptr);

    // Loads today's teaser; kept only when one comes while the model lives.
    Task<> start();

    const std::optional<QuizTeaser> &teaser() const { return m_teaser; }
    QuizProgress progress() const;

Q_SIGNALS:
    void changed();

private:
    static Task<> runStart(QPointer<TopicsQuizCardModel> self, SharedFuture<std::optional<QuizTeaser>> loading);
    ReviewStore &review() const;

    TopicsQuizCardModelDeps m_deps;
    std::optional<QuizTeaser> m_teaser;
};
