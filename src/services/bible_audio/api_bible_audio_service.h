#pragma once

#include "services/backend/backend_functions.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <optional>

// Chapter narration from the online scripture service behind the backend function
// "bible-audio": a text's audio Bible id, looked up once per run, and the stream URL of
// one chapter. Every failure answers null (or false); a failed lookup stays null for the
// run.
class ApiBibleAudioService
{
public:
    static inline const QString kFunctionName = QStringLiteral("bible-audio");

    struct Deps
    {
        BackendFunctions::Call call; // default: BackendFunctions::invoke
        std::function<bool()> isConfigured; // default: BackendFunctions::isConfigured
    };

    static ApiBibleAudioService &instance();
    ApiBibleAudioService();
    explicit ApiBibleAudioService(Deps deps);

    Task<std::optional<QString>> chapterStreamUrl(QString bookId, int chapter, QString bibleId);
    Task<bool> hasAudio(QString bibleId);

    // The online audio Bible id the translation table gives a translation: its narration
    // id, else its online text id; none for unknown translations and those that are
    // never narrated online.
    static std::optional<QString> onlineAudioBibleIdFor(const QString &translationId);

private:
    SharedFuture<std::optional<QString>> audioBibleIdFor(const QString &bibleId);
    Task<std::optional<QString>> fetchAudioBibleId(QString bibleId);

    Deps m_deps;
    QHash<QString, SharedFuture<std::optional<QString>>> m_audioBibleIds;
};
