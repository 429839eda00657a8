/*
 * Journal sound passes through here on its way from the microphone or a picked file to storage,
 * and from storage to the app-wide player. Recording goes to an installed recorder and picking to
 * one process-wide picker, and both may be absent. An upload builds its object path from the
 * signed-in user and the entry; playback turns such a path into a signed link, remembered per path
 * in m_links. playJournalRecording joins the two sides: it gets the link, hands the player a track
 * and seeks once that track is the current one.
 */
#include "features/journal/application/journal_audio_service.h"

#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFile>

namespace {

// A function-local static exists from its first use, whatever order other statics are set up in.
// Until setPicker fills it, it is an empty std::function, which tests false.
JournalAudioPicker &journalAudioPicker()
{
    static JournalAudioPicker picker;
    return picker;
}

} // namespace

JournalAudioService &JournalAudioService::instance()
{
    // Both dependencies stay null here, so backend() asks SupabaseService at each call instead of
    // binding a client when the service is built.
    static JournalAudioService service(Deps{});
    return service;
}

JournalAudioService::JournalAudioService(Deps deps)
    : m_deps(deps)
{ }

JournalAudioService::~JournalAudioService() = default;

void JournalAudioService::setRecorder(std::unique_ptr<JournalRecorder> recorder)
{
    m_recorder = std::move(recorder);
}

void JournalAudioService::setPicker(JournalAudioPicker picker)
{
    journalAudioPicker() = std::move(picker);
}

SupabaseClient &JournalAudioService::backend() const
{
    return m_deps.backend ? *m_deps.backend : SupabaseService::instance().client();
}

const Clock &JournalAudioService::clock() const
{
    return m_deps.clock ? *m_deps.clock : backend().clock();
}

Task<bool> JournalAudioService::hasPermission()
{
    if (!m_recorder) {
        co_return false;
    }
    auto asking = m_recorder->hasPermission();
    co_return co_await asking;
}

Task<QString> JournalAudioService::startRecording(QString namePart)
{
    // Since this is a coroutine, the StateError reaches the caller through the task.
    if (!m_recorder) {
        throw StateError(kRecordingUnavailable);
    }
    // The name depends on namePart alone: "42" gives journal_42.m4a in the temporary folder, and
    // the same part again names the same file.
    const QString path = AppPaths::temporary() + QStringLiteral("/journal_") + namePart + QStringLiteral(".m4a");
    auto starting = m_recorder->start(JournalRecordingSettings{}, path);
    co_await starting;
    co_return path;
}

Task<std::optional<QString>> JournalAudioService::stopRecording()
{
    // A missing recorder gives the same answer as one that recorded nothing, so callers need one
    // check for both.
    if (!m_recorder) {
        co_return std::nullopt;
    }
    auto stopping = m_recorder->stop();
    co_return co_await stopping;
}

Task<> JournalAudioService::cancelRecording()
{
    if (!m_recorder) {
        co_return;
    }
    // cancel() reaches the recorder only while it reports a recording, so calling this with
    // nothing running does nothing.
    auto asking = m_recorder->isRecording();
    if (!co_await asking) {
        co_return;
    }
    auto cancelling = m_recorder->cancel();
    co_await cancelling;
}

// The path is taken by value because a coroutine may outlive the caller's string; the other
// coroutines here take their strings and bytes by value too. An empty file gives an empty array,
// not an error.
Task<QByteArray> JournalAudioService::readFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StateError(QStringLiteral("Couldn't read the recording."));
    }
    co_return file.readAll();
}

Task<std::optional<PickedAudio>> JournalAudioService::pickAudioFile()
{
    // The picker is copied first: the dialog can stay open across the await, and a setPicker call
    // meanwhile would otherwise replace the function object still in use.
    const JournalAudioPicker picker = journalAudioPicker();
    if (!picker) {
        co_return std::nullopt;
    }
    auto picking = picker();
    std::optional<PickedAudio> picked = co_await picking;
    co_return picked;
}

QString JournalAudioService::objectPathFor(const QString &userId, const QString &entryId)
{
    // Both ids are checked before joining, so the result has exactly one folder and one file: "u1"
    // and "e1" give "u1/e1.m4a".
    if (!AssetSource::isSafeSegment(userId) || !AssetSource::isSafeSegment(entryId)) {
        throw ArgumentError(QStringLiteral("A journal recording's object path needs plain ids"));
    }
    return userId + QLatin1Char('/') + entryId + QStringLiteral(".m4a");
}

