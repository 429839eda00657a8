#pragma once

#include "features/library/application/bible_audio_bulk_download.h"
#include "services/bible_audio/bible_audio_catalog_entry.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class BibleAudioCatalogList;
class BibleAudioCatalogService;
class BibleAudioStorageService;
class BibleJsonService;
class CatalogNote;
class LicensedBibleAudioService;
class QLabel;
class QStackedLayout;
class ScreenFactory;
class TickerProvider;

struct BibleAudioCatalogScreenDeps
{
    // Defaults: the process's services.
    BibleAudioCatalogService *catalog = nullptr;
    BibleAudioStorageService *storage = nullptr;
    BibleJsonService *bibles = nullptr;
    LicensedBibleAudioService *licensed = nullptr;
    // One book's download; default: the catalogue's downloadAndInstallBook.
    BibleAudioBulkDownload::BookDownloader downloader;
    // Asked before every download; default: confirmBibleAudioDownload.
    std::function<Task<bool>(QWidget *context, BibleAudioCatalogEntry entry)> gate;
    // Asked before a whole edition; default: confirmDownloadAllAudio.
    std::function<Task<bool>(QWidget *context, BibleAudioCatalogEntry entry, int missingBooks)> confirmAll;
    TickerProvider *ticker = nullptr;
};

// "Bible Audio": every narrated edition with its books, downloaded book by book or a
// whole edition at once (the same control stops the run between books), and removed
// book by book. The catalogue and each edition's book index load once when the page is
// made; installs and removals made anywhere show at once. A run goes on when the page is
// closed; nothing more is shown of it then.
class BibleAudioCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit BibleAudioCatalogScreen(BibleAudioCatalogScreenDeps deps = {}, QWidget *parent = nullptr);
    ~BibleAudioCatalogScreen() override;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QList<BibleAudioCatalogEntry>> &entries() const { return m_entries; }
    const QHash<QString, double> &bookProgress() const { return m_bookProgress; }
    const QSet<QString> &expanded() const { return m_expanded; }
    const BibleAudioBulkDownload &bulk() const { return m_bulk; }
    BibleAudioCatalogList *list() const { return m_list; }
    // The loading failure or empty catalogue's text; hidden otherwise.
    QLabel *message() const { return m_message; }
    CatalogNote *internetNote() const { return m_note; }

    // The books of a translation that can be had as audio, in canonical order.
    QList<BibleBookMeta> booksFor(const QString &translationId) const;
    void toggle(const QString &translationId);

    // One book: the gate, then its download with progress; a snack when it failed or
    // brought nothing.
    Task<> download(BibleAudioCatalogEntry entry, QString bookId);
    // Starts the edition's missing books, or stops its run.
    Task<> downloadAll(BibleAudioCatalogEntry entry);

private:
    static Task<> loadCatalog(QPointer<BibleAudioCatalogScreen> self);
    static Task<> downloadBook(QPointer<BibleAudioCatalogScreen> self, BibleAudioCatalogEntry entry, QString bookId);
    static Task<> downloadEdition(QPointer<BibleAudioCatalogScreen> self, BibleAudioCatalogEntry entry);
    void scheduleRebuild() { m_rebuild.request(); }
    void rebuild();
    void showSnack(const QString &text);

    BibleAudioCatalogScreenDeps m_deps;
    std::optional<QList<BibleAudioCatalogEntry>> m_entries;
    bool m_loading = true;
    std::optional<QString> m_error;
    QHash<QString, double> m_bookProgress;
    QSet<QString> m_expanded;
    BibleAudioBulkDownload m_bulk;
    QStackedLayout *m_body = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    CatalogNote *m_note = nullptr;
    BibleAudioCatalogList *m_list = nullptr;
    QueuedRebuild m_rebuild;
};

// Registers "BibleAudioCatalogScreen" (the route "/bible-audio/catalog").
void registerBibleAudioCatalogScreen(ScreenFactory &screens);
