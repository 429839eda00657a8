#pragma once

#include "features/confessions/application/confession_catalog_view.h"
#include "services/confessions/confession_catalog_entry.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class AppRouter;
class ConfessionCatalogAdminCard;
class ConfessionCatalogService;
class ConfessionOfflinePackService;
class ConfessionStorageService;
class DownloadedConfessionAudioStore;
class LibraryBulkInstallController;
class QScrollArea;
class QStackedLayout;
class ScreenFactory;

// A pill of the catalogue's summary: its label bold in the secondary text colour.
class ConfessionCatalogSummaryChip : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionCatalogSummaryChip(const QString &label, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// The failed load's box: the two provisioning lines when the catalogue's tables are
// missing, else the error; muted text in a bordered box with corners of 8.
class _ConfessionCatalogErrorBanner : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kSchemaMissing = QStringLiteral("Remote catalog not provisioned in this environment.\nSwitch to the dev "
                                                                "Supabase project or run the confession catalog migration here.");

    _ConfessionCatalogErrorBanner(bool schemaMissing, const QString &message, QWidget *parent = nullptr);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

struct ConfessionCatalogScreenDeps
{
    // Left out, each is the app's own.
    ConfessionCatalogService *catalog = nullptr;
    ConfessionStorageService *storage = nullptr;
    DownloadedConfessionAudioStore *audio = nullptr;
    ConfessionOfflinePackService *packs = nullptr;
    LibraryBulkInstallController *bulkInstall = nullptr;
    AppRouter *router = nullptr;
};

// What the body shows, as the screen derived it at its last build.
struct ConfessionCatalogScreenBody
{
    bool loading = true;
    std::optional<QString> errorMessage;
    bool schemaMissing = false;
    QList<ConfessionCatalogEntry> entries;
    ConfessionCatalogDerived derived;
    QSet<QString> textBusy;
    QSet<QString> narrationBusy;
    QHash<QString, double> narrationProgress;

    // The five summary labels ("11 live", "1 queued", "1 permission", "0 proof pending",
    // "0 installed").
    QStringList summaryLabels() const;
};

// "Creed Catalog" at "/confessions/catalog": the documents the hosted catalogue lists
// (never the church-council texts), with five summary chips, "Download all" for those not
// installed, one card per document whose part chips install and remove its text and
// narration, and the proposals not yet available. Every change of the installed texts or
// narrations rebuilds it, also changes made elsewhere.
class ConfessionCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoneLive = QStringLiteral("No remote confession documents are live yet.");

    explicit ConfessionCatalogScreen(ConfessionCatalogScreenDeps deps = {}, QWidget *parent = nullptr);

    const ConfessionCatalogScreenBody &body() const { return m_body; }
    QList<ConfessionCatalogAdminCard *> liveCards() const;
    QWidget *downloadAll() const { return m_downloadAll; }

    void install(const ConfessionCatalogEntry &entry);
    void remove(const QString &id);
    void downloadAudio(const ConfessionCatalogEntry &entry);
    void removeAudio(const QString &id);

private:
    Task<> loadCatalog();
    void scheduleRebuild();
    void rebuild();
    Task<> runPart(QString id, bool narration, std::function<Task<>()> work, QString failurePrefix);

    ConfessionCatalogScreenDeps m_deps;
    ConfessionCatalogScreenBody m_body;
    QStackedLayout *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_downloadAll = nullptr;
    QList<ConfessionCatalogAdminCard *> m_cards;
    QueuedRebuild m_rebuild;
};

// Opens "/confessions/catalog" with this screen.
void registerConfessionCatalogScreen(ScreenFactory &screens);
