/*
 * Wraps the compact quiz card of one document and keeps its teaser and counts current. The
 * constructor and rebuild() take the same path: one reading of the clock goes to the teaser cache,
 * and the resulting teaser goes with the review store into the due and learned counts. The inner
 * card is made once, and later rebuilds only hand it new values. Its open callback leads to
 * openQuiz(), which prefers the caller's callback over the router.
 */
#include "features/confessions/presentation/widgets/confession_reader_quiz_card.h"

#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/review/application/review_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"
#include "utils/clock.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

// Fills in a null review store or clock, so the class can dereference both without a check. A null
// ticker stays null and is passed on as it is.
ConfessionReaderQuizCardDeps readerQuizCardDefaults(ConfessionReaderQuizCardDeps deps)
{
    if (!deps.review) {
        deps.review = &AppStores::instance().review();
    }
    if (!deps.clock) {
        deps.clock = &Clock::system();
    }
    return deps;
}

} // namespace

ConfessionReaderQuizCard::ConfessionReaderQuizCard(
    ConfessionDocument document, std::function<void()> onOpenQuiz, ConfessionReaderQuizCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_document(std::move(document))
    , m_onOpenQuiz(std::move(onOpenQuiz))
    , m_deps(readerQuizCardDefaults(deps))
{
    setObjectName(QStringLiteral("ConfessionReaderQuizCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QDateTime now = m_deps.clock->now();
    m_teaser = m_cache.teaserFor(m_document, now);
    m_progress = confessionQuizProgress(*m_deps.review, m_teaser, now);
    ConfessionsQuizCardSpec spec;
    spec.onOpenQuiz = [this] { openQuiz(); };
    spec.teaser = m_teaser;
    spec.dueCount = m_progress.due;
    spec.learnedCount = m_progress.learned;
    spec.compact = true;
    spec.ticker = m_deps.ticker;
    m_card = new ConfessionsQuizCard(std::move(spec), this);
    column->addWidget(m_card);
    // Connected after m_card is set, because rebuild() dereferences it.
    connect(m_deps.review, &ReviewStore::changed, this, &ConfessionReaderQuizCard::rebuild);
}

ConfessionReaderQuizCard::~ConfessionReaderQuizCard() = default;

QString ConfessionReaderQuizCard::quizLocation(const QString &documentId)
{
    // The id is encoded so that its characters cannot break the query: "a&b" becomes "a%26b"
    // instead of starting a second parameter.
    return QStringLiteral("/confessions/quiz?doc=") + QString::fromUtf8(QUrl::toPercentEncoding(documentId));
}

void ConfessionReaderQuizCard::setDocument(const ConfessionDocument &document)
{
    m_document = document;
    rebuild();
}

void ConfessionReaderQuizCard::rebuild()
{
    const QDateTime now = m_deps.clock->now();
    m_teaser = m_cache.teaserFor(m_document, now);
    m_progress = confessionQuizProgress(*m_deps.review, m_teaser, now);
    m_card->set(m_teaser, m_progress.due, m_progress.learned);
}

void ConfessionReaderQuizCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A reader left open overnight shows the new day's sentence when it comes back.
    rebuild();
}

void ConfessionReaderQuizCard::openQuiz()
{
    if (m_onOpenQuiz) {
        // Runs a copy, so the callable stays alive even if the call destroys this card.
        const auto open = m_onOpenQuiz;
        open();
    } else if (AppRouter *router = routerOf(this)) {
        router->push(quizLocation(m_document.meta.id));
    }
}
