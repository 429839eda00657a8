/*
 * Searches the loaded documents by scanning them, without an index. The query is trimmed, a blank
 * one finds nothing, and matches are gathered in loaded order before a stable sort orders them by
 * their document. The tab decides which rule a section is matched by, while document hits follow
 * one rule over title, abbreviation, description and tradition label. The count line is made from
 * the results of both gatherings, and the label and list functions supply names and order for the
 * tabs and sorts.
 */
#include "features/confessions/application/confession_search.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_traditions.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>

QString confessionSearchTabLabel(ConfessionSearchTab tab)
{
    switch (tab) {
    case ConfessionSearchTab::all:
        return QStringLiteral("All");
    case ConfessionSearchTab::exact:
        return QStringLiteral("Exact");
    case ConfessionSearchTab::topics:
        return QStringLiteral("Topics");
    case ConfessionSearchTab::documents:
        return QStringLiteral("Documents");
    }
    return {};
}

QString confessionSearchSortLabel(ConfessionSearchSort sort)
{
    switch (sort) {
    case ConfessionSearchSort::relevance:
        return QStringLiteral("Relevance");
    case ConfessionSearchSort::title:
        return QStringLiteral("Title (A–Z)");
    case ConfessionSearchSort::oldest:
        return QStringLiteral("Oldest");
    case ConfessionSearchSort::newest:
        return QStringLiteral("Newest");
    }
    return {};
}

const QList<ConfessionSearchTab> &confessionSearchTabs()
{
    static const QList<ConfessionSearchTab> tabs{
        ConfessionSearchTab::all, ConfessionSearchTab::exact, ConfessionSearchTab::topics, ConfessionSearchTab::documents};
    return tabs;
}

const QList<ConfessionSearchSort> &confessionSearchSorts()
{
    static const QList<ConfessionSearchSort> sorts{
        ConfessionSearchSort::relevance, ConfessionSearchSort::title, ConfessionSearchSort::oldest, ConfessionSearchSort::newest};
    return sorts;
}

// Answers below, at or above zero, as a sort comparison does; relevance calls all pairs equal, so
// the gathering order stands.
int _compareDocs(const ConfessionDocument &a, const ConfessionDocument &b, ConfessionSearchSort sort)
{
    switch (sort) {
    case ConfessionSearchSort::relevance:
        return 0;
    case ConfessionSearchSort::title:
        // Code-unit order of the lower-cased titles, as plain text compares.
        return a.meta.title.toLower().compare(b.meta.title.toLower(), Qt::CaseSensitive);
    case ConfessionSearchSort::oldest:
    case ConfessionSearchSort::newest: {
        const std::optional<int> ya = ConfessionDisplayMeta::forMeta(a.meta).year;
        const std::optional<int> yb = ConfessionDisplayMeta::forMeta(b.meta).year;
        // Undated documents go last in both directions, which is why this answer comes before the
        // sign is turned. For 1563 against 1646 the order is -1 for oldest and 1 for newest; 1646
        // against no year is -1 for both.
        if (!ya || !yb)
            return ya ? -1 : (yb ? 1 : 0);
        const int order = *ya < *yb ? -1 : (*ya > *yb ? 1 : 0);
        return sort == ConfessionSearchSort::oldest ? order : -order;
    }
    }
    return 0;
}

namespace {

// Sorts a copy, ties in the gathering order.
template<typename Hit, typename DocumentOf>
QList<Hit> sortedHits(QList<Hit> hits, ConfessionSearchSort sort, DocumentOf documentOf)
{
    if (sort == ConfessionSearchSort::relevance || hits.size() < 2)
        return hits;
    // Stability matters because sections of one document compare equal: they keep their chapter
    // order within it.
    std::stable_sort(
        hits.begin(), hits.end(), [&](const Hit &a, const Hit &b) { return _compareDocs(documentOf(a), documentOf(b), sort) < 0; });
    return hits;
}

} // namespace

