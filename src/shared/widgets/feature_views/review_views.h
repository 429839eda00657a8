#pragma once

#include "constants/study_language.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TickerProvider;
struct QuizProgressTints;
struct QuizWhySource;
struct ReviewCard;
struct SentenceExercise;

// What other features show of the review quizzes (features/review), filled by
// `installFeatureViews`.

// The segmented strip above a quiz question; `update` shows the count, the current
// question and, when given, the answers in the tints.
struct QuizRoundProgressView
{
    struct Strip
    {
        QWidget *widget = nullptr;
        std::function<void(int count, int current, std::optional<QList<bool>> answers, const QuizProgressTints &tints)> update = {};
    };

    static constexpr const char *name = "quiz round progress";
    using Signature = Strip(TickerProvider *ticker, QWidget *parent);
};

// The centred message of a round that is empty or could not be loaded.
struct QuizRoundMessageView
{
    static constexpr const char *name = "quiz round message";
    using Signature = QWidget *(QString message, QWidget *parent);
};

// The "Why?" sheet of a checked answer over `context`: the answer, `extraView` (taken
// over; may be null) and the passages, confessions and comments of `source`, quoted in the
// translation; completes when it closes.
struct QuizWhySheetView
{
    static constexpr const char *name = "quiz why sheet";
    using Signature
        = Task<>(QWidget *context, QString answer, QWidget *extraView, QuizWhySource source, std::optional<QString> translationId);
};

// A complete-the-sentence question on a review card, with its side margins; without an
// exercise it cuts its own from the card. `onAnswered` runs once, when the user continues.
struct SentenceQuizView
{
    static constexpr const char *name = "sentence quiz";
    using Signature = QWidget *(const ReviewCard &card, std::optional<SentenceExercise> exercise, bool isLast, StudyLanguage language,
        std::function<void(bool correct)> onAnswered, TickerProvider *ticker, QWidget *parent);
};

// The same question without margins of its own, for a host that frames it.
struct BareSentenceQuizView
{
    static constexpr const char *name = "bare sentence quiz";
    using Signature = QWidget *(const ReviewCard &card, std::optional<SentenceExercise> exercise, bool isLast, StudyLanguage language,
        std::function<void(bool correct)> onAnswered, TickerProvider *ticker, QWidget *parent);
};
