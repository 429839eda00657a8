#include "features/confessions/presentation/screens/confession_quiz_screen.h"

#include "features/paths/domain/quiz_progress_tints.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "routes/router.h"
#include "routes/screen_factory.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kConfessionQuizSide = 16;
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

ConfessionQuizScreen::ConfessionQuizScreen(std::optional<QString> documentId, ConfessionQuizScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_session(new ConfessionQuizSession(std::move(documentId), confessionQuizSessionDeps(m_deps.session), this))
{
    setObjectName(QStringLiteral("ConfessionQuizScreen"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new PageHeader(QStringLiteral("Quiz"), 22, nullptr, nullptr, this);
    m_column->addWidget(m_header);
    m_titleRow = new QWidget(this);
    auto *titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(kConfessionQuizSide, 0, kConfessionQuizSide, 8);
    m_titleLine = new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textMuted()), 1, 1.2, m_titleRow);
    titleRow->addWidget(m_titleLine, 1);
    m_titleRow->hide();
    m_column->addWidget(m_titleRow);
    m_stripRow = new QWidget(this);
    auto *stripRow = new QHBoxLayout(m_stripRow);
    stripRow->setContentsMargins(kConfessionQuizSide, 0, kConfessionQuizSide, 8);
    m_strip = new QuizRoundProgress(m_deps.ticker, m_stripRow);
    stripRow->addWidget(m_strip, 1);
    m_stripRow->hide();
    m_column->addWidget(m_stripRow);
    m_header->titleLabel()->installEventFilter(this);
    connect(m_session, &ConfessionQuizSession::changed, this, &ConfessionQuizScreen::refresh);
    refresh();
    fireAndForget(m_session->load(), kConfessionQuizTag);
}

bool ConfessionQuizScreen::stripShown() const
{
    return !m_stripRow->isHidden();
}

CompleteTheSentenceQuiz *ConfessionQuizScreen::question() const
{
    return m_bodyKind == QStringLiteral("question") ? qobject_cast<CompleteTheSentenceQuiz *>(m_body.data()) : nullptr;
}

QuizRoundSummary *ConfessionQuizScreen::summary() const
{
    return m_bodyKind == QStringLiteral("summary") ? qobject_cast<QuizRoundSummary *>(m_body.data()) : nullptr;
}

void ConfessionQuizScreen::refresh()
{
    const ConfessionQuizSession &s = *m_session;
    m_titleLine->setText(s.title());
    m_titleRow->setVisible(!s.title().isEmpty());

    const bool roundShown = !s.round().isEmpty() && !s.loading() && !s.failed();
    if (roundShown) {
        m_strip->setRound(int(s.round().size()), s.index(), std::nullopt, QuizProgressTints::standard());
    }
    m_stripRow->setVisible(roundShown);

    if (s.loading()) {
        if (m_bodyKind == QStringLiteral("loading")) {
            return;
        }
        auto *centre = new QWidget;
        auto *layout = new QVBoxLayout(centre);
        layout->addWidget(new CircularProgress(36, 3, centre), 0, Qt::AlignCenter);
        setBody(QStringLiteral("loading"), QString(), centre);
        return;
    }
    if (s.failed()) {
        setBody(QStringLiteral("failed"), QString(), new QuizRoundMessage(kFailed));
        return;
    }
    if (s.round().isEmpty()) {
        setBody(QStringLiteral("empty"), QString(), new QuizRoundMessage(kNothing));
        return;
    }
    if (const std::optional<ReviewCard> card = s.currentCard()) {
        const QString key = ConfessionQuizSession::questionKey(card->id, s.seed());
        // The same question stays while its grade is awaited.
        if (m_bodyKind == QStringLiteral("question") && m_questionKey == key) {
            return;
        }
        CompleteTheSentenceQuizSpec spec;
        spec.card = *card;
        spec.isLast = s.index() + 1 >= s.round().size();
        spec.padded = false;
        spec.language = StudyLanguage::en;
        spec.ticker = m_deps.ticker;
        spec.scheduler = m_deps.scheduler;
        spec.sfx = m_deps.sfx;
        QPointer<ConfessionQuizSession> session(m_session);
        const ReviewCard answered = *card;
        spec.onAnswered = [session, answered](bool correct) {
            if (session) {
                fireAndForget(session->grade(answered, correct), kConfessionQuizTag);
            }
        };
        setBody(QStringLiteral("question"), key, new CompleteTheSentenceQuiz(std::move(spec)));
        return;
    }
    // Keyed by the round, so a summary is shown (and its event recorded) once per round.
    const QString key = QString::number(s.seed());
    if (m_bodyKind == QStringLiteral("summary") && m_questionKey == key) {
        return;
    }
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
    spec.recordEvent = m_deps.recordEvent;
    setBody(QStringLiteral("summary"), key, new QuizRoundSummary(std::move(spec)));
}

void ConfessionQuizScreen::leave()
{
    Router *router = m_deps.router;
    if (!router) {
        return;
    }
    if (router->canPop()) {
        router->pop();
    } else {
        router->go(QStringLiteral("/confessions"));
    }
}

void ConfessionQuizScreen::setBody(const QString &kind, const QString &key, QWidget *body)
{
    if (m_body) {
        m_bodyFrame->layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    if (!m_bodyFrame) {
        m_bodyFrame = new QWidget(this);
        auto *frame = new QVBoxLayout(m_bodyFrame);
        frame->setContentsMargins(kConfessionQuizSide, 0, kConfessionQuizSide, kConfessionQuizSide);
        m_column->addWidget(m_bodyFrame, 1);
    }
    m_body = body;
    m_bodyKind = kind;
    m_questionKey = key;
    m_bodyFrame->layout()->addWidget(body);
    body->show();
}

bool ConfessionQuizScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The line under the header starts where the header's title does (after the back
    // arrow or the drawer's button when one shows).
    if (watched == m_header->titleLabel() && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        const int left = m_header->titleLabel()->mapTo(this, QPoint(0, 0)).x();
        m_titleRow->layout()->setContentsMargins(std::max(left, 0), 0, kConfessionQuizSide, 8);
    }
    return QWidget::eventFilter(watched, event);
}

void ConfessionQuizScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void registerConfessionQuizScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionQuizScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        std::optional<QString> documentId;
        if (const RouteArgument *doc = match.argument(QStringLiteral("doc")); doc && doc->value.isValid()) {
            documentId = doc->value.toString();
        }
        ConfessionQuizScreenDeps deps;
        deps.router = &router;
        return new ConfessionQuizScreen(documentId, deps);
    });
}
