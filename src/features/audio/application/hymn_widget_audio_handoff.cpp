/*
 * Moves a hymn that is playing in the widget over to the app's player, at the same position.
 * attach() tries at once and again whenever the app resumes; takeOver() lets one attempt run at a
 * time and absorbs its errors. runTakeOver() asks the widget for its state, stops it, resolves the
 * hymn to a track from the library and plays that in the store. Since this object may be destroyed
 * during an await, the coroutines hold a shared copy of m_alive and check it before using members
 * again.
 */
#include "features/audio/application/hymn_widget_audio_handoff.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_media.h"
#include "services/lifecycle/app_lifecycle.h"
#include "utils/async.h"

#include <QPointer>

using std::chrono::milliseconds;

namespace {

// A value of a reply: none when absent or null; a value of another type is a malformed
// reply, which ends the take-over.
template<typename T>
std::optional<T> widgetReplyValue(const std::optional<Json> &reply, const char *key)
{
    // A missing reply reads like a missing key, so callers can chain fallbacks with value_or.
    if (!reply) {
        return std::nullopt;
    }
    if (!reply->is_object()) {
        throw FormatError(QStringLiteral("widget reply is not a map"));
    }
    const Json &value = JsonRead::memberOrNull(*reply, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // The type must match exactly: for a bool, the number 1 throws and is not taken as true, and
    // for a qint64, 1500.0 throws too. Types other than bool and qint64 are read as strings, so
    // the last branch suits QString.
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) {
            return value.get<bool>();
        }
    } else if constexpr (std::is_same_v<T, qint64>) {
        if (value.is_number_integer()) {
            return value.get<qint64>();
        }
    } else {
        if (value.is_string()) {
            return qs(value.get<std::string>());
        }
    }
    throw FormatError(QStringLiteral("widget reply %1 has the wrong type").arg(QLatin1String(key)));
}

} // namespace

HymnWidgetAudioHandoff::HymnWidgetAudioHandoff(HymnAudioPlaybackStore *store, HymnWidgetAudioHandoffDeps deps)
    : m_store(store)
    , m_deps(deps)
{ }

HymnWidgetAudioHandoff::~HymnWidgetAudioHandoff()
{
    *m_alive = false;
    // The connection has no receiver object to end it, and its lambda captures this, so it must be
    // cut before the object is gone.
    detach();
}

void HymnWidgetAudioHandoff::attach()
{
    // Calling attach() again does not connect twice, which would start two attempts per resume,
    // but it does ask for another take-over.
    if (!m_attached) {
        m_attached = true;
        AppLifecycle &lifecycle = m_deps.lifecycle ? *m_deps.lifecycle : AppLifecycle::instance();
        m_lifecycle = QObject::connect(&lifecycle, &AppLifecycle::stateChanged, [this](AppLifecycleState state) {
            if (state == AppLifecycleState::resumed) {
                fireAndForget(takeOver(), QStringLiteral("HymnWidgetAudioHandoff"));
            }
        });
    }
    fireAndForget(takeOver(), QStringLiteral("HymnWidgetAudioHandoff"));
}

void HymnWidgetAudioHandoff::detach()
{
    QObject::disconnect(m_lifecycle);
    m_attached = false;
}

Task<> HymnWidgetAudioHandoff::takeOver()
{
    // A resume that arrives during an attempt is dropped, not queued; otherwise both could stop
    // the widget and start the track.
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        auto running = runTakeOver();
        co_await running;
    } catch (const std::exception &) {
        // A missing channel or a malformed reply: the widget keeps what it has.
    }
    // If the object died during the await, m_busy no longer exists; the local copy of the flag is
    // what can still be read.
    if (*alive) {
        m_busy = false;
    }
}

