#pragma once

#include "routes/router.h"
#include "shared/widgets/page_builders.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class RouteScreenHost;
class ScreenFactory;

// A tab scaffold around a desktop nested page's screen.
using PageScaffoldFactory
    = std::function<QWidget *(Router &router, QWidget *child, std::optional<int> selectedIndexOverride, bool ownsAudioDock)>;

// The desktop-shell wrapper: the screen inside a tab scaffold of its own while the window
// uses the desktop shell or the page keeps the bottom bar, else the screen alone. Follows
// the window across the desktop width.
class DesktopShellPage : public QWidget
{
    Q_OBJECT

public:
    DesktopShellPage(Router &router, QWidget *child, const PageOptions &options, PageScaffoldFactory scaffold, QWidget *parent = nullptr);

    // The scaffold shown now; null while the screen stands alone.
    QWidget *scaffold() const { return m_scaffold; }
    QWidget *child() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateChrome();

    Router &m_router;
    QPointer<QWidget> m_child;
    PageOptions m_options;
    PageScaffoldFactory m_makeScaffold;
    QPointer<QWidget> m_scaffold;
};

// The views of the two shells and the scaffold of desktop nested pages.
struct ShellParts
{
    // The outer shell's view around its navigator (the drawer host).
    std::function<QWidget *(Router &router, Navigator *navigator)> outerShell;
    // The inner shell's view around its navigator (the tab scaffold).
    std::function<QWidget *(Router &router, Navigator *navigator)> innerShell;
    PageScaffoldFactory pageScaffold;
};

// The same around the desktop-shell wrapper.
PageRoute *buildDesktopNestedPage(
    Router &router, const RouteMatch &match, QWidget *child, const PageOptions &options, PageScaffoldFactory scaffold);

// The app's pages: every route's screen from the screen factory, in the page its route
// asks for.
class AppRoutePages : public RouterPages
{
public:
    explicit AppRoutePages(ShellParts parts);
    AppRoutePages(ShellParts parts, ScreenFactory &screens);

    PageRoute *createPage(Router &router, const RouterEntry &entry) override;
    void updatePage(PageRoute *page, const RouterEntry &entry) override;
    PageRoute *createShellPage(Router &router, RouteLayer shell, Navigator *navigator) override;

    // The screen host of a page made here; null for other pages.
    static RouteScreenHost *hostOf(const PageRoute *page);

private:
    ShellParts m_parts;
    ScreenFactory &m_screens;
};

// The page shown for a location no route matches: a back arrow (which pops, or goes to
// the reader when nothing is beneath; without a router the arrow alone), the title and the
// location's start.
class RouteErrorScreen : public QWidget
{
    Q_OBJECT

public:
    explicit RouteErrorScreen(const QString &location, Router *router = nullptr, QWidget *parent = nullptr);
    QString message() const { return m_message; }
    QAbstractButton *backButton() const { return m_back; }

private:
    QString m_message;
    QAbstractButton *m_back = nullptr;
};
