/*
 * Runs a quiz page on top of QuizRoundPage, with the state kept in a LexiconQuizSession. Each
 * changed signal from the session calls refresh(), which reads the whole state again and shows the
 * load state, the current question or the summary. Answers and the request for another round go
 * back to the session as asynchronous calls, so the page never advances by itself. The route
 * registration at the end creates the screen from the optional "set" argument.
 */
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"

#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

namespace {

const QString kFailed = QStringLiteral("Unable to load this quiz.");
const QString kNothing
    = QStringLiteral("Nothing to quiz yet — the Lexicon needs its definition files before it can ask what a word means.");

// The app's review store and the reader's translation, unless the caller handed in its own.
LexiconQuizSessionDeps lexiconQuizSessionDeps(LexiconQuizSessionDeps deps)
{
    // Only what is missing is filled in, so a caller may replace one dependency and keep the
    // default for the other.
    if (!deps.review) {
        deps.review = &AppStores::instance().review();
    }
    if (!deps.translationId) {
        deps.translationId = [] { return AppStores::instance().translations().translationId(); };
    }
    return deps;
}

} // namespace

LexiconQuizScreen::LexiconQuizScreen(std::optional<QString> setId, LexiconQuizScreenDeps deps, QWidget *parent)
    : QuizRoundPage(14, kFailed, kNothing, deps, parent)
    , m_session(new LexiconQuizSession(std::move(setId), lexiconQuizSessionDeps(std::move(deps.session)), this))
{
    setObjectName(QStringLiteral("LexiconQuizScreen"));
    // Connected before load() starts, so that no change is missed; the refresh() in between draws
    // the state from before loading.
    connect(m_session, &LexiconQuizSession::changed, this, &LexiconQuizScreen::refresh);
    refresh();
    fireAndForget(m_session->load(), QStringLiteral("LexiconQuizScreen"));
}

void LexiconQuizScreen::refresh()
{
    const LexiconQuizSession &s = *m_session;
    setTitle(s.title());
    showRound(!s.round().isEmpty() && !s.loading(), static_cast<int>(s.round().size()), s.answered());

    // A true answer means that the load state fills the page. Going on would fall through to the
    // summary, because an empty round has no current card.
    if (showLoadState(s.loading(), s.failed(), s.round().isEmpty())) {
        return;
    }
    if (const std::optional<ReviewCard> card = s.currentCard()) {
        CompleteTheSentenceQuizSpec spec;
        spec.card = *card;
        spec.exercise = s.exerciseOf(card->id);
        // False for the last card too: what follows it is the summary, reached through the next
        // refresh() once currentCard() is empty.
        spec.isLast = false;
        // The callback is handed to a widget and may run after the session is gone, so it holds a
        // guarded pointer and a copy of the card, not references into this call.
        QPointer<LexiconQuizSession> session(m_session);
        const ReviewCard answered = *card;
        spec.onAnswered = [session, answered](bool correct) {
            if (session) {
                fireAndForget(session->grade(answered, correct), QStringLiteral("LexiconQuizScreen"));
            }
        };
        showQuestion(LexiconQuizSession::questionKey(card->id, s.seed()), std::move(spec));
        return;
    }
    QuizRoundSummarySpec spec;
    spec.correct = s.correct();
    spec.total = static_cast<int>(s.round().size());
    QPointer<LexiconQuizSession> session(m_session);
    spec.onAnotherRound = [session] {
        if (session) {
            fireAndForget(session->startRound(), QStringLiteral("LexiconQuizScreen"));
        }
    };
    QPointer<AppRouter> router(pageDeps().router);
    spec.onDone = [router] {
        // With no page to go back to, the button does nothing.
        if (router && router->canPop()) {
            router->pop();
        }
    };
    spec.featureKey = QStringLiteral("lexicon_quiz");
    showSummary(s.seed(), std::move(spec));
}

void registerLexiconQuizScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LexiconQuizScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        std::optional<QString> setId;
        // Without a valid argument setId stays nullopt, which is not the same as an empty string:
        // an argument holding "" is passed on as a set id.
        if (const RouteArgument *set = match.argument(QStringLiteral("set")); set && set->value.isValid()) {
            setId = set->value.toString();
        }
        // The session deps are left empty here, so the screen falls back to the app's own review
        // store and translation.
        LexiconQuizScreenDeps deps;
        deps.router = &router;
        return new LexiconQuizScreen(setId, deps);
    });
}
