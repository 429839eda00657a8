/*
 * Drives the desktop shell through a real `TabScaffold` and checks what its parts show and where
 * they lead. Most tests go through a fixture that sends the router to a location, builds the
 * scaffold over test stores and then reads the widgets back from `desktopShell()`. Animations run
 * on `shell.frames`, so a test can stop halfway through one with `advance()` or let it finish with
 * `settleShell()`. Navigation is checked through the router's location. The last two suites build
 * their own scaffold, because one needs a `Navigator` around it for a dialog and the other a
 * signed-in client.
 */
#include "backend_test_fixture.h"
#include "routes/app_shell_fixture.h"

#include "app/shell/desktop_navigation_rail.h"
#include "app/shell/desktop_shell.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/kept_aside_dialog.h"
#include "shared/widgets/navigator.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(DesktopAccountLabel, TheDisplayNameElseTheMailboxElseAccount)
{
    const auto s = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
    EXPECT_EQ(desktopAccountLabel(s("Ruth"), s("ruth@example.com")), QStringLiteral("Ruth"));
    EXPECT_EQ(desktopAccountLabel(std::nullopt, s("ruth.moab@example.com")), QStringLiteral("ruth.moab"));
    // The mailbox ends at the first "@", so "a@b@c" gives "a" and not "a@b".
    EXPECT_EQ(desktopAccountLabel(std::nullopt, s("a@b@c")), QStringLiteral("a"));
    EXPECT_EQ(desktopAccountLabel(std::nullopt, s("nomailbox")), QStringLiteral("nomailbox"));
    // Present but empty strings count as missing: an empty name falls through to the address, and
    // an empty address to "Account".
    EXPECT_EQ(desktopAccountLabel(s(""), s("")), QStringLiteral("Account"));
    EXPECT_EQ(desktopAccountLabel(std::nullopt, std::nullopt), QStringLiteral("Account"));
}

namespace {

class DesktopShellTest : public ::testing::Test
{
protected:
    // The default 1300 x 800 is wide enough for the desktop shell. A test must call this before
    // `rail()` or `selectedItems()`, which dereference the scaffold without a check.
    TabScaffold *makeScaffold(const QString &location, QSize size = QSize(1300, 800))
    {
        // The router moves before the scaffold exists, so the first build already shows the wanted
        // location and no navigation is left to settle.
        router.go(location);
        scaffold = std::make_unique<TabScaffold>(shell.stores(), router, new QLabel(QStringLiteral("page")));
        scaffold->resize(size);
        scaffold->show();
        settleShell(shell.frames);
        return scaffold.get();
    }

    DesktopNavigationRail *rail() const { return scaffold->desktopShell()->rail(); }

    // Collects the label of each lit item, not just the first, so comparing the result with a
    // one-element list also proves that nothing else is lit.
    QStringList selectedItems() const
    {
        QStringList lit;
        for (DesktopRailItem *item : rail()->items()) {
            if (item->isSelected()) {
                lit << item->option().label;
            }
        }
        return lit;
    }

    // The order matters: members are destroyed in reverse, so the scaffold goes first, while the
    // stores and the router it was built with are still alive.
    TestShellStores shell;
    StackRouter router;
    std::unique_ptr<TabScaffold> scaffold;
};

} // namespace

