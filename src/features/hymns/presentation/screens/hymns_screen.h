#pragma once

#include "features/hymns/application/hymns_screen_state.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "utils/queued_rebuild.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class AppRouter;
class BottomNavVisibilityStore;
class HymnAudioPlaybackStore;
class HymnsExploreBand;
class HymnsHeader;
class LazyRowList;
class QLabel;
class QStackedLayout;
class TickerProvider;

// What the hymns home's view reads beside its state; left out, each is the app's own.
struct HymnsScreenViewDeps
{
    HymnsScreenDeps state;
    HymnAudioPlaybackStore *playback = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    HymnDownloadsDeps downloads;
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    // What a tap on a hymn does; left out, it plays or pauses the hymn (or opens its sheet
    // reader, or says its audio is unavailable).
    std::function<void(const Hymn &hymn, const QStringList &traditions)> play;
};

// The Hymns tab at "/hymns": under the title "Hymns" (folding away with the bottom bar)
// the search header, then the explore band while nothing is searched, filtered, chosen or
// focused, else the hymns that pass, 25 at a time. With no hymnal at all it offers the
// catalogue. A thin view over HymnsScreenState: it keeps its views and feeds them on each
// change (the list in hymns_screen_list.cpp, the band in hymns_screen_band.cpp).
class HymnsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit HymnsScreen(HymnsScreenViewDeps deps = {}, QWidget *parent = nullptr);
    ~HymnsScreen() override;

    HymnsScreenState &state() { return *m_state; }
    HymnsHeader *header() const { return m_header; }
    LazyRowList *scroll() const { return m_scroll; }
    // Null while the band is not shown.
    HymnsExploreBand *band() const;
    // The titles of the list's hymns as shown (the rows made or not), in order.
    QStringList shownTitles() const;
    bool showsLoadingRow() const;
    bool showsInstallPrompt() const;
    bool showsSearchSpinner() const;
    bool showsLibrarySpinner() const;
    bool showsHeader() const;
    // The muted line shown in place of the body or the list; empty while none shows.
    QString messageText() const;
    // Times the list's rows were set (a keystroke inside the wait sets none).
    int listBuilds() const { return m_listBuilds; }
    int builds() const { return m_builds; }

    void playHymn(const Hymn &hymn);
    void openFilters();
    void openTopicsSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void showLoaded();
    // hymns_screen_list.cpp
    void showList();
    QWidget *makeHymnRow(int index);
    QWidget *makeLoadingRow();
    // hymns_screen_band.cpp
    void showBand();
    HymnsExploreBand *makeBand();

    HymnsScreenViewDeps m_deps;
    HymnsScreenState *m_state;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_waitingPage = nullptr;
    QWidget *m_failedPage = nullptr;
    QWidget *m_installPage = nullptr;
    QWidget *m_loadedPage = nullptr;
    HymnsHeader *m_header = nullptr;
    QStackedLayout *m_content = nullptr;
    QWidget *m_searchSpinner = nullptr;
    QWidget *m_noMatchPage = nullptr;
    LazyRowList *m_scroll = nullptr;
    HymnsExploreBand *m_band = nullptr;
    // What the list shows now: its hymns, its count and its form.
    // The topic the header's chip shows (made again only when it changes).
    std::optional<QString> m_headerTopic;
    QStringList m_listIds;
    int m_listShown = -1;
    bool m_listDesktop = false;
    bool m_listLoadingRow = false;
    bool m_showsList = false;
    bool m_desktop = false;
    int m_listBuilds = 0;
    int m_builds = 0;
    QueuedRebuild m_rebuild;
};
