/*
 * Shows one round of a topic quiz and swaps the body as the round moves on. The session holds the
 * state; its changed signal runs rebuild(), which reads the session afresh and picks a spinner, a
 * message, a question or the summary. A key kept beside the body tells rebuild() whether the view
 * on screen still fits, so a repeated signal leaves it alone. Taps travel the other way, through
 * callbacks that grade a card, start another round or close the screen.
 */
#include "features/topics/presentation/screens/topic_quiz_screen.h"

#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace {

// Fills just the gaps, so a caller can replace one source and keep the app's for the others. The
// two lambdas look the stores up when they are called, so the session gets the topics and
// translation of that moment, not of construction.
TopicQuizSessionDeps topicQuizSessionDeps(TopicQuizSessionDeps deps)
{
    if (!deps.topics) {
        deps.topics = [] { return AppStores::instance().study().currentSnapshot().topics; };
    }
    if (!deps.readerTranslation) {
        deps.readerTranslation = [] { return AppStores::instance().translations().translationId(); };
    }
    if (!deps.review) {
        deps.review = &AppStores::instance().review();
    }
    return deps;
}

} // namespace

// m_deps is declared before m_session, so it is already filled when the session's dependencies are
// copied out of it; the deps parameter has been moved from by then.
TopicQuizScreen::TopicQuizScreen(std::optional<QString> topicId, TopicQuizScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_session(new TopicQuizSession(std::move(topicId), topicQuizSessionDeps(m_deps.session), this))
    , m_header(new PageHeader(kTitle, kTitleSize))
    , m_subtitle(new ElidedTextLabel(QString(), fontPx(kSubtitleSize), toQColor(AppColors::textMuted()), 1))
    , m_progress(new QuizRoundProgress(m_deps.ticker))
{
    setObjectName(QStringLiteral("TopicQuizScreen"));
    fillBackground(this, AppColors::background());
    QVBoxLayout *column = bareLayout(this);
    column->addWidget(m_header);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(20, 0, 20, 8);
    top->setSpacing(8);
    top->addWidget(m_subtitle);
    top->addWidget(m_progress);
    column->addLayout(top);
    // The body takes every spare pixel, whatever its view asks for.
    auto *bodyArea = new QWidget;
    bodyArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bodyHolder = new QVBoxLayout(bodyArea);
    m_bodyHolder->setContentsMargins(20, 8, 20, 16);
    column->addWidget(bodyArea, 1);

    // Connected before load() starts, so a change signalled during its first steps is already
    // heard. The rebuild() in between gives the body its first view.
    connect(m_session, &TopicQuizSession::changed, this, &TopicQuizScreen::rebuild);
    rebuild();
    fireAndForget(m_session->load(), QStringLiteral("TopicQuizScreen"));
}

TopicQuizScreen::~TopicQuizScreen() = default;

void TopicQuizScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("TopicQuizScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        std::optional<QString> topic;
        // A missing, invalid or null argument leaves the topic as nullopt, which the session can
        // tell from an empty id.
        if (const auto *argument = match.argument(QStringLiteral("topic"));
            argument && argument->value.isValid() && !argument->value.isNull()) {
            topic = argument->value.toString();
        }
        return new TopicQuizScreen(topic);
    });
}

void TopicQuizScreen::closeScreen()
{
    if (m_deps.close) {
        m_deps.close();
    } else if (AppRouter *router = routerOf(this)) {
        router->pop();
    }
}

// Replaces the body and records the key it was built for. It does not compare keys itself: callers
// do that first, or an unchanged view would be thrown away and made again.
void TopicQuizScreen::setBody(QWidget *view, const QString &key)
{
    // The old view may be the one whose tap asked for this change (Continue, Another round):
    // it goes once that tap has returned.
    retireLaidContent(m_bodyHolder, m_body);
    m_body = view;
    m_bodyKey = key;
    m_bodyHolder->addWidget(view, 1);
}

void TopicQuizScreen::rebuild()
{
    const TopicQuizSession &session = *m_session;
    m_subtitle->setText(session.subtitle());
    m_subtitle->setVisible(!session.subtitle().isEmpty());
    // The strip needs a finished load and a round with cards, so setRound() is not handed a length
    // of zero.
    const bool strip = !session.round().isEmpty() && !session.loading();
    m_progress->setVisible(strip);
    if (strip) {
        m_progress->setRound(static_cast<int>(session.round().size()), session.index());
    }

    // The order of the cases matters: loading wins over a message, a message over a card, and the
    // summary is what remains when none of them holds.
    if (session.loading()) {
        if (m_bodyKey != QLatin1String("loading")) {
            auto *holder = new QWidget;
            auto *centre = new QVBoxLayout(holder);
            centre->addWidget(new CircularProgress(36, 3, nullptr, m_deps.ticker), 0, Qt::AlignCenter);
            setBody(holder, QStringLiteral("loading"));
        }
        return;
    }
    if (const std::optional<QString> message = session.message()) {
        // The message text is its own key, so a different message replaces the view and the same
        // one keeps it.
        if (m_bodyKey != *message) {
            setBody(new QuizRoundMessage(*message), *message);
        }
        return;
    }
    if (const std::optional<ReviewCard> card = session.currentCard()) {
        // Card "a" under seed 3 has the key "a#3". If a later round with seed 4 asks it again,
        // "a#4" differs and a fresh, unanswered view is made.
        const QString key = card->id + QLatin1Char('#') + QString::number(session.roundSeed());
        if (m_bodyKey == key) {
            return;
        }
        const std::optional<TopicQuizQuestion> question = session.question(card->id);
        CompleteTheSentenceQuizSpec spec;
        // Without a prepared question the view still gets the session's card, with no exercise.
        spec.card = question ? question->card : *card;
        spec.exercise = question ? question->exercise : std::nullopt;
        spec.isLast = false;
        spec.padded = false;
        spec.language = StudyLanguage::en;
        spec.ticker = m_deps.ticker;
        // The callback holds a guarded pointer and its own copy of the card, so the answer is
        // graded against the card that was asked, whatever the session's current card is by then.
        QPointer<TopicQuizSession> quiz = m_session;
        const ReviewCard asked = *card;
        spec.onAnswered = [quiz, asked](bool correct) {
            if (quiz) {
                fireAndForget(quiz->grade(asked, correct), QStringLiteral("TopicQuizScreen"));
            }
        };
        setBody(new CompleteTheSentenceQuiz(std::move(spec)), key);
        return;
    }
    // The seed keeps two rounds' summaries apart, while further signals within one round leave its
    // summary in place.
    const QString key = QStringLiteral("summary#") + QString::number(session.roundSeed());
    if (m_bodyKey == key) {
        return;
    }
    QuizRoundSummarySpec summary;
    summary.correct = session.correct();
    summary.total = static_cast<int>(session.round().size());
    summary.featureKey = QStringLiteral("topic_quiz");
    summary.recordEvent = m_deps.recordEvent;
    QPointer<TopicQuizSession> quiz = m_session;
    summary.onAnotherRound = [quiz] {
        if (quiz) {
            fireAndForget(quiz->startRound(), QStringLiteral("TopicQuizScreen"));
        }
    };
    QPointer<TopicQuizScreen> screen = this;
    summary.onDone = [screen] {
        if (screen) {
            screen->closeScreen();
        }
    };
    setBody(new QuizRoundSummary(std::move(summary)), key);
}