TEST_F(DesktopShellTest, TheRailListsItsSectionsInOrderNamedByTheirLabels)
{
    makeScaffold(QStringLiteral("/confessions/pinned/westminster-shorter-catechism"));
    EXPECT_EQ(rail()->shownSectionTitles(), (QStringList{QStringLiteral("STUDY"), QStringLiteral("LIBRARY")}));
    QStringList labels;
    for (DesktopRailItem *item : rail()->items()) {
        labels << item->option().label;
        EXPECT_EQ(item->accessibleName(), item->option().label);
    }
    EXPECT_EQ(labels,
        (QStringList{QStringLiteral("Bible"), QStringLiteral("Paths"), QStringLiteral("Topics"), QStringLiteral("Studies"),
            QStringLiteral("Journal"), QStringLiteral("Analyze"), QStringLiteral("Lexicon"), QStringLiteral("Devotional"),
            QStringLiteral("Hymns"), QStringLiteral("Creeds"), QStringLiteral("Letters"), QStringLiteral("Libraries")}));
    EXPECT_EQ(rail()->assistantItem()->accessibleName(), QStringLiteral("Assistant"));
    // A pinned creed lights "Creeds"; a page outside every prefix "Studies".
    EXPECT_EQ(selectedItems(), QStringList{QStringLiteral("Creeds")});
    router.go(QStringLiteral("/settings/legal"));
    settleShell(shell.frames);
    EXPECT_EQ(selectedItems(), QStringList{QStringLiteral("Studies")});

    // Selecting by keyboard.
    DesktopRailItem *lexicon = rail()->items().at(6);
    // Indexes count from zero in the order checked above: Bible is 0, Analyze 5, Lexicon 6. Return
    // reaches the item as a key event, so this covers the keyboard path and not the mouse one.
    lexicon->setFocus();
    QTest::keyClick(lexicon, Qt::Key_Return);
    EXPECT_EQ(router.location(), QStringLiteral("/lexicon"));
}

TEST_F(DesktopShellTest, TheSectionTitlesTakeTheMutedColourOfAThemeChosenLater)
{
    makeScaffold(QStringLiteral("/bible"));
    // The palette belongs to the whole application, so it is saved here and put back at the end,
    // together with the initial `AppColors`, for the tests that follow.
    const QPalette before = QApplication::palette();
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("lavender")));
    // Choosing a theme sets the application's palette and style sheet over a rail built earlier.
    QPalette chosen = before;
    chosen.setColor(QPalette::Window, toQColor(AppColors::background()));
    QApplication::setPalette(chosen);
    // Delivers pending change events to the rail's widgets before their colours are read.
    QCoreApplication::processEvents();
    QList<QLabel *> titles;
    for (QLabel *label : rail()->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("STUDY") || label->text() == QStringLiteral("LIBRARY")) {
            titles << label;
        }
    }
    // Without this count the loop below would pass on an empty list, checking nothing.
    ASSERT_EQ(titles.size(), 2);
    for (QLabel *title : titles) {
        EXPECT_EQ(title->palette().color(QPalette::WindowText), toQColor(AppColors::textMuted())) << title->text().toStdString();
    }
    AppColors::resetToInitial();
    QApplication::setPalette(before);
}

TEST_F(DesktopShellTest, CollapsingTurnsCompactWhileTheWidthRunsBelow140)
{
    makeScaffold(QStringLiteral("/bible"));
    EXPECT_EQ(rail()->width(), 224);
    EXPECT_FALSE(rail()->isCompact());
    EXPECT_EQ(rail()->collapseToggle()->toolTip(), QStringLiteral("Collapse sidebar"));

    QTest::mouseClick(rail()->collapseToggle(), Qt::LeftButton);
    // The preference is already stored by the click itself, before a single animation frame has
    // run.
    EXPECT_EQ(shell.prefs.getBool(QStringLiteral("desktop_sidebar_collapsed")), true);
    bool sawWideWhileRunning = false;
    bool sawCompactWhileRunning = false;
    // Sixteen steps of 16 ms make 256 ms, enough for the rail to run from 224 down to 64. Each
    // step compares the compact state with the width at that moment: at 150 the rail must still be
    // wide, at 130 compact, although the collapse was chosen long before.
    for (int frame = 0; frame < 16; ++frame) {
        shell.frames.advance(16ms);
        const int width = rail()->width();
        SCOPED_TRACE(width);
        EXPECT_EQ(rail()->isCompact(), width < 140);
        EXPECT_EQ(rail()->shownSectionTitles().isEmpty(), width < 140);
        // The account button decides by its own width, with its own limit of 110, so it may switch
        // on a different frame from the rail.
        EXPECT_EQ(rail()->accountButton()->isCompact(), rail()->accountButton()->width() < 110);
        EXPECT_EQ(rail()->items().first()->isCompact(), width < 140);
        // The two end widths are left out, so the flags prove that frames in mid-animation were
        // seen on both sides of 140. Otherwise a jump from 224 to 64 would pass.
        if (width > 64 && width < 224) {
            (width < 140 ? sawCompactWhileRunning : sawWideWhileRunning) = true;
        }
    }
    EXPECT_TRUE(sawWideWhileRunning);
    EXPECT_TRUE(sawCompactWhileRunning);
    EXPECT_EQ(rail()->width(), 64);
    EXPECT_EQ(rail()->collapseToggle()->toolTip(), QStringLiteral("Expand sidebar"));
    EXPECT_EQ(rail()->accountButton()->toolTip(), QStringLiteral("Account menu"));
    EXPECT_EQ(rail()->items().first()->toolTip(), QStringLiteral("Bible"));
    // The content card takes the freed width.
    EXPECT_EQ(scaffold->desktopShell()->contentCard()->geometry().left(), 64);
}

