#pragma once

#include "services/bible_audio/bible_audio_catalog_entry.h"
#include "utils/task.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class LicensedBibleAudioService;

// The licensed recording's verse timing: one "licensed-audio-timing-v1" file per book,
// turned into per-chapter "bible-verse-timing-v1" documents like those that catalogue
// editions serve beside their chapters.
class LicensedAudioTimings
{
public:
    static LicensedAudioTimings &instance();
    // Default: the shared licensed service.
    explicit LicensedAudioTimings(LicensedBibleAudioService *service = nullptr);

    // Chapter number → document text; empty when the text does not qualify.
    static QMap<int, QString> licensedTimingSidecars(const QByteArray &text, const QString &bookId, const QString &translationId);

    // The chapter's document from the book's timing file, read once per run and book
    // through a stream grant; null when there is none.
    Task<std::optional<QString>> chapterRaw(QString translationId, QString bookId, int chapter);

private:
    LicensedBibleAudioService &m_service;
    QHash<QString, QMap<int, QString>> m_books;
};

// Downloads one book of the licensed recording through a download grant, checks every
// file against its digest, writes the chapters' timing documents and installs the book.
// Answers the number of chapters on disk (0 without a grant).
Task<int> downloadLicensedAudioBook(
    BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress, LicensedBibleAudioService *service = nullptr);
