#pragma once

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/presentation/screens/hymn_screen_nav.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_meta_bar.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DesktopSidebarStore;
class HymnAudioPlaybackStore;
class HymnNowPlayingMetaBar;
class HymnNowPlayingSheet;
class HymnNowPlayingTransport;
class HymnPreferencesStore;
class HymnSheetFullscreen;
class TickerProvider;

// The full player of the hymn the app-wide player holds, at "/now-playing": its sheet
// (score with its cursor, note roll, words or portrait), its references and topics, and
// the transport. It follows whatever is loaded; `play` starts another hymn (after the
// first frame), and a hymn that cannot play is replaced by its sheet reader, else the
// screen says so and closes. When the track is unloaded the screen closes, once.
class HymnNowPlayingScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Left out, each is the app's own.
        HymnAudioPlaybackStore *store = nullptr;
        HymnPreferencesStore *preferences = nullptr;
        DesktopSidebarStore *sidebar = nullptr;
        TickerProvider *ticker = nullptr;
        HymnScoreSyncDeps sync;
        HymnNowPlayingMetaBar::Deps meta;
        HymnScreenNav nav;
        // Starts the hymn; false when it has no recording. Default: HymnPlaybackLauncher::playById.
        std::function<Task<bool>(QString hymnId, std::optional<QString> instrument)> launch;
        // Replaces the screen by the hymn's sheet reader; false when it has nothing to read.
        // Default: openHymnReaderInstead with replace.
        std::function<Task<bool>(QString hymnId)> readInstead;
        // Default: showHymnAudioUnavailable.
        std::function<void(QWidget *)> unavailable;
    };

    HymnNowPlayingScreen(std::optional<QString> playId, std::optional<QString> instrument, Deps deps, QWidget *parent = nullptr);
    ~HymnNowPlayingScreen() override;

    const HymnNowPlayingLayout &layoutDecision() const { return m_layout; }
    bool loadingScore() const;
    bool closing() const { return m_closing; }
    bool fullscreen() const;
    void setFullscreen(bool on);
    HymnScoreSync &sync() const { return *m_sync; }

    // Null while the spinner shows.
    HymnNowPlayingSheet *sheet() const { return m_sheet; }
    // Null when compact.
    HymnNowPlayingMetaBar *metaBar() const { return m_meta; }
    // Null with the side transport (then the sheet's header holds it).
    HymnNowPlayingTransport *transport() const { return m_transport; }
    QWidget *topBar() const { return m_topBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct HymnNowPlayingLaunch;
    void onStoreChanged();
    void markNeedsBuild();
    void build();
    void buildPage();
    void updateSheet();
    QWidget *makeSheetArea(QWidget *parent);

    Deps m_deps;
    HymnAudioPlaybackStore &m_store;
    std::unique_ptr<HymnScoreSync> m_sync;
    std::unique_ptr<HymnSheetFullscreen> m_full;
    bool m_launching = false;
    bool m_closing = false;
    QueuedRebuild m_buildQueue{this, [this] {
                                   m_buildQueue.ran();
                                   build();
                               }};
    bool m_vetoAdded = false;
    HymnNowPlayingLayout m_layout;
    std::optional<HymnNowPlayingLayout> m_builtLayout;
    std::optional<bool> m_builtSpinner;
    QWidget *m_root = nullptr;
    QWidget *m_sheetArea = nullptr;
    HymnNowPlayingSheet *m_sheet = nullptr;
    HymnNowPlayingMetaBar *m_meta = nullptr;
    HymnNowPlayingTransport *m_transport = nullptr;
    QWidget *m_topBar = nullptr;
};