TEST_F(DesktopShellTest, TheAssistantAndNowPlayingColumnsGrowInSideBySide)
{
    makeScaffold(QStringLiteral("/topics"));
    DesktopShell *desktop = scaffold->desktopShell();
    QTest::mouseClick(rail()->assistantItem(), Qt::LeftButton);
    EXPECT_TRUE(scaffold->assistantOpen());
    // Stops partway through the opening, so the reveal lies strictly between 0 and 1 and the
    // now-playing column starts to grow while the assistant's is still moving.
    shell.frames.advance(120ms);
    EXPECT_GT(desktop->assistantReveal(), 0);
    EXPECT_LT(desktop->assistantReveal(), 1);
    HymnTrack hymn;
    hymn.id = QStringLiteral("h1");
    hymn.kind = HymnTrack::kHymn;
    shell.audio.setCurrentTrack(hymn);
    settleShell(shell.frames);
    EXPECT_TRUE(rail()->assistantItem()->isSelected());
    ASSERT_NE(desktop->assistantPanel(), nullptr);
    ASSERT_NE(desktop->nowPlayingPanel(), nullptr);
    // `QRect::right()` is the last pixel inside the rectangle, so adding 1 gives the edge where
    // the columns begin.
    const int card = desktop->contentCard()->geometry().right() + 1;
    EXPECT_EQ(card, 1300 - DesktopAssistantPanel::kWidth - DesktopNowPlayingPanel::kWidth);
    TestSupport::grabBoth(scaffold.get(), QStringLiteral("desktop-shell-assistant-column"));

    // The panel's close action closes the column; a pinned creed shows no now-playing.
    QTest::mouseClick(desktop->assistantPanel()->closeButton(), Qt::LeftButton);
    // The hymn stays the current track; the route alone takes the now-playing column away.
    router.go(QStringLiteral("/confessions/pinned/bcp-1662"));
    settleShell(shell.frames);
    EXPECT_FALSE(scaffold->assistantOpen());
    // Once the closing has settled the panel is gone and the accessor returns null, so a panel
    // pointer must not be kept across a close.
    EXPECT_EQ(desktop->assistantPanel(), nullptr);
    EXPECT_EQ(desktop->nowPlayingPanel(), nullptr);
    EXPECT_EQ(desktop->contentCard()->geometry().right() + 1, 1300);

    // A narrow window closes the assistant for good.
    QTest::mouseClick(rail()->assistantItem(), Qt::LeftButton);
    // Widening again does not bring the assistant back, which shows that the narrow width changes
    // the open state itself and does not merely hide the column.
    scaffold->resize(900, 800);
    settleShell(shell.frames);
    scaffold->resize(1300, 800);
    settleShell(shell.frames);
    EXPECT_FALSE(scaffold->assistantOpen());
}

