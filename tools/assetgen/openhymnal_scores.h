#pragma once

#include "asset_writer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Converts the Open Hymnal (ABC scores and their metadata, in the shared data folder)
// into hymn scores: per hymn the engraved page (abcm2ps), its "hymn-scoremap-v1" map
// with the note roll (timed by the project's ABC reader and checked against abc2midi),
// and the lyrics text; recordings of a few hymns (abc2midi, fluidsynth with the General
// MIDI sound font, lame); the built-in sample hymn; and the "hymn_catalog" rows with the
// files of the "hymns" bucket for the local backend emulator.
struct OpenHymnalInputs
{
    QString data; // the shared data folder; its hymns_openhymnal/ is read
    QString cache; // where tool runs are kept between builds (none when empty)
    QHash<QString, QString> packages; // Debian package -> version, for the manifest and the cache
    QString abcm2ps = QStringLiteral("abcm2ps");
    QString abc2midi = QStringLiteral("abc2midi");
    QString fluidsynth = QStringLiteral("fluidsynth");
    QString lame = QStringLiteral("lame");
    QString soundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    bool recordings = true;
    int jobs = 0; // parallel hymns; 0 for one per core
    std::function<void(const QString &)> print;
};

// Writes the outputs and "assets/hymns/generated-manifest.json"; answers the lines for
// what was skipped.
QStringList generateOpenHymnal(const OpenHymnalInputs &inputs, AssetWriter &writer);

// The catalogue id of an Open Hymnal file: its name without ".abc", in lower case, every
// character outside [a-z0-9_-] as "_" ("Amazing_Grace-New_Britain.abc" ->
// "amazing_grace-new_britain").
QString openHymnalId(const QString &fileName);
