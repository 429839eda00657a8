/*
 * Turns the router's entries into the pages its navigators show. createPage() puts a match's
 * screen host into the page kind its route asks for and stores the host on the page as a property,
 * which updatePage() reads back to hand a changed match to the screen already there. Desktop
 * nested pages go through DesktopShellPage, which builds or drops a scaffold around the screen as
 * the window changes. An entry with an error gets RouteErrorScreen in such a page and carries no
 * host.
 */
#include "routes/route_pages.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/route.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property that links a page to its screen host; createPage() writes it and
// hostOf() reads it.
const char *const kHostProperty = "routeScreenHost";

} // namespace

// --- DesktopShellPage ----------------------------------------------------------------

DesktopShellPage::DesktopShellPage(
    Router &router, QWidget *child, const PageOptions &options, PageScaffoldFactory scaffold, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
    , m_child(child)
    , m_options(options)
    , m_makeScaffold(std::move(scaffold))
{
    // The page owns the screen from here on, until a scaffold takes it in.
    child->setParent(this);
    updateChrome();
}

void DesktopShellPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateChrome();
}

bool DesktopShellPage::event(QEvent *event)
{
    // The window's width decides, which the page only learns once it is in one.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        updateChrome();
    }
    return QWidget::event(event);
}

// Brings the page to the state the window asks for, and may be called at any time: when the
// scaffold is already as wanted, it just refreshes the geometry.
void DesktopShellPage::updateChrome()
{
    if (!m_child) {
        return;
    }
    // An empty factory rules a scaffold out. Otherwise either the desktop shell or the page's wish
    // for the bottom bar is enough, so a page with the bar keeps its scaffold at narrow widths
    // too.
    const bool wanted = m_makeScaffold && (useDesktopShell(this) || m_options.mobileBottomNav);
    if (wanted && !m_scaffold) {
        m_scaffold = m_makeScaffold(m_router, m_child, m_options.selectedIndexOverride, m_options.ownsAudioDock);
        m_scaffold->setParent(this);
        m_scaffold->show();
    } else if (!wanted && m_scaffold) {
        // The screen is taken back before the delete, since it would be destroyed along with a
        // scaffold that still held it. Reparenting hides a widget, hence the show().
        m_child->setParent(this);
        m_child->show();
        // m_scaffold is a QPointer and turns null with this delete, so the code below sizes the
        // bare screen and a later call can build a new scaffold.
        delete m_scaffold.data();
    }
    if (m_scaffold) {
        m_scaffold->setGeometry(rect());
    } else {
        m_child->setGeometry(rect());
    }
}

PageRoute *buildDesktopNestedPage(
    Router &router, const RouteMatch &match, QWidget *child, const PageOptions &options, PageScaffoldFactory scaffold)
{
    return buildNestedPage(match, new DesktopShellPage(router, child, options, std::move(scaffold)), options);
}

// --- AppRoutePages ------------------------------------------------------------------

AppRoutePages::AppRoutePages(ShellParts parts)
    : AppRoutePages(std::move(parts), ScreenFactory::instance())
{ }

AppRoutePages::AppRoutePages(ShellParts parts, ScreenFactory &screens)
    : m_parts(std::move(parts))
    , m_screens(screens)
{ }

// The returned page wraps a new host on each call. Later changes to the same entry go through
// updatePage(), which leaves the page in place.
PageRoute *AppRoutePages::createPage(Router &router, const RouterEntry &entry)
{
    if (entry.error) {
        // A detail page of the shell with no rail item selected: the rail (or the drawer)
        // and the page's back arrow stay, as they do around any page.
        PageOptions options;
        options.selectedIndexOverride = -1;
        return buildDesktopNestedPage(router, entry.match, new RouteErrorScreen(entry.uri, &router), options, m_parts.pageScaffold);
    }
    const RouteMatch &match = entry.match;
    auto *host = new RouteScreenHost(m_screens, router, match);
    PageRoute *route = nullptr;
    switch (match.pageKind) {
    case PageKind::Plain:
        route = buildPlainPage(new PageMaterial(host));
        break;
    case PageKind::Instant:
        route = buildInstantPage(host);
        break;
    case PageKind::SlideUp:
        route = buildSlideUpPage(new PageMaterial(host));
        break;
    // Just these three options are copied: the tab override, the bottom bar and the dock ownership
    // concern the scaffold, which this kind of page does not have.
    case PageKind::Nested: {
        PageOptions options;
        options.transition = match.options.transition;
        options.expandOrigin = match.options.expandOrigin;
        options.forceAnimate = match.options.forceAnimate;
        route = buildNestedPage(match, host, options);
        break;
    }
    case PageKind::DesktopNested:
        route = buildDesktopNestedPage(router, match, host, match.options, m_parts.pageScaffold);
        break;
    }
    // Stored as a QObject pointer because hostOf() asks the variant for exactly that type and then
    // casts it back to the host.
    route->setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject *>(host)));
    return route;
}