TEST_F(DesktopShellTest, TheAccountMenuOpensItsDestinationsByKeyboard)
{
    makeScaffold(QStringLiteral("/bible"));
    EXPECT_EQ(rail()->accountButton()->label(), QStringLiteral("Account"));
    QMenu *menu = rail()->buildAccountMenu();
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // Separators become a dash, so one comparison covers the entries, their order and their
        // grouping.
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    }
    EXPECT_EQ(entries,
        (QStringList{QStringLiteral("Settings"), QStringLiteral("Reading & Text"), QStringLiteral("Account"), QStringLiteral("—"),
            QStringLiteral("Studies"), QStringLiteral("Marks"), QStringLiteral("History"), QStringLiteral("Sync & Backup"),
            QStringLiteral("—"), QStringLiteral("Sign In")}));
    // `popup()` returns at once, unlike `exec()`, so the test can go on to inspect the menu and
    // send it keys.
    menu->popup(QPoint(10, 10));
    // Its rounded card is the whole window: no square corner is left for the
    // platform to fill where no compositor draws transparent pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRegion shape = menu->mask();
    const QRect box = menu->rect();
    EXPECT_TRUE(shape.contains(box.center()));
    for (const QPoint &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    }
    // One pixel below the middle of the top edge must be inside, so the mask cuts only the corners
    // and does not shrink the whole card.
    EXPECT_TRUE(shape.contains(QPoint(box.center().x(), box.top() + 1)));

    // The menu opens with no entry active: the first Down picks "Settings", the second "Reading &
    // Text", and Return opens it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(router.location(), QStringLiteral("/settings/reading"));

    QMenu *again = rail()->buildAccountMenu();
    // `trigger()` runs the action without the menu being shown. The last entry is "Sign In" here,
    // since nobody is signed in.
    again->actions().last()->trigger();
    EXPECT_EQ(router.location(), QStringLiteral("/sign-in"));
}

