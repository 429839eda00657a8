#pragma once

#include "features/journal/domain/journal_entry.h"
#include "services/audio/hymn_track.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class HymnAudioPlaybackStore;
class SupabaseClient;

// One audio file the user picked: its whole content and its name without directory.
struct PickedAudio
{
    QByteArray bytes;
    QString name;
};

// How every journal recording is made: AAC-LC at 64 kbit/s, 44.1 kHz, two channels, the
// default input, no automatic gain, echo cancellation or noise suppression, paused while
// another app takes the audio.
struct JournalRecordingSettings
{
    QString encoder = QStringLiteral("aacLc");
    int bitRate = 64000;
    int sampleRate = 44100;
    int channels = 2;
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
    // Empty: the system's default input.
    QString device = {};
    bool pauseOnInterruption = true;

    bool operator==(const JournalRecordingSettings &) const = default;
};

// The microphone, where the platform records. The desktop build installs none.
class JournalRecorder
{
public:
    virtual ~JournalRecorder() = default;
    // May ask the user.
    virtual Task<bool> hasPermission() = 0;
    virtual Task<> start(JournalRecordingSettings settings, QString path) = 0;
    // The finished file, or none when nothing was recorded.
    virtual Task<std::optional<QString>> stop() = 0;
    // Discards the file.
    virtual Task<> cancel() = 0;
    virtual Task<bool> isRecording() = 0;
};

// Opens the platform's picker for one audio file and reads it whole; none when cancelled.
using JournalAudioPicker = std::function<Task<std::optional<PickedAudio>>()>;

// The sound of the journal's recorded and uploaded entries: recording, picking a file,
// uploading it to the user's folder of the private "journal-audio" bucket and signing
// links to play it. Signed links are credentials: none reaches a log line.
class JournalAudioService
{
public:
    static inline const QString kBucket = QStringLiteral("journal-audio");
    static inline const QString kContentType = QStringLiteral("audio/mp4");
    static constexpr int kCacheControlSeconds = 3600;
    static constexpr int kLinkValiditySeconds = 43200;
    // A cached link is handed out only this long, well inside its validity, so that a
    // recording played again late in a long run gets a link the storage still honours.
    static constexpr std::chrono::hours kLinkReuse{11};
    static inline const QString kSignedOutUpload = QStringLiteral("Sign in to upload audio.");
    static inline const QString kRecordingUnavailable = QStringLiteral("Recording isn't available here — try Upload Audio.");

    struct Deps
    {
        // Default: the app's client, looked up at each use.
        SupabaseClient *backend = nullptr;
        // Ages the cached links; default: the backend client's clock.
        const Clock *clock = nullptr;
    };

    static JournalAudioService &instance();
    explicit JournalAudioService(Deps deps);
    ~JournalAudioService();
    JournalAudioService(const JournalAudioService &) = delete;
    JournalAudioService &operator=(const JournalAudioService &) = delete;

    // Without one (the desktop build) there is no permission and starting throws.
    void setRecorder(std::unique_ptr<JournalRecorder> recorder);
    // Installed by the UI layer at start; tests install their own.
    static void setPicker(JournalAudioPicker picker);

    Task<bool> hasPermission();
    // Records into <temporary>/journal_<namePart>.m4a and answers that path.
    Task<QString> startRecording(QString namePart);
    Task<std::optional<QString>> stopRecording();
    Task<> cancelRecording();
    // The file's bytes; temporary recordings are left where they are.
    Task<QByteArray> readFile(QString path);
    // None when the user cancelled or no picker is installed.
    Task<std::optional<PickedAudio>> pickAudioFile();

    // The object path for an entry's audio: "<user id>/<entry id>.m4a". Throws
    // ArgumentError when either id is not one safe path segment.
    static QString objectPathFor(const QString &userId, const QString &entryId);
    // Whether `path` lies in the signed-in user's own folder (an entry pulled from the
    // backend may name any path).
    bool isOwnObjectPath(const QString &path) const;

    // Uploads the bytes as the entry's audio, replacing what was there, and answers the
    // object path. Signed out: StateError kSignedOutUpload. Storage errors propagate.
    Task<QString> uploadAudioBytes(QByteArray bytes, QString entryId);
    // A link that plays the object, cached per path while younger than kLinkReuse.
    // Throws ArgumentError for a path outside the user's own folder.
    Task<QUrl> signedPlaybackUrl(QString objectPath);

private:
    struct CachedLink
    {
        QUrl url;
        qint64 fetchedAtMs = 0;
    };

    SupabaseClient &backend() const;
    const Clock &clock() const;

    Deps m_deps;
    std::unique_ptr<JournalRecorder> m_recorder;
    QHash<QString, CachedLink> m_links;
};

// "journal:" and the entry's id: how every journal view knows the recording in the player.
QString journalTrackId(const QString &entryId);
// What the app-wide player plays for an entry's recording from `link`.
HymnTrack journalRecordingTrack(const JournalEntry &entry, const QUrl &link);

// Plays the entry's recording from `position` in the app-wide player: a loaded recording
// seeks (and resumes) without a new link. True when the player is on it at that position;
// false for an entry without audio, when another sound took the player meanwhile, or on
// any failure, which is never shown. `service` null: the app's.
Task<bool> playJournalRecording(
    HymnAudioPlaybackStore &audio, JournalEntry entry, std::chrono::milliseconds position, JournalAudioService *service = nullptr);
