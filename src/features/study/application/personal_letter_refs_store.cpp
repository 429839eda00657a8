/*
 * Holds the letter links and answers from the loaded list alone, in list order. Adding checks for
 * an overlap, then leaves saving and upload to the base's appendLink; removing saves the shortened
 * list first and then marks the synced row deleted.
 */
#include "features/study/application/personal_letter_refs_store.h"

#include "services/sync/user_row_sync.h"
#include "utils/async.h"

PersonalLetterRefsStore::PersonalLetterRefsStore(PreferenceStore *prefs, QObject *parent)
    : PersonalLetterRefsStore(PersonalRecordsStoreDeps{prefs, nullptr}, parent)
{ }

PersonalLetterRefsStore::PersonalLetterRefsStore(PersonalRecordsStoreDeps deps, QObject *parent)
    : PersonalLinkStore(QStringLiteral("PersonalLetterRefsStore"), kKey, deps, parent)
{ }

QList<PersonalLetterRef> PersonalLetterRefsStore::forLetter(const QString &letterId) const
{
    QList<PersonalLetterRef> found;
    for (const PersonalLetterRef &ref : m_refs) {
        if (ref.letterId == letterId) {
            found.append(ref);
        }
    }
    return found;
}

std::optional<PersonalLetterRef> PersonalLetterRefsStore::findOverlappingRef(
    const QString &bookId, PersonalLinkSpan span, const QString &letterId, const std::optional<QString> &sectionId) const
{
    // The section is compared as an optional, so a link to the whole letter (no section) and one
    // to a section of it may cover the same verses.
    return firstOverlappingPersonalLink(m_refs, bookId, span,
        [&letterId, &sectionId](const PersonalLetterRef &ref) { return ref.letterId == letterId && ref.sectionId == sectionId; });
}

Task<std::optional<PersonalLetterRef>> PersonalLetterRefsStore::add(QString bookId, int chapterStart, int verseStart, int chapterEnd,
    int verseEnd, QString letterId, std::optional<QString> sectionId, std::optional<QString> sectionLabel)
{
    if (findOverlappingRef(bookId, PersonalLinkSpan{chapterStart, verseStart, chapterEnd, verseEnd}, letterId, sectionId)) {
        co_return std::nullopt;
    }
    PersonalLetterRef ref;
    ref.id = newId(QStringLiteral("plr_"));
    ref.letterId = letterId;
    ref.bookId = bookId;
    ref.chapterStart = chapterStart;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    ref.sectionId = sectionId;
    ref.sectionLabel = sectionLabel;
    ref.createdAt = nowLocal();
    appendLink(ref);
    co_return ref;
}

Task<> PersonalLetterRefsStore::remove(QString id)
{
    // Works on a copy, so an unknown id leaves the held list as it was.
    QList<PersonalLetterRef> refs = m_refs;
    if (refs.removeIf([&id](const PersonalLetterRef &ref) { return ref.id == id; }) == 0) {
        co_return;
    }
    replaceRefs(std::move(refs));
    // The list was saved under the user it was loaded for, but the tombstone call names no user,
    // so it is sent only while that user is current. Without a tombstone the next pull would
    // append the row again as a link the device lacks.
    if (isCurrentUser()) {
        fireAndForget(UserRowSync::tombstone(kCollection, id), tag());
    }
}