QList<ConfessionDocument> documentHitsFor(const QList<ConfessionDocument> &documents, const QString &query, ConfessionSearchSort sort)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return {};
    QList<ConfessionDocument> hits;
    for (const ConfessionDocument &document : documents) {
        const ConfessionMeta &meta = document.meta;
        // Joined by spaces into one text, so a query may run from one field into the next, such as
        // the end of a title and the abbreviation after it.
        const QString haystack = QStringList{meta.title, meta.abbreviation, meta.description, ConfessionTraditions::labelFor(meta)}
                                     .join(QLatin1Char(' '))
                                     .toLower();
        if (haystack.contains(needle))
            hits.push_back(document);
    }
    return sortedHits(std::move(hits), sort, [](const ConfessionDocument &document) -> const ConfessionDocument & { return document; });
}

QList<ConfessionSectionHit> sectionHitsFor(
    const QList<ConfessionDocument> &documents, const QString &query, ConfessionSearchTab tab, ConfessionSearchSort sort)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString lowered = trimmed.toLower();
    // Compiled once per query, not once per section.
    QRegularExpression pattern;
    if (tab == ConfessionSearchTab::exact) {
        // The guards refuse a letter on either side: "grace" is found in "grace," and "grace2" but
        // not in "graceful". They know only A to Z, so an accented letter counts as a boundary.
        // Escaping makes typed signs such as "(" or "." stand for themselves.
        pattern
            = QRegularExpression(QStringLiteral("(?<![A-Za-z])") + QRegularExpression::escape(lowered) + QStringLiteral("(?![A-Za-z])"));
        pattern.optimize();
    }
    QList<ConfessionSectionHit> hits;
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                bool hit = false;
                switch (tab) {
                case ConfessionSearchTab::exact: {
                    // The spaces keep the last word of one field from running into the first of
                    // the next, which the letter guards would take for one longer word.
                    const QString haystack = (section.label + QLatin1Char(' ') + section.title + QLatin1Char(' ') + section.text).toLower();
                    hit = pattern.match(haystack).hasMatch();
                    break;
                }
                case ConfessionSearchTab::topics:
                    hit = section.title.toLower().contains(lowered);
                    break;
                // The documents tab has no section rule of its own, so sections are gathered for
                // it as for all.
                case ConfessionSearchTab::all:
                case ConfessionSearchTab::documents:
                    hit = section.matchesQuery(trimmed);
                    break;
                }
                if (hit)
                    hits.push_back(ConfessionSectionHit{document, section});
            }
        }
    }
    return sortedHits(std::move(hits), sort, [](const ConfessionSectionHit &hit) -> const ConfessionDocument & { return hit.document; });
}

// Three sections from two documents read "3 RESULTS IN 2 DOCUMENTS", one section "1 RESULT IN 1
// DOCUMENT" and none "0 RESULTS". documentHits counts only on the documents tab.
QString confessionSearchCountLine(ConfessionSearchTab tab, const QList<ConfessionSectionHit> &sectionHits, int documentHits)
{
    auto documentsWord = [](qsizetype count) { return count == 1 ? QStringLiteral("DOCUMENT") : QStringLiteral("DOCUMENTS"); };
    if (tab == ConfessionSearchTab::documents)
        return QString::number(documentHits) + QLatin1Char(' ') + documentsWord(documentHits);
    const qsizetype count = sectionHits.size();
    QString line = QString::number(count) + QLatin1Char(' ') + (count == 1 ? QStringLiteral("RESULT") : QStringLiteral("RESULTS"));
    if (count > 0) {
        QSet<QString> distinct;
        for (const ConfessionSectionHit &hit : sectionHits)
            distinct.insert(hit.document.meta.id);
        line += QStringLiteral(" IN ") + QString::number(distinct.size()) + QLatin1Char(' ') + documentsWord(distinct.size());
    }
    return line;
}
