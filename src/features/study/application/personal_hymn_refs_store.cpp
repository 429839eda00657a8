/*
 * Turns a hymn and a verse range into a stored link: the range is checked against the links
 * already held, then a stamped record goes to the base's appendLink. Nothing is awaited between
 * the check and the append.
 */
#include "features/study/application/personal_hymn_refs_store.h"

PersonalHymnRefsStore::PersonalHymnRefsStore(PreferenceStore *prefs, QObject *parent)
    : PersonalHymnRefsStore(PersonalRecordsStoreDeps{prefs, nullptr}, parent)
{ }

PersonalHymnRefsStore::PersonalHymnRefsStore(PersonalRecordsStoreDeps deps, QObject *parent)
    : PersonalLinkStore(QStringLiteral("PersonalHymnRefsStore"), kKey, deps, parent)
{ }

std::optional<PersonalHymnRef> PersonalHymnRefsStore::findOverlappingRef(
    const QString &bookId, PersonalLinkSpan span, const QString &hymnId) const
{
    return firstOverlappingPersonalLink(m_refs, bookId, span, [&hymnId](const PersonalHymnRef &ref) { return ref.hymnId == hymnId; });
}

Task<std::optional<PersonalHymnRef>> PersonalHymnRefsStore::add(
    QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd, QString hymnId)
{
    // With this hymn on 1:1 to 1:5, a new 1:5 to 1:8 is refused, since the old range covers the
    // new start 1:5; 1:6 to 1:8 passes.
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
    appendLink(ref);
    co_return ref;
}
