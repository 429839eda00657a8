/*
 * Builds the app's route strings, percent-encoding the ids so that a slash or an ampersand in one
 * cannot split the path or the query.
 */
#include "features/topics/application/topics_map_locations.h"

#include "shared/verse_text/verse_landing_flash.h"

#include <QUrl>
#include <QUrlQuery>

QString topicsMapTopicLocation(const QString &topicId)
{
    return QStringLiteral("/topics/") + QString::fromLatin1(QUrl::toPercentEncoding(topicId));
}

QString topicsMapVerseLocation(const QString &bookId, int chapter, int verse)
{
    QUrlQuery query;
    // QUrlQuery treats its input as already encoded, so delimiters in the id must be escaped
    // beforehand.
    query.addQueryItem(QStringLiteral("book"), QString::fromLatin1(QUrl::toPercentEncoding(bookId)));
    query.addQueryItem(QStringLiteral("chapter"), QString::number(chapter));
    query.addQueryItem(QStringLiteral("verse"), QString::number(verse));
    return QStringLiteral("/bible?") + query.toString(QUrl::FullyEncoded) + verseLandingFlashQuery();
}