void AppRoutePages::updatePage(PageRoute *page, const RouterEntry &entry)
{
    RouteScreenHost *host = hostOf(page);
    // An error page has no host property, and an entry that now has an error carries no match to
    // show, so both are left alone.
    if (!host || entry.error) {
        return;
    }
    host->setMatch(entry.match);
    // The scope is looked up from the host and may be absent; where there is one, it follows the
    // new match, since an update can change whether the page counts as opened from the menu.
    if (MenuDestinationScope *scope = MenuDestinationScope::of(host)) {
        scope->setOpenedFromMenu(entry.match.openedFromMenu());
    }
}

RouteScreenHost *AppRoutePages::hostOf(const PageRoute *page)
{
    // A null page, a page without the property and an object of another class all give null here.
    return page ? qobject_cast<RouteScreenHost *>(page->property(kHostProperty).value<QObject *>()) : nullptr;
}

PageRoute *AppRoutePages::createShellPage(Router &router, RouteLayer shell, Navigator *navigator)
{
    QWidget *view = nullptr;
    if (shell == RouteLayer::OuterShell && m_parts.outerShell) {
        view = m_parts.outerShell(router, navigator);
    } else if (shell == RouteLayer::InnerShell && m_parts.innerShell) {
        view = m_parts.innerShell(router, navigator);
    }
    // With no view factory for this layer, the navigator itself becomes the page's content, so its
    // pages still show without a shell around them.
    if (!view) {
        view = navigator;
    }
    return buildPlainPage(view);
}

// --- RouteErrorScreen ---------------------------------------------------------------

RouteErrorScreen::RouteErrorScreen(const QString &location, Router *router, QWidget *parent)
    : QWidget(parent)
    , m_message(QStringLiteral("No route for location: ") + location)
{
    // m_message keeps the location in full; the label built further down shows a shortened one.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 32);
    // The back arrow pops to the page the link came over, or, opened on its own (a link
    // at start), goes to the reader.
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(6, 4, 16, 8);
    auto *back = new BackIconButton;
    back->setObjectName(QStringLiteral("route-error-back"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Back"));
    row->addWidget(backOrGoButton(back, router, router, QStringLiteral("/bible"), header), 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_back = back;
    layout->addWidget(header);
    layout->addStretch(1);
    auto *title = new QLabel(QStringLiteral("Page Not Found"), this);
    QFont font = title->font();
    font.setPixelSize(24);
    font.setBold(true);
    title->setFont(font);
    // The location may come from a link and be of any length, without a space: the start
    // of it, with a place to break the line every 32 characters (a zero-width space), so
    // that it never makes the page wider than the window.
    constexpr qsizetype kShownLocation = 160;
    constexpr qsizetype kBreakEvery = 32;
    QString shown;
    // Copies the location in pieces of 32 characters, with the break mark before each piece but
    // the first. A location of 70 characters gives pieces of 32, 32 and 6 with two marks; one of
    // 200 gives five pieces of 32 and stops at 160.
    for (qsizetype at = 0; at < std::min(location.size(), kShownLocation); at += kBreakEvery) {
        shown += (at > 0 ? QString(QChar(0x200B)) : QString()) + location.mid(at, std::min(kBreakEvery, kShownLocation - at));
    }
    // An ellipsis tells the user that the location goes on beyond what is shown.
    if (location.size() > kShownLocation) {
        shown += QChar(0x2026);
    }
    auto *message = new QLabel(QStringLiteral("No route for location: ") + shown, this);
    // Never read as markup, for the same reason.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    for (QLabel *label : {title, message}) {
        label->setAlignment(Qt::AlignHCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
        label->setPalette(palette);
        label->setContentsMargins(32, 0, 32, 0);
        layout->addWidget(label);
    }
    // Stretch 1 above the title and 2 here put a third of the spare height over the text and two
    // thirds under it.
    layout->addStretch(2);
}
