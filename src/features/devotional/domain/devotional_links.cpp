/*
 * Derives ids, routes and citations from a day's reader link. The id, chapter and synthesis
 * builders share one parsing step, `devotionalLinkPlace`, and take their fallback when it finds no
 * book and chapter, while `scriptureDepth` parses the link itself because it edits the verse in
 * place. Values that go into another link stay percent-encoded, and those that go into an id are
 * decoded.
 */
#include "features/devotional/domain/devotional_links.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The link's query, or none for a link that does not parse.
std::optional<QUrlQuery> devotionalLinkQuery(const QString &link)
{
    // Strict mode refuses a malformed link instead of repairing it; an empty link is invalid as
    // well.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return QUrlQuery(url);
}

// A query value as it stands in the link, so that putting it into another link keeps it
// one value.
QString devotionalLinkValue(const QUrlQuery &query, const QString &key)
{
    return query.queryItemValue(key, QUrl::FullyEncoded);
}

// The book and chapter values, when the link has both.
struct DevotionalLinkPlace
{
    QUrlQuery query;
    QString book;
    QString chapter;
};

std::optional<DevotionalLinkPlace> devotionalLinkPlace(const QString &link)
{
    const std::optional<QUrlQuery> query = devotionalLinkQuery(link);
    // Only the presence of the two items is tested: "book=" passes with an empty value.
    if (!query || !query->hasQueryItem(QStringLiteral("book")) || !query->hasQueryItem(QStringLiteral("chapter"))) {
        return std::nullopt;
    }
    return DevotionalLinkPlace{
        *query, devotionalLinkValue(*query, QStringLiteral("book")), devotionalLinkValue(*query, QStringLiteral("chapter"))};
}

} // namespace

std::optional<QString> passageIdFromBibleLink(const QString &link)
{
    const std::optional<DevotionalLinkPlace> place = devotionalLinkPlace(link);
    if (!place) {
        return std::nullopt;
    }
    // An id, not a link: the values as they read.
    const QUrlQuery &query = place->query;
    // "book=1%20john&chapter=4" gives "1 john_4".
    QString id = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded) + QLatin1Char('_')
        + query.queryItemValue(QStringLiteral("chapter"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("verse"))) {
        id += QLatin1Char('_') + query.queryItemValue(QStringLiteral("verse"), QUrl::FullyDecoded);
    }
    return id;
}

QString chapterLinkOf(const QString &link)
{
    const std::optional<DevotionalLinkPlace> place = devotionalLinkPlace(link);
    if (!place) {
        return link;
    }
    // Built afresh from the wanted items, so the verse and anything else in the link drop out:
    // "/bible?book=romans&chapter=8&verse=28&translation=kjv" becomes
    // "/bible?book=romans&chapter=8&translation=kjv".
    QString chapterLink = QStringLiteral("/bible?book=") + place->book + QStringLiteral("&chapter=") + place->chapter;
    if (place->query.hasQueryItem(QStringLiteral("translation"))) {
        chapterLink += QStringLiteral("&translation=") + devotionalLinkValue(place->query, QStringLiteral("translation"));
    }
    return chapterLink;
}

QString chapterCitationOf(const QString &citation)
{
    const qsizetype colon = citation.indexOf(QLatin1Char(':'));
    // A citation without a colon already names a chapter and is only trimmed.
    return (colon < 0 ? citation : citation.left(colon)).trimmed();
}

QString synthesisLink(const QString &link, int level)
{
    const QString levelPart = QStringLiteral("level=") + QString::number(level);
    const std::optional<DevotionalLinkPlace> place = devotionalLinkPlace(link);
    if (!place) {
        return QStringLiteral("/devotional/synthesis?") + levelPart;
    }
    QString synthesis = QStringLiteral("/devotional/synthesis?book=") + place->book + QStringLiteral("&chapter=") + place->chapter;
    if (place->query.hasQueryItem(QStringLiteral("verse"))) {
        synthesis += QStringLiteral("&verse=") + devotionalLinkValue(place->query, QStringLiteral("verse"));
    }
    return synthesis + QLatin1Char('&') + levelPart;
}

DevotionalScriptureDepth scriptureDepth(
    DevotionalDepth depth, const QString &chapterCitation, const QString &chapterLink, const QString &citation, const QString &link)
{
    switch (depth) {
    case DevotionalDepth::chapter:
        return {chapterLink, chapterCitation, 4};
    case DevotionalDepth::verse:
        return {link, citation, 2};
    case DevotionalDepth::passage:
        // The passage depth is worked out below the switch.
        break;
    }
    const QUrl url(link, QUrl::StrictMode);
    QUrlQuery query(url);
    bool isNumber = false;
    // `isNumber` stays false for an invalid link and for a verse that is missing, empty or already
    // a range such as "28-30", so the one test below covers them all.
    const int verse = url.isValid() ? query.queryItemValue(QStringLiteral("verse")).toInt(&isNumber) : 0;
    if (!isNumber) {
        return {link, chapterCitation, 3};
    }
    // Both ends count, so adding 4 makes five verses: 28 gives "28-32".
    const QString range = QString::number(verse) + QLatin1Char('-') + QString::number(verse + 4);
    // The verse item keeps its place among the link's own items.
    QList<std::pair<QString, QString>> items = query.queryItems();
    // Removing and adding the item would move it to the end. If "verse" is repeated, each one gets
    // the range of the first.
    for (auto &item : items) {
        if (item.first == QLatin1String("verse")) {
            item.second = range;
        }
    }
    query.setQueryItems(items);
    QUrl passage = url;
    passage.setQuery(query);
    return {passage.toString(QUrl::FullyEncoded), chapterCitation + QLatin1Char(':') + range, 3};
}
