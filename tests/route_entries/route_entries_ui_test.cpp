// The walk of the route-entry table over the whole application, booted as it starts for a
// user (its stores, its router, its screens on the shipped data and the local backend):
// every route of the table has its row, every control opens its route by clicks at the
// desktop's and the narrow window's sizes, and every data link opens its route.

#include "routes/route_entries.h"

#include "app/main_window.h"
#include "app/vellumar_app.h"
#include "backend_emulator.h"
#include "bootstrap/app_boot.h"
#include "bootstrap/boot_test_preferences.h"
#include "bootstrap/feature_views.h"
#include "features/bible/application/bible_coachmark_flag.h"
#include "features/confessions/application/confession_reader_store.h"
#include "generated_seed.h"
#include "routes/router.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/deep_links/deep_link_service.h"
#include "services/navigation/tab_index.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/tab_config_store.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The application once, booted onboarded at the desktop's size: booting is the slow part,
// and a boot per row would hide nothing the walk does not see.
struct WalkedApp
{
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MainWindow window;
    std::unique_ptr<AppBoot> boot;

    WalkedApp()
    {
        setLogEcho(false);
        installFeatureViews();
        bootTestPreferences().clear();
        bootTestPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
        // A returning user: the reader's first-run coachmark, which covers the page until
        // a tap, was seen before.
        BibleCoachmarkFlag::markSeen(bootTestPreferences());
        emulator.start();
        for (const char *seed : {"letters", "confessions", "hymn_catalog", "commentaries"}) {
            TestSupport::seedFromGeneratedFile(emulator, QString::fromLatin1(seed));
        }
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        deps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(deps);
        SupabaseService::instance().setClientForTesting(client.get());
        AppBootDeps d;
        d.window = &window;
        d.configureApp = [](VellumarAppDeps &app) {
            app.startServices = false;
            app.keepAwake = [](bool) {};
        };
        boot = std::make_unique<AppBoot>(d);
        window.show();
    }

    ~WalkedApp()
    {
        window.setCentralWidget(new QWidget);
        SupabaseService::instance().setClientForTesting(nullptr);
        // Work the boot started without awaiting may still wait for this client's replies.
        static std::vector<std::unique_ptr<SupabaseClient>> kept;
        kept.push_back(std::move(client));
        setLogEcho(true);
    }

    Router &router() { return boot->app()->router(); }
};

struct WalkSize
{
    const char *name;
    QSize size;
    RouteEntryLayout layout;
};

const WalkSize kWalkSizes[] = {
    {"1400x900", QSize(1400, 900), RouteEntryLayout::Wide},
    {"420x860", QSize(420, 860), RouteEntryLayout::Narrow},
};

bool matchesName(const QWidget *widget, const QString &name)
{
    if (widget->objectName() == name) {
        return true;
    }
    const QString announced = widget->accessibleName();
    if (announced.isEmpty()) {
        return false;
    }
    if (!name.contains(QLatin1Char('*'))) {
        return announced == name;
    }
    // "*" stands for any text, everything else for itself.
    QString pattern = QRegularExpression::escape(name);
    pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(announced).hasMatch();
}

// Brings the widget into the viewport of every scroll area around it, clear of the
// narrow window's floating bottom bar, as a user scrolls to what they want to press.
void scrollIntoView(QWidget *widget)
{
    constexpr int margin = 160;
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up);
        if (!area) {
            continue;
        }
        // Moved by its scroll bar as far as the widget needs, not to the edge: a scroll
        // area leaves alone a widget already inside its viewport, under the bar or not.
        QWidget *viewport = area->viewport();
        const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        const int room = std::max(0, viewport->height() - margin);
        int delta = 0;
        if (box.bottom() > room) {
            delta = std::min(box.bottom() - room, box.top());
        } else if (box.top() < 0) {
            delta = box.top();
        }
        if (delta != 0) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + delta);
            QCoreApplication::processEvents();
        }
    }
}

// Where a click on the middle of `widget` lands: the deepest view there when it is the
// widget or inside it, or the view around it that takes the clicks of a widget that lets
// them through (a card whose label reads as its button); null when something else covers it.
QWidget *clickTarget(QWidget *widget)
{
    QWidget *top = widget->window();
    const QPoint centre = widget->mapTo(top, widget->rect().center());
    QWidget *hit = top->childAt(centre);
    if (!hit) {
        return top == widget ? widget : nullptr;
    }
    if (hit == widget || widget->isAncestorOf(hit)) {
        return hit;
    }
    if (!hit->isAncestorOf(widget)) {
        return nullptr;
    }
    for (QWidget *up = widget; up != hit; up = up->parentWidget()) {
        if (!up->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            return nullptr;
        }
    }
    return hit;
}

