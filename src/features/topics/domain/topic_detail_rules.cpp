/*
 * Works out what a topic page shows and where its cards lead, as free functions that keep no
 * state. Widths become tab rows and grid columns, summaries become card lines, and ids become
 * route addresses. Absent or empty parts are dropped before joining, so a card line has no stray
 * separator.
 */
#include "features/topics/domain/topic_detail_rules.h"

#include "shared/navigation/route_locations.h"

#include <QStringList>

QString topicRelatedTabLabel(TopicRelatedTab tab)
{
    switch (tab) {
    case TopicRelatedTab::letters:
        return QStringLiteral("Letters");
    case TopicRelatedTab::hymns:
        return QStringLiteral("Hymns");
    case TopicRelatedTab::scripture:
        return QStringLiteral("Scripture");
    case TopicRelatedTab::notes:
        return QStringLiteral("Studies");
    case TopicRelatedTab::connections:
        return QStringLiteral("Connections");
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new tab lacks a label.
    return QString();
}

QList<QList<TopicRelatedTab>> topicRelatedTabRows(double availableWidth)
{
    using T = TopicRelatedTab;
    if (availableWidth >= 560) {
        return {{T::letters, T::hymns, T::scripture, T::notes, T::connections}};
    }
    return {{T::letters, T::hymns}, {T::scripture, T::notes}, {T::connections}};
}

int topicRelatedGridColumns(double availableWidth)
{
    if (availableWidth >= 1100) {
        return 3;
    }
    return availableWidth >= 720 ? 2 : 1;
}

QList<QList<int>> topicRelatedGridRows(int cards, int columns)
{
    QList<QList<int>> rows;
    for (int i = 0; i < cards; ++i) {
        // 5 cards in 2 columns give {0, 1}, {2, 3}, {4}. The floor of 1 prevents a modulo by zero,
        // and index 0 always opens a row, so back() has one to return.
        if (i % std::max(1, columns) == 0) {
            rows.append(QList<int>());
        }
        rows.back().append(i);
    }
    return rows;
}

TopicHeroButtonColours topicHeroButtonColours(Color topic, Color surface)
{
    const Color black = Color::rgb(0x000000);
    const Color white = Color::rgb(0xFFFFFF);
    // On a light surface the icon and border are mixed towards black, on a dark one the icon goes
    // towards white, so that they stand out. The fill stays the plain topic colour, only fainter.
    if (surface.relativeLuminance() > 0.5) {
        return {lerpColor(topic, black, 0.45), lerpColor(topic, black, 0.35).withOpacity(0.55), topic.withOpacity(0.30)};
    }
    return {lerpColor(topic, white, 0.55), topic.withOpacity(0.45), topic.withOpacity(0.22)};
}

QString topicHymnCardDetail(const TopicHymnSummary &hymn)
{
    QStringList parts;
    if (hymn.author && !hymn.author->isEmpty()) {
        parts.append(*hymn.author);
    }
    if (hymn.hymnalShortCode && !hymn.hymnalShortCode->isEmpty()) {
        parts.append(*hymn.hymnalShortCode);
    }
    // The usual kind goes without saying; another one, such as "psalm", is added last.
    if (hymn.kind != QLatin1String("hymn") && !hymn.kind.isEmpty()) {
        parts.append(hymn.kind);
    }
    return parts.join(QStringLiteral(" · "));
}

QString topicLetterCardTitle(const TopicLetterSummary &letter)
{
    return letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
}

QString topicLetterCardDetail(const TopicLetterSummary &letter)
{
    QStringList parts;
    if (!letter.author.isEmpty()) {
        parts.append(letter.author);
    }
    // An undated letter gets no year part, so author and tradition stand side by side.
    if (const auto year = letter.formattedYear()) {
        parts.append(*year);
    }
    if (!letter.tradition.isEmpty()) {
        parts.append(letter.tradition);
    }
    return parts.join(QStringLiteral(" · "));
}

QString topicAiMatchedText(const std::optional<QString> &attestationKind)
{
    QString text = QStringLiteral("Matched by AI");
    // An empty optional equals no string, so a missing kind passes both tests and leaves the bare
    // text.
    if (attestationKind == QLatin1String("word")) {
        text += QStringLiteral(" · uses the word");
    } else if (attestationKind == QLatin1String("definition")) {
        text += QStringLiteral(" · teaches the idea");
    }
    return text;
}

QString topicHymnPlayerLocation(const QString &hymnId)
{
    return nowPlayingLocation(hymnId);
}

QString topicLetterLocation(const QString &letterId)
{
    return QStringLiteral("/letters/") + encodedRouteComponent(letterId);
}

QString topicBookInsightsLocation(const QString &bookId, const QString &topicId)
{
    // Both ids are encoded, so a "/", "?" or "&" within one cannot change the route's shape.
    return QStringLiteral("/insights/") + encodedRouteComponent(bookId) + QStringLiteral("?topic=") + encodedRouteComponent(topicId);
}

QString topicPageLocation(const QString &topicId)
{
    return QStringLiteral("/topics/") + encodedRouteComponent(topicId);
}

QString topicPassageWeightLocation(const QString &passageId)
{
    return diagramLocation(passageId, QStringLiteral("topic-weight"));
}

bool topicScanStale(const Topic &topic, const std::optional<TopicScanResult> &scan)
{
    // A topic that was never scanned has nothing to be out of date.
    if (!scan) {
        return false;
    }
    // A scan of "Grace " still fits the topic "Grace", but one of "grace" does not, as case
    // counts. A missing description equals a blank definition.
    const QString description = topic.description.value_or(QString()).trimmed();
    return scan->definition.trimmed() != description || scan->topicName.trimmed() != topic.name.trimmed();
}

QString topicScanSubtitle(bool scanned)
{
    return scanned ? QStringLiteral("Re-run against the current definition")
                   : QStringLiteral("Find verses, letters and hymns on this topic");
}
