#pragma once

#include "features/hymns/application/hymns_screen_rules.h"
#include "models/hymns/hymnal_entries.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CatalogDownloadButton;
class CatalogPageBody;
class CatalogInstalledBadge;
class CircularProgress;
class HymnCollectionCatalogService;
class HymnStorageService;
class LibraryBulkInstallController;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// The music-queue tile a hymnal shows without a cover, or while and when its cover does
// not load; the cover itself is read only from built-in assets, downloaded content or
// http(s) addresses.
class HymnalCover : public QWidget
{
    Q_OBJECT

public:
    explicit HymnalCover(std::optional<QString> coverUrl, QWidget *parent = nullptr);

    // Whether the last paint showed the tile rather than the picture.
    bool showsFallback() const { return m_showedFallback; }
    QSize sizeHint() const override { return QSize(56, 56); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_coverUrl;
    bool m_showedFallback = true;
};

// One hymnal of "Browse Hymnals": cover, name, "tradition · year · N hymns", description
// and size, and at its foot a ring while it installs or is removed, the "Installed" badge
// with "Remove from device", or "Download". Everything it shows comes from the screen.
class HymnalCard : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        HymnalCatalogEntry entry;
        bool installed = false;
        bool installing = false;
        // The install's fraction; 0 while none is known.
        double progress = 0.0;
        // None when installed.
        std::function<void()> onDownload;
        // Only when installed.
        std::function<void()> onRemove;
        bool removing = false;
    };

    explicit HymnalCard(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    HymnalCardAction action() const;
    static QString _formatSize(qint64 bytes) { return formatHymnalSize(bytes); }

    HymnalCover *cover() const { return m_cover; }
    // Each null unless it is the action shown.
    CircularProgress *ring() const { return m_ring; }
    CatalogInstalledBadge *installedBadge() const { return m_badge; }
    CatalogDownloadButton *downloadButton() const { return m_download; }
    // The texts of the card, top to bottom.
    QStringList lines() const { return m_lines; }

private:
    QWidget *buildAction(TickerProvider *ticker);

    Inputs m_inputs;
    HymnalCover *m_cover = nullptr;
    CircularProgress *m_ring = nullptr;
    CatalogInstalledBadge *m_badge = nullptr;
    CatalogDownloadButton *m_download = nullptr;
    QStringList m_lines;
};

struct HymnalCatalogScreenDeps
{
    HymnCollectionCatalogService *catalog = nullptr;
    HymnStorageService *storage = nullptr;
    LibraryBulkInstallController *bulkInstall = nullptr;
    TickerProvider *ticker = nullptr;
    // Reads the catalogue; left out, the catalogue service's `fetchCatalog`.
    std::function<Task<QList<HymnalCatalogEntry>>()> fetch;
};

// "Browse Hymnals" at "/hymns/catalog": every hymnal the backend offers, one card each,
// under the download-all button for those not on the device (or older there). The
// catalogue is read once per opening; what is installed is read from storage on every
// build, so installs and removals made anywhere show at once. Installs and removals go on
// when the screen is gone; only their later changes to it are skipped.
class HymnalCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit HymnalCatalogScreen(HymnalCatalogScreenDeps deps = {}, QWidget *parent = nullptr);
    ~HymnalCatalogScreen() override;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QList<HymnalCatalogEntry>> &catalog() const { return m_catalog; }
    const QHash<QString, double> &progress() const { return m_progress; }
    const QSet<QString> &removing() const { return m_removing; }
    // The message in place of the list; null while the list or the spinner shows.
    QLabel *message() const;
    QList<HymnalCard *> cards() const { return m_cards; }
    // Null while there is no catalogue to download from.
    QWidget *downloadAll() const { return m_downloadAll; }
    // What the download-all button was given at the last build.
    const HymnalDownloadAllInputs &downloadAllInputs() const { return m_downloadAllInputs; }

    HymnalCard::Inputs cardInputs(const HymnalCatalogEntry &entry) const;
    QSet<QString> installedIds() const;
    void download(const HymnalCatalogEntry &entry);
    void remove(const HymnalCatalogEntry &entry);

Q_SIGNALS:
    // After every build.
    void rebuilt();

private:
    Task<> loadCatalog();
    void rebuild();
    void showDownloadAll();
    void showBody();
    void scheduleRebuild() { m_rebuild.request(); }

    HymnalCatalogScreenDeps m_deps;
    std::optional<QList<HymnalCatalogEntry>> m_catalog;
    bool m_loading = true;
    std::optional<QString> m_error;
    QHash<QString, double> m_progress;
    QSet<QString> m_removing;
    HymnalDownloadAllInputs m_downloadAllInputs;
    QStringList m_downloadAllIds;
    QWidget *m_downloadAllSlot = nullptr;
    QWidget *m_downloadAll = nullptr;
    CatalogPageBody *m_body = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QList<HymnalCard *> m_cards;
    QueuedRebuild m_rebuild;
};