// While the user has a copy of saved data kept aside, the account menu lists "Saved data
// kept aside" above signing in or out, and it opens the list of copies.
TEST(DesktopShellKeptAsideTest, TheAccountMenuLeadsToTheCopiesWhileAnyIsKept)
{
    MemoryPreferenceStore prefs;
    // The preference store in use is process-wide. It is remembered here, or null if there was
    // none, and the test's own store takes its place before the shell is built.
    PreferenceStore *before = PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
    PreferenceStore::setInstance(&prefs);
    TestShellStores shell;
    StackRouter router(QStringLiteral("/bible"));
    Navigator navigator;
    TabScaffold *scaffold = nullptr;
    // The scaffold is a route of a `Navigator` here because the dialog is later looked for among
    // the navigator's children. The builder hands the scaffold out through the captured pointer,
    // which stays null until the route's page is built.
    navigator.push(new PageRoute([&](PageRoute &) {
        scaffold = new TabScaffold(shell.stores(), router, new QLabel(QStringLiteral("page")));
        return scaffold;
    }));
    navigator.resize(1300, 800);
    navigator.show();
    settleShell(shell.frames);
    ASSERT_NE(scaffold, nullptr);
    DesktopNavigationRail *rail = scaffold->desktopShell()->rail();
    // Builds a new menu on each call, so the texts reflect the copies kept at that moment; a menu
    // built earlier would not show a later change. `deleteLater()` leaves the freeing to the event
    // loop.
    const auto entries = [rail] {
        QStringList texts;
        QMenu *menu = rail->buildAccountMenu();
        for (QAction *action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        menu->deleteLater();
        return texts;
    };
    EXPECT_FALSE(entries().contains(KeptAsideDialog::kTitle));

    // "[{" is JSON cut off in the middle. `keep()` returns the key of the copy, which is compared
    // with the dialog's entry and later used to discard it.
    prefs.setString(QStringLiteral("bible_verse_notes_user_1"), QStringLiteral("[{"));
    const std::optional<QString> copy
        = KeptAsideValues::keep(prefs, QStringLiteral("bible_verse_notes_user_1"), QStringLiteral("Test"), QStringLiteral("cut short"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(entries(),
        (QStringList{QStringLiteral("Settings"), QStringLiteral("Reading & Text"), QStringLiteral("Account"), QStringLiteral("—"),
            QStringLiteral("Studies"), QStringLiteral("Marks"), QStringLiteral("History"), QStringLiteral("Sync & Backup"),
            KeptAsideDialog::kTitle, QStringLiteral("—"), QStringLiteral("Sign In")}));
    QMenu *menu = rail->buildAccountMenu();
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction *action : menu->actions()) {
        if (action->text() == KeptAsideDialog::kTitle) {
            // The whole label shows: 16 + 18 + 12 px of icon before it, 16 after.
            QWidget *entry = static_cast<QWidgetAction *>(action)->defaultWidget();
            QFont font;
            font.setPixelSize(14);
            font.setWeight(QFont::DemiBold);
            // The 62 is 16 + 18 + 12 + 16, so an entry 262 px wide leaves 200 px for the label.
            // The font set above is what the label's width is measured in.
            EXPECT_GE(entry->width() - 62, QFontMetrics(font).horizontalAdvance(KeptAsideDialog::kTitle));
            action->trigger();
        }
    }
    KeptAsideDialog *dialog = nullptr;
    // The condition also assigns: it is polled until the dialog turns up under the navigator, and
    // leaves it in `dialog`.
    ASSERT_TRUE(TestSupport::waitFor([&] { return (dialog = navigator.findChild<KeptAsideDialog *>()) != nullptr; }));
    ASSERT_EQ(dialog->copies().size(), 1);
    EXPECT_EQ(dialog->copies().first().copyKey, *copy);
    EXPECT_EQ(router.location(), QStringLiteral("/bible")) << "the list opens over the page";

    KeptAsideValues::discard(prefs, *copy);
    EXPECT_FALSE(entries().contains(KeptAsideDialog::kTitle));
    // `prefs` is a local and ends with this test, so the earlier store has to be in place again
    // before it returns.
    PreferenceStore::setInstance(before);
}

// Adds nothing to `BackendTest`; it only gives these tests a suite name of their own.
class DesktopShellAccountTest : public BackendTest
{ };

TEST_F(DesktopShellAccountTest, SignOutEndsSignedOutOnTheReader)
{
    client = makeClient(secrets);
    const QString id = signIn(*client, QStringLiteral("naomi@example.com"));
    emulator.seed(QStringLiteral("user_profiles"), Json{{"user_id", id.toStdString()}, {"display_name", nullptr}});
    AuthStore auth({client.get(), nullptr});
    // The client signed in before this store was made, so `initialize()` has to pick up the
    // existing session for the label to show the user.
    auth.initialize();
    TestShellStores shell(&auth);
    StackRouter router(QStringLiteral("/settings"));
    TabScaffold scaffold(shell.stores(), router, new QLabel(QStringLiteral("page")));
    scaffold.resize(1300, 800);
    scaffold.show();
    settleShell(shell.frames);
    DesktopNavigationRail *rail = scaffold.desktopShell()->rail();
    EXPECT_EQ(rail->accountButton()->label(), QStringLiteral("naomi"));
    EXPECT_EQ(rail->accountButton()->accessibleName(), QStringLiteral("naomi"));

    QMenu *menu = rail->buildAccountMenu();
    ASSERT_EQ(menu->actions().last()->text(), QStringLiteral("Sign Out"));
    menu->actions().last()->trigger();
    // Signing out does not finish within `trigger()`, so the test waits for the move to the reader
    // and only then checks the store, the client and the label.
    ASSERT_TRUE(TestSupport::waitFor([&] { return router.location() == QStringLiteral("/bible"); }));
    EXPECT_FALSE(auth.isSignedIn());
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(rail->accountButton()->label(), QStringLiteral("Account"));
}
