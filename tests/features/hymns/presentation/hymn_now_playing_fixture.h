/*
 * Builds tracks, score bundles and a set of connected stores, so that hymn views can be tested
 * without a real player or network. A test makes a track with nowPlayingHymn and puts a bundle
 * into the rig's scores under the same id. A view given syncDeps() then asks for that id, and
 * answer() logs it in asked and returns the table's entry. The bundle must be in the table before
 * the view asks, because the lookup happens at that moment.
 */
#pragma once

// What the now-playing view tests share: the app-wide store as a scriptable player, a
// score loader that answers at once from a table and counts its calls, and the sample's
// generated score.

#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

inline Task<std::shared_ptr<const HymnScoreMap>> nowPlayingNoVersePlan(QString)
{
    // A null map tells the store that the hymn has no verse plan.
    co_return std::shared_ptr<const HymnScoreMap>();
}

inline QByteArray nowPlayingSampleBytes(const char *name)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file becomes empty bytes without failing, so a test that depends on the sample
        // has to check for it first.
        return {};
    }
    return file.readAll();
}

// The generated sample: its page, its map (with a roll) and three stanzas of words.
inline HymnScoreBundle nowPlayingSampleBundle()
{
    HymnScoreBundle bundle;
    bundle.svg = QString::fromUtf8(nowPlayingSampleBytes("tismid.svg"));
    bundle.map = HymnScoreMap::parse(nowPlayingSampleBytes("tismid.scoremap.json"));
    bundle.lyrics = QStringLiteral(
        "1. 'Tis midnight, and on Olive's brow\n\n2. 'Tis midnight, and from all removed\n\n3. 'Tis midnight, from the heav'nly plains");
    return bundle;
}

inline Task<HymnScoreBundle> nowPlayingAnswerBundle(HymnScoreBundle bundle)
{
    // The bundle is a by-value parameter, so it lives in the coroutine's own frame and does not
    // depend on the caller.
    co_return bundle;
}

// The count picks the recordings: 0 gives none, 1 gives Piano, 2 or more gives Piano and Organ.
inline HymnTrack nowPlayingHymn(const QString &id, int instruments = 2)
{
    HymnTrack track;
    track.id = id;
    track.title = QStringLiteral("Hymn ") + id;
    track.kind = HymnTrack::kHymn;
    track.hymnId = id;
    track.author = QStringLiteral("John Newton · Meter C.M.");
    if (instruments >= 1) {
        track.instruments.insert(QStringLiteral("Piano"), QStringLiteral("https://host/") + id + QStringLiteral("_piano.mp3"));
    }
    if (instruments >= 2) {
        track.instruments.insert(QStringLiteral("Organ"), QStringLiteral("https://host/") + id + QStringLiteral("_organ.mp3"));
    }
    track.instrument = track.instruments.firstLabel();
    // Without recordings there is no label to look up, so the uri stays empty.
    track.uri = track.instrument ? *track.instruments.sourceFor(*track.instrument) : QString();
    return track;
}

struct NowPlayingRig
{
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    // The store takes the addresses of prefs and focus, so both are declared above it and
    // destroyed after it.
    HymnAudioPlaybackStore store{HymnAudioStoreDeps{&prefs, nullptr, &focus, nullptr, nowPlayingNoVersePlan, {}}};
    HymnPreferencesStore preferences{prefs};
    DesktopSidebarStore sidebar{prefs};
    FakeClock clock;
    ManualTickerProvider frames;
    QHash<QString, HymnScoreBundle> scores;
    QStringList asked;

    HymnScoreSyncDeps syncDeps()
    {
        HymnScoreSyncDeps deps;
        deps.clock = &clock;
        deps.frames = &frames;
        // The loader captures the rig's address; the rig must stay in place and outlive whatever
        // uses these deps.
        deps.loadScore = [this](QString id) { return answer(this, std::move(id)); };
        return deps;
    }

    // Static, with the rig and id as parameters, because a coroutine copies its parameters into
    // its frame, while a lambda's captures die with the lambda.
    static Task<HymnScoreBundle> answer(NowPlayingRig *rig, QString id)
    {
        rig->asked.append(id);
        // An id that is not in the table gives an empty bundle, not an error.
        co_return rig->scores.value(id);
    }
};
