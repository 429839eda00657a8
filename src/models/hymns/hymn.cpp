/*
 * Translates hymn kinds and listening platforms between stored text and enums, and answers whether
 * a scripture reference covers a verse. Reading never fails, as unknown text takes a default. The
 * range rule itself is left to scriptureRangeCovers.
 */
#include "models/hymns/hymn.h"

#include "models/scripture_range.h"

HymnKind hymnKindFromWire(const std::optional<QString> &wire)
{
    if (!wire) {
        return HymnKind::hymn;
    }
    if (*wire == QLatin1String("psalm")) {
        return HymnKind::psalm;
    }
    if (*wire == QLatin1String("canticle")) {
        return HymnKind::canticle;
    }
    if (*wire == QLatin1String("doxology")) {
        return HymnKind::doxology;
    }
    return HymnKind::hymn;
}

// Not the inverse of hymnKindFromWire: the prefixed "HymnKind.psalm" would read back as `hymn`.
QString hymnKindName(HymnKind kind)
{
    switch (kind) {
    case HymnKind::psalm:
        return QStringLiteral("HymnKind.psalm");
    case HymnKind::doxology:
        return QStringLiteral("HymnKind.doxology");
    case HymnKind::canticle:
        return QStringLiteral("HymnKind.canticle");
    case HymnKind::hymn:
        // Leaves the switch for the shared return, which also serves values outside the
        // enumerators.
        break;
    }
    return QStringLiteral("HymnKind.hymn");
}

bool HymnScriptureRef::covers(const QString &otherBookId, int chapter, int verse) const
{
    // The reference's own bounds go first, then the verse asked about. Both book ids are strings
    // and the numbers convert freely, so a changed order could still compile.
    return scriptureRangeCovers(bookId, chapterStart, verseStart, chapterEnd, verseEnd, otherBookId, chapter, verse);
}

HymnPlatform hymnPlatformFromWire(const std::optional<QString> &wire)
{
    if (!wire) {
        return HymnPlatform::other;
    }
    if (*wire == QLatin1String("spotify")) {
        return HymnPlatform::spotify;
    }
    // The stored text has an underscore, while hymnPlatformName prints "appleMusic"; the two
    // spellings are not interchangeable.
    if (*wire == QLatin1String("apple_music")) {
        return HymnPlatform::appleMusic;
    }
    if (*wire == QLatin1String("youtube")) {
        return HymnPlatform::youtube;
    }
    if (*wire == QLatin1String("hymnary")) {
        return HymnPlatform::hymnary;
    }
    return HymnPlatform::other;
}

QString hymnPlatformName(HymnPlatform platform)
{
    switch (platform) {
    case HymnPlatform::spotify:
        return QStringLiteral("HymnPlatform.spotify");
    case HymnPlatform::appleMusic:
        return QStringLiteral("HymnPlatform.appleMusic");
    case HymnPlatform::youtube:
        return QStringLiteral("HymnPlatform.youtube");
    case HymnPlatform::hymnary:
        return QStringLiteral("HymnPlatform.hymnary");
    case HymnPlatform::other:
        break;
    }
    return QStringLiteral("HymnPlatform.other");
}
