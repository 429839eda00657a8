// The reader in the app's own shells, under a page opened over it: going back shows the
// reader again on the screen, whatever the window did meanwhile.

#include "reader_screen_fixture.h"
#include "routes/app_shell_fixture.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QScreen>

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

} // namespace

TEST(ReaderUnderAPage, BackInANarrowerWindowShowsTheReadersOwnPixels)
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
    // reader's shell gets the new width from inside that render.
    ASSERT_TRUE(app.shownScreen());
    (void)app.shownScreen()->grab();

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
