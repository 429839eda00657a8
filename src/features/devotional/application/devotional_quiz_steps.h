#pragma once

#include "features/devotional/application/devotional_catechism_rules.h"
#include "features/devotional/application/devotional_quiz_rounds.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class BibleTextSource;
class DevotionalTelemetry;
class ReviewStore;

// The devotional's three quiz steps (lexicon, topic, confession): where each round comes
// from, how answers count towards the step's completion and what the end of a round says.

namespace DevotionalQuizSteps {

inline const QString kLexiconEmpty
    = QStringLiteral("Nothing to quiz today — the Lexicon packs are not installed. Continue to the next step.");
inline const QString kTopicEmpty
    = QStringLiteral("Nothing to quiz today — the topic backbone is not installed. Continue to the next step.");
inline const QString kConfessionEmpty
    = QStringLiteral("Nothing to quiz today — the creed or confession is not installed. Continue to the next step.");

inline const QString kLexiconPerfect = QStringLiteral("Every word placed.");
inline const QString kTopicPerfect = QStringLiteral("Every proof-text placed.");
inline const QString kConfessionPerfect = QStringLiteral("Every article placed.");

inline const QString kDefaultConfession = QStringLiteral("westminster-confession");

// The quiz views' key suffix: a card quizzed here keeps its own view state apart from the
// same card quizzed elsewhere.
inline const QString kViewKeySuffix = QStringLiteral("#devotional");

// "3 of 3 right".
QString countLine(int correct, int total);
// The perfect line and " Continue when ready." when every answer was right, else the line
// that says the missed ones come back in Review.
QString closingLine(int correct, int total, const QString &perfectLine);

} // namespace DevotionalQuizSteps

// What a step link says about its round; every field none when the link does not parse.
struct DevotionalQuizLinkParams
{
    std::optional<QString> book;
    std::optional<int> chapter;
    std::optional<int> verse;
    std::optional<QString> doc;

    static DevotionalQuizLinkParams of(const QString &link);
};

// One question as the quiz view shows it: the card (for a topic question, the question's
// own card where it has one) and its prepared exercise, none to let the view cut one.
struct DevotionalQuizQuestion
{
    ReviewCard card;
    std::optional<SentenceExercise> exercise;
};

// A loaded round of any of the three quizzes: the cards graded, in order, and what each
// shows. A round without cards shows the view's empty message and never completes.
struct DevotionalQuizStepRound
{
    QList<ReviewCard> cards;
    QList<DevotionalQuizQuestion> questions;

    static DevotionalQuizStepRound ofLexicon(const DevotionalLexiconQuizRound &round);
    static DevotionalQuizStepRound ofTopic(const DevotionalTopicQuizRound &round);
    static DevotionalQuizStepRound ofConfession(const QList<ReviewCard> &cards);
};

// Where the three loads read. Empty members take the process's own.
struct DevotionalQuizStepSources
{
    // The day the round is seeded with; today's local date when none.
    std::optional<QDate> today;
    DevotionalQuizRoundDeps rounds;
    // The devotional translation (lexicon) and the reader's (topic); "kjv" when unset.
    std::function<QString()> devotionalTranslationId;
    std::function<QString()> readerTranslationId;
    std::function<QList<Topic>()> topics;
    // The topic round's verse texts; the app's text service when null.
    BibleTextSource *text = nullptr;
    DevotionalConfessionLoader loadDocument;
    // Where answers are graded and counted; ReviewStore::instance() and
    // DevotionalTelemetry::instance() when null.
    ReviewStore *review = nullptr;
    DevotionalTelemetry *telemetry = nullptr;

    std::int64_t dayOrdinal() const;
    ReviewStore &reviewStore() const;
    DevotionalTelemetry &telemetryHub() const;
};

// The three loads. A failed build (a missing pack or backbone) gives none.
Task<std::optional<DevotionalLexiconQuizRound>> loadDevotionalLexiconQuiz(QString link, DevotionalQuizStepSources sources);
Task<std::optional<DevotionalTopicQuizRound>> loadDevotionalTopicQuiz(QString link, DevotionalQuizStepSources sources);
// The link's `doc` or the Westminster Confession, tried once more on the default after a
// failure; three cards of it picked with the day as seed, due cards first. No cards when
// neither loads.
Task<QList<ReviewCard>> loadDevotionalConfessionQuiz(QString link, DevotionalQuizStepSources sources);

// The progress of one round in a view: the question asked, the right answers so far and
// whether the step's completion has been reported.
class DevotionalQuizRoundState
{
public:
    DevotionalQuizRoundState() = default;

    void setRound(std::optional<DevotionalQuizStepRound> round);
    bool isLoading() const { return m_loading; }
    const std::optional<DevotionalQuizStepRound> &round() const { return m_round; }
    int count() const { return m_round ? int(m_round->cards.size()) : 0; }
    int index() const { return m_index; }
    int correct() const { return m_correct; }
    bool completed() const { return m_completed; }

    bool showsEmpty() const { return !m_loading && count() == 0; }
    bool showsQuestion() const { return !m_loading && m_index < count(); }
    bool showsSummary() const { return !m_loading && count() > 0 && m_index >= count(); }
    // The card graded and the question shown at the current index.
    std::optional<DevotionalQuizQuestion> currentQuestion() const;
    std::optional<ReviewCard> currentCard() const;

    // Counts one graded answer and moves on. True exactly once: when this answer ends a
    // round that has cards, which is when the step's completion is to be reported.
    bool recordGrade(bool right);

private:
    std::optional<DevotionalQuizStepRound> m_round;
    bool m_loading = true;
    int m_index = 0;
    int m_correct = 0;
    bool m_completed = false;
};
