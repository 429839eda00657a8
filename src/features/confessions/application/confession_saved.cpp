/*
 * Joins bookmarks with the loaded documents to give the saved view its content. _groups resolves
 * references into sections and gathers them by document; _filtered narrows those groups by a
 * query, and the count runs over whichever groups it is given. The functions build new lists and
 * keep no state between calls.
 */
#include "features/confessions/application/confession_saved.h"

#include <QHash>

QList<ConfessionDocument> _savedDocuments(
    const QList<ConfessionDocument> &documents, const std::function<bool(const QString &documentId)> &isDocumentBookmarked)
{
    QList<ConfessionDocument> saved;
    for (const ConfessionDocument &document : documents) {
        // Calling an empty std::function throws, so without a test function no document counts as
        // saved.
        if (isDocumentBookmarked && isDocumentBookmarked(document.meta.id))
            saved.push_back(document);
    }
    return saved;
}

QList<ConfessionSavedGroup> _groups(const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks)
{
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < documents.size(); ++i)
        byId.insert(documents[i].meta.id, i);
    QList<ConfessionSavedGroup> groups;
    QHash<QString, qsizetype> groupOf;
    for (const ConfessionBookmarkRef &bookmark : bookmarks) {
        const auto found = byId.constFind(bookmark.documentId);
        if (found == byId.constEnd())
            continue;
        const ConfessionDocument &document = documents[*found];
        std::optional<ConfessionSection> section = document.sectionById(bookmark.sectionId);
        if (!section)
            continue;
        auto group = groupOf.constFind(bookmark.documentId);
        if (group == groupOf.constEnd()) {
            // The size before the push is the index the new group is about to get. Sections of
            // document 2, then 1, then 2 again give two groups: 2 with both its sections, then 1.
            group = groupOf.insert(bookmark.documentId, groups.size());
            groups.push_back(ConfessionSavedGroup{document, {}});
        }
        groups[*group].sections.push_back(std::move(*section));
    }
    return groups;
}

QList<ConfessionSavedGroup> _filtered(const QList<ConfessionSavedGroup> &groups, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return groups;
    QList<ConfessionSavedGroup> kept;
    for (const ConfessionSavedGroup &group : groups) {
        ConfessionSavedGroup matching{group.document, {}};
        for (const ConfessionSection &section : group.sections) {
            // The document's title is part of each section's text to search, so a query found in
            // that title keeps the whole group.
            const QString haystack
                = QStringList{section.label, section.title, section.text, group.document.meta.title}.join(QLatin1Char(' ')).toLower();
            if (haystack.contains(needle))
                matching.sections.push_back(section);
        }
        if (!matching.sections.isEmpty())
            kept.push_back(std::move(matching));
    }
    return kept;
}

int confessionSavedSectionCount(const QList<ConfessionSavedGroup> &groups)
{
    int count = 0;
    for (const ConfessionSavedGroup &group : groups)
        count += int(group.sections.size());
    return count;
}
