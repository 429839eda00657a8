#pragma once

#include "constants/study_language.h"
#include "features/paths/application/trivia_session_state.h"
#include "features/paths/presentation/widgets/quiz_session_chrome.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "shared/widgets/feature_views/living_scene_views.h"
#include "shared/widgets/feature_views/review_views.h"
#include "shared/widgets/quiz_result_bar.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleCanon;
class DevotionalStreakStore;
class KeywordFallback;
class PathsLanguageProvider;
class PathsTelemetry;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QuizSfx;
class ScreenFactory;
class TickerProvider;
class TranslationStore;
class TriviaLibrary;
class TriviaProgressStore;
class TriviaSettings;

// What a trivia session runs on; each left out is the app's own.
struct TriviaSessionDeps
{
    TriviaLibrary *library = nullptr;
    TriviaProgressStore *progress = nullptr;
    TriviaSettings *settings = nullptr;
    PathsTelemetry *telemetry = nullptr;
    DevotionalStreakStore *streak = nullptr;
    TranslationStore *translations = nullptr;
    PathsLanguageProvider *language = nullptr;
    BibleCanon *canon = nullptr;
    KeywordFallback *keywords = nullptr;
    QuizSfx *sfx = nullptr;
    // The scene of a chapter for the light or the dark palette; default the app's resolver.
    std::function<std::optional<SceneSpec>(const QString &bookId, int chapter, bool darkPalette)> sceneFor;
    // Whether the app's palette is dark; default `AppColors`.
    std::function<bool()> darkPalette;
    // The clock that seeds the rounds, in milliseconds since the epoch; default the system's.
    std::function<qint64()> nowMs;
    // Leaves the screen; default a pop on the router the screen sits under.
    std::function<void()> close;
    // Puts another location in this one's place (a fresh session); default the router's.
    std::function<void(const QString &location)> replaceLocation;
    TickerProvider *ticker = nullptr;
};

// "/paths/trivia/play?scope=…": one round of Bible trivia. The top row with the round's
// title and the streak, a mark per question, "Question 1 of 5", the question with lettered
// options and the green "Check"; after the check the result bar with "Why?" and "Continue"
// or "Finish"; at the end the score with the next chapter, another round, the review of the
// misses and "Done". Every answer and the finished round are recorded; a living scene, when
// the chapter has one for the palette, stands behind the page and moves a beat per answer.
// The content is a centred column at most 720 px wide, in the Paths language.
class TriviaSessionScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 720;
    static constexpr Color kCheckGreen = Color::argb(0xFF34C759);
    static constexpr double kCheckHeight = 52;
    static constexpr Color kSceneBarSurface = Color::argb(0xFF1B2638);
    static constexpr Color kSceneBarAnswer = Color::argb(0xFFF1EADB);

    explicit TriviaSessionScreen(TriviaPlayRequest request, TriviaSessionDeps deps = {}, QWidget *parent = nullptr);
    ~TriviaSessionScreen() override;

    const TriviaSessionState &state() const { return m_state; }
    StudyLanguage language() const;
    // The round's name after "Bible trivia · ".
    QString title() const;
    QString bookName(const QString &bookId) const;
    bool showsFooter() const { return m_state.showsFooter(); }
    bool darkPalette() const;
    const SceneForeground *foreground() const;
    QString whyTranslationId() const;

    QuizSessionTopRow *topRow() const { return m_topRow; }
    QLabel *counterLabel() const { return m_counter; }
    QWidget *progressStrip() const { return m_strip.widget; }
    TriviaQuestionView *questionView() const { return m_question; }
    QuizPushButton *checkButton() const { return m_check; }
    QuizResultBar *resultBar() const { return m_resultBar; }
    TriviaCompleteView *completeView() const { return m_complete; }
    // The round's message while it is empty.
    QWidget *messageView() const { return m_message; }
    QWidget *sceneView() const { return m_scene.widget; }
    QWidget *content() const { return m_content; }

    // The user's moves, as the controls make them.
    void pick(const QString &option);
    Task<> check();
    Task<> advance();
    Task<> again();
    void startNext();
    void reviewMissed();
    Task<> openWhy();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Flow (trivia_session_flow.cpp).
    Task<> load();
    Task<QList<TriviaQuestion>> deal();
    Task<std::optional<TriviaPlayRequest>> findNextChapter();
    std::optional<SceneSpec> resolveScene(const QList<TriviaQuestion> &questions, bool dark) const;
    void resolveFallbackKeywords(QList<TriviaQuestion> questions);
    Task<> scanKeywords(QList<TriviaQuestion> questions);
    void closeScreen();
    void replaceWith(const QString &location);

    // Page (trivia_session_page.cpp).
    void buildPage();
    void rebuild();
    void refreshScene();

    // Body (trivia_session_body.cpp).
    void rebuildBody();
    void rebuildTopRow();
    void setBody(QWidget *view, const QString &key);
    QWidget *makeQuestionBody();
    QWidget *makeCompleteBody();
    void refreshQuestion();

    // Footer (trivia_session_footer.cpp).
    void rebuildFooter();
    void setFooter(QWidget *view, const QString &key);

    QString questionKey() const;

    TriviaSessionDeps m_deps;
    TriviaSessionState m_state;
    LivingSceneBackdropView::Backdrop m_scene;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_bodyHolder = nullptr;
    QVBoxLayout *m_footerHolder = nullptr;
    QPointer<QWidget> m_body;
    QString m_bodyKey;
    QPointer<QWidget> m_footer;
    QString m_footerKey;
    QPointer<QuizSessionTopRow> m_topRow;
    QPointer<QLabel> m_counter;
    QuizRoundProgressView::Strip m_strip;
    QPointer<TriviaQuestionView> m_question;
    QPointer<QuizPushButton> m_check;
    QPointer<QuizResultBar> m_resultBar;
    QPointer<TriviaCompleteView> m_complete;
    QPointer<QWidget> m_message;
    QVBoxLayout *m_topHolder = nullptr;
};

void registerTriviaSessionScreens(ScreenFactory &screens, TriviaSessionDeps deps = {});
