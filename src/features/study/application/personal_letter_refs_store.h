#pragma once

#include "features/study/application/personal_link_store.h"
#include "models/letters/personal_letter_links.h"
#include "utils/task.h"

#include <QList>

#include <optional>

// The letters, or letter sections, the user linked to passage ranges
// ("personal_letter_refs_v1", per user), in the order added, mirrored to the synced rows
// of "personal_letter_refs" so that the links follow the user across devices.
class PersonalLetterRefsStore : public PersonalLinkStore<PersonalLetterRef, PersonalLetterRefsStore>
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_letter_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_letter_refs");

    explicit PersonalLetterRefsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PersonalLetterRefsStore(PersonalRecordsStoreDeps deps, QObject *parent = nullptr);

    QList<PersonalLetterRef> forLetter(const QString &letterId) const;
    // The first link of that letter, book and section (two absent sections are the same)
    // whose range overlaps the span.
    std::optional<PersonalLetterRef> findOverlappingRef(
        const QString &bookId, PersonalLinkSpan span, const QString &letterId, const std::optional<QString> &sectionId) const;
    // The new link, appended, saved and announced, then uploaded in the background; none,
    // changing nothing, when an overlapping link of that letter and section exists.
    Task<std::optional<PersonalLetterRef>> add(QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd,
        QString letterId, std::optional<QString> sectionId = std::nullopt, std::optional<QString> sectionLabel = std::nullopt);
    // Removes the link, saves, announces and marks its row deleted in the background; an
    // unknown id changes, writes and sends nothing.
    Task<> remove(QString id);
};
