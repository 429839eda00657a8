// The real reader in the app's own shells and the window's keys: a page opened over it
// and closed again, whatever the window did meanwhile, gives back its pixels and its keys.

#include "app_shell_fixture.h"

#include "app/app_root_overlay.h"
#include "app/shell/desktop_navigation_rail.h"
#include "features/bible/presentation/screens/reader_screen_fixture.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/widgets/route.h"
#include "shared/widgets/shell_window.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace ReaderScreenFixture;

namespace {

BibleScreen *shownReader(const AppShell &app)
{
    for (BibleScreen *screen : app.window.findChildren<BibleScreen *>()) {
        if (screen->isVisible()) {
            return screen;
        }
    }
    return nullptr;
}

// Until the reader shows its verses and the chapters around them have landed.
void settleReader(AppShell &app)
{
    app.settle();
    TestSupport::waitFor([&app] {
        app.settle();
        const BibleScreen *reader = shownReader(app);
        return reader && reader->state().section() == BibleScreenState::Section::verses
            && QThreadPool::globalInstance()->activeThreadCount() == 0;
    });
    app.settle();
}

struct PixelShares
{
    // Pixels where the screen and the reader's own painting differ.
    double differing = 1.0;
    // Pixels of the reader's own painting other than the page's background: its text.
    double inked = 0.0;
};

// Over `area` of the reader: what the screen shows against what the reader paints of itself.
PixelShares pixelShares(const AppShell &app, BibleScreen *reader, const QRect &area)
{
    const QImage shown = app.window.screen()->grabWindow(app.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = reader->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = reader->mapTo(&app.window, QPoint());
    const qreal ratio = own.devicePixelRatio();
    const QRgb background = toQColor(AppColors::background()).rgb();
    int differing = 0;
    int inked = 0;
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            ++total;
            const QRgb painted = own.pixel(QPoint(int(x * ratio), int(y * ratio)));
            inked += painted != background ? 1 : 0;
            differing += shown.pixel(QPoint(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio))) != painted ? 1 : 0;
        }
    }
    return total ? PixelShares{double(differing) / total, double(inked) / total} : PixelShares{};
}

// Gives `next` the focus when `view` hides with the focus inside it, as a window whose
// focus chain goes on to `next` does.
class HandsFocusOnAsItHides : public QObject
{
public:
    HandsFocusOnAsItHides(QWidget *view, QWidget *next)
        : m_view(view)
        , m_next(next)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *focused = QApplication::focusWidget();
        if (watched == m_view && event->type() == QEvent::Hide && m_next && focused && m_view->isAncestorOf(focused)) {
            m_next->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_next;
};

} // namespace

TEST(ReaderInShells, BackInANarrowerWindowShowsTheReadersOwnPixels)
{
    REQUIRE_GENERATED_TEXT();
    TestSupport::loadReadingFonts();
    TestShellStores shell;
    TextServices text;
    ReaderStores stores;
    BibleDownloadStore downloads;
    AppShell app(shell, QSize(1280, 800), true,
        [&](ScreenFactory &screens) { registerBibleScreens(screens, readerScreenDeps(text, stores, downloads, shell.frames)); });
    settleReader(app);
    BibleScreen *reader = shownReader(app);
    ASSERT_TRUE(reader);

    // A page over the reader at the desktop width, then a window narrower than that.
    app.router->push(QStringLiteral("/hymns/catalog"));
    app.settle();
    ASSERT_FALSE(reader->isVisible());
    app.resize(QSize(900, 800));
    // Anything drawn through a graphics effect, or grabbed, renders the window: the covered
    // reader's shell gets the new width from inside that render. The page over the reader
    // is whatever screen the route has now, so the window is grabbed rather than the page.
    ASSERT_EQ(app.router->location(), QStringLiteral("/hymns/catalog"));
    (void)app.window.grab();

    app.router->pop();
    settleReader(app);
    ASSERT_EQ(shownReader(app), reader);
    ASSERT_GT(reader->width(), 0);
    // The middle of the reader, clear of the buttons floating over its edges.
    const QRect middle(reader->width() / 4, reader->height() / 4, reader->width() / 2, reader->height() / 2);
    const PixelShares shares = pixelShares(app, reader, middle);
    EXPECT_GT(shares.inked, 0.02) << "the reader paints no verses";
    EXPECT_LT(shares.differing, 0.01) << "the screen shows something else than the reader";
    TestSupport::saveGrab(app.window.screen()->grabWindow(app.window.winId()).toImage(), QStringLiteral("reader_back_at_900"));
}