// The one shown, uncovered view of that name, in the window or in a popup of it.
QWidget *findShown(QWidget *window, const QString &name)
{
    QList<QWidget *> scope = window->findChildren<QWidget *>();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible()) {
            scope << top << top->findChildren<QWidget *>();
        }
    }
    QList<QWidget *> named;
    for (QWidget *widget : std::as_const(scope)) {
        if (widget->isVisible() && widget->isEnabled() && matchesName(widget, name)) {
            named << widget;
        }
    }
    // Scrolling lets the page lay itself out again, and a view may go with it.
    for (const QPointer<QWidget> &widget : QList<QPointer<QWidget>>(named.begin(), named.end())) {
        if (widget) {
            scrollIntoView(widget);
        }
        if (widget && widget->isVisible() && clickTarget(widget)) {
            return widget;
        }
    }
    return nullptr;
}

void clickShown(QWidget *widget)
{
    QWidget *target = clickTarget(widget);
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(target->window(), widget->mapTo(widget->window(), widget->rect().center()));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

// Back to a plain window between rows: no popup, no open drawer.
void closeOverlays()
{
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        QCoreApplication::processEvents();
    }
    DrawerAnimationStore::instance().closeDrawer();
}

// A state of the user's that a control needs, and what undoes it.
std::function<void()> establish(const QString &need)
{
    if (need == QLatin1String("saved-creed")) {
        ConfessionReaderStore &reader = AppStores::instance().confessionReader();
        const QString document = QStringLiteral("westminster-shorter-catechism");
        TestSupport::runTask(reader.toggleDocumentBookmark(document));
        return [&reader, document] { TestSupport::runTask(reader.toggleDocumentBookmark(document)); };
    }
    ADD_FAILURE() << "the walk knows no state named " << need.toStdString();
    return [] {};
}

class RouteEntriesWalk : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        app = new WalkedApp;
        ASSERT_TRUE(TestSupport::runTask(app->boot->boot()));
    }

    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }

    static void resize(QSize size)
    {
        app->window.resize(size);
        TestSupport::pumpEventsFor(200ms);
    }

    // Opens `from`, clicks the control's views in turn and tells what went wrong, if anything.
    static QString walk(const RouteEntry &entry, const RouteControl &control)
    {
        closeOverlays();
        app->router().go(control.from);
        for (const QString &name : control.clicks) {
            QWidget *shown = nullptr;
            if (!TestSupport::waitFor([&] { return (shown = findShown(&app->window, name)) != nullptr; }, 8s)) {
                return QStringLiteral("no \"%1\" shown on %2 (at %3)").arg(name, control.from, app->router().location());
            }
            clickShown(shown);
            TestSupport::pumpEventsFor(50ms);
        }
        const auto arrived = [&] {
            const RouteMatch *match = app->router().currentMatch();
            return match && match->name == entry.route && app->router().location().startsWith(control.expect);
        };
        if (!TestSupport::waitFor(arrived, 5s)) {
            return QStringLiteral("\"%1\" on %2 led to %3").arg(control.clicks.last(), control.from, app->router().location());
        }
        return QString();
    }

    static WalkedApp *app;
};

WalkedApp *RouteEntriesWalk::app = nullptr;

} // namespace

TEST_F(RouteEntriesWalk, EveryRouteOfTheTableHasOneRowAndEveryRowAWayInOrAReason)
{
    const QStringList routes = app->router().table().routeNames();
    QStringList rows;
    for (const RouteEntry &entry : routeEntries()) {
        SCOPED_TRACE(entry.route.toStdString());
        rows << entry.route;
        EXPECT_TRUE(routes.contains(entry.route)) << "a row for a route the table does not have";
        switch (entry.kind) {
        case RouteEntryKind::Control:
            // Reachable at both sizes: a control of its own at each, or one for any size.
            for (const WalkSize &size : kWalkSizes) {
                const bool reached = std::any_of(entry.controls.begin(), entry.controls.end(),
                    [&](const RouteControl &control) { return control.layout == RouteEntryLayout::Any || control.layout == size.layout; });
                EXPECT_TRUE(reached) << "no control at " << size.name;
            }
            break;
        case RouteEntryKind::DataLink:
            EXPECT_FALSE(entry.link.isEmpty());
            EXPECT_FALSE(entry.reason.isEmpty());
            break;
        default:
            EXPECT_TRUE(entry.controls.isEmpty());
            EXPECT_FALSE(entry.reason.isEmpty());
        }
    }
    EXPECT_EQ(rows, routes) << "one row per route, in the table's order";
}

