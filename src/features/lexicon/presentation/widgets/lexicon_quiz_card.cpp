#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"

#include "bootstrap/app_stores.h"
#include "features/lexicon/application/lexicon_daily_teaser.h"
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "routes/app_router.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QLayout>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kLexiconPrefix = QStringLiteral("lexicon:");

} // namespace

LexiconQuizCard::LexiconQuizCard(LexiconQuizCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.review) {
        m_deps.review = &AppStores::instance().review();
    }
    if (!m_deps.loadTeaser) {
        m_deps.loadTeaser = []() -> QCoro::Task<std::optional<QuizTeaser>> { co_return co_await loadLexiconQuizTeaser(); };
    }
    if (!m_deps.clock) {
        m_deps.clock = &Clock::system();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_label = new LexiconSectionLabel(QStringLiteral("Test your knowledge"), this);
    column->addWidget(m_label);

    m_frame = new QWidget(this);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // Anchored at the top: while the frame is shorter than the card, the bottom is cut.
    frameLayout->setAlignment(Qt::AlignTop);
    QuizTeaserCardSpec spec;
    spec.title = QStringLiteral("Greek & Hebrew words");
    spec.subtitle = QStringLiteral("Match words to their meanings, and spot them in the verses.");
    spec.questionCount = 8;
    spec.compact = false;
    spec.ticker = m_deps.ticker;
    QPointer<AppRouter> router(m_deps.router);
    spec.onStart = [router] {
        if (router) {
            router->push(QStringLiteral("/lexicon/quiz"));
        }
    };
    m_card = new QuizTeaserCard(std::move(spec), m_frame);
    frameLayout->addWidget(m_card);
    column->addWidget(m_frame);

    m_grow = new AnimationController(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), std::chrono::milliseconds(kGrowMs), this);
    m_grow->setValue(1.0);
    connect(m_grow, &AnimationController::valueChanged, this, [this] { applyGrowth(); });

    connect(m_deps.review, &ReviewStore::changed, this, &LexiconQuizCard::recount);
    recount();
    fireAndForget(loadTeaser(), QStringLiteral("LexiconQuizCard"));
}

double LexiconQuizCard::growth() const
{
    return m_grow->value();
}

void LexiconQuizCard::recount()
{
    QList<std::optional<LeitnerState>> states;
    for (const LeitnerState &state : m_deps.review->statesWithPrefix(kLexiconPrefix)) {
        states.append(state);
    }
    m_progress = quizProgress(states, m_deps.clock->now());
    m_card->setCounts(m_progress.due, m_progress.learned);
}

QCoro::Task<> LexiconQuizCard::loadTeaser()
{
    QPointer<LexiconQuizCard> self(this);
    std::optional<QuizTeaser> teaser;
    try {
        teaser = co_await m_deps.loadTeaser();
    } catch (const std::exception &) {
        // No teaser: the card stands without its question.
        teaser = std::nullopt;
    }
    if (!self || !teaser) {
        co_return;
    }
    setTeaser(std::move(teaser));
}

void LexiconQuizCard::setTeaser(std::optional<QuizTeaser> teaser)
{
    m_fromHeight = m_frame->height();
    m_teaser = teaser;
    m_card->setTeaser(std::move(teaser));
    if (!isVisible() || m_fromHeight <= 0) {
        return;
    }
    m_frame->setFixedHeight(m_fromHeight);
    m_grow->setValue(0.0);
    m_grow->animateTo(1.0, std::chrono::milliseconds(kGrowMs), Curves::easeOutCubic());
}

void LexiconQuizCard::applyGrowth()
{
    const double share = m_grow->value();
    if (share >= 1.0) {
        m_frame->setMinimumHeight(0);
        m_frame->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int width = m_frame->width();
    // Measured on every frame: the teaser card shows its new parts only once the event
    // loop has run, and they count as nothing before.
    QLayout *content = m_card->layout();
    int target = content->hasHeightForWidth() ? content->totalHeightForWidth(width) : content->totalSizeHint().height();
    if (target <= 0) {
        target = m_fromHeight;
    }
    m_frame->setFixedHeight(qRound(m_fromHeight + (target - m_fromHeight) * share));
}
