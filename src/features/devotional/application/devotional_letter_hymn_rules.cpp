/*
 * Works out what the letter and hymn steps show from a step's link, a letter's body, a scroll
 * position and the sample hymn's files. The functions are plain calculations on their arguments
 * except loadDevotionalHymnBundle, which does the reading. It takes the hymn id from the link,
 * looks that hymn up in the library, reads the two sample assets and passes the results to
 * devotionalHymnBundle, which picks the header.
 */
#include "features/devotional/application/devotional_letter_hymn_rules.h"

#include "services/assets/asset_source.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_score_loader.h"
#include "utils/log.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <exception>

std::optional<QString> devotionalLetterIdFromLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() < 2) {
        return std::nullopt;
    }
    // The first segment is not compared with anything, so "/letters/abc" and "/x/abc" both give
    // "abc"; the caller has to pass a letter's link.
    return segments[1];
}

QStringList devotionalLetterParagraphs(const LetterBody &body)
{
    QStringList paragraphs;
    for (const LetterSection &section : body.sections) {
        for (const QString &paragraph : section.paragraphs) {
            const QString trimmed = paragraph.trimmed();
            if (!trimmed.isEmpty()) {
                paragraphs.append(trimmed);
            }
        }
    }
    return paragraphs;
}

double devotionalLetterProgress(double offset, double maxExtent)
{
    // This case also keeps a zero out of the division below. Scrolled past the end, offset 1100 of
    // 1000 gives 1.1 and is clamped to 1.0.
    if (maxExtent <= 0) {
        return 1.0;
    }
    return std::clamp(offset / maxExtent, 0.0, 1.0);
}

QString devotionalSampleHymnMetaLine()
{
    return QStringLiteral("William Bingham Tappan · 1822 · Meter L.M.");
}

std::optional<QString> devotionalHymnPlayId(const QString &link)
{
    const QString id = QUrlQuery(QUrl(link).query()).queryItemValue(QStringLiteral("play"), QUrl::FullyDecoded);
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

std::optional<QString> devotionalHymnMetaLine(const Hymn &hymn)
{
    QStringList parts;
    for (const std::optional<QString> &part : {hymn.author, hymn.meter}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(QStringLiteral(" · ")));
}

DevotionalHymnScoreBundle devotionalHymnBundle(
    const std::optional<Hymn> &dayHymn, const std::optional<QString> &svgText, const std::optional<QString> &mapText)
{
    DevotionalHymnScoreBundle bundle;
    if (dayHymn) {
        bundle.lyrics = dayHymn->lyrics;
    }
    // The map is parsed only when the picture was read, and a null map drops the picture as well.
    // The two are therefore set together or not at all, while the lyrics above stay the day's
    // hymn's in either case.
    std::shared_ptr<const HymnScoreMap> map = svgText ? HymnScoreMap::parse(mapText) : nullptr;
    if (svgText && map) {
        bundle.svg = svgText;
        bundle.map = std::move(map);
        bundle.title = kDevotionalSampleHymnTitle;
        bundle.firstLine = kDevotionalSampleHymnFirstLine;
        bundle.metaLine = devotionalSampleHymnMetaLine();
    } else if (dayHymn) {
        bundle.title = dayHymn->title;
        bundle.firstLine = dayHymn->firstLine;
        bundle.metaLine = devotionalHymnMetaLine(*dayHymn);
    }
    return bundle;
}

bool devotionalHymnFoldsHeader(bool hasScore, bool collapseRequested, double fraction)
{
    return hasScore && !collapseRequested && fraction > 0;
}

// `assets` is a reference that is read after the library has been awaited, so it has to outlive
// the task, and so does a non-null `hymns`.
Task<DevotionalHymnScoreBundle> loadDevotionalHymnBundle(HymnDataService *hymns, const AssetSource &assets, QString link)
{
    std::optional<Hymn> dayHymn;
    if (const std::optional<QString> id = devotionalHymnPlayId(link)) {
        try {
            const HymnLibrary library = co_await (hymns ? *hymns : HymnDataService::instance()).load();
            const auto found = std::find_if(library.hymns.cbegin(), library.hymns.cend(), [&](const Hymn &hymn) { return hymn.id == *id; });
            if (found != library.hymns.cend()) {
                dayHymn = *found;
            }
        } catch (const std::exception &error) {
            // dayHymn stays empty here and the assets below are still read, so the score can show
            // without lyrics.
            debugPrint(QStringLiteral("[DevotionalHymn] hymn library not read: ") + QString::fromUtf8(error.what()));
        }
    }
    const std::optional<QByteArray> svg = assets.read(kSampleHymnSvgAsset);
    const std::optional<QByteArray> map = assets.read(kSampleHymnMapAsset);
    co_return devotionalHymnBundle(dayHymn, svg ? std::optional<QString>(QString::fromUtf8(*svg)) : std::nullopt,
        map ? std::optional<QString>(QString::fromUtf8(*map)) : std::nullopt);
}
