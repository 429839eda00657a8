/*
 * Moves single letters between the catalogue, the text store and the narration service. Downloads
 * load the catalogue and look up the raw letter; deletions initialize the text store first. Text
 * is keyed by letter id but narration by body id, so removing narration depends on what the text
 * store still knows.
 */
#include "features/letters/application/letter_download_service.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"

LetterDownloadService &LetterDownloadService::instance()
{
    static LetterDownloadService service;
    return service;
}

LetterDownloadService::LetterDownloadService()
    : LetterDownloadService(LetterDownloadServiceDeps{})
{ }

LetterDownloadService::LetterDownloadService(LetterDownloadServiceDeps deps)
    : m_deps(deps)
{ }

// A pointer left null is resolved at each call, so constructing this service does not touch the
// shared instances.
LetterDataService &LetterDownloadService::data() const
{
    return m_deps.data ? *m_deps.data : LetterDataService::instance();
}

DownloadedLettersStore &LetterDownloadService::letters() const
{
    return m_deps.letters ? *m_deps.letters : DownloadedLettersStore::instance();
}

LetterAudioDownloadService &LetterDownloadService::audio() const
{
    return m_deps.audio ? *m_deps.audio : LetterAudioDownloadService::instance();
}

bool LetterDownloadService::isTextDownloaded(const QString &letterId) const
{
    return letters().isDownloaded(letterId);
}

Task<std::optional<DownloadedLetter>> LetterDownloadService::downloadText(QString letterId, qint64 nowMs)
{
    auto loading = data().loadCatalogFull();
    co_await loading;
    const std::optional<Json> raw = data().rawLetterFor(letterId);
    if (!raw) {
        co_return std::nullopt;
    }
    DownloadedLetter letter;
    letter.raw = *raw;
    letter.portraitUrl = data().portraitUrlFor(letterId);
    // std::string holds the UTF-8 bytes, so a letter in Greek counts more bytes than letters.
    letter.sizeBytes = qint64(raw->dump().size());
    letter.downloadedAtMs = nowMs;
    auto initializing = letters().initialize();
    co_await initializing;
    auto storing = letters().put(letter);
    co_await storing;
    co_return letter;
}

Task<bool> LetterDownloadService::downloadAudio(QString letterId, qint64 nowMs)
{
    auto loading = data().loadCatalogFull();
    co_await loading;
    const std::optional<Json> raw = data().rawLetterFor(letterId);
    if (!raw) {
        co_return false;
    }
    const Json &body = JsonRead::memberOrNull(*raw, "body");
    // A missing body and one of another JSON type both end as false, before the narration service
    // is asked.
    if (!body.is_object()) {
        co_return false;
    }
    auto downloading = audio().download(LetterBody::fromJson(body), nowMs);
    const std::optional<DownloadedLetterAudio> record = co_await downloading;
    // A record exists only when every clip is there, so a partly fetched narration answers false
    // although its clips stay on disk.
    co_return record.has_value();
}

Task<> LetterDownloadService::deleteText(QString letterId)
{
    auto initializing = letters().initialize();
    co_await initializing;
    auto removing = letters().remove(letterId);
    co_await removing;
}

Task<> LetterDownloadService::deleteAudio(QString letterId)
{
    // bodyIdFor reads the text store, so the store has to be initialized before the id is worked
    // out.
    auto initializing = letters().initialize();
    co_await initializing;
    auto deleting = audio().deleteDownload(bodyIdFor(letterId));
    co_await deleting;
}

// With letter "a" and body "b", deleting the text first would make bodyIdFor answer "a" and leave
// the folder of "b" behind. If the narration step throws, the text stays, and with it the body id
// for another attempt.
Task<> LetterDownloadService::deleteDownload(QString letterId)
{
    auto deletingAudio = deleteAudio(letterId);
    co_await deletingAudio;
    auto deletingText = deleteText(letterId);
    co_await deletingText;
}

QString LetterDownloadService::bodyIdFor(const QString &letterId) const
{
    const std::optional<DownloadedLetter> letter = letters().entryFor(letterId);
    // The letter id stands in twice: when no text is stored, and when the stored text yields no
    // body.
    if (!letter) {
        return letterId;
    }
    const std::optional<LetterBody> body = letter->body();
    return body ? body->id : letterId;
}
