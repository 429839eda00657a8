#pragma once

#include "models/bible_models.h"
#include "services/backend/backend_functions.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class Clock;
class Scheduler;

// One file of the licensed recording, handed out as a short-lived URL.
struct LicensedAudioFile
{
    QString url;
    qint64 bytes = 0;
    QString sha256; // lower-case hex

    // Null unless an object with a non-empty `url` and a text `sha256`; a `seconds` that
    // is present must be a number.
    static std::optional<LicensedAudioFile> tryParse(const Json &value);
};

struct LicensedAudioBook
{
    QList<int> chapters; // ascending, never empty
};

// Which books and chapters the licensed recording of a translation holds.
struct LicensedAudioSummary
{
    QString id;
    int revision = 0;
    QString recording;
    QString reader;
    qint64 bytes = 0;
    std::map<QString, LicensedAudioBook> books;
    QStringList bookOrder; // reply order

    static std::optional<LicensedAudioSummary> tryParse(const Json &reply);
    bool hasChapter(const QString &bookId, int chapter) const;
};

// The URLs of one book's files.
struct LicensedAudioBookGrant
{
    std::map<int, LicensedAudioFile> chapters; // never empty
    std::optional<LicensedAudioFile> title;
    std::optional<LicensedAudioFile> credits;
    std::optional<LicensedAudioFile> timing;
    QDateTime expiresAt;

    static std::optional<LicensedAudioBookGrant> tryParse(const Json &reply, const QDateTime &now);
};

// The translations whose narration is licensed from their publisher, and the lowest
// revision of each recording that is still accepted (others: 0). Replies that report a
// lower revision are refused, and books of such a revision downloaded earlier are swept
// once per device at start-up.
const QStringList &licensedAudioTranslations();
struct MinimumAudioRevision
{
    QString translationId;
    int revision = 0;
};
const QList<MinimumAudioRevision> &minimumAudioRevisions();

// The client of the backend function "licensed-bible" for the licensed recordings
// ("esv"): their summary (once per run), per-book grants, stream URLs and the opening
// credits. Every failure answers null and caches nothing. Grant URLs are never logged.
class LicensedBibleAudioService
{
public:
    static inline const QString kFunctionName = QStringLiteral("licensed-bible");

    struct Deps
    {
        BackendFunctions::Call call; // default: BackendFunctions::invoke
        const Clock *clock = nullptr; // default: the system clock
        Scheduler *scheduler = nullptr; // default: the system scheduler (the 20 s limit)
        // This installation's id, sent as "device"; empty leaves it out. Default: the
        // device registration's id.
        std::function<QString()> deviceId = {};
    };

    static LicensedBibleAudioService &instance();
    LicensedBibleAudioService();
    explicit LicensedBibleAudioService(Deps deps);

    // The lowest revision of the translation's recording that is still accepted.
    static int minimumRevision(const QString &translationId);

    // The translation (any case) is one of licensedAudioTranslations and served here.
    bool hasRecording(const QString &translationId) const;
    Task<std::optional<LicensedAudioSummary>> summary(QString translationId);
    std::optional<LicensedAudioSummary> loadedSummary(const QString &translationId) const;
    // A download grant is always asked for; a stream grant is reused while it has more
    // than 20 minutes to run.
    Task<std::optional<LicensedAudioBookGrant>> bookGrant(QString translationId, QString bookId, bool download);
    Task<std::optional<QString>> chapterUrl(QString translationId, QString bookId, int chapter);
    // The opening credits' file, reused while it has more than 20 minutes to run.
    Task<std::optional<LicensedAudioFile>> openingCredits(QString translationId);
    // The books the loaded summary lists, in the given order; the list unchanged when no
    // summary is loaded.
    QList<BibleBookMeta> recordedAudioBooks(const QString &translationId, const QList<BibleBookMeta> &books) const;

private:
    struct TimedFile
    {
        LicensedAudioFile file;
        QDateTime expiresAt;
    };

    Task<Json> ask(QString translationId, Json extra);
    Task<std::optional<LicensedAudioSummary>> loadSummary(QString translationId);
    QDateTime now() const;
    bool stillFresh(const QDateTime &expiresAt) const;

    Deps m_deps;
    QHash<QString, LicensedAudioSummary> m_summaries;
    QHash<QString, SharedFuture<std::optional<LicensedAudioSummary>>> m_inFlight;
    QHash<QString, LicensedAudioBookGrant> m_grants;
    QHash<QString, TimedFile> m_credits;
};
