#pragma once

#include "features/lexicon/application/lexicon_quiz_session.h"
#include "features/review/presentation/widgets/quiz_round_page.h"

#include <QString>

#include <optional>

class ScreenFactory;

// "Done" pops the page through the router; nothing happens without one.
struct LexiconQuizScreenDeps : QuizRoundPageDeps
{
    LexiconQuizSessionDeps session;
};

// The lexicon quiz page at "/lexicon/quiz" (the day's words) and "/lexicon/quiz?set=<id>"
// (one theme set): the header, the line naming the words, the round's strip and the body
// for the session's state: a spinner, a message, the question or the summary.
class LexiconQuizScreen : public QuizRoundPage
{
    Q_OBJECT

public:
    explicit LexiconQuizScreen(std::optional<QString> setId, LexiconQuizScreenDeps deps = {}, QWidget *parent = nullptr);

    LexiconQuizSession &session() const { return *m_session; }

private:
    void refresh();

    LexiconQuizSession *m_session;
};

// Opens "/lexicon/quiz" with this screen.
void registerLexiconQuizScreen(ScreenFactory &screens);
