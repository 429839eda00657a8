#pragma once

#include "features/study/application/personal_link_span.h"
#include "features/study/application/personal_records_store.h"
#include "models/letters/personal_letter_links.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The letters, or letter sections, the user linked to passage ranges
// ("personal_letter_refs_v1", per user), in the order added, mirrored to the synced rows
// of "personal_letter_refs" so that the links follow the user across devices.
class PersonalLetterRefsStore : public PersonalRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_letter_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_letter_refs");

    explicit PersonalLetterRefsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PersonalLetterRefsStore(PersonalRecordsStoreDeps deps, QObject *parent = nullptr);

    // Loads the current user's links once (a value that does not decode loads as none),
    // notifies, registers the pull with the resume refresh and starts it.
    QCoro::Task<> initialize();
    // For a change of user: loads again whatever was loaded.
    QCoro::Task<> reload();

    const QList<PersonalLetterRef> &refs() const { return m_refs; }
    // The links whose range holds the verse; the book id compared exactly.
    QList<PersonalLetterRef> forVerse(const QString &bookId, int chapter, int verse) const;
    QList<PersonalLetterRef> forLetter(const QString &letterId) const;
    // The first link of that letter, book and section (two absent sections are the same)
    // whose range overlaps the span.
    std::optional<PersonalLetterRef> findOverlappingRef(
        const QString &bookId, PersonalLinkSpan span, const QString &letterId, const std::optional<QString> &sectionId) const;
    // The new link, appended, saved and announced, then uploaded in the background; none,
    // changing nothing, when an overlapping link of that letter and section exists.
    QCoro::Task<std::optional<PersonalLetterRef>> add(QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd,
        QString letterId, std::optional<QString> sectionId = std::nullopt, std::optional<QString> sectionLabel = std::nullopt);
    // Removes the link, saves, announces and marks its row deleted in the background; an
    // unknown id changes, writes and sends nothing.
    QCoro::Task<> remove(QString id);
    // Merges the backend's rows of the collection and uploads what it lacks. Nothing while
    // signed out, or when the user changed since the store was loaded.
    QCoro::Task<> syncFromRemote();

private:
    template<typename Store>
    friend void loadPersonalLinkStore(Store *store);
    template<typename Store>
    friend QCoro::Task<> syncPersonalLinkStore(Store *store);

    // Replaces the list; `save` writes it and notifies.
    void replaceRefs(QList<PersonalLetterRef> refs, bool save = true);

    QList<PersonalLetterRef> m_refs;
};
