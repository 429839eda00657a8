#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/study_path.h"
#include "features/paths/presentation/widgets/quiz_session_chrome.h"
#include "shared/widgets/feature_views/review_views.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalStreakStore;
class PathAnalysisQuestionView;
class PathCompleteView;
class PathProgressStore;
class PathsLanguageProvider;
class PathsTelemetry;
class QLabel;
class QVBoxLayout;
class ReviewStore;
class ScreenFactory;
class TickerProvider;
struct ConfessionDocument;

// What a path session runs on; each left out is the app's own.
struct PathSessionDeps
{
    PathProgressStore *progress = nullptr;
    ReviewStore *review = nullptr;
    PathsTelemetry *telemetry = nullptr;
    DevotionalStreakStore *streak = nullptr;
    PathsLanguageProvider *language = nullptr;
    // The set's document in the language; default `loadPathsDocument`.
    std::function<Task<ConfessionDocument>(QString setId, StudyLanguage language)> loadDocument;
    // The sources of the run's companion questions; default the reader's topics, translation
    // and confession source.
    std::function<PathQuestionSources(StudyLanguage language)> sources;
    // The run; default `buildPathQuestions`.
    std::function<Task<QList<PathQuestion>>(StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources)>
        buildQuestions;
    // Leaves the screen; default a pop on the router the screen sits under.
    std::function<void()> close;
    // Puts another location in this one's place; default the router's.
    std::function<void(const QString &location)> replaceLocation;
    TickerProvider *ticker = nullptr;
};

// "/paths/<set id>/<n>": one run of a study path. The top row ("Path 3 · The Decrees and
// Creation"), the run's strip, the kind chip with "Question 2 of 6" and the question: a
// complete-the-sentence card, or the interpretive board of a proof verse. Each answer moves
// on once and grades the card in review; the place is kept, so the next opening resumes.
// The last answer shows the path complete with the way to the next one.
class PathSessionScreen : public QWidget
{
    Q_OBJECT

public:
    PathSessionScreen(QString setId, int index, PathSessionDeps deps = {}, QWidget *parent = nullptr);
    ~PathSessionScreen() override;

    QString pathId() const { return m_setId + QLatin1Char(':') + QString::number(m_index); }
    const std::optional<StudyPath> &path() const { return m_path; }
    const std::optional<StudyPath> &nextPath() const { return m_nextPath; }
    const QList<PathQuestion> &questions() const { return m_questions; }
    int questionIndex() const { return m_questionIndex; }
    int correct() const { return m_correct; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    bool onQuestion() const;
    StudyLanguage language() const;

    QuizSessionTopRow *topRow() const { return m_topRow; }
    QLabel *counterLabel() const { return m_counter; }
    QLabel *kindChip() const { return m_chip; }
    // The body's one view: a spinner, a message, a question or the completion.
    QWidget *body() const { return m_body; }
    QString bodyKey() const { return m_bodyKey; }
    // The text of the message shown, when one is.
    QString message() const { return m_messageText; }

    // What the question views call, once per question.
    Task<> grade(PathQuestion question, bool correct);
    void startNext();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Load (path_session_screen.cpp).
    Task<> load();
    void fail(QString message);
    void closeScreen();
    void replaceWith(const QString &location);

    // Body (path_session_body.cpp).
    PathQuestionSources sources(StudyLanguage language) const;
    void rebuild();
    void rebuildTopRow();
    void setBody(QWidget *view, const QString &key);
    QWidget *makeQuestionView();

    QString m_setId;
    int m_index;
    PathSessionDeps m_deps;
    std::optional<StudyPath> m_path;
    std::optional<StudyPath> m_nextPath;
    QList<PathQuestion> m_questions;
    int m_questionIndex = 0;
    int m_correct = 0;
    bool m_loading = true;
    std::optional<QString> m_error;

    QWidget *m_content = nullptr;
    QVBoxLayout *m_topHolder = nullptr;
    QVBoxLayout *m_bodyHolder = nullptr;
    QPointer<QuizSessionTopRow> m_topRow;
    QString m_topKey;
    QPointer<QWidget> m_body;
    QString m_bodyKey;
    QString m_messageText;
    QPointer<QLabel> m_counter;
    QPointer<QLabel> m_chip;
};

void registerPathSessionScreens(ScreenFactory &screens, PathSessionDeps deps = {});
