/*
 * Prepares what a study card displays: colours from stored text, elapsed time, the line of counts,
 * topic chips and bars. Both colour readers share `withoutFirstHash` and `parseHex` and differ in
 * what they return for bad text. The line of counts is built in layers, `statsStripText` joining
 * the parts from `statsStripParts`, which takes its age text from `relativeTime`. The current time
 * comes in as an argument or through a `Clock`.
 */
#include "features/study/application/study_card_text.h"

#include "utils/clock.h"
#include "utils/count_label.h"

#include <QHash>

#include <algorithm>

namespace {

std::optional<quint32> parseHex(const QString &digits)
{
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // A leading sign parses in Qt; a colour text never has one.
    if (!ok || digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        return std::nullopt;
    }
    // Longer numbers keep their low 32 bits: "1FF112233" becomes 0xFF112233.
    return quint32(value & 0xFFFFFFFFu);
}

// Removes one "#" wherever it stands. A second one stays in the text and makes `parseHex` fail.
QString withoutFirstHash(const QString &text)
{
    QString rest = text;
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        rest.remove(hash, 1);
    }
    return rest;
}

QString counted(int count, const char *noun)
{
    return countLabel(count, QString::fromLatin1(noun));
}

} // namespace

Color studyHex(const QString &text, Color fallback)
{
    QString digits = withoutFirstHash(text);
    // The length is measured after the "#" is gone, so "#7F8C8D" becomes "FF7F8C8D", fully opaque.
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    const std::optional<quint32> value = parseHex(digits);
    return value ? Color::argb(*value) : fallback;
}

// Reads the text as `studyHex` does, but reports bad text as none, which lets the caller choose
// what to draw.
std::optional<Color> topicColor(const QString &text)
{
    const QString digits = withoutFirstHash(text);
    const std::optional<quint32> value = parseHex(digits.size() == 6 ? QStringLiteral("FF") + digits : digits);
    if (!value) {
        return std::nullopt;
    }
    return Color::argb(*value);
}

QString relativeTime(qint64 thenMs, qint64 nowMs)
{
    const qint64 elapsed = nowMs - thenMs;
    constexpr qint64 minute = 60'000;
    constexpr qint64 hour = 3'600'000;
    constexpr qint64 day = 86'400'000;
    constexpr qint64 week = 604'800'000;
    constexpr qint64 month = 2'592'000'000;
    // A `thenMs` later than `nowMs` gives a negative difference and ends here too.
    if (elapsed < minute) {
        return QStringLiteral("just now");
    }
    if (elapsed < hour) {
        return QString::number(elapsed / minute) + QStringLiteral("m ago");
    }
    if (elapsed < day) {
        return QString::number(elapsed / hour) + QStringLiteral("h ago");
    }
    if (elapsed < week) {
        return QString::number(elapsed / day) + QStringLiteral("d ago");
    }
    // Months are tested before the weeks below, which take what is left: 29 days give 29 / 7 = "4w
    // ago", 30 days "1mo ago". There is no year unit, so 400 days read "13mo ago".
    if (elapsed >= month) {
        return QString::number(elapsed / month) + QStringLiteral("mo ago");
    }
    return QString::number(elapsed / week) + QStringLiteral("w ago");
}

QString relativeTime(qint64 thenMs, const Clock &clock)
{
    return relativeTime(thenMs, clock.nowMs());
}

QString statsSeparator()
{
    return QStringLiteral("  \u00B7  ");
}

QStringList statsStripParts(std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, qint64 nowMs)
{
    QStringList parts;
    // A time of zero or less counts as not set, like an empty one.
    if (updatedAtMs && *updatedAtMs > 0) {
        parts << QStringLiteral("updated ") + relativeTime(*updatedAtMs, nowMs);
    }
    if (referenceCount > 0) {
        parts << counted(referenceCount, "ref");
    }
    if (topicCount > 0) {
        parts << counted(topicCount, "topic");
    }
    return parts;
}

QString statsStripText(int noteCount, std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, qint64 nowMs)
{
    const QStringList parts = statsStripParts(updatedAtMs, referenceCount, topicCount, nowMs);
    QString line;
    // Without notes the line starts directly with the first part and has no leading separator.
    // With nothing to show it is empty.
    if (noteCount > 0) {
        line = QString::number(noteCount);
        if (!parts.isEmpty()) {
            line += statsSeparator();
        }
    }
    return line + parts.join(statsSeparator());
}

TopicChipPlan topicChipPlan(const QList<Topic> &topics)
{
    TopicChipPlan plan;
    // `mid` stops at the end of a shorter list, so fewer than three topics need no special case.
    // Five topics show three and "+2".
    plan.shown = topics.mid(0, 3);
    if (topics.size() > 3) {
        plan.more = QLatin1Char('+') + QString::number(topics.size() - 3);
    }
    return plan;
}

QList<std::pair<ReferenceType, int>> referenceTypesByCount(const QList<ReferenceLink> &links)
{
    QList<std::pair<ReferenceType, int>> counts;
    for (const ReferenceLink &link : links) {
        // A type is appended when first met, which gives the stable sort below its tie order:
        // links of types A, B, B, C come out as B 2, A 1, C 1.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto &entry) { return entry.first == link.type; });
        if (it == counts.end()) {
            counts.append({link.type, 1});
        } else {
            ++it->second;
        }
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return counts;
}

Color referenceTypeColor(ReferenceType type, Color fallback)
{
    const auto it = referenceTypeLabels().constFind(type);
    // A type missing from the table and one with an empty colour both get the grey text.
    // `fallback` therefore applies only to a table colour that does not parse.
    const QString text = it != referenceTypeLabels().constEnd() && !it->color.isEmpty() ? it->color : QStringLiteral("#7F8C8D");
    return studyHex(text, fallback);
}

QString referenceTypeLegendLabel(ReferenceType type)
{
    const auto it = referenceTypeLabels().constFind(type);
    return it != referenceTypeLabels().constEnd() && !it->label.isEmpty() ? it->label : referenceTypeName(type);
}

QList<TopicWeightBar> topicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics)
{
    QHash<QString, Color> colors;
    for (const Topic &topic : topics) {
        // Unreadable colour text still enters the map as `studyHex`'s default grey, so such a bar
        // is grey, not primary. Of topics whose names differ only in case, the last one sets the
        // colour.
        colors.insert(topic.name.toLower(), studyHex(topic.color));
    }
    QList<TopicWeightBar> bars;
    for (const TopicWeight &share : weight.topics.mid(0, 3)) {
        TopicWeightBar bar;
        bar.name = share.name;
        // Only the fill is clamped: a share of 130 fills 1.0 while its label reads "130%".
        bar.fill = std::clamp(share.share, 0, 100) / 100.0;
        bar.label = QString::number(share.share) + QLatin1Char('%');
        const auto it = colors.constFind(share.name.toLower());
        if (it != colors.constEnd()) {
            bar.color = *it;
        }
        bars.append(bar);
    }
    return bars;
}
