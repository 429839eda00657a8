#pragma once

#include "features/study/application/personal_link_span.h"
#include "features/study/application/personal_records_store.h"
#include "models/hymns/personal_hymn_ref.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The hymns the user linked to passage ranges ("personal_hymn_refs_v1", per user), in
// the order added, mirrored to the synced rows of "personal_hymn_refs" so that the links
// follow the user across devices.
class PersonalHymnRefsStore : public PersonalRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_hymn_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_hymn_refs");

    explicit PersonalHymnRefsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PersonalHymnRefsStore(PersonalRecordsStoreDeps deps, QObject *parent = nullptr);

    // Loads the current user's links once (a value that does not decode loads as none),
    // notifies, registers the pull with the resume refresh and starts it.
    QCoro::Task<> initialize();
    // For a change of user: loads again whatever was loaded.
    QCoro::Task<> reload();

    const QList<PersonalHymnRef> &refs() const { return m_refs; }
    // The links whose range holds the verse; the book id compared exactly.
    QList<PersonalHymnRef> forVerse(const QString &bookId, int chapter, int verse) const;
    // The first link of that hymn and book whose range overlaps the span.
    std::optional<PersonalHymnRef> findOverlappingRef(const QString &bookId, PersonalLinkSpan span, const QString &hymnId) const;
    // The new link, appended, saved and announced, then uploaded in the background; none,
    // changing nothing, when an overlapping link of that hymn exists.
    QCoro::Task<std::optional<PersonalHymnRef>> add(QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd, QString hymnId);
    // Merges the backend's rows of the collection and uploads what it lacks. Nothing while
    // signed out, or when the user changed since the store was loaded.
    QCoro::Task<> syncFromRemote();

private:
    template<typename Store>
    friend void loadPersonalLinkStore(Store *store);
    template<typename Store>
    friend QCoro::Task<> syncPersonalLinkStore(Store *store);

    // Replaces the list; `save` writes it and notifies.
    void replaceRefs(QList<PersonalHymnRef> refs, bool save = true);

    QList<PersonalHymnRef> m_refs;
};
