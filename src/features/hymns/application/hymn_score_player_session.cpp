/*
 * Drives one media backend and turns its signals into the position, pass and fraction that the
 * views read. Each source is set together with a pending load, which onLoaded or onFailed uses up,
 * so place, rate and play are applied once the source is ready. Position reports, seeks and a new
 * map all run through onPosition, which feeds the tally, then the progress notifier, then emits
 * changed(). The playing flag follows the backend's signals, and a report of playing claims the
 * audio focus.
 */
#include "features/hymns/application/hymn_score_player_session.h"

#include "features/hymns/application/hymn_progress_notifier.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/media_backend.h"
#include "services/hymns/hymn_audio_source.h"
#include "services/hymns/hymn_score_playback.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <algorithm>

using std::chrono::milliseconds;

HymnScorePlayerSession::HymnScorePlayerSession(std::unique_ptr<MediaBackend> player, Inputs inputs, HymnScorePlayerDeps deps, QObject *parent)
    : QObject(parent)
    , m_player(std::move(player))
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_progress(new HymnProgressNotifier(this))
{
    if (!hasAudio()) {
        return;
    }
    m_instrument = m_inputs.sources.firstLabel();
    focus().registerOwner(this, [this] { m_player->pause(); });
    m_registered = true;
    connect(m_player.get(), &MediaBackend::positionChanged, this, &HymnScorePlayerSession::onPosition);
    connect(m_player.get(), &MediaBackend::durationChanged, this, &HymnScorePlayerSession::onDuration);
    connect(m_player.get(), &MediaBackend::playingChanged, this, &HymnScorePlayerSession::onPlaying);
    connect(m_player.get(), &MediaBackend::ended, this, &HymnScorePlayerSession::onEnded);
    connect(m_player.get(), &MediaBackend::loaded, this, &HymnScorePlayerSession::onLoaded);
    connect(m_player.get(), &MediaBackend::failed, this, &HymnScorePlayerSession::onFailed);
    // Comes after the connections, because a backend that loads at once would otherwise signal
    // before anyone listens.
    setSource(*m_inputs.sources.sourceFor(*m_instrument), PendingLoad{PendingLoad::Kind::Start, m_inputs.autoplay, milliseconds(0)});
}

HymnScorePlayerSession::~HymnScorePlayerSession()
{
    if (m_registered) {
        focus().unregisterOwner(this);
    }
    // m_player is declared first and so destroyed last; a signal sent while it goes would reach
    // slots whose other members are already gone.
    if (m_player) {
        disconnect(m_player.get(), nullptr, this, nullptr);
    }
}

HymnAudioFocus &HymnScorePlayerSession::focus() const
{
    return m_deps.focus ? *m_deps.focus : HymnAudioFocus::instance();
}

PreferenceStore &HymnScorePlayerSession::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

void HymnScorePlayerSession::setMap(std::shared_ptr<const HymnScoreMap> map)
{
    m_inputs.map = std::move(map);
    // Runs the current position through the new map, so the cursor and pass follow at once. The
    // step is zero, so the tally does not grow.
    onPosition(m_position);
}

int HymnScorePlayerSession::passes() const
{
    if (m_inputs.passes > 1) {
        return m_inputs.passes;
    }
    // Worked out anew on each call, so the count follows a duration or map that arrives later.
    if (m_inputs.map) {
        return HymnScorePlayback::audioPassesFor(*m_inputs.map, m_duration.count());
    }
    return 1;
}

void HymnScorePlayerSession::setSource(const QString &source, PendingLoad load)
{
    const AssetSource &assets = m_deps.assets ? *m_deps.assets : AssetSource::instance();
    const QUrl url = hymnPlayableUrl(source, assets, m_deps.audioFolder);
    if (url.isEmpty()) {
        // Recorded before onFailed, which picks its message by the kind of load and then clears
        // it.
        m_pending = load;
        onFailed(QStringLiteral("no recording at ") + source);
        return;
    }
    // Set before the source: a player may say at once that it loaded.
    m_pending = load;
    m_player->setSource(url);
}