// Ctrl+L on the reader beside the rail, the window's focus on the rail's first button, a
// reference typed and Enter: once the picker has gone the text has the keys, not the
// button the focus went back to, so Right is the next chapter.
TEST(ReaderInShells, AfterThePickerTheReadersKeysWorkAtOnce)
{
    REQUIRE_GENERATED_TEXT();
    TestSupport::loadReadingFonts();
    TestShellStores shell;
    TextServices text;
    ReaderStores stores;
    BibleDownloadStore downloads;
    AppShell app(shell, QSize(1400, 900), true,
        [&](ScreenFactory &screens) { registerBibleScreens(screens, readerScreenDeps(text, stores, downloads, shell.frames)); });
    ConnectivityStore connectivity;
    auto *overlay = new AppRootOverlay(app.router.get(), &connectivity, app.router->view(), &app.window, &shell.frames);
    overlay->setNavigation(*app.router, shell.frames);
    overlay->setGeometry(app.window.rect());
    overlay->show();
    app.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    // John 2, so that John 3 is in memory by the time it is asked for and shows at once.
    app.router->go(QStringLiteral("/bible?book=john&chapter=2&translation=kjv"));
    settleReader(app);
    BibleScreen *reader = shownReader(app);
    ASSERT_TRUE(reader);
    ASSERT_TRUE(text.json.getChapterVersesSync(QStringLiteral("john"), 3, QStringLiteral("kjv")));
    // The window gives its first control the focus as it shows: the rail's sidebar button.
    auto *rail = app.window.findChild<DesktopNavigationRail *>();
    ASSERT_TRUE(rail);
    auto *sidebar = rail->findChild<QToolButton *>();
    ASSERT_TRUE(sidebar);
    sidebar->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(sidebar));

    QTest::keyClick(app.window.windowHandle(), Qt::Key_L, Qt::ControlModifier);
    app.settle();
    auto *picker = app.window.findChild<BiblePassagePickerPanel *>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(picker->searchView()->field()));
    // A picker that leaves with the focus inside makes the window hand the focus on along
    // its chain, which in the app's window starts with the rail: to the rail's button.
    HandsFocusOnAsItHides handOn(Route::of(picker)->view(), sidebar);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("John 3:16"));
    QTest::keyClick(app.window.windowHandle(), Qt::Key_Return);
    settleReader(app);
    ASSERT_EQ(app.window.findChild<BiblePassagePickerPanel *>(), nullptr);
    EXPECT_EQ(reader->state().requestedBookId(), QStringLiteral("john"));
    EXPECT_EQ(reader->state().requestedChapter(), 3);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(reader->state().list()));

    QTest::keyClick(app.window.windowHandle(), Qt::Key_Right);
    settleReader(app);
    EXPECT_EQ(reader->state().requestedChapter(), 4);
}

// A quiz opened from the reader beside the rail takes the keys into its page, not onto the
// rail's first button; back on the reader, the text has them again.
TEST(ReaderInShells, AQuizOverTheReaderTakesTheKeysAndGivesThemBack)
{
    REQUIRE_GENERATED_TEXT();
    TestSupport::loadReadingFonts();
    TestShellStores shell;
    TextServices text;
    ReaderStores stores;
    BibleDownloadStore downloads;
    AppShell app(shell, QSize(1400, 900), true,
        [&](ScreenFactory &screens) { registerBibleScreens(screens, readerScreenDeps(text, stores, downloads, shell.frames)); });
    app.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    app.router->go(QStringLiteral("/bible?book=john&chapter=2&translation=kjv"));
    settleReader(app);
    BibleScreen *reader = shownReader(app);
    ASSERT_TRUE(reader);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(reader->state().list()));

    app.router->push(QStringLiteral("/lexicon/quiz"));
    app.settle();
    ASSERT_FALSE(reader->isVisible());
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_FALSE(isInShellChrome(focused, &app.window)) << "the focus is on the rail";
    const Route *holder = Route::of(focused);
    ASSERT_TRUE(holder) << focused->metaObject()->className();
    EXPECT_TRUE(holder->isCurrent());
    EXPECT_TRUE(holder->view()->isVisible());

    app.router->pop();
    settleReader(app);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(reader->state().list()));
    QTest::keyClick(app.window.windowHandle(), Qt::Key_Right);
    settleReader(app);
    EXPECT_EQ(reader->state().requestedChapter(), 3);
}
