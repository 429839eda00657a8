/*
 * Assembles a quiz invitation from a section label and a teaser card, and feeds the card from two
 * independent sources. Counts come from the review store, at construction and again on each of its
 * changes, through recount(). The teaser question arrives once, from a coroutine that may finish
 * after the widget is gone. Both end in setters on m_card, so the card has to exist before either
 * source is started.
 */
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"

#include "features/lexicon/application/lexicon_daily_teaser.h"
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/animated_height_box.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <chrono>

namespace {

const QString kLexiconPrefix = QStringLiteral("lexicon:");

} // namespace

LexiconQuizCard::LexiconQuizCard(LexiconQuizCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    // The defaults go in before anything else: the connection and recount() below dereference
    // review and clock unchecked. The router and ticker get no default and may stay null.
    if (!m_deps.review) {
        m_deps.review = &AppStores::instance().review();
    }
    if (!m_deps.loadTeaser) {
        m_deps.loadTeaser = []() -> Task<std::optional<QuizTeaser>> { co_return co_await loadLexiconQuizTeaser(); };
    }
    if (!m_deps.clock) {
        m_deps.clock = &Clock::system();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_label = new LexiconSectionLabel(QStringLiteral("Test your knowledge"), this);
    column->addWidget(m_label);

    QuizTeaserCardSpec spec;
    spec.title = QStringLiteral("Greek & Hebrew words");
    spec.subtitle = QStringLiteral("Match words to their meanings, and spot them in the verses.");
    spec.questionCount = 8;
    spec.compact = false;
    spec.ticker = m_deps.ticker;
    // The callback holds a guarded pointer, so a tap after the router's destruction does nothing
    // instead of calling through a dangling one.
    QPointer<AppRouter> router(m_deps.router);
    spec.onStart = [router] {
        if (router) {
            router->push(QStringLiteral("/lexicon/quiz"));
        }
    };
    m_card = new QuizTeaserCard(std::move(spec));
    // The box lays the card out at the height it needs for the box's width; a layout
    // aligning the card would give it the height of its widest form, cutting the wrapped
    // subtitle and chips of a narrow window.
    m_frame = new AnimatedHeightBox(m_card, std::chrono::milliseconds(kGrowMs), Curves::easeOutCubic(), this, m_deps.ticker);
    column->addWidget(m_frame);

    connect(m_deps.review, &ReviewStore::changed, this, &LexiconQuizCard::recount);
    recount();
    fireAndForget(loadTeaser(), QStringLiteral("LexiconQuizCard"));
}

void LexiconQuizCard::recount()
{
    // Each state is wrapped in an optional because quizProgress() takes that type; no entry added
    // here is empty.
    QList<std::optional<LeitnerState>> states;
    for (const LeitnerState &state : m_deps.review->statesWithPrefix(kLexiconPrefix)) {
        states.append(state);
    }
    m_progress = quizProgress(states, m_deps.clock->now());
    m_card->setCounts(m_progress.due, m_progress.learned);
}

Task<> LexiconQuizCard::loadTeaser()
{
    // Taken before the first suspension: the widget can be destroyed while the load is pending,
    // and after resuming no member may be touched until this pointer has been checked.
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
    // Copied first and moved second; the other way round m_teaser would be taken from a moved-from
    // value.
    m_teaser = teaser;
    m_card->setTeaser(std::move(teaser));
}
