/*
 * Builds the keys, labels, nodes and sentences for passages around a topic, and chooses which
 * passages to show. The verse key is the identity that the spreading step compares, while the
 * short label is only for display. The sentence builders match source labels by exact text, so a
 * label worded differently falls through to a neutral sentence.
 */
#include "features/topic_orbit/domain/orbit_passages.h"

#include "services/bible/reference_format.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

QString verseKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

QString verseKey(const TopicVerseRef &reference)
{
    return verseKey(reference.bookId, reference.chapter, reference.verse);
}

QString passageLabel(const TopicVerseRef &reference)
{
    return abbreviateBookName(reference.bookLabel()) + QLatin1Char(' ') + QString::number(reference.chapter) + QLatin1Char(':')
        + QString::number(reference.verse);
}

OrbitNode orbitPassageNode(const QString &id, const TopicVerseRef &reference, const QString &label)
{
    // The detail is a shortened copy; the payload below is given the untouched label.
    QString detail = label;
    if (detail.startsWith(QLatin1String("Cited by"))) {
        // The plural has to go first: searching for " author" first would also hit " authors" and
        // turn "Cited by 3 authors" into "Cited by 3s".
        for (const QLatin1String word : {QLatin1String(" authors"), QLatin1String(" author")}) {
            const qsizetype at = detail.indexOf(word);
            if (at >= 0) {
                detail.remove(at, word.size());
            }
        }
    }
    return OrbitNode(id, OrbitNodeKind::passage, passageLabel(reference), detail,
        OrbitVersePayload{reference.bookId, reference.bookLabel(), reference.chapter, reference.verse, label});
}

QList<OrbitPassageCandidate> pickSpreadPassages(
    const QList<OrbitPassageCandidate> &candidates, int limit, const std::optional<QString> &excludeKey)
{
    QList<OrbitPassageCandidate> chosen;
    QSet<QString> used;
    // The excluded verse blocks only itself; it does not count towards its chapter's cap.
    if (excludeKey) {
        used.insert(*excludeKey);
    }
    QHash<QString, int> perChapter;
    // Counts and used keys carry over between the passes, so the second adds at most one more per
    // chapter. With John 3:16, John 3:17 and Rom 5:8 and a limit of 3, the first pass takes John
    // 3:16 and Rom 5:8, the second John 3:17, in that order.
    for (const int cap : {1, 2}) {
        for (const OrbitPassageCandidate &candidate : candidates) {
            // Tested before each pick, so a limit of zero or less gives an empty list.
            if (chosen.size() >= limit) {
                return chosen;
            }
            const QString key = verseKey(candidate.reference);
            if (used.contains(key)) {
                continue;
            }
            const QString chapter = candidate.reference.bookId + QLatin1Char('|') + QString::number(candidate.reference.chapter);
            int &count = perChapter[chapter];
            if (count < cap) {
                used.insert(key);
                ++count;
                chosen.append(candidate);
            }
        }
    }
    return chosen;
}

QString whyPassageTopic(const QString &sourceLabel, const QString &reference, const QString &topic)
{
    // Anchored at both ends: "Cited by 3 authors" matches, but a label with more text after it
    // does not and ends at the neutral sentence.
    static const QRegularExpression authors(QStringLiteral("^Cited by ([0-9]+) authors?$"));
    if (const QRegularExpressionMatch match = authors.match(sourceLabel); match.hasMatch()) {
        const QString count = match.captured(1);
        // The number is parsed only to tell one from many. The plural sentence reuses the captured
        // digits, so a count too large to parse still prints in full.
        if (count.toLongLong() == 1) {
            return QStringLiteral("One author cites ") + reference + QStringLiteral(" on ") + topic;
        }
        return count + QStringLiteral(" authors cite ") + reference + QStringLiteral(" on ") + topic;
    }
    if (sourceLabel == QLatin1String("Your topic")) {
        return QStringLiteral("You tagged ") + reference + QStringLiteral(" with ") + topic;
    }
    if (sourceLabel == QLatin1String("Cited")) {
        return QStringLiteral("Theologians cite ") + reference + QStringLiteral(" on ") + topic;
    }
    if (sourceLabel == QLatin1String("Cited by the Reformers")) {
        return QStringLiteral("The Reformers cite ") + reference + QStringLiteral(" on ") + topic;
    }
    if (sourceLabel == QLatin1String("From your AI scan")) {
        return QStringLiteral("Your AI scan tagged ") + reference + QStringLiteral(" with ") + topic;
    }
    if (sourceLabel == QLatin1String("AI-tagged")) {
        return QStringLiteral("AI-tagged: ") + reference + QStringLiteral(" speaks to ") + topic;
    }
    return reference + QStringLiteral(" is linked to ") + topic;
}

QString whyLetterTopic(const QString &author, const QString &topic, const std::optional<QString> &attestationKind)
{
    // An empty optional equals neither string, so a missing kind reaches the general sentence at
    // the end.
    if (attestationKind == QLatin1String("word")) {
        return author + QStringLiteral(" uses the word \u201C") + topic + QStringLiteral("\u201D here");
    }
    if (attestationKind == QLatin1String("definition")) {
        return author + QStringLiteral(" teaches ") + topic + QStringLiteral(" here without the word");
    }
    return author + QStringLiteral("\u2019s letter is tagged ") + topic;
}
