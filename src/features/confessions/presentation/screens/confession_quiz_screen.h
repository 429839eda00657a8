#pragma once

#include "features/confessions/application/confession_quiz_session.h"
#include "features/review/presentation/widgets/quiz_round_page.h"

#include <QString>

#include <optional>

class ScreenFactory;

// Left out: the app's review store, the process's library and random seeds. "Done" leaves
// through the router: back when it can go back, else to "/confessions".
struct ConfessionQuizScreenDeps : QuizRoundPageDeps
{
    ConfessionQuizSessionDeps session = {};
};

// The confession quiz at "/confessions/quiz" (every document) and "/confessions/quiz?doc=<id>"
// (one document): the "Quiz" header, the line naming what is quizzed, the round's strip and
// the body for the session's state: a spinner, "Unable to load this quiz.", the empty-round
// message, the complete-the-sentence question or the summary with "Another round" and "Done".
class ConfessionQuizScreen : public QuizRoundPage
{
    Q_OBJECT

public:
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kNothing = QStringLiteral("Nothing to quiz here yet — this document has no sections.");
    static inline const QString kFeatureKey = QStringLiteral("confession_quiz");

    explicit ConfessionQuizScreen(std::optional<QString> documentId, ConfessionQuizScreenDeps deps = {}, QWidget *parent = nullptr);

    ConfessionQuizSession &session() const { return *m_session; }

private:
    void refresh();
    void leave();

    ConfessionQuizSession *m_session;
};

// Opens "/confessions/quiz" with this screen.
void registerConfessionQuizScreen(ScreenFactory &screens);
