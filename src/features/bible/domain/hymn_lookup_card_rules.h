#pragma once

#include "models/hymns/hymn_lookup_result.h"
#include "services/audio/hymn_track.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the card of one hymn that meets a verse offers: its traditions, the recordings to
// play and the listening links, picked from the hymn's results (one per hymnal
// appearance and covering reference, in the order the study store gave them).

// The hymnals' traditions in order of first occurrence, each once. Results without a
// hymnal, and the placeholder "unknown" of hymnals the data names no tradition for, add
// none: the hymn library's own tradition list skips it too.
QStringList uniqueHymnTraditions(const QList<HymnLookupResult> &results);

// The hymnal's short code and the tune's name, joined by " · "; none with neither.
std::optional<QString> hymnTrackSubtitle(const HymnLookupResult &result);

// "Romans 8:28 · primary", "Romans 8:28–30 · primary", "Romans 7:24 – Romans 8:2 · primary",
// "Psalms 23 · primary": the book's display name, the range and the reference type.
QString formatHymnScriptureRange(const HymnScriptureRef &ref);

// The label and colour of a listening service's button.
struct HymnPlatformMeta
{
    QString label;
    QString icon;
    quint32 color = 0;
};
HymnPlatformMeta hymnPlatformMeta(HymnPlatform platform);

// "Listen on Spotify", with " — " and the performer when the link names one.
QString hymnLinkTooltip(const HymnExternalLink &link);

struct HymnLookupCardModel
{
    Hymn hymn;
    HymnScriptureRef scriptureRef;
    // The appearance that has a choir recording (none: no choir button) and the track it
    // plays.
    std::optional<HymnTrack> choirTrack;
    // The first piano and the first organ recording among the results; empty when none.
    QString pianoUrl;
    QString organUrl;
    // The piano result's subtitle when there is a piano recording, else the organ result's.
    QString instrumentSubtitle;
    // The hymn's links to show: a Hymnary page is left out beside the app's own recordings.
    QList<HymnExternalLink> links;
    QStringList traditions;

    bool hasInstruments() const { return !pianoUrl.isEmpty() || !organUrl.isEmpty(); }
    // The psalm pill's text ("Psalm 23"); none for other kinds or without a number.
    std::optional<QString> psalmPill() const;
};

// The card of one group of results; `results` must not be empty. `artwork` is the portrait
// of the hymn's author (the tracks' artwork).
HymnLookupCardModel hymnLookupCardModel(const QList<HymnLookupResult> &results, const std::optional<QString> &artwork);
