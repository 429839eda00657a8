// The account page over the emulator's account store: the guest and signed-in views,
// the identity card's texts, the display-name dialog's rules and the deletion sheet's
// password and provider forms.

#include "features/auth/presentation/screens/account_screen.h"

#include "auth_screens_fixture.h"
#include "features/auth/application/account_sync_status.h"
#include "features/auth/presentation/widgets/account_views.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "services/backend/backend_reachability.h"
#include "services/library/library_bulk_install_controller.h"
#include "shared/providers/app_stores.h"

#include "utils/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// Adds the state a deletion has to undo, an installed library and a finished bulk install, and a
// way to open the page. The folders are made under whatever AppPaths::documents() returns at that
// moment, so the deletion tests create their ScopedAppPaths before they call for a library.
class AccountScreenTest : public AuthScreensFixture
{
protected:
    // A documents folder holding an installed library, one folder per content kind.
    QStringList installLibrary()
    {
        const QStringList folders
            = {QStringLiteral("confessions"), QStringLiteral("hymnals"), QStringLiteral("commentaries"), QStringLiteral("letters")};
        for (const QString &folder : folders) {
            // The inner folder leaves none of them empty, so a wipe that only removes empty
            // folders would be noticed.
            EXPECT_TRUE(QDir().mkpath(AppPaths::documents() + QLatin1Char('/') + folder + QStringLiteral("/inner")));
        }
        return folders;
    }

    // The app's bulk installer after one finished install-all walk, so a reset shows.
    LibraryBulkInstallController &finishedBulkInstall()
    {
        // Belongs to the app-wide stores and not to the test, so the reference shows what a
        // deletion does to the very object the app uses.
        LibraryBulkInstallController &bulk = AppStores::instance().libraryBulkInstall();
        // The step given to the walk returns at once, so the walk reaches its done state without
        // installing anything.
        TestSupport::runTask(bulk.installAll(LibraryCategory::hymns, 1, [](int) -> Task<> { co_return; }));
        EXPECT_EQ(bulk.stateOf(LibraryCategory::hymns), BulkInstallState::done);
        return bulk;
    }

    std::unique_ptr<AccountScreen> openPage()
    {
        // The test owns the page and must keep the pointer for as long as it reads the view.
        auto page = std::make_unique<AccountScreen>(screenDeps());
        show(page.get());
        return page;
    }
};

} // namespace

TEST_F(AccountScreenTest, AnAnonymousSessionShowsTheGuestView)
{
    AuthStore &auth = store();
    TestSupport::runTask(client->signUp(QString(), QString()));
    TestSupport::pumpFrame();
    ASSERT_TRUE(auth.needsAccount());
    const auto page = openPage();
    EXPECT_TRUE(page->showsGuestView());
    // The cast gives null for any other kind of view, and the check below then stops the test
    // before the clicks.
    auto *guest = qobject_cast<GuestAccountView *>(page->currentView());
    ASSERT_TRUE(guest);
    guest->createButton()->click();
    guest->signInButton()->click();
    // The whole list is compared, so a further navigation or a changed order fails too.
    EXPECT_EQ(router.calls, (QStringList{QStringLiteral("push /sign-up"), QStringLiteral("push /sign-in")}));
}

TEST_F(AccountScreenTest, SignedInViewShowsTheTrimmedNameAndFlipsWithTheStore)
{
    const QString id = signInAs(QStringLiteral("reader@x.test"));
    // The blanks are stored in the profile row, so the clean text on the card shows that they are
    // trimmed on the way there.
    setProfileName(id, "  Test Reader ");
    store();
    const auto page = openPage();
    ASSERT_TRUE(TestSupport::waitFor([&] { return store().displayName().has_value(); }));
    // The store having the name does not mean the page has drawn it; the frame lets the page catch
    // up before it is read.
    TestSupport::pumpFrame();
    EXPECT_FALSE(page->showsGuestView());
    auto *card = page->currentView()->findChild<AccountIdentityCard *>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->nameRow()->shownText(), QStringLiteral("Test Reader"));
    EXPECT_EQ(card->nameRow()->actionWord(), QStringLiteral("Edit"));
    EXPECT_EQ(card->emailText(), QStringLiteral("reader@x.test"));
    EXPECT_TRUE(page->currentView()->findChild<AccountDangerZone *>());

    // The page stays open across the sign-out, so the guest view has to come from the store's
    // change and not from opening the page anew.
    TestSupport::runTask(store().signOut());
    TestSupport::pumpFrame();
    EXPECT_TRUE(page->showsGuestView());
}

