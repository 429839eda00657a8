#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>

// What the Creeds tab's search finds while the user types: sections by one of three
// rules, or whole documents by their metadata, in one of four orders. Recomputed on every
// keystroke over every loaded document, whatever facets the discovery page has.

enum class ConfessionSearchTab { all, exact, topics, documents };
enum class ConfessionSearchSort { relevance, title, oldest, newest };

// "All", "Exact", "Topics", "Documents"; "Relevance", "Title (A–Z)", "Oldest", "Newest".
QString confessionSearchTabLabel(ConfessionSearchTab tab);
QString confessionSearchSortLabel(ConfessionSearchSort sort);
const QList<ConfessionSearchTab> &confessionSearchTabs();
const QList<ConfessionSearchSort> &confessionSearchSorts();

struct ConfessionSectionHit
{
    ConfessionDocument document;
    ConfessionSection section;
};

// Documents whose title, abbreviation, description and tradition label (joined by
// blanks) hold the trimmed query, ignoring case; none for a blank query.
QList<ConfessionDocument> documentHitsFor(const QList<ConfessionDocument> &documents, const QString &query, ConfessionSearchSort sort);

// Sections of every document in reading order that match the trimmed query on `tab`:
// "Exact" the query as a whole word (no ASCII letter on either side) in the label, title
// and text; "Topics" the title; "All" and "Documents" matchesQuery (citations too).
QList<ConfessionSectionHit> sectionHitsFor(
    const QList<ConfessionDocument> &documents, const QString &query, ConfessionSearchTab tab, ConfessionSearchSort sort);

// The order of two documents under `sort`: negative when `a` comes first, 0 for a tie
// (relevance is always a tie). Year-less documents come after dated ones both ways.
int _compareDocs(const ConfessionDocument &a, const ConfessionDocument &b, ConfessionSearchSort sort);

// "7 RESULTS IN 3 DOCUMENTS", "0 RESULTS"; on the documents tab "1 DOCUMENT".
QString confessionSearchCountLine(ConfessionSearchTab tab, const QList<ConfessionSectionHit> &sectionHits, int documentHits);
