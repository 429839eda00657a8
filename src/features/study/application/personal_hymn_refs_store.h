#pragma once

#include "features/study/application/personal_link_store.h"
#include "models/hymns/personal_hymn_ref.h"
#include "utils/task.h"

#include <QList>

#include <optional>

// The hymns the user linked to passage ranges ("personal_hymn_refs_v1", per user), in
// the order added, mirrored to the synced rows of "personal_hymn_refs" so that the links
// follow the user across devices.
class PersonalHymnRefsStore : public PersonalLinkStore<PersonalHymnRef, PersonalHymnRefsStore>
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_hymn_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_hymn_refs");

    explicit PersonalHymnRefsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PersonalHymnRefsStore(PersonalRecordsStoreDeps deps, QObject *parent = nullptr);

    // The first link of that hymn and book whose range overlaps the span.
    std::optional<PersonalHymnRef> findOverlappingRef(const QString &bookId, PersonalLinkSpan span, const QString &hymnId) const;
    // The new link, appended, saved and announced, then uploaded in the background; none,
    // changing nothing, when an overlapping link of that hymn exists.
    Task<std::optional<PersonalHymnRef>> add(
        QString bookId, int chapterStart, int verseStart, int chapterEnd, int verseEnd, QString hymnId);
};
