/*
 * Shows a confession quiz by mirroring the state of a ConfessionQuizSession onto a QuizRoundPage.
 * The session holds the round, the position and the score; each of its change signals runs one
 * refresh that sets the title, the strip and the body anew. Answers and "Another round" go back to
 * the session, so the screen keeps no quiz state of its own.
 */
#include "features/confessions/presentation/screens/confession_quiz_screen.h"

#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

namespace {

const QString kConfessionQuizTag = QStringLiteral("ConfessionQuizScreen");

// The app's review store unless the caller handed in its own.
ConfessionQuizSessionDeps confessionQuizSessionDeps(ConfessionQuizSessionDeps deps)
{
    if (!deps.review) {
        deps.review = &AppStores::instance().review();
    }
    return deps;
}

} // namespace

// The base class is initialised before m_session, so it reads `deps` before the session part is
// moved out. The session is a child of the screen and is destroyed with it.
ConfessionQuizScreen::ConfessionQuizScreen(std::optional<QString> documentId, ConfessionQuizScreenDeps deps, QWidget *parent)
    : QuizRoundPage(13, kFailed, kNothing, deps, parent)
    , m_session(new ConfessionQuizSession(std::move(documentId), confessionQuizSessionDeps(std::move(deps.session)), this))
{
    setObjectName(QStringLiteral("ConfessionQuizScreen"));
    // Connected before the load starts, so no change is missed; the direct refresh fills the page
    // before the first signal.
    connect(m_session, &ConfessionQuizSession::changed, this, &ConfessionQuizScreen::refresh);
    refresh();
    fireAndForget(m_session->load(), kConfessionQuizTag);
}

void ConfessionQuizScreen::refresh()
{
    const ConfessionQuizSession &s = *m_session;
    setTitle(s.title());
    showRound(!s.round().isEmpty() && !s.loading() && !s.failed(), int(s.round().size()), s.index());

    // A true result means one of the load states is on show, so neither a question nor a summary
    // is built.
    if (showLoadState(s.loading(), s.failed(), s.round().isEmpty())) {
        return;
    }
    if (const std::optional<ReviewCard> card = s.currentCard()) {
        CompleteTheSentenceQuizSpec spec;
        spec.card = *card;
        // In a round of 10, index 9 is the last (9 + 1 >= 10), while index 8 is not.
        spec.isLast = s.index() + 1 >= s.round().size();
        QPointer<ConfessionQuizSession> session(m_session);
        // Captured by value: the answer arrives after this function has returned, and it must be
        // graded against the card that was asked, even if the session has moved on.
        const ReviewCard answered = *card;
        spec.onAnswered = [session, answered](bool correct) {
            if (session) {
                fireAndForget(session->grade(answered, correct), kConfessionQuizTag);
            }
        };
        showQuestion(ConfessionQuizSession::questionKey(card->id, s.seed()), std::move(spec));
        return;
    }
    // Reached when the round has cards but no current one is left, which means that the round is
    // finished.
    QuizRoundSummarySpec spec;
    spec.correct = s.correct();
    spec.total = int(s.round().size());
    QPointer<ConfessionQuizSession> session(m_session);
    spec.onAnotherRound = [session] {
        if (session) {
            session->startRound();
        }
    };
    QPointer<ConfessionQuizScreen> self(this);
    spec.onDone = [self] {
        if (self) {
            self->leave();
        }
    };
    spec.featureKey = kFeatureKey;
    showSummary(s.seed(), std::move(spec));
}

// Without a router this does nothing. When there is no page to go back to, as after opening the
// link directly, it goes to the confessions list.
void ConfessionQuizScreen::leave()
{
    AppRouter *router = pageDeps().router;
    if (!router) {
        return;
    }
    if (router->canPop()) {
        router->pop();
    } else {
        router->go(QStringLiteral("/confessions"));
    }
}

void registerConfessionQuizScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionQuizScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // Left empty when the route names no document; the session then covers every document.
        std::optional<QString> documentId;
        if (const RouteArgument *doc = match.argument(QStringLiteral("doc")); doc && doc->value.isValid()) {
            documentId = doc->value.toString();
        }
        ConfessionQuizScreenDeps deps;
        deps.router = &router;
        return new ConfessionQuizScreen(documentId, deps);
    });
}
