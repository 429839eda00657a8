#pragma once

#include "services/lifecycle/app_lifecycle.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AppRootOverlay;
class ConnectivityStore;
class DeepLinkService;
class DesktopUpdateController;
class IncomingLinkSource;
class ReadingPreferencesStore;
class Router;
class ScreenKeepAwake;
class TickerProvider;
class TranslationStore;

// What the root view reaches. Left out, each is the app's own (the provider container's
// value, the process's service).
struct VellumarAppDeps
{
    // Required: the router built at boot; the view shows its pages.
    Router *router = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    ConnectivityStore *connectivity = nullptr;
    DesktopUpdateController *updates = nullptr;
    // Where links arrive; without one no deep-link service starts.
    IncomingLinkSource *links = nullptr;
    // Takes the translation an arriving link names.
    TranslationStore *translations = nullptr;
    AppLifecycle *lifecycle = nullptr;
    TickerProvider *ticker = nullptr;
    // The home-screen widget push after a change of theme; default: the widget bridge
    // with the widget, devotional and reminder settings.
    std::function<Task<>()> repushWidgets;
    // Default: the desktop's screen-saver inhibit.
    std::function<void(bool)> keepAwake;
    // Run on coming back to the foreground, in order; default: study pull, journal sync,
    // row refreshers, devotional pull, update check.
    std::function<void()> onResumed;
    // Run on any other lifecycle state; default: flush the reading location, then places.
    std::function<void()> onPaused;
    // Starts the deep links and the update controller (tests of the view leave them off).
    bool startServices = true;
};

// The root of the installed application: the router's pages inside the root overlay,
// under the reader's palette. Every change of the reading preferences applies the
// palette and the keep-awake switch again; a change of palette rebuilds the view tree
// (the router and its stack stay) and a change of theme id re-pushes the home-screen
// widgets. It follows the app's lifecycle: resumed pulls remote changes and checks for an
// update, anything else flushes the reading position.
class VellumarApp : public QWidget
{
    Q_OBJECT

public:
    explicit VellumarApp(VellumarAppDeps deps, QWidget *parent = nullptr);
    ~VellumarApp() override;

    Router &router() const { return *m_deps.router; }
    AppRootOverlay *overlay() const;
    // How many view trees were built (1 after construction).
    int buildCount() const { return m_builds; }
    int widgetRepushCount() const { return m_repushes; }
    QString paletteId() const { return m_paletteId; }

    // The pause flush, also run by the self-update before its exit.
    void flushOnPause();

Q_SIGNALS:
    // The first paint of the installed view.
    void firstFrame();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTree();
    void onLifecycle(AppLifecycleState state);

    VellumarAppDeps m_deps;
    QPointer<AppRootOverlay> m_overlay;
    std::unique_ptr<ScreenKeepAwake> m_keepAwake;
    std::unique_ptr<DeepLinkService> m_deepLinks;
    QString m_paletteId;
    std::optional<QString> m_themeId;
    int m_builds = 0;
    int m_repushes = 0;
    bool m_painted = false;
};
