/*
 * Holds the current track and drives a player with it, while the looper translates the player's
 * raw positions into the ones position() shows. Commands go down through the player methods and
 * reports come back through the onPlayer handlers, which update the state and notify; in the base
 * player here, commands call those handlers directly. Loading waits for the artwork and then for
 * the source, so it remembers m_generation and gives up once another track or a stop has raised
 * it. Starting to play claims the shared audio focus, and another owner's claim pauses this store.
 */
#include "services/audio/hymn_audio_playback_store.h"

#include "services/audio/hymn_audio_focus.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/hymns/hymn_verse_looper.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"

#include <QPointer>

#include <algorithm>

using std::chrono::milliseconds;

namespace {

QUrl playbackUrlOf(const QString &source, bool pathUnlessWeb)
{
    const bool web = source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
    if (web) {
        return QUrl(source);
    }
    // Queue entries are taken as plain paths without parsing, so a '#' or '%' in a file name stays
    // part of the name.
    if (pathUnlessWeb) {
        return QUrl::fromLocalFile(source);
    }
    // A hymn's or a recording's source is a URI; a bare path is taken as a file.
    const QUrl url(source);
    // "/music/a.mp3" has no scheme and becomes a file URL; a source that names its scheme is used
    // as it is.
    return url.scheme().isEmpty() ? QUrl::fromLocalFile(source) : url;
}

} // namespace

QString playbackSourceForLog(const QString &source)
{
    const QUrl url(source);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        // Query, fragment and user info can carry credentials, so they are cut before a web
        // address reaches the log.
        return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    }
    return source;
}

void recordPlaybackDelight(const QString &kind, const std::function<void(AppReviewTrigger)> &record)
{
    std::optional<AppReviewTrigger> moment;
    if (kind == HymnTrack::kHymn) {
        moment = AppReviewTrigger::hymnPlaybackFinished;
    } else if (kind == HymnTrack::kConfession) {
        moment = AppReviewTrigger::confessionNarrationFinished;
    } else if (kind == HymnTrack::kLetter) {
        moment = AppReviewTrigger::letterNarrationFinished;
    }
    // Any other kind of track records nothing when it ends.
    if (!moment) {
        return;
    }
    if (record) {
        record(*moment);
    } else {
        fireAndForget(AppReviewService::instance().recordDelight(*moment), QStringLiteral("HymnAudioPlaybackStore"));
    }
}

HymnAudioPlaybackStore::HymnAudioPlaybackStore(QObject *parent)
    : HymnAudioPlaybackStore(HymnAudioStoreDeps{}, parent)
{ }

HymnAudioPlaybackStore::HymnAudioPlaybackStore(HymnAudioStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // These callbacks capture this store, which is why the destructor disposes the looper before
    // anything else.
    HymnVerseLooper::Callbacks callbacks;
    callbacks.seek = [this](milliseconds position) { playerSeek(position); };
    callbacks.play = [this] { playerPlay(); };
    callbacks.passChanged = [this] {
        // A new pass begins at the start of the recording; the old raw position must be gone
        // before listeners ask for position().
        m_rawPosition = milliseconds(0);
        notify();
    };
    callbacks.notify = [this] { notify(); };
    m_verses = std::make_unique<HymnVerseLooper>(std::move(callbacks), m_deps.scheduler ? *m_deps.scheduler : Scheduler::system());
    // An artwork cache passed in is borrowed and must outlive this store; otherwise the store owns
    // one. Either way m_artwork is the pointer to use.
    if (m_deps.artwork) {
        m_artwork = m_deps.artwork;
    } else {
        m_ownArtwork = std::make_unique<HymnArtworkCache>();
        m_artwork = m_ownArtwork.get();
    }
    fireAndForget(m_artwork->loadFallback(), QStringLiteral("HymnAudioPlaybackStore"));
    focus().registerOwner(this, [this] { playerPause(); });
}

HymnAudioPlaybackStore::~HymnAudioPlaybackStore()
{
    m_verses->dispose();
    // The registered callback holds this pointer, so a later claim by another owner would call
    // into a destroyed store if it stayed.
    focus().unregisterOwner(this);
}

HymnVerseLooper &HymnAudioPlaybackStore::looper() const
{
    return *m_verses;
}

PreferenceStore &HymnAudioPlaybackStore::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

HymnAudioFocus &HymnAudioPlaybackStore::focus() const
{
    return m_deps.focus ? *m_deps.focus : HymnAudioFocus::instance();
}

