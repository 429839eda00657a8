#pragma once

#include "features/hymns/application/hymn_score_player_rules.h"
#include "services/hymns/hymn_instruments.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class HymnAudioFocus;
class HymnProgressNotifier;
class HymnScoreMap;
class MediaBackend;
class PreferenceStore;

struct HymnScorePlayerDeps
{
    // Left out, each is the app's own: the audio focus, the preference store, the assets
    // and the cache folder that built-in recordings are copied to.
    HymnAudioFocus *focus = nullptr;
    PreferenceStore *prefs = nullptr;
    const AssetSource *assets = nullptr;
    QString audioFolder;
};

// The in-place score player's own playback, apart from the app-wide store: one player of
// its own fed by the host's instrument sources, where the recording stands (position,
// duration, the pass being sung and the pass fraction for the score views), its rate and
// instrument, and how much of it was listened to. It meets the rest of the app only
// through the audio focus: starting it stops every other sound, and another sound
// starting pauses it. Without sources it does nothing at all.
class HymnScorePlayerSession : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        std::shared_ptr<const HymnScoreMap> map;
        // Label → source (an asset, a file or a URL), in order; the first plays.
        HymnInstruments sources;
        // The passes the recording holds; 1 when the host does not know.
        int passes = 1;
        bool autoplay = false;
        // The share of the recording listened to so far, after every counted step.
        std::function<void(double)> onListened;
    };

    HymnScorePlayerSession(std::unique_ptr<MediaBackend> player, Inputs inputs, HymnScorePlayerDeps deps = {}, QObject *parent = nullptr);
    // Unregisters from the focus before the player goes.
    ~HymnScorePlayerSession() override;

    bool hasAudio() const { return !m_inputs.sources.isEmpty(); }
    const HymnInstruments &sources() const { return m_inputs.sources; }
    const std::shared_ptr<const HymnScoreMap> &map() const { return m_inputs.map; }
    // A later map counts for the passes and the cursor; the source is not set again.
    void setMap(std::shared_ptr<const HymnScoreMap> map);

    HymnProgressNotifier &progress() const { return *m_progress; }
    bool isPlaying() const { return m_playing; }
    std::chrono::milliseconds position() const { return m_position; }
    std::chrono::milliseconds duration() const { return m_duration; }
    // The pass being sung, from 1.
    int pass() const { return m_pass; }
    // The given count when above 1; else what the map makes of the recording's length;
    // else 1.
    int passes() const;
    double rate() const { return m_rate; }
    const std::optional<QString> &instrument() const { return m_instrument; }
    qint64 listenedMs() const { return m_tally.listenedMs(); }

    void togglePlay();
    void seek(std::chrono::milliseconds position);
    // Plays another label's source from the same place, paused or playing as before;
    // nothing for the current label or one without a source.
    void selectInstrument(const QString &label);
    void setRate(double rate);

Q_SIGNALS:
    void changed();

private:
    // What to do once the source being set can play.
    struct PendingLoad
    {
        enum class Kind { Start, Switch };
        Kind kind = Kind::Start;
        bool resume = false;
        std::chrono::milliseconds at{0};
    };

    void setSource(const QString &source, PendingLoad load);
    void onLoaded();
    void onFailed(const QString &message);
    void onPosition(std::chrono::milliseconds position);
    void onDuration(std::chrono::milliseconds duration);
    void onPlaying(bool playing);
    void onEnded();
    HymnAudioFocus &focus() const;
    PreferenceStore &prefs() const;

    std::unique_ptr<MediaBackend> m_player;
    Inputs m_inputs;
    HymnScorePlayerDeps m_deps;
    HymnProgressNotifier *m_progress;
    std::optional<QString> m_instrument;
    bool m_playing = false;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    int m_pass = 1;
    HymnListenTally m_tally;
    double m_rate = 1.0;
    std::optional<PendingLoad> m_pending;
    bool m_registered = false;
};