TEST_F(AccountScreenTest, IdentityCardWithoutNameOrEmail)
{
    // Built without a page or a store, as the card takes its texts directly. A name of blanks has
    // to read like a missing one, with "Add" in place of "Edit".
    AccountIdentityCard card(std::optional<QString>(QStringLiteral("   ")), std::nullopt, [] {});
    EXPECT_EQ(card.emailText(), QStringLiteral("No email"));
    EXPECT_EQ(card.nameRow()->shownText(), QStringLiteral("Add your name"));
    EXPECT_EQ(card.nameRow()->actionWord(), QStringLiteral("Add"));
    AccountIdentityCard none(std::nullopt, std::nullopt, [] {});
    EXPECT_EQ(none.nameRow()->actionWord(), QStringLiteral("Add"));
}

// The sync status follows the last request's outcome, not a fixed "Connected": a backend
// that stopped answering (or a gateway that cannot reach it) shows at the next request,
// and the line under it says when the account's sync last went through.
TEST_F(AccountScreenTest, TheSyncStatusFollowsTheLastRequestAndSaysWhenSyncLastWentThrough)
{
    // This test has its own client, secrets and reachability, so the state shown comes only from
    // the requests made below. The client and the row are given pointers to these objects, so they
    // are declared after them and destroyed before them.
    BackendReachability reachability;
    MemorySecretStore ownSecrets;
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &ownSecrets;
    deps.reachability = &reachability;
    SupabaseClient app(deps);
    clock.setNow(QDateTime(QDate(2026, 4, 6), QTime(14, 40), Qt::LocalTime));
    AccountSyncStatusRow row(QStringLiteral("reader-1"), &reachability, &clock);
    // Before the first request nothing is known, and that is shown as connected; it takes a failed
    // request to say otherwise.
    EXPECT_EQ(row.statusText(), QStringLiteral("Connected"));
    EXPECT_EQ(row.lastSyncedText(), QStringLiteral("Not synced yet"));

    // Makes one read through the client, which passes the outcome on to the reachability object. A
    // refused or failed read throws, and without the catch it would end the test before the row is
    // checked.
    const auto request = [&] {
        try {
            TestSupport::runTask(app.select(PostgrestQuery(QStringLiteral("dictionary_entries"))));
        } catch (const std::exception &) {
            // Its outcome is what the row shows.
        }
    };
    request();
    // Built from local time like the clock's setting above, so the expected 14:32 holds in any
    // time zone.
    reachability.noteSynced(QStringLiteral("reader-1"), QDateTime(QDate(2026, 4, 6), QTime(14, 32), Qt::LocalTime).toMSecsSinceEpoch());
    EXPECT_EQ(row.statusText(), QStringLiteral("Connected"));
    EXPECT_EQ(row.lastSyncedText(), QStringLiteral("Last synced at 14:32"));

    struct Step
    {
        const char *what;
        std::function<void()> before;
        QString status;
    };
    // The order matters. The refusal follows a 504, so "Connected" there shows the status
    // recovering and not just staying as it was. Each fault serves a single request and does not
    // reach the next step, and stopping the emulator comes last because nothing starts it again.
    const std::vector<Step> steps = {
        {"a gateway that cannot reach the service",
            [&] {
                emulator.injectFault(
                    Json{{"match", {{"path_re", "^/rest/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 504}}}});
            },
            QStringLiteral("Can't reach the server")},
        {"a refusal is an answer",
            [&] {
                emulator.injectFault(
                    Json{{"match", {{"path_re", "^/rest/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 403}}}});
            },
            QStringLiteral("Connected")},
        {"the backend stopped", [&] { emulator.stop(); }, QStringLiteral("Can't reach the server")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        request();
        EXPECT_EQ(row.statusText(), step.status);
        // The time of the last sync is kept apart from the status: failed requests do not clear it
        // and answered ones do not renew it.
        EXPECT_EQ(row.lastSyncedText(), QStringLiteral("Last synced at 14:32"));
    }
    // Another account's sync says nothing of this one's.
    reachability.noteSynced(QStringLiteral("reader-2"), clock.nowMs());
    // The row was made for reader-1, and its own 14:32 goes too once reader-2 has synced: a sync
    // time is shown only while the latest one belongs to the row's account.
    EXPECT_EQ(row.lastSyncedText(), QStringLiteral("Not synced yet"));
}

TEST(AccountSyncStatusTest, TheLastSyncIsSaidByTheDayItWasOn)
{
    // The calendar day decides the wording, not the hours gone by. 23:59 on 5 April is only some
    // nine hours before this moment and still gets its date, while 00:01 on the same day shows the
    // time alone. The year is added only when it is another one, as for 31 Dec 2025.
    const QDateTime now(QDate(2026, 4, 6), QTime(9, 5), Qt::LocalTime);
    // Goes through local time in the same way as the present moment above, so the expected texts
    // do not depend on the machine's time zone.
    const auto at = [](QDate date, QTime time) { return std::optional<qint64>(QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch()); };
    struct Case
    {
        BackendReachability::State state;
        std::optional<qint64> synced;
        AccountSyncStatus shown;
    };
    const std::vector<Case> cases = {
        {BackendReachability::State::unknown, std::nullopt, {true, QStringLiteral("Connected"), QStringLiteral("Not synced yet")}},
        {BackendReachability::State::answered, at(QDate(2026, 4, 6), QTime(0, 1)),
            {true, QStringLiteral("Connected"), QStringLiteral("Last synced at 00:01")}},
        {BackendReachability::State::unreachable, at(QDate(2026, 4, 5), QTime(23, 59)),
            {false, QStringLiteral("Can't reach the server"), QStringLiteral("Last synced 5 Apr at 23:59")}},
        {BackendReachability::State::unreachable, at(QDate(2025, 12, 31), QTime(8, 0)),
            {false, QStringLiteral("Can't reach the server"), QStringLiteral("Last synced 31 Dec 2025 at 08:00")}},
    };
    for (const Case &c : cases) {
        // Compares the flag and both texts at once; the sync line goes into the message to tell
        // which case failed.
        EXPECT_EQ(accountSyncStatus(c.state, c.synced, now), c.shown) << c.shown.lastSynced.toStdString();
    }
}

TEST_F(AccountScreenTest, DisplayNameDialogValidatesAndTheDoneKeyKeepsAnInvalidNameOpen)
{
    signInAs(QStringLiteral("reader@x.test"));
    _DisplayNameDialog dialog(store());
    dialog.show();
    struct Row
    {
        QString text;
        bool enabled;
    };
    // The length is taken after trimming: " A " has three characters but only one that counts, so
    // saving stays off, while the two of "Al" are enough.
    const Row rows[] = {{QStringLiteral("A"), false}, {QStringLiteral(" A "), false}, {QStringLiteral("Al"), true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        dialog.field()->setText(row.text);
        EXPECT_EQ(dialog.saveButton()->isEnabled(), row.enabled);
    }
    dialog.field()->setText(QString(50, QLatin1Char('a')));
    // A typed key, unlike a text set by code, takes the path a reader's input takes, and the field
    // must drop what goes past its limit.
    QTest::keyClick(dialog.field(), Qt::Key_B);
    EXPECT_EQ(dialog.field()->text().size(), _DisplayNameDialog::kMaxLength);

    dialog.field()->setText(QStringLiteral("A"));
    // Return does not go through the Save button, so its being disabled is no protection here. The
    // key's handler has to check the name itself, and must neither start a save nor close the
    // dialog.
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_FALSE(dialog.saving());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AccountScreenTest, DeletionSheetAsksAPasswordOrTheProvider)
{
    signInAs(QStringLiteral("reader@x.test"));
    const auto password = DeleteAccountSheet::_buildFlow(screenDeps());
    DeleteAccountSheet sheet(password, &router);
    EXPECT_TRUE(sheet.fields()->passwordField());
    EXPECT_EQ(sheet.deleteButton()->text(), QStringLiteral("Delete my account"));
    // One letter short of the word. The word is checked first, so the message is about it although
    // the password is empty too, and the sheet never turns busy.
    sheet.fields()->confirmField()->setText(QStringLiteral("DELET"));
    sheet._onDelete();
    EXPECT_EQ(sheet.error(), QStringLiteral("Type DELETE to confirm."));
    EXPECT_FALSE(sheet.busy());

    // Blanks and case are forgiven, so this passes as DELETE and the empty password is the next
    // thing to be refused.
    sheet.fields()->confirmField()->setText(QStringLiteral(" delete "));
    sheet._onDelete();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !sheet.busy(); }));
    EXPECT_EQ(sheet.error(), QStringLiteral("Enter your password to confirm."));

    // A provider's flow needs no operations here, because only the fields built for it are looked
    // at and nothing is run.
    AccountDeletionFlow google(QStringLiteral("google"), {});
    DeleteAccountSheetFields fields(google);
    EXPECT_FALSE(fields.passwordField());
    ASSERT_TRUE(fields.hint());
    EXPECT_EQ(fields.hint()->text(), QStringLiteral("You'll re-confirm with Google to continue."));

    // The button shows its label's ampersand: no letter of it becomes a mnemonic.
    DeleteAccountSheet providerSheet(
        std::make_shared<AccountDeletionFlow>(QStringLiteral("google"), AccountDeletionFlow::Operations{}), &router);
    const QString shown = providerSheet.deleteButton()->text();
    // In a button's text Qt draws "&&" as one ampersand, while a single one marks the next
    // character as a shortcut. An empty result means that no such mark is left.
    EXPECT_TRUE(QKeySequence::mnemonic(shown).isEmpty()) << shown.toStdString();
    // Turns the doubled ampersand back into one to compare with the label as the reader sees it.
    EXPECT_EQ(QString(shown).replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Confirm with Google & delete"));
}

TEST_F(AccountScreenTest, ASheetSizedBeforeItsMessageScrollsTheMessageIntoView)
{
    signInAs(QStringLiteral("reader@x.test"));
    DeleteAccountSheet sheet(DeleteAccountSheet::_buildFlow(screenDeps()), &router);
    // As tall as the sheet opened without a message.
    sheet.resize(420, sheet.sizeHint().height());
    sheet.QWidget::show();
    TestSupport::pumpFrame();
    // The form is still empty, so this brings up the message about the missing word after the
    // height has been fixed.
    sheet._onDelete();
    ASSERT_EQ(sheet.error(), QStringLiteral("Type DELETE to confirm."));
    TestSupport::pumpFrame();
    auto *message = sheet.findChild<QLabel *>(QStringLiteral("DeleteAccountError"));
    ASSERT_TRUE(message);
    // Put into the sheet's own coordinates, as the label may lie inside nested widgets. The whole
    // label has to fit, so a message cut off at the edge fails as well.
    const QRect shown = QRect(message->mapTo(&sheet, QPoint(0, 0)), message->size());
    EXPECT_TRUE(sheet.rect().contains(shown)) << shown.y() << " in " << sheet.height();
}

TEST_F(AccountScreenTest, PasswordDeletionWipesTheLibraryRestartsTheIntroAndEndsOnWelcome)
{
    TestSupport::ScopedAppPaths paths;
    const QStringList folders = installLibrary();
    LibraryBulkInstallController &bulk = finishedBulkInstall();
    const QString id = signInAs(QStringLiteral("ruth@x.test"));
    store();
    onboarding.markComplete();
    ASSERT_TRUE(onboarding.introCompleted());

    // Held by a plain pointer because the test destroys it in the middle of the deletion.
    auto *sheet = new DeleteAccountSheet(DeleteAccountSheet::_buildFlow(screenDeps()), &router);
    sheet->fields()->confirmField()->setText(QStringLiteral("delete"));
    sheet->fields()->passwordField()->setText(kPassword);
    sheet->_onDelete();
    // Shows that the deletion is under way before the sheet goes; without this check the test
    // could pass with nothing left running.
    EXPECT_TRUE(sheet->busy());
    // The sheet is dragged away while the deletion runs: it still ends on the carousel.
    delete sheet;
    // The checks below do not wait any more, so the wipe, the reset of the intro and the sign-out
    // all have to be done before the flow moves to the welcome page.
    ASSERT_TRUE(TestSupport::waitFor([&] { return router.calls.contains(QStringLiteral("go /welcome")); }, std::chrono::seconds(10)));
    for (const QString &folder : folders) {
        EXPECT_FALSE(QFileInfo::exists(AppPaths::documents() + QLatin1Char('/') + folder)) << qPrintable(folder);
    }
    EXPECT_FALSE(onboarding.introCompleted());
    // A missing flag reads as true here and fails, so the reset has to store false and not just
    // drop the key.
    EXPECT_FALSE(flagPrefs.getBool(OnboardingStore::kIntroCompletedKey).value_or(true));
    // The installer stood at done before, so idle with a count of 0 can only come from a reset.
    // Otherwise it would go on reporting hymns that the wipe has removed.
    EXPECT_EQ(bulk.stateOf(LibraryCategory::hymns), BulkInstallState::idle);
    EXPECT_EQ(bulk.completedOf(LibraryCategory::hymns), 0);
    // The account is gone from the backend too, not only from this device.
    EXPECT_TRUE(emulator.user(id).is_null());
    EXPECT_FALSE(store().isSignedIn());
}

TEST_F(AccountScreenTest, ADeletionPast45SecondsShowsItsMessageAndKeepsTheLibraryAndTheIntro)
{
    TestSupport::ScopedAppPaths paths;
    const QStringList folders = installLibrary();
    LibraryBulkInstallController &bulk = finishedBulkInstall();
    signInAs(QStringLiteral("ruth@x.test"));
    store();
    onboarding.markComplete();
    // The answer is held back for 46 seconds, one more than the app waits. The limit runs on the
    // fake scheduler, so the test does not sit through that time.
    emulator.injectFault(Json{
        {"match", {{"path_re", "/functions/v1/delete-account"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 46000}}}});

    DeleteAccountSheet sheet(DeleteAccountSheet::_buildFlow(screenDeps()), &router);
    sheet.fields()->confirmField()->setText(QStringLiteral("DELETE"));
    sheet.fields()->passwordField()->setText(kPassword);
    sheet._onDelete();
    // The time may be moved only after the request has reached the backend. Moved earlier, it
    // could pass before the limit has started, and the sheet would stay busy.
    ASSERT_TRUE(TestSupport::waitFor([&] { return requests(QStringLiteral("/functions/v1/delete-account")) == 1; }));
    EXPECT_TRUE(sheet.busy());
    scheduler.advance(45s);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !sheet.busy(); }, 5s));
    EXPECT_EQ(sheet.error(),
        QStringLiteral("The delete request is taking longer than expected. Check your connection, then reopen this screen to confirm."));
    // The button has to come back, so the reader can try again from the same sheet.
    EXPECT_TRUE(sheet.deleteButton()->isEnabled());
    // A timeout leaves open whether the account is gone, so nothing on the device may be wiped:
    // the library, the intro flag and the installer's state all stay as they were.
    for (const QString &folder : folders) {
        EXPECT_TRUE(QFileInfo::exists(AppPaths::documents() + QLatin1Char('/') + folder)) << qPrintable(folder);
    }
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(bulk.stateOf(LibraryCategory::hymns), BulkInstallState::done);
    // No navigation at all, so the reader stays where the message is shown.
    EXPECT_TRUE(router.calls.isEmpty());
    // The session stays; the server may still finish the deletion, as the message says.
    EXPECT_TRUE(store().isSignedIn());
}