milliseconds HymnAudioPlaybackStore::position() const
{
    return looper().position(m_rawPosition);
}

milliseconds HymnAudioPlaybackStore::duration() const
{
    return looper().duration();
}

int HymnAudioPlaybackStore::verse() const
{
    return looper().verse();
}

int HymnAudioPlaybackStore::verses() const
{
    return looper().verses();
}

double HymnAudioPlaybackStore::speed() const
{
    // Hymns play at 1.0 whatever speed was chosen; m_speed keeps the choice for the next track of
    // another kind.
    return m_track && m_track->isHymn() ? 1.0 : m_speed;
}

std::optional<QString> HymnAudioPlaybackStore::artworkUri() const
{
    return m_artUri ? m_artUri : m_artwork->fallback();
}

void HymnAudioPlaybackStore::setCurrentTrack(std::optional<HymnTrack> track)
{
    if (m_track == track) {
        return;
    }
    // Makes a playTrack that is still waiting give up at its next check, so it cannot start its
    // own source over this track.
    ++m_generation;
    looper().reset();
    m_track = std::move(track);
    notify();
}

// Stream handlers: the player's reports, each applied whole before the next.

void HymnAudioPlaybackStore::onPlayerPlaying(bool playing)
{
    // A repeated report ends here, so the focus is claimed once per start and not again while
    // playing.
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    if (playing) {
        focus().claim(this);
    }
    looper().onPlaying(playing, m_rawPosition);
    notify();
}

void HymnAudioPlaybackStore::onPlayerPosition(milliseconds position)
{
    // When the looper answers false the report is dropped: the raw position stays and nobody is
    // notified.
    if (!looper().onPosition(position)) {
        return;
    }
    m_rawPosition = position;
    notify();
}

void HymnAudioPlaybackStore::onPlayerDuration(std::optional<milliseconds> duration)
{
    // An unknown length is stored as zero, which seekBy reads as having no upper limit.
    m_rawDuration = duration.value_or(milliseconds(0));
    looper().onDuration(m_rawDuration, m_rawPosition);
    notify();
}

void HymnAudioPlaybackStore::onPlayerIndex(std::optional<int> index)
{
    // No index means the seek stays within the current item, so the queue index is left alone.
    if (!index || *index == m_queueIndex) {
        return;
    }
    m_queueIndex = *index;
    notify();
}

void HymnAudioPlaybackStore::onPlayerCompleted()
{
    // True means the looper has dealt with the end itself, so it is not counted as a completion
    // and playback is not paused.
    if (looper().onCompleted()) {
        return;
    }
    ++m_completions;
    // Paused first and then rewound, so the track stays current and a later resume plays it from
    // the beginning.
    playerPause();
    playerSeek(milliseconds(0));
    if (m_track) {
        recordPlaybackDelight(m_track->kind, m_deps.recordDelight);
    }
    notify();
}

// The scriptable player of the base store.

Task<> HymnAudioPlaybackStore::playerSetSource(QList<PlayerItem> items, std::optional<milliseconds> initialPosition)
{
    Q_UNUSED(items);
    onPlayerIndex(0);
    // The base player has nothing to load: it reports the first item and the start position at
    // once, with a negative start raised to zero.
    onPlayerPosition(std::max(milliseconds(0), initialPosition.value_or(milliseconds(0))));
    co_return;
}

void HymnAudioPlaybackStore::playerPlay()
{
    onPlayerPlaying(true);
}

void HymnAudioPlaybackStore::playerPause()
{
    onPlayerPlaying(false);
}

void HymnAudioPlaybackStore::playerStop()
{
    onPlayerPlaying(false);
}

void HymnAudioPlaybackStore::playerSeek(milliseconds position, std::optional<int> index)
{
    onPlayerIndex(index);
    onPlayerPosition(std::max(milliseconds(0), position));
}

// Operations.

QList<PlayerItem> HymnAudioPlaybackStore::itemsFor(const HymnTrack &track) const
{
    const std::optional<QString> art = artworkUri();
    QList<PlayerItem> items;
    if (!track.isQueueKind()) {
        items.append(PlayerItem{playbackUrlOf(track.uri, false), MediaItemInfo{track.id, track.title, track.displaySubtitle(), art, true}});
        return items;
    }
    for (int i = 0; i < track.queue.size(); ++i) {
        // Queue items are numbered from the track's chapter: chapter 3 with two files gives ids
        // ending in ":3" and ":4", and for a Bible track the titles end in the same numbers.
        const QString number = QString::number(track.chapter + i);
        const QString title = track.kind == HymnTrack::kBible ? track.title + QLatin1Char(' ') + number : track.title;
        items.append(PlayerItem{
            playbackUrlOf(track.queue.at(i), true), MediaItemInfo{track.id + QLatin1Char(':') + number, title, track.author, art, true}});
    }
    return items;
}