TEST_F(RouteEntriesWalk, EveryControlOpensItsRouteByClicksAtBothSizes)
{
    for (const WalkSize &size : kWalkSizes) {
        SCOPED_TRACE(size.name);
        resize(size.size);
        for (const RouteEntry &entry : routeEntries()) {
            for (const RouteControl &control : entry.controls) {
                if (control.layout != RouteEntryLayout::Any && control.layout != size.layout) {
                    continue;
                }
                SCOPED_TRACE(entry.route.toStdString() + " from " + control.from.toStdString());
                const std::function<void()> undo = control.needs.isEmpty() ? [] {} : establish(control.needs);
                const QString failure = walk(entry, control);
                undo();
                EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
                if (!failure.isEmpty()) {
                    TestSupport::saveGrab(TestSupport::renderWidget(&app->window),
                        QStringLiteral("route_entry_%1_%2").arg(entry.route, QString::fromLatin1(size.name)));
                }
            }
        }
    }
    closeOverlays();
    resize(kWalkSizes[0].size);
}

TEST_F(RouteEntriesWalk, EveryDataLinkOpensItsRoute)
{
    for (const RouteEntry &entry : routeEntries()) {
        if (entry.kind != RouteEntryKind::DataLink) {
            continue;
        }
        SCOPED_TRACE(entry.route.toStdString() + " " + entry.link.toStdString());
        app->router().go(entry.link);
        TestSupport::pumpEventsFor(50ms);
        const RouteMatch *match = app->router().currentMatch();
        ASSERT_NE(match, nullptr) << app->router().location().toStdString();
        EXPECT_EQ(match->name, entry.route);
        EXPECT_EQ(app->router().location(), entry.link);
    }
}

// A location no route knows, from a link or typed: its page keeps the shell around it (the
// rail on the desktop) and a back arrow, and the keyboard's back leaves it too; a link to a
// book the canon does not know opens that book's insights page instead.
TEST_F(RouteEntriesWalk, AnUnknownLocationKeepsTheShellAndAWayBack)
{
    for (const WalkSize &size : kWalkSizes) {
        SCOPED_TRACE(size.name);
        resize(size.size);
        closeOverlays();
        app->router().go(QStringLiteral("/nowhere/at/all"));
        TestSupport::pumpEventsFor(300ms);
        EXPECT_TRUE(app->router().isError());
        if (size.layout == RouteEntryLayout::Wide) {
            EXPECT_NE(findShown(&app->window, QStringLiteral("rail-bible")), nullptr);
        }
        QWidget *back = findShown(&app->window, QStringLiteral("route-error-back"));
        ASSERT_NE(back, nullptr);
        clickShown(back);
        EXPECT_TRUE(TestSupport::waitFor([] { return app->router().location() == QLatin1String("/bible"); }, 3s))
            << app->router().location().toStdString();

        app->router().push(QStringLiteral("/nowhere"));
        TestSupport::pumpEventsFor(300ms);
        ASSERT_TRUE(app->router().isError());
        QTest::keyClick(&app->window, Qt::Key_Left, Qt::AltModifier);
        EXPECT_TRUE(TestSupport::waitFor([] { return app->router().location() == QLatin1String("/bible"); }, 3s))
            << app->router().location().toStdString();

        const std::optional<QString> hostile
            = DeepLinkService::locationForDeepLink(QUrl(QStringLiteral("vellumar://insights?book=..%2F..%2Fetc")), QString());
        ASSERT_TRUE(hostile);
        app->router().go(*hostile);
        TestSupport::pumpEventsFor(300ms);
        ASSERT_NE(app->router().currentMatch(), nullptr);
        EXPECT_EQ(app->router().currentMatch()->name, QStringLiteral("insights"));
    }
    resize(kWalkSizes[0].size);
}
