#pragma once

#include "services/letters/downloaded_letter.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class DownloadedLettersStore;
class LetterAudioDownloadService;
class LetterDataService;

struct LetterDownloadServiceDeps
{
    LetterDataService *data = nullptr; // LetterDataService::instance()
    DownloadedLettersStore *letters = nullptr; // DownloadedLettersStore::instance()
    LetterAudioDownloadService *audio = nullptr; // LetterAudioDownloadService::instance()
};

// Keeping one letter on the device and taking it off again: its text as a
// DownloadedLetter, named by the catalogue letter id, and its narration, kept under the id
// of the letter's body. Errors of the letter data service and of the preference store reach
// the caller. The text's three calls are virtual so that a caller's test can answer for them.
class LetterDownloadService
{
public:
    static LetterDownloadService &instance();
    LetterDownloadService();
    explicit LetterDownloadService(LetterDownloadServiceDeps deps);
    virtual ~LetterDownloadService() = default;

    virtual bool isTextDownloaded(const QString &letterId) const;
    // Keeps the catalogue's raw letter object with its author's portrait, the byte count of
    // its UTF-8 JSON text and `nowMs`; none, storing nothing, for a letter the catalogue
    // does not know.
    virtual Task<std::optional<DownloadedLetter>> downloadText(QString letterId, qint64 nowMs);
    // Fetches the narration of the letter's body; true once it is complete on the device.
    // False for an unknown letter or one without body. The text need not be downloaded.
    Task<bool> downloadAudio(QString letterId, qint64 nowMs);
    virtual Task<> deleteText(QString letterId);
    Task<> deleteAudio(QString letterId);
    // The narration first: its body id is read from the downloaded text.
    Task<> deleteDownload(QString letterId);

    // The body id the letter's narration is kept under: the downloaded text's body id, else
    // the letter id itself.
    QString bodyIdFor(const QString &letterId) const;

private:
    LetterDataService &data() const;
    DownloadedLettersStore &letters() const;
    LetterAudioDownloadService &audio() const;

    LetterDownloadServiceDeps m_deps;
};
