#pragma once

#include "features/confessions/application/confession_filters.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_search.h"
#include "features/confessions/domain/confession_bookmark_ref.h"
#include "models/confession_document.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LeitnerStateMap;
struct QuizProgress;

// What the Creeds tab's discovery page shows, derived on every build from the loaded
// documents (in their order), the reader store's bookmarks and the filters.

// A saved section, and a section search hit: the section with its document.
using ConfessionSavedSection = ConfessionSectionHit;

// "creed", "catechism", or "confession" for every other kind (a liturgy too).
QString confessionKindGroup(const QString &kind);

// Every set facet holds: the kind group, the tradition, the century of the display entry
// (a document without one fails a century facet).
bool _matchesFacets(const ConfessionDocument &document, const ConfessionFilters &filters);

using ConfessionDocumentSaved = std::function<bool(const QString &documentId)>;

QList<ConfessionDocument> browseFor(
    const QList<ConfessionDocument> &documents, const ConfessionFilters &filters, const ConfessionDocumentSaved &isDocumentBookmarked);
// The documents of kind "creed".
QList<ConfessionDocument> featuredFor(const QList<ConfessionDocument> &documents);
QList<ConfessionDocument> savedFor(const QList<ConfessionDocument> &documents, const ConfessionDocumentSaved &isDocumentBookmarked);
// The section bookmarks in stored order whose document is loaded and section exists.
QList<ConfessionSavedSection> savedSectionsFor(const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks);
// Only with "Saved" on: the saved sections whose document passes the facets.
QList<ConfessionSavedSection> browseSavedSectionsFor(
    const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks, const ConfessionFilters &filters);
QStringList traditionsFor(const QList<ConfessionDocument> &documents);
// The distinct centuries of the display entries, ascending; documents without one left out.
QList<int> centuriesFor(const QList<ConfessionDocument> &documents);

// Where opening a section from the Creeds tab goes: "/confessions/<id>?section=<id>", with
// `q` only when the trimmed query is not empty, every value URI-encoded.
QString confessionSectionLocation(const QString &documentId, const QString &sectionId, const QString &query);
// "/confessions/<id>".
QString confessionDocumentLocation(const QString &documentId);

// The local date's numbers joined by "-" without zero-filling ("2026-1-5"): it only tells
// that the day changed.
QString confessionTeaserDayKey(const QDate &date);

// The daily quiz teaser, rebuilt only for another list object (the full list replacing
// the preview) or another day.
class ConfessionTeaserCache
{
public:
    const std::optional<ConfessionQuizTeaser> &teaserFor(
        const std::shared_ptr<const QList<ConfessionDocument>> &documents, const QDateTime &now);
    int builds() const { return m_builds; }

private:
    std::shared_ptr<const QList<ConfessionDocument>> m_documents;
    QString m_dayKey;
    std::optional<ConfessionQuizTeaser> m_teaser;
    int m_builds = 0;
};

// The due and learned counts of the teaser's cards (none graded: no state); 0 and 0
// without a teaser.
QuizProgress confessionQuizProgress(const std::optional<ConfessionQuizTeaser> &teaser, const LeitnerStateMap &states, const QDateTime &now);
