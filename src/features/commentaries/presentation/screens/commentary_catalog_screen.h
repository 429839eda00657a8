#pragma once

#include "features/commentaries/application/commentary_catalog_model.h"
#include "utils/queued_rebuild.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class BibleStudyStore;
class CatalogFilterBar;
class Clock;
class CommentaryCatalogService;
class CommentaryStorageService;
class FunctionRowSource;
class LibraryBulkInstallController;
class QLabel;
class ReaderRow;
class QStackedLayout;
class ReaderScrollView;
class ScreenFactory;
class TickerProvider;

struct CommentaryCatalogScreenDeps
{
    CommentaryCatalogService *catalog = nullptr;
    CommentaryStorageService *storage = nullptr;
    BibleStudyStore *study = nullptr;
    LibraryBulkInstallController *bulkInstall = nullptr;
    AppRouter *router = nullptr;
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// "Browse Catalog": every commentary the hosted catalogue offers, filtered by a search and
// by category and century chips, one card each (built as they scroll into view) with the
// action that fits. Loads once when made, right after it starts following the storage's
// changes (any change rebuilds it); a failure shows "Failed to load catalog:" and the
// error, an empty catalogue "No commentaries available yet.". Downloads and removals go on
// when the screen is gone; only their later changes to it are skipped. After each, the
// study store reloads the commentaries, so the reader shows them at once.
class CommentaryCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit CommentaryCatalogScreen(CommentaryCatalogScreenDeps deps = {}, QWidget *parent = nullptr);
    ~CommentaryCatalogScreen() override;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    // The model of the last build; null before the catalogue loaded.
    const CommentaryCatalogModel *model() const { return m_model.get(); }
    // The entries listed now.
    const QList<CatalogEntry> &listed() const { return m_listed; }
    CatalogFilterBar *filterBar() const { return m_filters; }
    ReaderScrollView *list() const { return m_list; }
    QLabel *message() const { return m_message; }
    const QHash<QString, double> &progress() const { return m_progress; }

    void download(const CatalogEntry &entry);
    void remove(const CatalogEntry &entry);

private:
    Task<> load();
    // Builds the model again, then what `refresh` shows.
    void rebuild();
    // The chips, the download-all button and the list for the model and the filters.
    void refresh();
    void showDownloadAll();
    void showBody();
    void scheduleRebuild();
    // The row of a listed entry: its idle card when the model still holds, else a new one.
    std::unique_ptr<ReaderRow> cardRow(const CatalogEntry &entry);
    void keepIdleCard(const QString &id, quint64 generation, QWidget *card);
    void dropIdleCards();

    CommentaryCatalogScreenDeps m_deps;
    std::optional<QList<CatalogEntry>> m_catalogue;
    bool m_loading = true;
    std::optional<QString> m_error;
    QHash<QString, double> m_progress;
    QSet<QString> m_removing;
    CommentaryCatalogFilters m_chosen;
    // Held while the model points into it: the provider may move on to a newer one.
    std::shared_ptr<const CommentatorDirectory> m_directory;
    std::unique_ptr<CommentaryCatalogModel> m_model;
    bool m_modelStale = true;
    QList<CatalogEntry> m_listed;
    CatalogFilterBar *m_filters = nullptr;
    QWidget *m_downloadAllSlot = nullptr;
    QWidget *m_downloadAll = nullptr;
    QStringList m_downloadAllIds;
    QStackedLayout *m_body = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_messageBox = nullptr;
    QLabel *m_message = nullptr;
    ReaderScrollView *m_list = nullptr;
    std::unique_ptr<FunctionRowSource> m_rows;
    // Cards of the current model no row shows now, by entry id, the latest last: a
    // keystroke shows the entries it keeps with the cards they had. The model's every
    // rebuild counts a generation, and a card of an older one is never shown again.
    QHash<QString, QPointer<QWidget>> m_idleCards;
    QStringList m_idleOrder;
    quint64 m_modelGeneration = 0;
    QueuedRebuild m_rebuild;
};

// Registers "CommentaryCatalogScreen" (the route "/commentaries/catalog").
void registerCommentaryScreens(ScreenFactory &screens);
