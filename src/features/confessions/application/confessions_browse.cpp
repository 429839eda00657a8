/*
 * Filters the loaded documents for browsing, resolves bookmarks, builds route locations and
 * prepares the daily quiz teaser. The list functions are pure: they keep the input order and
 * return new lists, and bookmark state comes in as a callback or a list of references. Documents
 * and saved sections go through the same facet test, so both lists react alike to a filter. The
 * teaser cache is the one part that keeps state between calls.
 */
#include "features/confessions/application/confessions_browse.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_traditions.h"
#include "features/review/application/quiz_teaser.h"
#include "features/review/application/review_store.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <set>

// Any kind other than these two, an unknown or empty one included, falls into "confession", so
// each document belongs to exactly one group.
QString confessionKindGroup(const QString &kind)
{
    if (kind == QLatin1String("creed") || kind == QLatin1String("catechism"))
        return kind;
    return QStringLiteral("confession");
}

// Facets combine with "and", and an unset one lets everything through. The saved filter is left to
// the callers, because documents and sections are saved separately.
bool _matchesFacets(const ConfessionDocument &document, const ConfessionFilters &filters)
{
    if (filters.kindGroup && confessionKindGroup(document.meta.kind) != *filters.kindGroup)
        return false;
    if (filters.tradition && !ConfessionTraditions::matches(document.meta, *filters.tradition))
        return false;
    // Compares optionals: a document without a century differs from any chosen century and is left
    // out.
    if (filters.century && ConfessionDisplayMeta::forMeta(document.meta).century != filters.century)
        return false;
    return true;
}

QList<ConfessionDocument> browseFor(
    const QList<ConfessionDocument> &documents, const ConfessionFilters &filters, const ConfessionDocumentSaved &isDocumentBookmarked)
{
    QList<ConfessionDocument> shown;
    for (const ConfessionDocument &document : documents) {
        if (!_matchesFacets(document, filters))
            continue;
        // The callback may be empty; with the saved filter on, nothing then counts as saved and
        // the list is empty.
        if (filters.savedOnly && !(isDocumentBookmarked && isDocumentBookmarked(document.meta.id)))
            continue;
        shown.push_back(document);
    }
    return shown;
}

QList<ConfessionDocument> featuredFor(const QList<ConfessionDocument> &documents)
{
    QList<ConfessionDocument> featured;
    for (const ConfessionDocument &document : documents) {
        if (document.meta.kind == QLatin1String("creed"))
            featured.push_back(document);
    }
    return featured;
}

QList<ConfessionDocument> savedFor(const QList<ConfessionDocument> &documents, const ConfessionDocumentSaved &isDocumentBookmarked)
{
    QList<ConfessionDocument> saved;
    for (const ConfessionDocument &document : documents) {
        if (isDocumentBookmarked && isDocumentBookmarked(document.meta.id))
            saved.push_back(document);
    }
    return saved;
}

// The result follows the order of the bookmarks, not of the documents. A bookmark whose document
// or section is not found is skipped without notice.
QList<ConfessionSavedSection> savedSectionsFor(const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks)
{
    // Maps ids to positions to avoid searching the list for each bookmark. If an id occurs twice,
    // the later document wins.
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < documents.size(); ++i)
        byId.insert(documents[i].meta.id, i);
    QList<ConfessionSavedSection> saved;
    for (const ConfessionBookmarkRef &bookmark : bookmarks) {
        const auto found = byId.constFind(bookmark.documentId);
        if (found == byId.constEnd())
            continue;
        const ConfessionDocument &document = documents[*found];
        if (std::optional<ConfessionSection> section = document.sectionById(bookmark.sectionId))
            saved.push_back(ConfessionSavedSection{document, std::move(*section)});
    }
    return saved;
}

