#pragma once

#include "features/library/application/library_catalog_futures.h"
#include "features/library/presentation/screens/library_installed_view.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class BibleAudioDownloadStore;
class BibleStudyStore;
class LibraryBrowseSections;
class LibraryHistoryProvider;
class LibraryHomeIntro;
class LibraryRestoreStore;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;
template<typename T>
class SegmentedTabs;

enum class _LibraryView { installed, browse };

// The removals the library screen awaits, each given an item's id; each left out is the
// store's or service's own.
struct LibraryRemovalCalls
{
    std::function<Task<>(QString translationId)> removeTranslation = {};
    std::function<Task<>(QString translationId)> removeBibleAudio = {};
    std::function<Task<>(QString id)> uninstallCommentary = {};
    // After a commentary's removal, so that the reader's list drops it.
    std::function<Task<>()> reloadCommentaries = {};
    std::function<Task<>(QString id)> uninstallConfession = {};
    std::function<Task<>(QString id)> uninstallLetterCollection = {};
    std::function<Task<>(QString id)> uninstallHymnal = {};
};

// What the library screen reads and removes through; each left out is the app's own.
struct LibraryScreenDeps
{
    LibraryInstalledSources sources = {};
    BibleAudioDownloadStore *audioDownloads = nullptr;
    BibleStudyStore *study = nullptr;
    LibraryRestoreStore *restore = nullptr;
    LibraryRemovalCalls removals = {};
    // The Browse view's catalogue loads, started once per screen.
    LibraryCatalogLoads catalogs = {};
    LibraryHistoryProvider *history = nullptr;
};

// The library at "/library": under the header "Library" with the library tour, the
// "Installed" and "Browse" tabs, with the home introduction ("Your shelves") between them. It removes installed content of six kinds, each
// item busy while it goes (one set of bare ids for every kind), and rebuilds and refreshes the restore counts whenever a storage service
// says what is installed changed. Every new screen opens on "Installed".
class LibraryScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryScreen(LibraryScreenDeps deps = {}, QWidget *parent = nullptr);

    _LibraryView view() const { return m_view; }
    void setView(_LibraryView view);
    const QSet<QString> &removing() const { return m_removing; }
    // Null while "Browse" is shown.
    LibraryInstalledView *installedView() const { return m_installed; }
    QWidget *browseView() const { return m_browse; }
    LibraryHomeIntro *homeIntro() const { return m_intro; }
    LibraryBrowseSections *browseSections() const { return m_browseSections; }
    const LibraryCatalogFutures &catalogFutures() const { return *m_catalogs; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // The six removals; a failed one clears its busy mark and says "Remove failed: " and why.
    Task<> _removeTranslation(QString id);
    Task<> _removeBibleAudio(QString translationId);
    Task<> _removeCommentary(QString id);
    Task<> _removeConfession(QString id);
    Task<> _removeLetterCollection(QString id);
    Task<> _removeHymnal(QString id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static Task<> runRemoval(QPointer<LibraryScreen> self, QString id, std::function<Task<>()> removal);
    static Task<> removeCommentaryThenReload(LibraryRemovalCalls calls, QString id);
    // After a storage service's notification: its section made again, the restore counts
    // refreshed.
    void _onStorageChanged(LibraryInstalledView::Section section);
    void _refreshRestorable();
    LibraryInstalledView *_buildInstalledView();
    void showView();
    void applyPadding();

    LibraryScreenDeps m_deps;
    _LibraryView m_view = _LibraryView::installed;
    QSet<QString> m_removing;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    SegmentedTabs<_LibraryView> *m_tabs;
    QPointer<LibraryInstalledView> m_installed;
    QWidget *m_browse;
    LibraryHomeIntro *m_intro;
    LibraryBrowseSections *m_browseSections;
    std::unique_ptr<const LibraryCatalogFutures> m_catalogs;
};

void registerLibraryScreen(ScreenFactory &screens);
