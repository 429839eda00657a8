#pragma once

#include "features/topics/domain/topic_scan_result.h"
#include "models/study_records.h"
#include "services/topics/topic_summaries.h"
#include "utils/color.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The rules of a topic page's sections: its related-material tabs and their rows, the
// grid's columns, the hero's round buttons' colours, the hymn and letter cards' lines and
// addresses, and the AI-match tag's text.

enum class TopicRelatedTab { letters, hymns, scripture, notes, connections };

// "Letters", "Hymns", "Scripture", "Studies", "Connections".
QString topicRelatedTabLabel(TopicRelatedTab tab);
// All five in one row from 560 px; below, Letters + Hymns, Scripture + Studies, Connections.
QList<QList<TopicRelatedTab>> topicRelatedTabRows(double availableWidth);

// 3 columns from 1,100 px, 2 from 720, else 1.
int topicRelatedGridColumns(double availableWidth);
// The cards' indexes row by row; the last row may be short (its cells stay empty).
QList<QList<int>> topicRelatedGridRows(int cards, int columns);

struct TopicHeroButtonColours
{
    Color icon;
    Color border;
    Color fill;

    bool operator==(const TopicHeroButtonColours &) const = default;
};
// From the topic colour and whether the surface is light (luminance above 0.5).
TopicHeroButtonColours topicHeroButtonColours(Color topic, Color surface);

// Up to three parts joined by " · ": the author, the hymnal's short code, the kind unless
// "hymn"; empty when none is there.
QString topicHymnCardDetail(const TopicHymnSummary &hymn);
// The short title, else the title.
QString topicLetterCardTitle(const TopicLetterSummary &letter);
// The author, the year and the tradition joined by " · ", each when present.
QString topicLetterCardDetail(const TopicLetterSummary &letter);

// "Matched by AI", then " · uses the word" (word) or " · teaches the idea" (definition).
QString topicAiMatchedText(const std::optional<QString> &attestationKind);

// "/now-playing?play=<id as one query component>", "/letters/<id as one path segment>",
// "/insights/<book>?topic=<id>" with both encoded.
QString topicHymnPlayerLocation(const QString &hymnId);
QString topicLetterLocation(const QString &letterId);
QString topicBookInsightsLocation(const QString &bookId, const QString &topicId);

// "/topics/<id as one path segment>"; "/diagram/<passage id as one path segment>?mode=topic-weight".
QString topicPageLocation(const QString &topicId);
QString topicPassageWeightLocation(const QString &passageId);

// Whether the stored scan was run against another name or definition than the topic has
// now: each side trimmed (no description reads as ""), compared exactly. False without a scan.
bool topicScanStale(const Topic &topic, const std::optional<TopicScanResult> &scan);
// The scan button's subtitle: "Find verses, letters and hymns on this topic" before any
// scan, "Re-run against the current definition" after one.
QString topicScanSubtitle(bool scanned);

// The tagged items in their order, then the scanned ones whose id is not among them, in
// theirs: an item both tagged and scanned keeps its tagged place.
template<typename Summary>
QList<Summary> topicMaterialWithScan(const QList<Summary> &tagged, const QList<Summary> &scanned)
{
    if (scanned.isEmpty()) {
        return tagged;
    }
    QSet<QString> taggedIds;
    taggedIds.reserve(tagged.size());
    for (const Summary &item : tagged) {
        taggedIds.insert(item.id);
    }
    QList<Summary> merged = tagged;
    for (const Summary &item : scanned) {
        if (!taggedIds.contains(item.id)) {
            merged.append(item);
        }
    }
    return merged;
}
