/*
 * Saves the reading position as JSON, reads it back and turns it into the reader's route; an unset
 * verse is written as null in the JSON and left out of the route.
 */
#include "models/reading_progress.h"

#include <QUrl>

using namespace JsonRead;

ReadingProgress ReadingProgress::fromJson(const Json &json)
{
    requireObject(json, "reading progress");
    ReadingProgress progress;
    // The fresh object supplies the fallbacks, so the defaults are set in one place, the struct.
    progress.translationId = stringOr(json, "translationId", progress.translationId);
    progress.bookId = stringOr(json, "bookId", progress.bookId);
    progress.chapter = int(intOr(json, "chapter", progress.chapter));
    if (const auto verse = optionalInt(json, "verse")) {
        progress.verse = int(*verse);
    }
    progress.updatedAt = intOr(json, "updatedAt", 0);
    return progress;
}

Json ReadingProgress::toJson() const
{
    // Both arms of the verse choice are wrapped in Json because an int and nullptr have no common
    // type.
    return Json{{"translationId", ss(translationId)}, {"bookId", ss(bookId)}, {"chapter", chapter},
        {"verse", verse ? Json(*verse) : Json(nullptr)}, {"updatedAt", updatedAt}};
}

QString ReadingProgress::routeLocation() const
{
    // Ids are plain segments ("1-john"); encoding keeps any other text from adding parameters.
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QString location = QStringLiteral("/bible?book=") + encoded(bookId) + QStringLiteral("&chapter=") + QString::number(chapter);
    if (verse) {
        location += QStringLiteral("&verse=") + QString::number(*verse);
    }
    return location + QStringLiteral("&translation=") + encoded(translationId);
}
