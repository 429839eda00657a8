#pragma once

#include "models/hymns/hymn.h"

#include <QList>
#include <QString>

#include <optional>

// One hymn found for a verse: the scripture reference of the hymn that covers it and, when
// the hymn is in a hymnal, one appearance's hymnal, tune, number and recordings.
struct HymnLookupResult
{
    Hymn hymn;
    HymnScriptureRef scriptureRef;
    // Absent when the hymn is in no hymnal or the library lacks the appearance's hymnal.
    std::optional<HymnalSource> hymnal = {};
    // Absent when the appearance names none or the library lacks it.
    std::optional<Tune> tune = {};
    std::optional<QString> hymnNumber = {};
    std::optional<QString> audioUrl = {};
    std::optional<QString> pianoAudioUrl = {};
    std::optional<QString> organAudioUrl = {};
    // The hymn's listening links, by sort order.
    QList<HymnExternalLink> externalLinks = {};

    bool operator==(const HymnLookupResult &) const = default;
};