void HymnScorePlayerSession::onLoaded()
{
    // A load is acted on once; a repeated loaded signal finds nothing pending and cannot seek or
    // start playback again.
    if (!m_pending) {
        return;
    }
    const PendingLoad load = *m_pending;
    m_pending.reset();
    // A switch at 42 s and 1.5× gets its rate and place back before play() is called. A first
    // start leaves both as the player has them.
    if (load.kind == PendingLoad::Kind::Switch) {
        m_player->setRate(m_rate);
        m_player->setPosition(load.at);
    }
    if (load.resume) {
        m_player->play();
    }
}

void HymnScorePlayerSession::onFailed(const QString &message)
{
    // A failure while a load is pending is put down to that load, and clearing it keeps a later
    // loaded signal from resuming playback.
    if (m_pending) {
        const bool switching = m_pending->kind == PendingLoad::Kind::Switch;
        m_pending.reset();
        debugPrint((switching ? QStringLiteral("HymnScorePlayerNative instrument switch failed: ") : QStringLiteral("HymnScorePlayerNative audio: "))
            + message);
        return;
    }
    debugPrint(QStringLiteral("HymnScorePlayerNative play/pause failed: ") + message);
}

void HymnScorePlayerSession::onPosition(milliseconds position)
{
    const qint64 at = position.count();
    const qint64 duration = m_duration.count();
    // take() stands first in the condition, so the tally advances even when no callback was given.
    if (const std::optional<double> listened = m_tally.take(at, duration); listened && m_inputs.onListened) {
        m_inputs.onListened(*listened);
    }
    double fraction = 0.0;
    int pass = 1;
    if (m_inputs.map) {
        // While the duration is unknown only negative positions are cut off; clamping to 0 would
        // hold the cursor at the start.
        const qint64 within = duration > 0 ? std::clamp<qint64>(at, 0, duration) : std::max<qint64>(at, 0);
        const HymnPassPosition where = HymnScorePlayback::resolvePlayback(*m_inputs.map, passes(), within, duration);
        fraction = where.fraction;
        pass = where.stanza;
    }
    // Slots on valueChanged run before m_position and m_pass are updated; by the time of changed()
    // all three agree.
    m_progress->setValue(fraction);
    m_position = position;
    m_pass = pass;
    Q_EMIT changed();
}

void HymnScorePlayerSession::onDuration(milliseconds duration)
{
    m_duration = duration;
    Q_EMIT changed();
}

void HymnScorePlayerSession::onPlaying(bool playing)
{
    m_playing = playing;
    if (playing) {
        // Claimed here and not in togglePlay(), so autoplay and a switch that resumes take the
        // focus too.
        focus().claim(this);
    }
    Q_EMIT changed();
}

void HymnScorePlayerSession::onEnded()
{
    m_playing = false;
    m_position = milliseconds(0);
    m_pass = 1;
    Q_EMIT changed();
    // Without this, a replay's first report, say 200 ms after an end at 180000 ms, would be a
    // backward step and go uncounted.
    m_tally.rewind();
    m_progress->setValue(0.0);
    m_player->setRate(m_rate);
}

void HymnScorePlayerSession::togglePlay()
{
    if (!hasAudio()) {
        return;
    }
    if (m_playing) {
        m_player->pause();
    } else {
        m_player->play();
    }
}

void HymnScorePlayerSession::seek(milliseconds position)
{
    if (!hasAudio()) {
        return;
    }
    m_player->setPosition(position);
    // The cursor and the time move now, not at the player's next report.
    onPosition(position);
}

void HymnScorePlayerSession::selectInstrument(const QString &label)
{
    const std::optional<QString> source = m_inputs.sources.sourceFor(label);
    if (!source || m_instrument == label) {
        return;
    }
    // Both are read before stop(), since any playing or position signal it raises would overwrite
    // them.
    const bool wasPlaying = m_playing;
    const milliseconds at = m_position;
    m_instrument = label;
    Q_EMIT changed();
    // A label that is not a known instrument still plays but is not remembered as the preference.
    if (isHymnInstrumentLabel(label)) {
        prefs().setString(kHymnPreferredInstrumentKey, label);
    }
    m_player->stop();
    setSource(*source, PendingLoad{PendingLoad::Kind::Switch, wasPlaying, at});
}

void HymnScorePlayerSession::setRate(double rate)
{
    if (!hasAudio()) {
        return;
    }
    m_player->setRate(rate);
    // Kept because an instrument switch and the end of a recording hand it to the player again.
    m_rate = rate;
    Q_EMIT changed();
}
