#pragma once

#include "services/bible_audio/bible_audio_catalog_entry.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class LicensedBibleAudioService;
struct LicensedAudioSummary;

// The catalogue of narrated editions. It keeps nothing: every call asks again.
class BibleAudioCatalogService
{
public:
    static inline const QString kTable = QStringLiteral("bible_audio_catalog");

    static BibleAudioCatalogService &instance();
    // Default: the shared licensed service.
    explicit BibleAudioCatalogService(LicensedBibleAudioService *licensed = nullptr);

    struct CatalogRead
    {
        QList<BibleAudioCatalogEntry> entries;
        // False when the table could not be read: the entries are the licensed ones alone.
        bool complete = true;
    };

    // The licensed entries, then the table rows by `sort_order` (highest first, rows
    // without one last). A failed read or one bad row logs and leaves the licensed entries.
    Task<QList<BibleAudioCatalogEntry>> fetchCatalog() const;
    // The same, saying whether the table was read.
    Task<CatalogRead> readCatalog() const;
    // One entry per licensed translation whose recording summary can be had, in the order
    // of licensedAudioTranslations.
    Task<QList<BibleAudioCatalogEntry>> licensedAudioCatalogEntries() const;
    // The entry of one licensed recording: "<translation name> — Audio", "Licensed from
    // <publisher>" (or "Licensed"), its revision as the version. The translation must be
    // in the translation table.
    static BibleAudioCatalogEntry licensedAudioCatalogEntry(const QString &translationId, const LicensedAudioSummary &summary);

    // The first entry that narrates the translation.
    static std::optional<BibleAudioCatalogEntry> entryFor(const QList<BibleAudioCatalogEntry> &catalog, const QString &translationId);

    // Downloads one book of an edition, six chapters at a time, and installs it when at
    // least one chapter arrived. Answers the chapters on disk; `progress` gets the
    // finished share of the chapters. Fails when the book index is not loaded.
    Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress) const;

private:
    LicensedBibleAudioService &m_licensed;
};
