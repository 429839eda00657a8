#pragma once

#include "models/bible_models.h"
#include "services/backend/backend_functions.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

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

// The client of the backend function "licensed-bible" for the one licensed recording
// ("esv"): its summary (once per run), per-book grants and stream URLs. Every failure
// answers null and caches nothing.
class LicensedBibleAudioService
{
public:
    static inline const QString kFunctionName = QStringLiteral("licensed-bible");

    struct Deps
    {
        BackendFunctions::Call call; // default: BackendFunctions::invoke
        const Clock *clock = nullptr; // default: the system clock
        Scheduler *scheduler = nullptr; // default: the system scheduler (the 20 s limit)
    };

    static LicensedBibleAudioService &instance();
    LicensedBibleAudioService();
    explicit LicensedBibleAudioService(Deps deps);

    // The lowest revision of each translation's recording that is still accepted.
    static int minimumRevision(const QString &translationId);

    // The translation is "esv" (any case) and in the translation table.
    bool hasRecording(const QString &translationId) const;
    QCoro::Task<std::optional<LicensedAudioSummary>> summary(QString translationId);
    std::optional<LicensedAudioSummary> loadedSummary(const QString &translationId) const;
    QCoro::Task<std::optional<LicensedAudioBookGrant>> bookGrant(QString translationId, QString bookId, bool download);
    QCoro::Task<std::optional<QString>> chapterUrl(QString translationId, QString bookId, int chapter);
    // The books the loaded summary lists, in the given order; the list unchanged when no
    // summary is loaded.
    QList<BibleBookMeta> recordedAudioBooks(const QString &translationId, const QList<BibleBookMeta> &books) const;

private:
    QCoro::Task<Json> ask(QString translationId, Json extra);
    QCoro::Task<std::optional<LicensedAudioSummary>> loadSummary(QString translationId);
    QDateTime now() const;

    Deps m_deps;
    QHash<QString, LicensedAudioSummary> m_summaries;
    QHash<QString, SharedFuture<std::optional<LicensedAudioSummary>>> m_inFlight;
    QHash<QString, LicensedAudioBookGrant> m_grants;
};
