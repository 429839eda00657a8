/*
 * Computes what the topic map's panel shows: percentages, bar segments, colours and short texts,
 * from values passed in and without keeping state. The grounded counts come from
 * topicsMapGroundedCounts and can then feed both the heading and the bar segments, which treat
 * negative counts as zero. The corpus line is built as runs with a bold flag, and
 * topicsMapRunsText joins such runs into plain text.
 */
#include "features/topics/domain/topics_map_panel_rules.h"

#include "utils/number_text.h"

#include <algorithm>

bool topicCloudLinkMostlyCited(const TopicCloudLink &link)
{
    // Multiplying avoids a division by zero, and the 64-bit type keeps the product from
    // overflowing. With 12 shared verses, 3 cited pass (12 >= 12) and 2 do not (8 >= 12).
    return 4 * qint64(link.citedVerses) >= qint64(link.sharedVerses);
}

int topicsMapCitedPercent(const TopicCloudNode &node)
{
    // The zero check guards the division, and the doubles keep the fraction: 1 of 8 is 12.5
    // percent, where integer division would give 0.
    return node.verseCount == 0 ? 0 : wholePercent(double(node.citedCount) / double(node.verseCount));
}

Color topicsMapSwatch(const std::optional<QString> &colour, Color fallback)
{
    if (!colour) {
        return fallback;
    }
    QString digits = *colour;
    // The "#" is optional. One is removed; a second one makes the parse fail and gives the
    // fallback.
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        digits.remove(hash, 1);
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty()) {
        return fallback;
    }
    // With eight digits the leading two are dropped: "#FF336699" gives the colour 336699.
    return Color::rgb(std::uint32_t(value & 0xFFFFFF));
}

TopicsMapGroundedCounts topicsMapGroundedCounts(const TopicCloudNode &node, const std::optional<TopicsMapGroundedCounts> &summary)
{
    if (summary) {
        return *summary;
    }
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative verse
    // count is raised to 0 first. With 10 verses and 4 cited, 6 are left as AI-tagged; with 12
    // cited, none.
    const int verses = std::max(node.verseCount, 0);
    return TopicsMapGroundedCounts{0, node.citedCount, std::clamp(node.verseCount - node.citedCount, 0, verses)};
}

QString topicsMapGroundedHeading(const TopicsMapGroundedCounts &counts)
{
    const QString heading = QStringLiteral("How it's grounded");
    // Widening the first term makes the whole sum 64-bit. Counts below 0 are raised to 0 so that
    // they can't cancel out others or push the percentage out of range.
    const qint64 total = qint64(std::max(counts.confession, 0)) + std::max(counts.cited, 0) + std::max(counts.aiOnly, 0);
    if (total == 0) {
        return heading;
    }
    return heading + QStringLiteral(" · %1% cited by theologians").arg(wholePercent(double(std::max(counts.cited, 0)) / double(total)));
}

QList<TopicsMapGroundedSegment> topicsMapGroundedSegments(const TopicsMapGroundedCounts &counts, double width)
{
    const std::pair<TopicsMapGroundedGroup, int> groups[] = {
        {TopicsMapGroundedGroup::confession, counts.confession},
        {TopicsMapGroundedGroup::cited, counts.cited},
        {TopicsMapGroundedGroup::aiOnly, counts.aiOnly},
    };
    // The first pass finds the total and the space lost to gaps, the second places the segments.
    // For counts 1, 1, 2 and a width of 104, the gaps take 4 and leave 100: the segments start at
    // 0, 27 and 54 with widths 25, 25 and 50, ending at 104.
    double gaps = 0;
    double total = 0;
    for (const auto &[group, count] : groups) {
        if (count > 0) {
            total += count;
            gaps += group == TopicsMapGroundedGroup::confession ? 0 : kTopicsMapGroundedGap;
        }
    }
    QList<TopicsMapGroundedSegment> segments;
    if (total <= 0) {
        return segments;
    }
    // A bar narrower than its gaps gets segments of width 0 instead of negative ones.
    const double room = std::max(0.0, width - gaps);
    double x = 0;
    for (const auto &[group, count] : groups) {
        if (count <= 0) {
            continue;
        }
        // Must match the gap rule of the first pass, or the segments would not end at the full
        // width. Without confessions the first segment therefore starts at 2.
        if (group != TopicsMapGroundedGroup::confession) {
            x += kTopicsMapGroundedGap;
        }
        const double segment = room * count / total;
        segments.append({group, x, segment});
        x += segment;
    }
    return segments;
}

Color topicsMapGroundedColor(TopicsMapGroundedGroup group, Color topic, Color textMuted, Color background)
{
    // Mixed before the switch because the cited colour is derived from it as well.
    const Color aiOnly = lerpColor(textMuted, background, 0.45);
    switch (group) {
    case TopicsMapGroundedGroup::confession:
        return topic;
    case TopicsMapGroundedGroup::cited:
        return lerpColor(topic, aiOnly, 0.5);
    case TopicsMapGroundedGroup::aiOnly:
        break;
    }
    return aiOnly;
}

QString topicsMapKeyVerseReference(const TopicVerseRef &ref)
{
    return QStringLiteral("%1 %2:%3").arg(ref.bookLabel().toUpper()).arg(ref.chapter).arg(ref.verse);
}

QString topicsMapKeyVerseAccessibleLabel(const TopicVerseRef &ref)
{
    return QStringLiteral("Read %1 %2:%3").arg(ref.bookLabel()).arg(ref.chapter).arg(ref.verse);
}

QString topicsMapRunsText(const QList<TopicsMapTextRun> &runs)
{
    QString text;
    for (const TopicsMapTextRun &run : runs) {
        text += run.text;
    }
    return text;
}

QList<TopicsMapTextRun> topicsMapCorpusLine(int letters, int hymns)
{
    // The spaces belong to the plain runs, so joining the runs gives a proper sentence. Only a
    // count of 1 takes the singular; 0 reads "0 letters".
    return {
        {QStringLiteral("Also tagged in "), false},
        {groupedCount(letters), true},
        {letters == 1 ? QStringLiteral(" letter and ") : QStringLiteral(" letters and "), false},
        {groupedCount(hymns), true},
        {hymns == 1 ? QStringLiteral(" hymn.") : QStringLiteral(" hymns."), false},
    };
}

QString topicCloudLinkChipAccessibleLabel(const QString &name, const TopicCloudLink &link)
{
    // Uses the same quarter rule as topicCloudLinkMostlyCited, so 3 cited of 12 already reads
    // "mostly cited".
    return name + QStringLiteral(", ") + QString::number(link.sharedVerses) + QStringLiteral(" shared verses, ")
        + (topicCloudLinkMostlyCited(link) ? QStringLiteral("mostly cited") : QStringLiteral("mostly AI-tagged"));
}

QString topicsMapNextLabel(const std::optional<QString> &nextName)
{
    return nextName ? QStringLiteral("Next: ") + *nextName : QStringLiteral("Next");
}
