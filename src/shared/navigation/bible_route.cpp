/*
 * Builds "/bible" locations as strings and, in the other direction, splits a stored passage id
 * into book, chapter and first verse. Ids are percent-encoded before they join the query, while
 * numbers go in bare. openBibleAt hands the built string to the navigator's go with an empty
 * extra.
 */
#include "shared/navigation/bible_route.h"

#include "services/navigation/location_navigator.h"
#include "shared/verse_text/verse_landing_flash.h"

#include <QStringList>
#include <QUrl>

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString bibleAtLocation(const QString &bookId, int chapter, int verse, const BibleAtOptions &options)
{
    QString location = QStringLiteral("/bible?book=") + encoded(bookId) + QStringLiteral("&chapter=") + QString::number(chapter)
        + QStringLiteral("&verse=") + QString::number(verse);
    if (options.translationId) {
        location += QStringLiteral("&translation=") + encoded(*options.translationId);
    }
    if (options.openDrawer) {
        location += QStringLiteral("&drawer=open");
    }
    if (options.drawerTab) {
        location += QStringLiteral("&tab=") + encoded(*options.drawerTab);
    }
    // No "&" is added here, so the flash text has to bring its own separator.
    if (options.flash) {
        location += verseLandingFlashQuery();
    }
    return location;
}

QString bibleChapterLocation(const QString &bookId, int chapter, const QString &translationId)
{
    return QStringLiteral("/bible?book=") + encoded(bookId) + QStringLiteral("&chapter=") + QString::number(chapter)
        + QStringLiteral("&translation=") + encoded(translationId);
}

std::optional<PassagePlace> passagePlaceOf(const QString &passageId)
{
    // The split is on "_" alone, so a hyphenated book such as "1-samuel" stays whole. Parts after
    // the third are ignored.
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3 || parts[0].isEmpty()) {
        return std::nullopt;
    }
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = parts[1].toInt(&chapterOk);
    // A range keeps its first verse: "16-18" gives 16, and a plain "45" passes through unchanged.
    const int verse = parts[2].section(QLatin1Char('-'), 0, 0).toInt(&verseOk);
    if (!chapterOk || !verseOk) {
        return std::nullopt;
    }
    return PassagePlace{parts[0], chapter, verse};
}

void openBibleAt(LocationNavigator &router, const QString &bookId, int chapter, int verse, const BibleAtOptions &options)
{
    router.go(bibleAtLocation(bookId, chapter, verse, options), QVariant());
}