Task<> HymnWidgetAudioHandoff::runTakeOver()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!m_deps.channel) {
        throw StateError(QStringLiteral("no channel ") + HymnWidgetChannel::kName);
    }
    auto asking = m_deps.channel->invoke(QStringLiteral("getState"));
    const std::optional<Json> state = co_await asking;
    const std::optional<QString> hymnId = widgetReplyValue<QString>(state, "hymnId");
    // A widget that is paused, or names no hymn, is left alone: the stop below is sent only when
    // there is something to take over.
    if (!*alive || !widgetReplyValue<bool>(state, "playing").value_or(false) || !hymnId || hymnId->isEmpty()) {
        co_return;
    }
    auto stopping = m_deps.channel->invoke(QStringLiteral("stop"));
    const std::optional<Json> stopped = co_await stopping;
    if (!*alive) {
        co_return;
    }
    // The stop reply is preferred because it is the later reading: 41000 in the state and 41350 on
    // stopping gives 41350, and without the latter 41000. The fallback is evaluated either way, so
    // a wrongly typed value in the first reply throws even when the second has a position.
    const qint64 positionMs
        = widgetReplyValue<qint64>(stopped, "positionMs").value_or(widgetReplyValue<qint64>(state, "positionMs").value_or(0));
    const QString instrument
        = widgetReplyValue<QString>(stopped, "instrument").value_or(widgetReplyValue<QString>(state, "instrument").value_or(kHymnPiano));
    auto resolving = resolveTrack(*hymnId, instrument);
    const std::optional<HymnTrack> track = co_await resolving;
    QPointer<HymnAudioPlaybackStore> store(m_store);
    if (!*alive || !track || !store) {
        co_return;
    }
    auto playing = store->playTrack(*track);
    co_await playing;
    // The store can be destroyed while playTrack is awaited, so the QPointer is tested again. The
    // seek follows the start because the position belongs to the new track; at zero none is
    // needed.
    if (store && positionMs > 0) {
        store->seek(milliseconds(positionMs));
    }
}

Task<std::optional<HymnTrack>> HymnWidgetAudioHandoff::resolveTrack(QString hymnId, QString instrument)
{
    HymnDataService &service = m_deps.library ? *m_deps.library : HymnDataService::instance();
    auto loading = service.load();
    const HymnLibrary library = co_await loading;
    // The id only picks a hymn of the library by value.
    std::optional<QString> piano;
    // Both addresses are taken from the same appearance, so recordings of different appearances
    // are not mixed. The loop does not stop at a match: the last one wins.
    std::optional<QString> organ;
    for (const HymnalAppearance &appearance : library.appearances) {
        if (appearance.hymnId == hymnId && (appearance.audioUrlPiano || appearance.audioUrlOrgan || appearance.audioUrl)) {
            piano = appearance.audioUrlPiano;
            organ = appearance.audioUrlOrgan;
        }
    }
    HymnInstruments instruments;
    if (piano && !piano->isEmpty()) {
        instruments.insert(kHymnPiano, *piano);
    }
    if (organ && !organ->isEmpty()) {
        instruments.insert(kHymnOrgan, *organ);
    }
    if (instruments.isEmpty()) {
        co_return std::nullopt;
    }
    // Points into the local library, which lives until the coroutine ends. A hymn that is not
    // found does not prevent playing; the track then gets the general title and no author.
    const Hymn *hymn = nullptr;
    for (const Hymn &candidate : library.hymns) {
        if (candidate.id == hymnId) {
            hymn = &candidate;
            break;
        }
    }
    // Keeps the widget's instrument if the hymn has it, else takes the first available: organ
    // asked with just a piano recording gives piano. The return above for an empty set ensures
    // that there is a first label.
    const QString chosen = instruments.contains(instrument) ? instrument : *instruments.firstLabel();
    HymnTrack track;
    track.id = hymnId + QStringLiteral("#inst");
    track.title = hymn ? hymn->title : QStringLiteral("Hymn of the Day");
    track.uri = *instruments.sourceFor(chosen);
    track.author = hymn ? hymn->author : std::nullopt;
    track.instruments = instruments;
    track.instrument = chosen;
    track.hymnId = hymnId;
    track.artwork = hymnBackgroundUrl(track.author, library.traditionsFor(hymnId));
    track.kind = HymnTrack::kHymn;
    co_return track;
}
