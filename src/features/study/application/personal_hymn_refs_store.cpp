#include "features/study/application/personal_hymn_refs_store.h"

#include "features/study/application/personal_link_sync.h"
#include "utils/async.h"

PersonalHymnRefsStore::PersonalHymnRefsStore(PreferenceStore *prefs, QObject *parent)
    : PersonalHymnRefsStore(PersonalRecordsStoreDeps{prefs, nullptr}, parent)
{ }

PersonalHymnRefsStore::PersonalHymnRefsStore(PersonalRecordsStoreDeps deps, QObject *parent)
    : PersonalRecordsStore(QStringLiteral("PersonalHymnRefsStore"), kKey, deps, parent)
{ }

QCoro::Task<> PersonalHymnRefsStore::initialize()
{
    if (!isLoaded()) {
        loadPersonalLinkStore(this);
    }
    co_return;
}

QCoro::Task<> PersonalHymnRefsStore::reload()
{
    setLoaded(false);
    auto loading = initialize();
    co_await loading;
}

QList<PersonalHymnRef> PersonalHymnRefsStore::forVerse(const QString &bookId, int chapter, int verse) const
{
    return personalLinksCovering(m_refs, bookId, chapter, verse);
}

std::optional<PersonalHymnRef> PersonalHymnRefsStore::findOverlappingRef(const QString &bookId, PersonalLinkSpan span, const QString &hymnId) const
{
    return firstOverlappingPersonalLink(m_refs, bookId, span, [&hymnId](const PersonalHymnRef &ref) { return ref.hymnId == hymnId; });
}

QCoro::Task<std::optional<PersonalHymnRef>> PersonalHymnRefsStore::add(
    QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd, QString hymnId)
{
    if (findOverlappingRef(bookId, PersonalLinkSpan{chapterStart, verseStart, chapterEnd, verseEnd}, hymnId)) {
        co_return std::nullopt;
    }
    PersonalHymnRef ref;
    ref.id = newId(QStringLiteral("phr_"));
    ref.hymnId = hymnId;
    ref.bookId = bookId;
    ref.chapterStart = chapterStart;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    ref.createdAt = nowLocal();
    QList<PersonalHymnRef> refs = m_refs;
    refs.append(ref);
    replaceRefs(std::move(refs));
    if (isCurrentUser()) {
        fireAndForget(UserRowSync::upsert(kCollection, ref.toJson(), ref.id, ref.createdAt), tag());
    }
    co_return ref;
}

QCoro::Task<> PersonalHymnRefsStore::syncFromRemote()
{
    auto syncing = syncPersonalLinkStore(this);
    co_await syncing;
}

void PersonalHymnRefsStore::replaceRefs(QList<PersonalHymnRef> refs, bool save)
{
    m_refs = std::move(refs);
    if (save) {
        writeStoredRecords(m_refs);
        Q_EMIT changed();
    }
}
