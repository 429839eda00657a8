/*
 * Works out what the now-playing screen and the toaster show, from the values passed in and
 * without keeping state. The answers build on one another: offeredFaces depends on hasScore and
 * yields the list faceShown chooses from, sliderValue is bounded by sliderMax, toasterSecondLine
 * starts from toasterCaption, and inkOn follows readsAsDark. A change to the first of such a pair
 * changes the second as well.
 */
#include "features/hymns/application/hymn_now_playing_rules.h"

#include "models/hymns/hymn.h"
#include "services/audio/hymn_track.h"
#include "services/hymns/hymn_score_map.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

HymnNowPlayingLayout HymnNowPlayingLayout::decide(int width, int height, bool fullscreen)
{
    HymnNowPlayingLayout layout;
    layout.landscape = width > height;
    // A window of 800 × 500 is compact and one of 500 × 800 is not, unless it is full screen. A
    // square window does not count as landscape.
    layout.compact = fullscreen || (layout.landscape && std::min(width, height) < 600);
    layout.sideTransport = fullscreen && layout.landscape && width >= 560;
    return layout;
}

bool HymnSheetContent::hasScore() const
{
    return svg.has_value() && map && map->isUsable();
}

QList<HymnSheetView> HymnSheetContent::offeredFaces() const
{
    QList<HymnSheetView> faces;
    // Kept for the end of the method, where the portrait stands in for a missing score.
    const bool score = hasScore();
    if (score) {
        faces << HymnSheetView::Sheet;
    }
    if (map && map->roll() && map->passMs().value_or(0) > 0) {
        faces << HymnSheetView::Notes;
    }
    if (lyrics && !lyrics->trimmed().isEmpty()) {
        faces << HymnSheetView::Lyrics;
    }
    if (!score && artwork && !artwork->isEmpty()) {
        faces << HymnSheetView::Portrait;
    }
    return faces;
}

namespace HymnNowPlaying {

HymnSheetView faceShown(const QList<HymnSheetView> &offered, std::optional<HymnSheetView> local, std::optional<HymnSheetView> preferred)
{
    // A choice this hymn does not offer is passed over: with Lyrics chosen locally, no preference,
    // and only Sheet and Notes on offer, the result is Notes.
    for (const std::optional<HymnSheetView> &candidate : {local, preferred, std::optional<HymnSheetView>(HymnSheetView::Notes)}) {
        if (candidate && offered.contains(*candidate)) {
            return *candidate;
        }
    }
    return offered.isEmpty() ? HymnSheetView::Sheet : offered.first();
}

QString formatTime(std::chrono::milliseconds time)
{
    // Part seconds are cut off, not rounded, and negative times show as 00:00. 3,725,000 ms is
    // 3725 s, or 62 minutes and 5 seconds, and reads "02:05".
    const qint64 seconds = std::max<qint64>(0, time.count() / 1000);
    return QStringLiteral("%1:%2").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int sliderMax(std::chrono::milliseconds duration)
{
    // Clamped as 64 bits before the cast, so a huge duration cannot overflow int. The minimum of 1
    // keeps the slider's range from being empty while the duration is zero.
    return int(std::clamp<qint64>(duration.count(), 1, std::numeric_limits<int>::max()));
}

int sliderValue(std::chrono::milliseconds position, std::chrono::milliseconds duration)
{
    return int(std::clamp<qint64>(position.count(), 0, sliderMax(duration)));
}

QString referenceLabel(const HymnScriptureRef &ref)
{
    QString label = ref.bookId + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart) {
        label += QLatin1Char(':') + QString::number(*ref.verseStart);
        if (ref.verseEnd && *ref.verseEnd != *ref.verseStart) {
            label += QLatin1Char('-') + QString::number(*ref.verseEnd);
        }
    }
    return label;
}

QList<HymnScriptureRef> referencesOf(const QList<HymnScriptureRef> &all, const QString &hymnId)
{
    QList<HymnScriptureRef> kept;
    QSet<QString> seen;
    for (const HymnScriptureRef &ref : all) {
        if (ref.hymnId != hymnId) {
            continue;
        }
        // The separators keep chapter 1 verse 12 apart from chapter 11 verse 2. A reference
        // without a verse has an empty last part, so it differs from one to verse 1. The last
        // verse is not in the key: of 23:1-4 and 23:1-6 only the earlier in the list is kept.
        const QString key = ref.bookId + QLatin1Char('|') + QString::number(ref.chapterStart) + QLatin1Char('|')
            + (ref.verseStart ? QString::number(*ref.verseStart) : QString());
        if (!seen.contains(key)) {
            seen.insert(key);
            kept << ref;
        }
    }
    return kept;
}

std::optional<QString> queueLabel(const HymnTrack &track, int queueIndex)
{
    const int length = int(track.queue.size());
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound.
    if (length == 0) {
        return std::nullopt;
    }
    const int i = std::clamp(queueIndex, 0, length - 1);
    if (track.kind == HymnTrack::kBible) {
        // The track's chapter is that of queue entry 0: chapter 3 at index 2 gives "Chapter 5".
        return QStringLiteral("Chapter ") + QString::number(track.chapter + i);
    }
    return QStringLiteral("Section %1 of %2").arg(i + 1).arg(length);
}

bool toasterShows(const std::optional<HymnTrack> &track, bool hideConfessions)
{
    if (!track || track->kind == HymnTrack::kBible) {
        return false;
    }
    return !(hideConfessions && track->kind == HymnTrack::kConfession);
}

std::optional<QString> toasterCaption(const HymnTrack &track)
{
    // Tested first, so a synthetic choir is named even when the track also has an instrument.
    if (track.aiChoir) {
        return QStringLiteral("A.I. - rendered choir");
    }
    if (track.instruments.size() < 2 && track.instrument && !track.instrument->isEmpty()) {
        return track.instrument;
    }
    return std::nullopt;
}

QString toasterSecondLine(const HymnTrack &track)
{
    const QString caption = toasterCaption(track).value_or(QString());
    const QString author = track.author.value_or(QString());
    if (!caption.isEmpty() && !author.isEmpty()) {
        return caption + QStringLiteral("  ·  ") + author;
    }
    return caption.isEmpty() ? author : caption;
}

bool readsAsDark(Color color)
{
    const double l = color.relativeLuminance() + 0.05;
    // The limit lies at a luminance of about 0.337, since the root of 0.15 is about 0.387.
    return l * l <= 0.15;
}

Color inkOn(Color color)
{
    return readsAsDark(color) ? Color::rgb(0xFFFFFF) : Color::rgb(0x000000).withOpacity(0.87);
}

double chevronLift(double v)
{
    // Written as a negated range so that a NaN also gives 0.
    if (!(v > 0.2 && v < 1.0)) {
        return 0.0;
    }
    // Stretches 0.2 … 1 to 0 … 3; the whole part counts the hops and the fraction runs through one
    // half sine. At v = 0.6, x is 1.5, the fraction 0.5 and the lift the full 3 px.
    const double x = (v - 0.2) / 0.8 * 3.0;
    return 3.0 * std::sin((x - std::floor(x)) * std::numbers::pi);
}

} // namespace HymnNowPlaying
