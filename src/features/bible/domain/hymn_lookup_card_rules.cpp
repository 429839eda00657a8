/*
 * Turns the results found for one hymn into what its card shows: traditions, a choir track, piano
 * and organ URLs, subtitles, a psalm pill and listening links. hymnLookupCardModel ties the pieces
 * together and takes the hymn, the reference and the links from the first result, while each kind
 * of recording is looked up across the whole list. The recordings have to be settled before the
 * links, because a Hymnary link is kept or dropped by them. The functions hold no state, and the
 * wording helpers for ranges and tooltips work from their argument alone.
 */
#include "features/bible/domain/hymn_lookup_card_rules.h"

#include "features/bible/domain/passage_copy.h"

namespace {

const QString kHymnCardUnknownTradition = QStringLiteral("unknown");

// The first result with a non-empty recording of that kind, else the first result.
const HymnLookupResult &hymnCardResultWith(const QList<HymnLookupResult> &results, std::optional<QString> HymnLookupResult::*recording)
{
    // The pointer to member names the recording field to test, so one loop serves choir, piano and
    // organ. The returned reference points into `results` and lives no longer than that list.
    for (const HymnLookupResult &result : results) {
        const std::optional<QString> &url = result.*recording;
        if (url && !url->isEmpty()) {
            return result;
        }
    }
    // The fallback may have no recording of this kind, so callers read the URL through
    // hymnCardRecording and test it for emptiness. An empty list has no first element, hence the
    // precondition on the card's results.
    return results.first();
}

QString hymnCardRecording(const HymnLookupResult &result, std::optional<QString> HymnLookupResult::*recording)
{
    return (result.*recording).value_or(QString());
}

} // namespace

QStringList uniqueHymnTraditions(const QList<HymnLookupResult> &results)
{
    QStringList traditions;
    for (const HymnLookupResult &result : results) {
        if (!result.hymnal) {
            continue;
        }
        const QString &tradition = result.hymnal->tradition;
        if (!tradition.isEmpty() && tradition != kHymnCardUnknownTradition && !traditions.contains(tradition)) {
            traditions.append(tradition);
        }
    }
    return traditions;
}

std::optional<QString> hymnTrackSubtitle(const HymnLookupResult &result)
{
    QStringList parts;
    if (result.hymnal) {
        parts.append(result.hymnal->shortCode);
    }
    if (result.tune) {
        parts.append(result.tune->name);
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(" · "));
}

QString formatHymnScriptureRange(const HymnScriptureRef &ref)
{
    const QString book = formatBookName(ref.bookId);
    // A missing end chapter means the range stays in its starting chapter.
    const int endChapter = ref.chapterEnd.value_or(ref.chapterStart);
    QString start = book + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart) {
        start += QLatin1Char(':') + QString::number(*ref.verseStart);
    }
    const QString type = QStringLiteral(" · ") + ref.refType;
    // A range that ends on its own first verse reads as a single verse: 8:28 to 8:28 gives "Romans
    // 8:28 · primary". The chapter check matters, since 7:24 to 8:24 has equal verse numbers and
    // is still a range.
    if (!ref.verseEnd || (endChapter == ref.chapterStart && ref.verseEnd == ref.verseStart)) {
        return start + type;
    }
    if (endChapter == ref.chapterStart) {
        return start + QStringLiteral("–") + QString::number(*ref.verseEnd) + type;
    }
    // Across chapters the book is repeated and the dash is spaced, so the end reads as a full
    // reference of its own.
    return start + QStringLiteral(" – ") + book + QLatin1Char(' ') + QString::number(endChapter) + QLatin1Char(':')
        + QString::number(*ref.verseEnd) + type;
}

HymnPlatformMeta hymnPlatformMeta(HymnPlatform platform)
{
    // There is no default label, so the compiler can warn when a new platform is added; `other`
    // leaves the switch for the generic "Listen" entry below.
    switch (platform) {
    case HymnPlatform::spotify:
        return {QStringLiteral("Spotify"), QStringLiteral("graphic_eq"), 0xFF1DB954};
    case HymnPlatform::appleMusic:
        return {QStringLiteral("Apple Music"), QStringLiteral("album"), 0xFFFA243C};
    case HymnPlatform::youtube:
        return {QStringLiteral("YouTube"), QStringLiteral("play_arrow"), 0xFFFF0000};
    case HymnPlatform::hymnary:
        return {QStringLiteral("Hymnary"), QStringLiteral("menu_book"), 0xFF6E4E9F};
    case HymnPlatform::other:
        break;
    }
    return {QStringLiteral("Listen"), QStringLiteral("open_in_new"), 0xFF607D8B};
}

QString hymnLinkTooltip(const HymnExternalLink &link)
{
    QString tip = QStringLiteral("Listen on ") + hymnPlatformMeta(link.platform).label;
    if (link.performer && !link.performer->isEmpty()) {
        tip += QStringLiteral(" — ") + *link.performer;
    }
    return tip;
}

std::optional<QString> HymnLookupCardModel::psalmPill() const
{
    if (hymn.kind != HymnKind::psalm || !hymn.psalmNumber) {
        return std::nullopt;
    }
    return QStringLiteral("Psalm %1").arg(*hymn.psalmNumber);
}

HymnLookupCardModel hymnLookupCardModel(const QList<HymnLookupResult> &results, const std::optional<QString> &artwork)
{
    const HymnLookupResult &first = results.first();
    HymnLookupCardModel card;
    card.hymn = first.hymn;
    card.scriptureRef = first.scriptureRef;
    card.traditions = uniqueHymnTraditions(results);

    // The three picks are independent and may come from different results: if the first has an
    // organ recording and the second has choir and piano, the organ URL comes from the first and
    // the other two from the second.
    const HymnLookupResult &choir = hymnCardResultWith(results, &HymnLookupResult::audioUrl);
    const HymnLookupResult &piano = hymnCardResultWith(results, &HymnLookupResult::pianoAudioUrl);
    const HymnLookupResult &organ = hymnCardResultWith(results, &HymnLookupResult::organAudioUrl);
    card.pianoUrl = hymnCardRecording(piano, &HymnLookupResult::pianoAudioUrl);
    card.organUrl = hymnCardRecording(organ, &HymnLookupResult::organAudioUrl);
    // The subtitle must describe the result whose recording is named first, so it follows
    // pianoUrl, which is already set here. With neither recording `organ` is the first result, so
    // the subtitle can be filled while hasInstruments() is false.
    card.instrumentSubtitle = hymnTrackSubtitle(card.pianoUrl.isEmpty() ? organ : piano).value_or(QString());

    const QString choirUrl = hymnCardRecording(choir, &HymnLookupResult::audioUrl);
    // The choir pick may be the fallback result without a recording; choirTrack then stays empty.
    if (!choirUrl.isEmpty()) {
        HymnTrack track;
        track.id = card.hymn.id;
        track.title = card.hymn.title;
        track.uri = choirUrl;
        track.author = hymnTrackSubtitle(choir);
        track.aiChoir = true;
        track.hymnId = card.hymn.id;
        track.artwork = artwork;
        track.kind = HymnTrack::kHymn;
        track.chapter = 0;
        card.choirTrack = track;
    }

    // hasInstruments() reads pianoUrl and organUrl, so this loop has to come after both are
    // assigned. A choir recording alone does not hide the Hymnary link.
    for (const HymnExternalLink &link : first.externalLinks) {
        // The app's own recordings stand in for the Hymnary page, which mostly offers the
        // same settings.
        if (link.platform == HymnPlatform::hymnary && card.hasInstruments()) {
            continue;
        }
        card.links.append(link);
    }
    return card;
}