void HymnAudioPlaybackStore::applyRateFor(const HymnTrack &track)
{
    const double rate = track.isHymn() ? 1.0 : m_speed;
    // The player keeps its rate between tracks, so it has to be compared on each load, for example
    // when a hymn follows a narration at 1.5.
    if (playerSpeed() != rate) {
        playerSetSpeed(rate);
    }
}

Task<> HymnAudioPlaybackStore::playTrack(HymnTrack track, std::optional<milliseconds> initialPosition)
{
    // Asking for the track that is already current does not load it again; it only seeks, if a
    // position was given, and plays. An empty uri never counts as the same track.
    if (m_track && !track.uri.isEmpty() && m_track->uri == track.uri) {
        if (initialPosition) {
            // In a queue the position refers to the first file, so the seek also returns to item
            // 0.
            playerSeek(*initialPosition, m_track->isQueueKind() ? std::optional<int>(0) : std::nullopt);
        }
        playerPlay();
        co_return;
    }
    looper().reset();
    // The track becomes visible to listeners here, before its artwork and source are ready.
    m_track = track;
    const quint64 generation = ++m_generation;
    m_rawPosition = m_rawDuration = milliseconds(0);
    m_queueIndex = 0;
    notify();

    QPointer<HymnAudioPlaybackStore> self(this);
    auto resolving = m_artwork->resolve(track.artwork);
    const std::optional<QString> art = co_await resolving;
    // The store may be destroyed during the wait, so self must be tested before m_generation is
    // read.
    if (!self || generation != m_generation) {
        co_return;
    }
    m_artUri = art;
    applyRateFor(track);
    const QList<PlayerItem> items = itemsFor(track);
    std::exception_ptr failure;
    try {
        auto setting = playerSetSource(items, initialPosition);
        co_await setting;
    } catch (...) {
        // Kept rather than handled here, so that a load overtaken by another track neither logs
        // its failure nor clears the newer track.
        failure = std::current_exception();
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    if (failure) {
        QStringList shown;
        for (const QString &source : track.isQueueKind() ? track.queue : QStringList{track.uri}) {
            shown.append(playbackSourceForLog(source));
        }
        const QString sources
            = track.isQueueKind() ? QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']') : shown.value(0);
        debugPrint(QStringLiteral("HymnAudioPlaybackStore setSource failed for ") + track.kind + QLatin1Char(' ') + track.id
            + QStringLiteral(" -> ") + sources + QStringLiteral(": ") + errorMessage(failure));
        // Without a track, resume, seek and togglePlayPause do nothing, so a source that failed to
        // load cannot be started.
        m_track.reset();
        ++m_generation;
        notify();
        co_return;
    }
    // Playback does not wait for the verse map; the looper receives it whenever it arrives.
    fireAndForget(loadVersePlan(track), QStringLiteral("HymnAudioPlaybackStore"));
    playerPlay();
}

void HymnAudioPlaybackStore::play(HymnTrack track, milliseconds initialPosition)
{
    // Zero or less becomes no position at all, so playing the current track again continues where
    // it stands instead of rewinding.
    const std::optional<milliseconds> at = initialPosition.count() > 0 ? std::optional<milliseconds>(initialPosition) : std::nullopt;
    fireAndForget(playTrack(std::move(track), at), QStringLiteral("HymnAudioPlaybackStore"));
}

Task<> HymnAudioPlaybackStore::loadVersePlan(HymnTrack track)
{
    if (!track.isHymn() || !track.hymnId || track.hymnId->isEmpty()) {
        co_return;
    }
    QPointer<HymnAudioPlaybackStore> self(this);
    const QString hymnId = *track.hymnId;
    std::shared_ptr<const HymnScoreMap> map;
    if (m_deps.loadScoreMap) {
        auto loading = m_deps.loadScoreMap(hymnId);
        map = co_await loading;
    } else {
        auto loading = loadHymnScoreMap(hymnId);
        map = co_await loading;
    }
    // A map that arrives after the track changed belongs to another hymn.
    if (!self || !map || !m_track || m_track->hymnId != hymnId) {
        co_return;
    }
    // The hymn may already be playing, so the looper gets the present raw position along with the
    // map.
    looper().setMap(std::move(map), m_rawPosition);
}