bool JournalAudioService::isOwnObjectPath(const QString &path) const
{
    const QString userId = backend().currentUserId();
    if (userId.isEmpty()) {
        return false;
    }
    // The first segment must equal the user id as a whole, so for user "u1" the path "u10/e1.m4a"
    // is refused, as is "u1" alone. Deeper paths pass if each segment does.
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.size() < 2 || segments.first() != userId) {
        return false;
    }
    return std::all_of(segments.begin(), segments.end(), [](const QString &segment) { return AssetSource::isSafeSegment(segment); });
}

Task<QString> JournalAudioService::uploadAudioBytes(QByteArray bytes, QString entryId)
{
    SupabaseClient &client = backend();
    const QString userId = client.currentUserId();
    if (userId.isEmpty()) {
        throw StateError(kSignedOutUpload);
    }
    // The path depends only on user and entry, so a repeated upload for one entry lands on the
    // same object.
    const QString path = objectPathFor(userId, entryId);
    auto uploading = client.uploadObject(kBucket, path, std::move(bytes), kContentType, kCacheControlSeconds, true);
    co_await uploading;
    co_return path;
}

Task<QUrl> JournalAudioService::signedPlaybackUrl(QString objectPath)
{
    // The time is read before the request, so a link's age includes the time spent signing and is
    // never understated.
    const qint64 nowMs = clock().nowMs();
    const auto cached = m_links.constFind(objectPath);
    // Reuse ends at 11 hours, 39,600,000 ms, while a link is valid for 43,200 s, 12 hours. A link
    // handed out at the last moment thus still has about an hour to play.
    if (cached != m_links.constEnd() && nowMs - cached->fetchedAtMs < std::chrono::milliseconds(kLinkReuse).count()) {
        co_return QUrl(cached->url);
    }
    if (!isOwnObjectPath(objectPath)) {
        throw ArgumentError(QStringLiteral("The recording is not in the signed-in user's folder"));
    }
    auto signing = backend().createSignedUrl(kBucket, objectPath, kLinkValiditySeconds);
    const QUrl link = co_await signing;
    // Inserting replaces an aged link under the same path. A failed signing throws before this and
    // leaves the map as it was.
    m_links.insert(objectPath, CachedLink{link, nowMs});
    co_return link;
}

QString journalTrackId(const QString &entryId)
{
    return QStringLiteral("journal:") + entryId;
}

HymnTrack journalRecordingTrack(const JournalEntry &entry, const QUrl &link)
{
    HymnTrack track;
    track.id = journalTrackId(entry.id);
    track.title = entry.title;
    // The fully encoded form keeps percent escapes in the signed link's query, which decoding
    // could change.
    track.uri = link.toString(QUrl::FullyEncoded);
    track.author = QStringLiteral("Journal recording");
    track.aiChoir = false;
    track.kind = HymnTrack::kJournal;
    track.chapter = 0;
    return track;
}

Task<bool> playJournalRecording(
    HymnAudioPlaybackStore &audio, JournalEntry entry, std::chrono::milliseconds position, JournalAudioService *service)
{
    const QString trackId = journalTrackId(entry.id);
    // A recording already loaded needs neither a link nor the network. Playback is toggled only
    // when paused, as toggling a playing track would stop it.
    if (audio.isCurrentTrack(trackId)) {
        audio.seek(position);
        if (!audio.isPlaying()) {
            audio.togglePlayPause();
        }
        co_return true;
    }
    const std::optional<QString> objectPath = entry.audioObjectPath();
    if (!objectPath || objectPath->isEmpty()) {
        co_return false;
    }
    JournalAudioService &audioService = service ? *service : JournalAudioService::instance();
    try {
        auto signing = audioService.signedPlaybackUrl(*objectPath);
        const QUrl link = co_await signing;
        auto playing = audio.playTrack(journalRecordingTrack(entry, link));
        co_await playing;
    } catch (const std::exception &error) {
        // The message names no link: the client redacts its credentials from errors.
        debugPrint(QStringLiteral("[JournalAudio] playing a recording failed: ") + errorMessage(error));
        co_return false;
    }
    // The player is shared and may have been given another sound during the awaits; seeking
    // without this check would move that sound.
    if (!audio.isCurrentTrack(trackId)) {
        co_return false;
    }
    audio.seek(position);
    co_return true;
}
