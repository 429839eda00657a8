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

// The one document asked for, or every document of the library.
Task<QList<ConfessionDocument>> confessionQuizDocuments(ConfessionQuizSessionDeps deps, std::optional<QString> documentId)
{
    if (documentId) {
        auto loading = deps.loadDocument(*documentId);
        ConfessionDocument document = co_await loading;
        co_return QList<ConfessionDocument>{std::move(document)};
    }
    auto loading = deps.loadCatalog();
    co_return co_await loading;
}

} // namespace

ConfessionQuizSession::ConfessionQuizSession(std::optional<QString> documentId, ConfessionQuizSessionDeps deps, QObject *parent)
    : ReviewQuizSession(parent)
    , m_documentId(std::move(documentId))
    , m_deps(confessionQuizDefaults(std::move(deps)))
{
    setReviewStore(m_deps.review);
}

Task<> ConfessionQuizSession::load()
{
    QPointer<ConfessionQuizSession> self(this);
    // The store outlives the page; the page may not.
    ReviewStore *review = m_deps.review;
    auto loading = confessionQuizDocuments(m_deps, m_documentId);
    auto loaded = loadOrFail(kConfessionQuizTag, std::move(loading));
    const std::optional<QList<ConfessionDocument>> found = co_await loaded;
    if (!found) {
        co_return;
    }
    const QList<ConfessionDocument> &documents = *found;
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
    const int seed = m_deps.nextSeed();
    beginRound(
        pickConfessionQuizRound(
            m_cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, static_cast<std::uint64_t>(seed), kRoundLength),
        seed);
    m_loading = false;
    Q_EMIT changed();
}
