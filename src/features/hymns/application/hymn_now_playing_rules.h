#pragma once

#include "features/hymns/application/hymn_sheet_view.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class HymnScoreMap;
struct HymnScriptureRef;
struct HymnTrack;

// How the now-playing screen lays itself out for a window of `width` × `height`: a
// landscape window is wider than tall; a compact page (no meta bar, the scrub row for a
// transport) is full screen or landscape with the shorter side below 600; the side
// transport (the scrub row inside the sheet's header) is full screen, landscape and at
// least 560 wide.
struct HymnNowPlayingLayout
{
    bool landscape = false;
    bool compact = false;
    bool sideTransport = false;

    static HymnNowPlayingLayout decide(int width, int height, bool fullscreen);
    bool operator==(const HymnNowPlayingLayout &) const = default;
};

// What a hymn sheet holds, and so which faces it offers.
struct HymnSheetContent
{
    std::optional<QString> svg;
    std::shared_ptr<const HymnScoreMap> map;
    std::optional<QString> lyrics;
    std::optional<QString> artwork;

    // An engraved page and a usable map.
    bool hasScore() const;
    // In order: the score, the note roll (a roll and a pass above zero), the words (not
    // blank) and the portrait (only without a score, for a non-empty artwork reference).
    QList<HymnSheetView> offeredFaces() const;
};

namespace HymnNowPlaying {

// The first offered of: the local choice, the preferred face, notes; else the first
// offered face; else the sheet.
HymnSheetView faceShown(const QList<HymnSheetView> &offered, std::optional<HymnSheetView> local, std::optional<HymnSheetView> preferred);

// "01:05": minutes within the hour and seconds, two digits each; hours are not shown.
QString formatTime(std::chrono::milliseconds time);
// A slider's maximum for a duration: its milliseconds, at least 1.
int sliderMax(std::chrono::milliseconds duration);
// The position clamped to 0 … sliderMax(duration).
int sliderValue(std::chrono::milliseconds position, std::chrono::milliseconds duration);

// "Psalm 23:1-4": the book as stored, the first chapter, ":" and the first verse when
// there is one, "-" and the last verse when it differs.
QString referenceLabel(const HymnScriptureRef &ref);
// The references of `hymnId`, in order, without later ones of the same book, first
// chapter and first verse.
QList<HymnScriptureRef> referencesOf(const QList<HymnScriptureRef> &all, const QString &hymnId);

// The label under a queue track's picture: none for an empty queue; else, with the index
// clamped into the queue, "Chapter " + (chapter + i) for a Bible track and
// "Section " + (i + 1) + " of " + length for the others.
std::optional<QString> queueLabel(const HymnTrack &track, int queueIndex);

// Whether the toaster shows a card for the track: never for Bible narration, nor for a
// confession while `hideConfessions` (a pinned confession is open).
bool toasterShows(const std::optional<HymnTrack> &track, bool hideConfessions);
// The caption before the author in the toaster: "A.I. - rendered choir" for a synthetic
// choir, the instrument when there are fewer than two, else none (the toggle shows it).
std::optional<QString> toasterCaption(const HymnTrack &track);
// The caption and the author joined by "  ·  "; empty when both are missing.
QString toasterSecondLine(const HymnTrack &track);

// True when text on `color` should be white: (luminance + 0.05)² at most 0.15, the
// usual estimate of a colour's brightness.
bool readsAsDark(Color color);
// White on a colour that reads as dark, else black at 87 %.
Color inkOn(Color color);

// How far the expand handle's chevron is lifted at value `v` of its 2800 ms nudge: still
// for the first fifth, then three hops of up to 3 px.
double chevronLift(double v);

} // namespace HymnNowPlaying
