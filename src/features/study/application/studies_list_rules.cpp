/*
 * Holds the studies page's decisions as free functions that take their state as arguments and
 * return new values. Filtering and the topic sheet read from the study store but do not change it.
 * The toggle functions return the next filter value for the caller to put into a `StudiesFilter`,
 * which `filterNotesPassages` then applies.
 */
#include "features/study/application/studies_list_rules.h"

#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "utils/count_label.h"

#include <algorithm>
#include <cmath>

QList<BiblePassage> sortStudiesByReference(QList<BiblePassage> passages)
{
    // Each reference is formatted once here instead of in every comparison, and the index leads
    // back to its passage. The sort is stable, so passages with the same reference keep their
    // incoming order.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(passages.size());
    for (qsizetype i = 0; i < passages.size(); ++i) {
        keys.append({formatReference(passages[i]), i});
    }
    // QString's operator< compares UTF-16 code units: the plain string order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BiblePassage> sorted;
    sorted.reserve(passages.size());
    for (const auto &[key, index] : keys) {
        // Every index occurs once in `keys`, so no passage is read after it has been moved out.
        // The list is the function's own by-value parameter.
        sorted.append(std::move(passages[index]));
    }
    return sorted;
}

std::optional<QString> passageTestament(const BiblePassage &passage, const BibleIndex &kjvIndex)
{
    for (const BibleBookMeta &book : kjvIndex.books) {
        if (book.name.compare(passage.reference.book, Qt::CaseInsensitive) == 0) {
            return book.testament;
        }
    }
    return std::nullopt;
}

QList<BiblePassage> filterNotesPassages(
    const QList<BiblePassage> &passages, const StudiesFilter &filter, const BibleStudyStore &store, const BibleIndex *kjvIndex)
{
    const QString q = filter.query.trimmed().toLower();
    QList<BiblePassage> kept;
    for (const BiblePassage &passage : passages) {
        // The query may match either the formatted reference or the passage text. A query of
        // blanks is trimmed to empty and filters nothing.
        if (!q.isEmpty() && !formatReference(passage).toLower().contains(q) && !passage.text.toLower().contains(q)) {
            continue;
        }
        if (!filter.topicIds.isEmpty()) {
            const QList<Topic> topics = store.getTopicsForPassage(passage.id);
            // Within one filter a single match is enough, while the filters themselves must all
            // pass: topics {a, b} with "NT" keeps New Testament passages that have a or b.
            const bool any = std::any_of(topics.begin(), topics.end(), [&](const Topic &t) { return filter.topicIds.contains(t.id); });
            if (!any) {
                continue;
            }
        }
        // A book the index does not name gives an empty testament, which differs from the chosen
        // one, so that passage is dropped.
        if (filter.testament && kjvIndex && passageTestament(passage, *kjvIndex) != filter.testament) {
            continue;
        }
        if (!filter.refTypes.isEmpty()) {
            const QList<ReferenceLink> links = store.getReferencesForPassage(passage.id);
            const bool any
                = std::any_of(links.begin(), links.end(), [&](const ReferenceLink &l) { return filter.refTypes.contains(l.type); });
            if (!any) {
                continue;
            }
        }
        kept.append(passage);
    }
    return kept;
}

std::optional<QString> toggledTestament(const std::optional<QString> &current, const QString &chip)
{
    // An empty `current` never equals a chip, so the first tap selects it and a tap on the other
    // chip switches over.
    if (current == chip) {
        return std::nullopt;
    }
    return chip;
}

QSet<QString> toggledTopicIds(const QSet<QString> &ids, const QString &topicId)
{
    QSet<QString> next = ids;
    if (next.contains(topicId)) {
        next.remove(topicId);
    } else {
        next.insert(topicId);
    }
    return next;
}

QList<ReferenceType> toggledRefTypes(const QList<ReferenceType> &types, ReferenceType type)
{
    if (types.contains(type)) {
        return {};
    }
    return {type};
}

int studiesGridColumns(double width)
{
    // Rounding up means a width of 492 gives 1 column and 493 gives 2. The clamp turns a width of
    // 0 into 1 column and the 9 that 4000 would give into 8.
    const int columns = int(std::ceil(width / kStudiesGridColumnWidth));
    return std::clamp(columns, 1, kStudiesGridMaxColumns);
}

int studiesGridRows(int count, int columns)
{
    if (count <= 0 || columns <= 0) {
        return 0;
    }
    // Integer division rounded up: 9 cards in 4 columns give (9 + 3) / 4 = 3 rows. The guard above
    // also keeps a zero column count out of the divisor.
    return (count + columns - 1) / columns;
}

QString topicChipLabel(int selected)
{
    return selected == 0 ? QStringLiteral("Topic") : QStringLiteral("Topic (%1)").arg(selected);
}

QString refTypeChipLabel(int selected)
{
    return selected == 0 ? QStringLiteral("Reference type") : QStringLiteral("Reference type (%1)").arg(selected);
}

StudiesEmptyState studiesEmptyState(int shown, int stored, bool syncing)
{
    if (shown > 0) {
        return StudiesEmptyState::none;
    }
    // Syncing matters only while nothing is stored. With stored studies and no card shown, the
    // filters are the reason, and the no-match text is chosen even during a sync.
    if (stored == 0 && syncing) {
        return StudiesEmptyState::spinner;
    }
    return stored > 0 ? StudiesEmptyState::noMatch : StudiesEmptyState::noStudies;
}

QString deleteStudyMessage(const BiblePassage &passage)
{
    return QStringLiteral("Delete the study on ") + formatReference(passage)
        + QStringLiteral("? This removes its references, topics, notes, and highlights, and can't be undone.");
}

QList<TopicSheetEntry> topicSheetEntries(const BibleStudyStore &store, const QString &query, TopicSheetSort sort)
{
    const QString q = query.toLower();
    QList<TopicSheetEntry> entries;
    for (const Topic &topic : store.currentSnapshot().topics) {
        // An empty query is contained in every name, so it lists all topics.
        if (topic.name.toLower().contains(q)) {
            entries.append(TopicSheetEntry{topic, store.getPassageCountForTopic(topic.id)});
        }
    }
    if (sort == TopicSheetSort::most) {
        // Stable sorting leaves topics with equal counts in the store's order.
        std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.count > b.count; });
    } else if (sort == TopicSheetSort::az) {
        std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.topic.name < b.topic.name; });
    }
    return entries;
}

QString topicSheetCountLine(int topics)
{
    return countLabel(topics, QStringLiteral("topic"));
}

QString topicStudyCountLabel(int count)
{
    return countLabel(count, QStringLiteral("verse"));
}

const QList<ReferenceType> &referenceTypesInOrder()
{
    static const QList<ReferenceType> types = [] {
        QList<ReferenceType> all;
        // Relies on the enumerators running from 0 without gaps and on `disputed` being the last;
        // a type declared after it would be missing from the sheets.
        for (int i = 0; i <= int(ReferenceType::disputed); ++i) {
            all.append(ReferenceType(i));
        }
        return all;
    }();
    return types;
}