void HymnAudioPlaybackStore::pause()
{
    playerPause();
}

void HymnAudioPlaybackStore::resume()
{
    if (m_track) {
        playerPlay();
    }
}

void HymnAudioPlaybackStore::togglePlayPause()
{
    if (!m_track) {
        return;
    }
    if (m_playing) {
        playerPause();
    } else {
        playerPlay();
    }
}

void HymnAudioPlaybackStore::seek(milliseconds position)
{
    if (!m_track) {
        return;
    }
    // The position is in the time that listeners see. The looper translates it where it can;
    // otherwise it is used as a raw position.
    if (!seekAcrossVerses(position)) {
        playerSeek(std::max(milliseconds(0), position));
    }
}

bool HymnAudioPlaybackStore::seekAcrossVerses(milliseconds position)
{
    const std::optional<milliseconds> raw = looper().locate(position);
    if (!raw) {
        return false;
    }
    // Set and announced before the player moves, so listeners see the target without waiting for
    // the player's report.
    m_rawPosition = *raw;
    notify();
    playerSeek(*raw);
    return true;
}

void HymnAudioPlaybackStore::seekBy(milliseconds offset)
{
    if (!m_track) {
        return;
    }
    // Works on the raw recording, not across verses. From 5 s, a step of -10 s lands on 0; from 55
    // s of 60 s, a step of +10 s lands on 60 s.
    milliseconds target = std::max(milliseconds(0), m_rawPosition + offset);
    if (m_rawDuration.count() > 0) {
        target = std::min(target, m_rawDuration);
    }
    playerSeek(target);
}

void HymnAudioPlaybackStore::seekToQueueIndex(int index)
{
    // A queue of three files accepts 0 to 2; anything else is ignored.
    if (!m_track || !m_track->isQueueKind() || index < 0 || index >= m_track->queue.size()) {
        return;
    }
    playerSeek(milliseconds(0), index);
}

void HymnAudioPlaybackStore::setSpeed(double speed)
{
    // A request for 4.0 becomes 3.0, and if the speed is 3.0 already, nothing is announced.
    const double clamped = std::clamp(speed, 0.5, 3.0);
    if (clamped == m_speed) {
        return;
    }
    m_speed = clamped;
    notify();
    // During a hymn the new speed is stored but the player stays at 1.0; applyRateFor brings it in
    // with the next track that is not a hymn.
    playerSetSpeed(m_track && m_track->isHymn() ? 1.0 : m_speed);
}

Task<> HymnAudioPlaybackStore::selectInstrument(QString label)
{
    if (!m_track) {
        co_return;
    }
    const std::optional<QString> source = m_track->instruments.sourceFor(label);
    if (!source || m_track->instrument == label) {
        co_return;
    }
    // Both are saved before the source is replaced, because the player's reports during the change
    // can overwrite them.
    const milliseconds kept = m_rawPosition;
    const bool wasPlaying = m_playing;
    // Unlike a change of track, this neither resets the looper nor raises the generation, so the
    // verse state carries over to the new recording.
    m_track = m_track->copyWith(*source, label);
    notify();
    // Only labels that are known hymn instruments are remembered as the preference.
    if (isHymnInstrumentLabel(label)) {
        prefs().setString(kHymnPreferredInstrumentKey, label);
    }
    QPointer<HymnAudioPlaybackStore> self(this);
    const quint64 generation = m_generation;
    try {
        auto setting = playerSetSource(itemsFor(*m_track), kept);
        co_await setting;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("HymnAudioPlaybackStore instrument switch failed: ") + errorMessage(error));
        co_return;
    }
    // A track that was paused stays paused after the switch, and one replaced during the wait is
    // not started.
    if (self && generation == m_generation && wasPlaying) {
        playerPlay();
    }
}

void HymnAudioPlaybackStore::stopAndClear()
{
    // Before the player stops: a playTrack still waiting for its source resumes there.
    ++m_generation;
    looper().reset();
    m_track.reset();
    playerStop();
    // Set directly, so the state is right even if the player reports its stop later; that report
    // then changes nothing.
    m_playing = false;
    m_rawPosition = m_rawDuration = milliseconds(0);
    notify();
}
