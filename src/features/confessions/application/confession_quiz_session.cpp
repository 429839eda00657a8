#include "features/confessions/application/confession_quiz_session.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/review_store.h"
#include "services/confessions/confession_library_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSet>

#include <exception>

namespace {

const QString kConfessionQuizTag = QStringLiteral("ConfessionQuizSession");

ConfessionQuizSessionDeps confessionQuizDefaults(ConfessionQuizSessionDeps deps)
{
    if (!deps.loadDocument) {
        deps.loadDocument = [](QString documentId) { return ConfessionLibraryService::instance().loadDocument(std::move(documentId)); };
    }
    if (!deps.loadCatalog) {
        deps.loadCatalog = [] { return ConfessionLibraryService::instance().loadCatalog(); };
    }
    if (!deps.review) {
        deps.review = &ReviewStore::instance();
    }
    if (!deps.nextSeed) {
        deps.nextSeed = [] { return static_cast<int>(QRandomGenerator::global()->bounded(ConfessionQuizSession::kSeedLimit)); };
    }
    return deps;
}

} // namespace

ConfessionQuizSession::ConfessionQuizSession(std::optional<QString> documentId, ConfessionQuizSessionDeps deps, QObject *parent)
    : QObject(parent)
    , m_documentId(std::move(documentId))
    , m_deps(confessionQuizDefaults(std::move(deps)))
{ }

QCoro::Task<> ConfessionQuizSession::load()
{
    QPointer<ConfessionQuizSession> self(this);
    // The store outlives the page; the page may not.
    ReviewStore *review = m_deps.review;
    QList<ConfessionDocument> documents;
    bool failed = false;
    try {
        if (m_documentId) {
            const QString documentId = *m_documentId;
            ConfessionDocument document = co_await m_deps.loadDocument(documentId);
            documents.append(std::move(document));
        } else {
            documents = co_await m_deps.loadCatalog();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1: the quiz could not load: %2").arg(kConfessionQuizTag, QString::fromUtf8(error.what())));
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        m_loading = false;
        m_failed = true;
        Q_EMIT changed();
        co_return;
    }
    if (!review->isLoaded()) {
        co_await review->initialize();
        if (!self) {
            co_return;
        }
    }
    m_cards.clear();
    for (const ConfessionDocument &document : std::as_const(documents)) {
        m_cards.append(confessionQuizCards(document));
    }
    m_title = m_documentId && !documents.isEmpty() ? documents.first().meta.title : kAnyDocumentTitle;
    startRound();
}

void ConfessionQuizSession::startRound()
{
    QSet<QString> due;
    for (const ReviewCard &card : m_deps.review->dueCards(m_cards)) {
        due.insert(card.id);
    }
    m_seed = m_deps.nextSeed();
    m_round = pickConfessionQuizRound(
        m_cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, static_cast<std::uint64_t>(m_seed), kRoundLength);
    m_rounds += 1;
    m_index = 0;
    m_correct = 0;
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> ConfessionQuizSession::grade(ReviewCard card, bool correct)
{
    QPointer<ConfessionQuizSession> self(this);
    ReviewStore *review = m_deps.review;
    const int round = m_rounds;
    co_await review->grade(card.id, correct);
    if (!self || round != m_rounds) {
        co_return;
    }
    const std::optional<ReviewCard> current = currentCard();
    if (!current || current->id != card.id) {
        co_return;
    }
    m_correct += correct ? 1 : 0;
    m_index += 1;
    Q_EMIT changed();
}

std::optional<ReviewCard> ConfessionQuizSession::currentCard() const
{
    if (m_loading || m_failed || m_index >= m_round.size()) {
        return std::nullopt;
    }
    return m_round.at(m_index);
}