QList<ConfessionSavedSection> browseSavedSectionsFor(
    const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks, const ConfessionFilters &filters)
{
    // Saved sections appear only under the saved filter; otherwise the result is empty, whatever
    // the bookmarks.
    if (!filters.savedOnly)
        return {};
    QList<ConfessionSavedSection> kept;
    // The temporary list lives until the loop ends and belongs to nobody else, so its entries can
    // be moved out.
    for (ConfessionSavedSection &saved : savedSectionsFor(documents, bookmarks)) {
        if (_matchesFacets(saved.document, filters))
            kept.push_back(std::move(saved));
    }
    return kept;
}

QStringList traditionsFor(const QList<ConfessionDocument> &documents)
{
    QList<ConfessionMeta> metas;
    metas.reserve(documents.size());
    for (const ConfessionDocument &document : documents)
        metas.push_back(document.meta);
    return ConfessionTraditions::distinct(metas);
}

QList<int> centuriesFor(const QList<ConfessionDocument> &documents)
{
    // The set gives ascending order without duplicates; documents with no century add nothing.
    std::set<int> centuries;
    for (const ConfessionDocument &document : documents) {
        if (const std::optional<int> century = ConfessionDisplayMeta::forMeta(document.meta).century)
            centuries.insert(*century);
    }
    return QList<int>(centuries.begin(), centuries.end());
}

namespace {

QString encoded(const QString &value)
{
    // Percent-encoding yields ASCII only, so the Latin-1 conversion loses nothing. It also turns
    // "&" into "%26", which keeps a value from ending its own query parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString confessionDocumentLocation(const QString &documentId)
{
    return QStringLiteral("/confessions/") + encoded(documentId);
}

// A blank query adds no parameter. Document "a", section "q 1" and query " faith " give
// "/confessions/a?section=q%201&q=faith".
QString confessionSectionLocation(const QString &documentId, const QString &sectionId, const QString &query)
{
    QString location = confessionDocumentLocation(documentId) + QStringLiteral("?section=") + encoded(sectionId);
    const QString trimmed = query.trimmed();
    if (!trimmed.isEmpty())
        location += QStringLiteral("&q=") + encoded(trimmed);
    return location;
}

QString confessionTeaserDayKey(const QDate &date)
{
    // Not zero-padded, so it serves for equality and not for sorting. The dashes keep days apart:
    // 11 January ends in "1-11", 1 November in "11-1".
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// The returned reference points into the cache, and a later rebuild changes what it refers to.
const std::optional<ConfessionQuizTeaser> &ConfessionTeaserCache::teaserFor(
    const std::shared_ptr<const QList<ConfessionDocument>> &documents, const QDateTime &now)
{
    // The day is the local one, so the teaser changes at local midnight; other changes of time
    // within a day reuse it.
    const QString dayKey = confessionTeaserDayKey(now.toLocalTime().date());
    // The very same list object: a reloaded list with equal contents still rebuilds.
    if (m_builds > 0 && documents == m_documents && dayKey == m_dayKey)
        return m_teaser;
    // The count also marks the first call: without it, a null list would equal the initial null
    // pointer. Holding the shared pointer keeps the old list alive, so a new list cannot reuse its
    // address and pass for the same one.
    ++m_builds;
    m_documents = documents;
    m_dayKey = dayKey;
    m_teaser = documents ? buildConfessionQuizTeaser(now, *documents, featuredFor(*documents)) : std::nullopt;
    return m_teaser;
}

// Collects one entry per card, in card order, and leaves the counting to quizProgress. Without a
// teaser the result is a default QuizProgress.
QuizProgress confessionQuizProgress(const std::optional<ConfessionQuizTeaser> &teaser, const LeitnerStateMap &states, const QDateTime &now)
{
    if (!teaser)
        return {};
    QList<std::optional<LeitnerState>> progress;
    progress.reserve(teaser->cards.size());
    for (const ReviewCard &card : teaser->cards)
        progress.push_back(states.value(card.id));
    return quizProgress(progress, now);
}
