// The commentary catalogue screen against the local backend seeded as a local run is:
// the fetched rows, the filters, a download with the study store's reload, a removal, a
// failed download and leaving while one runs.

#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"

#include "bootstrap/feature_views.h"
#include "data/local_bible_study_repository.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/library/presentation/widgets/library_download_all_button.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/catalog_filter_bar.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/snack_host.h"

#include "backend_test_fixture.h"
#include "generated_seed.h"
#include "recording_preference_store.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "worker_pool_drained.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// A small compact index: Psalm 23:1 and 23:2.
QByteArray catalogScreenIndex(const QString &author)
{
    // The author is put in as it stands, so it must hold no character that JSON needs escaped.
    // Every pack has one passage for Psalm 23:1, so the number found for that verse tells how many
    // packs are installed.
    return QStringLiteral(R"({"meta":{"category":"Western Theology","author":"%1"},
        "entries":{"Psalms":{"23":{"1":[{"t":"The Lord is my shepherd: a fixture."}],"2":[{"t":"Green pastures."}]}}}})")
        .arg(author)
        .toUtf8();
}

// Builds the real services around the test backend and shows the screen in a phone-sized window. A
// test seeds the rows or injects a load fault first and then calls open(), because the catalogue
// is fetched while open() waits. After that it drives time itself through settle().
class CommentaryCatalogScreenTest : public BackendTest
{
protected:
    // The source pointer is assigned inside the initialiser of connectivity. This works because
    // connectivitySource is declared first: its own nullptr default has already run and cannot
    // overwrite the pointer.
    CommentaryCatalogScreenTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
    {
        installFeatureViews();
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        // The services take raw pointers to each other, so they are built in the order of use:
        // sync, then storage, then the catalogue and the study store that both read from storage.
        CommentaryStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storageDeps.backend = BackendReader{client.get(), &scheduler};
        storage = std::make_unique<CommentaryStorageService>(storageDeps);
        CommentaryCatalogDeps deps;
        deps.backend = BackendReader{client.get(), &scheduler};
        deps.connectivity = &connectivity;
        deps.storage = storage.get();
        deps.clock = &clock;
        catalog = std::make_unique<CommentaryCatalogService>(deps);
        repository = std::make_unique<LocalBibleStudyRepository>(&prefs);
        study = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{repository.get(), nullptr, nullptr, storage.get()});
    }

    // The generated catalogue rows, each pointing at a small index of its own on this
    // emulator (the generated packs are served on the local run's port).
    bool seedCatalogue()
    {
        // Returns false instead of skipping here, since GTEST_SKIP only leaves the function it
        // stands in and the test body would run on.
        if (!TestSupport::hasGeneratedSeed(QStringLiteral("commentaries"))) {
            return false;
        }
        QFile file(TestSupport::generatedSeedPath(QStringLiteral("commentaries")));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        Json rows = parseJsonObject(file.readAll())["tables"]["commentary_catalog"];
        // Rows are taken by reference, so the new data_url lands in the JSON that is seeded below.
        for (Json &row : rows) {
            const QString id = QString::fromStdString(row["id"].get<std::string>());
            const QString author = QString::fromStdString(row["author"].get<std::string>());
            // The object's key and the row's data_url must name the same path, such as
            // tdavid/index.compact.json in the commentaries bucket, or the download would not find
            // the pack.
            emulator.putObject(QStringLiteral("commentaries"), id + QStringLiteral("/index.compact.json"), catalogScreenIndex(author));
            row["data_url"] = (emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/commentaries/") + id
                + QStringLiteral("/index.compact.json"))
                                  .toStdString();
        }
        // Emptied first, so that the table holds the generated rows alone and the tests can count
        // on exactly those.
        emulator.clearTable(QStringLiteral("commentary_catalog"));
        emulator.seed(QStringLiteral("commentary_catalog"), rows);
        return true;
    }

    // Call it once per test: it gives the page a layout, and Qt does not let a widget take a
    // second one. The layout makes the screen a child of the page, which then owns it.
    CommentaryCatalogScreen *open(AppRouter *router = nullptr)
    {
        CommentaryCatalogScreenDeps deps;
        deps.router = router;
        deps.catalog = catalog.get();
        deps.storage = storage.get();
        deps.study = study.get();
        deps.bulkInstall = &bulk;
        deps.clock = &clock;
        // The screen's animations run on the window's frame clock, so they move when a test
        // advances it and not with real time.
        deps.ticker = &window.frames;
        auto *screen = new CommentaryCatalogScreen(deps);
        auto *layout = new QVBoxLayout(window.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        // Loading also ends when the fetch fails, so the caller has to look at error(). EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(waitFor([&] {
            TestSupport::pumpFrame();
            return !screen->isLoading();
        }));
        settle();
        return screen;
    }

    // Each round delivers events, moves the frame clock by 300 ms and draws a frame. It is
    // repeated because one round may start work that shows only in the next; together they cover
    // 900 ms of animation.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpEvents();
            window.frames.advance(std::chrono::milliseconds(300));
            TestSupport::pumpFrame();
        }
    }

    static QStringList ids(const QList<CatalogEntry> &entries)
    {
        QStringList out;
        for (const CatalogEntry &entry : entries) {
            out.append(entry.id);
        }
        return out;
    }

    // The card shown for `id` once the list has laid it out (rows are placed in a frame).
    CatalogCard *card(CommentaryCatalogScreen &screen, const QString &id)
    {
        // Stays null if the wait runs out, which is how a caller learns that the card is not
        // there. Hidden cards are passed over because they remain children of the list.
        CatalogCard *found = nullptr;
        waitFor([&] {
            settle();
            for (CatalogCard *card : screen.list()->findChildren<CatalogCard *>()) {
                if (card->isVisible() && card->card().entry.id == id) {
                    found = card;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Looks once, after 400 ms of frame time, and does not wait for a dialog. Null therefore also
    // serves as the answer that no dialog was opened.
    QWidget *dialog(const QString &name)
    {
        TestSupport::pumpFrame();
        window.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : window.navigator.findChildren<QWidget *>(name)) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // Must stay above connectivity, whose initialiser assigns it.
    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    RecordingPreferenceStore prefs;
    // Members are destroyed from the bottom up, so each service goes before the ones it points to:
    // the study store and catalogue first, then storage, then sync and the preferences.
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> storage;
    std::unique_ptr<CommentaryCatalogService> catalog;
    std::unique_ptr<LocalBibleStudyRepository> repository;
    std::unique_ptr<BibleStudyStore> study;
    LibraryBulkInstallController bulk;
    // A commentary's index is parsed on a worker and stored by the storage when it ends,
    // which can be after the screen has gone: it ends here, while the storage is still there.
    WorkerPoolDrained workEnded;
    // Declared last and so destroyed first: the screen goes with its window while the services it
    // points to are still alive.
    NavigatorWindow window{QSize(420, 860)};
};

} // namespace

TEST_F(CommentaryCatalogScreenTest, ListsFiltersAndInstallsTheSeededCommentaries)
{
    if (!seedCatalogue()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    // The images saved below need the reading fonts, so they are loaded before the screen is
    // built.
    TestSupport::loadReadingFonts();
    CommentaryCatalogScreen *screen = open();
    ASSERT_EQ(screen->error(), std::nullopt);
    // The service's order: by author, descending.
    EXPECT_EQ(ids(screen->listed()), (QStringList{QStringLiteral("mhcc"), QStringLiteral("scofield"), QStringLiteral("tdavid")}));
    // The labels follow the centuries, not the cards: the Treasury is last in the list, yet its
    // "19th century" stands in the middle.
    EXPECT_EQ(screen->model()->periodLabels(),
        (QStringList{QStringLiteral("18th century"), QStringLiteral("19th century"), QStringLiteral("20th century")}));
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("commentary-catalog-before"));
    TestSupport::saveScreenGrab(window.page, QStringLiteral("commentary-catalog-before"));
    // Wide, the header, filters and cards span the width with the same side margins.
    window.navigator.resize(1400, 900);
    settle();
    TestSupport::saveScreenGrab(window.page, QStringLiteral("commentary-catalog-wide"));
    EXPECT_EQ(screen->filterBar()->width(), 1400);
    // Back to phone width before the chips and cards are tapped.
    window.navigator.resize(420, 860);
    settle();

    // "19th century" leaves the Treasury of David.
    CatalogFilterChip *nineteenth = nullptr;
    for (CatalogFilterChip *chip : screen->filterBar()->periodChips()) {
        if (chip->text() == QStringLiteral("19th century")) {
            nineteenth = chip;
        }
    }
    ASSERT_NE(nineteenth, nullptr);
    TestSupport::tapCentre(nineteenth);
    settle();
    EXPECT_EQ(ids(screen->listed()), QStringList{QStringLiteral("tdavid")});

    // Download: progress while it runs, then the badge and the reader's lookup finds it.
    CatalogCard *treasury = card(*screen, QStringLiteral("tdavid"));
    ASSERT_NE(treasury, nullptr);
    ASSERT_NE(treasury->downloadButton(), nullptr);
    treasury->downloadButton()->click();
    // Checked before any event is delivered, so the click itself has to enter the download in
    // progress().
    EXPECT_TRUE(screen->progress().contains(QStringLiteral("tdavid")));
    // The entry leaves progress() when a download fails as well, so this only shows that it has
    // ended. The badge and the lookup below show that it worked.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !screen->progress().contains(QStringLiteral("tdavid"));
    }));
    // Fetched again because an install rebuilds the screen and the old pointer may no longer be
    // valid.
    treasury = card(*screen, QStringLiteral("tdavid"));
    ASSERT_NE(treasury, nullptr);
    EXPECT_NE(treasury->installedBadge(), nullptr);
    // The test never asks the study store to reload; the finished download has to bring that
    // about.
    EXPECT_FALSE(study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).isEmpty());
    EXPECT_EQ(screen->model()->notInstalled().size(), 2);

    // Remove asks, removes, snacks.
    ASSERT_NE(treasury->installedBadge(), nullptr);
    treasury->installedBadge()->removeButton()->click();
    QWidget *confirm = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(confirm, nullptr);
    confirm->findChild<QPushButton *>(QStringLiteral("Remove"))->click();
    // Waits on the stored manifest, as the removal goes on after the dialog's button has been
    // clicked.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return storage->manifest().isEmpty();
    }));
    // The manifest can be empty before the message is up, so the screen gets a few more frames.
    settle();
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("C. H. Spurgeon removed from this device"));
    EXPECT_TRUE(study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).isEmpty());
}

TEST_F(CommentaryCatalogScreenTest, AFailedDownloadSnacksAndLeavingLetsADownloadFinish)
{
    if (!seedCatalogue()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    CommentaryCatalogScreen *screen = open();
    // Injected after open(), with a pattern that fits one pack's path, so the catalogue and the
    // Treasury's download are not affected.
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET","path_re":"mhcc/index"},"action":{"type":"status","status":500}})"));
    card(*screen, QStringLiteral("mhcc"))->downloadButton()->click();
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !screen->progress().contains(QStringLiteral("mhcc"));
    }));
    settle();
    EXPECT_TRUE(SnackHost::of(window.page).currentText().startsWith(QStringLiteral("Download failed: ")));
    // A failed download brings the button back, so the user can try again.
    EXPECT_NE(card(*screen, QStringLiteral("mhcc"))->downloadButton(), nullptr);

    // Leaving while the Treasury downloads: it is installed all the same.
    card(*screen, QStringLiteral("tdavid"))->downloadButton()->click();
    // No event is delivered between the click and the delete, so the download is still under way
    // when the screen goes.
    delete screen;
    // There is no screen left to settle, so this waits on storage alone. The failed download left
    // nothing there, which makes the Treasury the first entry.
    ASSERT_TRUE(waitFor([&] { return !storage->manifest().isEmpty(); }));
    EXPECT_EQ(storage->manifest().first().id, QStringLiteral("tdavid"));
}

TEST_F(CommentaryCatalogScreenTest, WithoutABackendTheLoadFailureShows)
{
    // The fault has to be in place before open(), which does the fetch. No rows are seeded, so
    // this test also runs without the generated assets.
    emulator.injectFault(
        Json::parse(R"({"match":{"method":"GET","path_re":"commentary_catalog"},"action":{"type":"status","status":500}})"));
    CommentaryCatalogScreen *screen = open();
    ASSERT_TRUE(screen->error().has_value());
    ASSERT_NE(screen->message(), nullptr);
    // Only the fixed start is compared; the rest of the text depends on the error.
    EXPECT_TRUE(screen->message()->text().startsWith(QStringLiteral("Failed to load catalog:\n")));
    // The header and the filters stay.
    EXPECT_TRUE(screen->filterBar()->isVisible());
}

TEST_F(CommentaryCatalogScreenTest, DownloadAllInstallsEveryCommentaryOneAfterTheOther)
{
    if (!seedCatalogue()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    CommentaryCatalogScreen *screen = open();
    auto *all = screen->findChild<LibraryDownloadAllButton *>();
    ASSERT_NE(all, nullptr);
    // The seeded sizes are known and come to less than 25 MB: no question first.
    EXPECT_TRUE(all->_idleLabel().startsWith(QStringLiteral("Download all (3 \u00B7 ")));
    QStringList steps;
    QObject::connect(&bulk, &LibraryBulkInstallController::changed, [&] {
        // Changes reported in other states are left out, so the list holds the count at the start
        // and after each install.
        if (bulk.stateOf(LibraryCategory::commentaries) == BulkInstallState::downloading) {
            steps.append(QStringLiteral("%1/%2")
                             .arg(bulk.completedOf(LibraryCategory::commentaries))
                             .arg(bulk.totalOf(LibraryCategory::commentaries)));
        }
    });
    all->button()->click();
    EXPECT_EQ(dialog(QStringLiteral("DownloadAllDialog")), nullptr);
    // Each install rebuilds the screen; the button then shown follows the walk.
    ASSERT_TRUE(waitFor([&] { return !steps.isEmpty(); }));
    // Looked up again, because the button clicked above may have been replaced by a rebuild.
    auto *shown = screen->findChild<LibraryDownloadAllButton *>();
    EXPECT_FALSE(shown->button()->isEnabled());
    EXPECT_TRUE(shown->button()->text().startsWith(QStringLiteral("Downloading ")));
    // The number in the middle is left open, since the walk may have moved on by the time the text
    // is read.
    EXPECT_TRUE(shown->button()->text().endsWith(QStringLiteral(" of 3\u2026")));
    ASSERT_TRUE(waitFor([&] {
        settle();
        return bulk.stateOf(LibraryCategory::commentaries) == BulkInstallState::done;
    }));
    // The walk can be done before the study store has read the new packs, so the lookup gets a
    // wait of its own.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return storage->manifest().size() == 3 && !study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).isEmpty();
    }));
    // "3/3" is part of the list, so the last install is counted while the state is still
    // downloading and done follows after it. A change reported twice would add a step and fail
    // here.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("0/3"), QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    EXPECT_EQ(study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).size(), 3);
    EXPECT_EQ(bulk.failedOf(LibraryCategory::commentaries), 0);
    // Nothing is left to download: the button goes.
    settle();
    // The button stays in the widget tree and is hidden, so it can still be found.
    EXPECT_TRUE(screen->findChild<LibraryDownloadAllButton *>()->isHidden());
}

TEST_F(CommentaryCatalogScreenTest, ACommentatorTheDirectoryKnowsHasABrowseLine)
{
    if (!seedCatalogue()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    TestSupport::loadReadingFonts();
    Commentator spurgeon;
    // The same id as the catalogue row, which is also the last part of the route opened below.
    spurgeon.id = QStringLiteral("tdavid");
    spurgeon.name = QStringLiteral("C. H. Spurgeon");
    // Set before open(), so the cards are built with the directory in place. It belongs to the
    // process and not to the fixture, which is why it has to be put back.
    commentatorDirectoryProvider().setValue(std::make_shared<const CommentatorDirectory>(QList<Commentator>{spurgeon}));
    // The process's directory goes back to none however the test ends.
    const std::shared_ptr<void> forget(nullptr, [](void *) { commentatorDirectoryProvider().setValue(nullptr); });
    StackRouter router(QStringLiteral("/library"));
    CommentaryCatalogScreen *screen = open(&router);
    CatalogCard *treasury = card(*screen, QStringLiteral("tdavid"));
    ASSERT_NE(treasury, nullptr);
    ASSERT_NE(treasury->openAction(), nullptr);
    TestSupport::tapCentre(treasury->picture());
    EXPECT_EQ(router.location(), QStringLiteral("/theologian/tdavid"));
    // One the directory lacks: no line, and a tap on the card does nothing.
    CatalogCard *henry = card(*screen, QStringLiteral("mhcc"));
    ASSERT_NE(henry, nullptr);
    EXPECT_EQ(henry->openAction(), nullptr);
    // Back to the start, so that a tap which wrongly navigated would show as a changed location.
    router.pop();
    TestSupport::tapCentre(henry->picture());
    EXPECT_EQ(router.location(), QStringLiteral("/library"));

    // "Puritans" leaves Matthew Henry; installed, its card shows the badge.
    for (CatalogFilterChip *chip : screen->filterBar()->categoryChips()) {
        // If no chip had this text nothing would be tapped, and the check of the listed ids would
        // fail with all three still there.
        if (chip->text() == QStringLiteral("Puritans")) {
            TestSupport::tapCentre(chip);
        }
    }
    settle();
    EXPECT_EQ(ids(screen->listed()), QStringList{QStringLiteral("mhcc")});
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("commentary-catalog-puritans"));
    TestSupport::saveScreenGrab(window.page, QStringLiteral("commentary-catalog-puritans"));
    card(*screen, QStringLiteral("mhcc"))->downloadButton()->click();
    // Waits for both: the pack has to be stored and the screen has to have dropped its progress
    // entry before the card can show the badge.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !storage->manifest().isEmpty() && screen->progress().isEmpty();
    }));
    ASSERT_NE(card(*screen, QStringLiteral("mhcc"))->installedBadge(), nullptr);
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("commentary-catalog-installed"));
    TestSupport::saveScreenGrab(window.page, QStringLiteral("commentary-catalog-installed"));
}

TEST_F(CommentaryCatalogScreenTest, KeystrokesShowTheMatchingCardsInOrderAndNeverAStaleOne)
{
    if (!seedCatalogue()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    CommentaryCatalogScreen *screen = open();
    // setText() does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand.
    const auto type = [&](const QString &text) {
        QLineEdit *field = screen->filterBar()->searchField();
        field->setText(text);
        Q_EMIT field->textEdited(text);
        settle();
    };
    // The cards on screen, top to bottom.
    const auto shownIds = [&] {
        // Reads the widgets themselves, while listed() gives what the screen means to show.
        // Comparing both with the expected ids catches a card left over from an earlier query.
        QList<CatalogCard *> shown;
        for (CatalogCard *card : screen->list()->findChildren<CatalogCard *>()) {
            if (card->isVisible()) {
                shown.append(card);
            }
        }
        // findChildren() follows the widget tree, which need not be the order on screen, so the
        // cards are sorted by their height in the list.
        std::sort(shown.begin(), shown.end(), [](CatalogCard *a, CatalogCard *b) { return a->y() < b->y(); });
        QStringList out;
        for (CatalogCard *card : shown) {
            out.append(card->card().entry.id);
        }
        return out;
    };
    const QStringList all = ids(screen->listed());
    ASSERT_EQ(all.size(), 3);
    // The queries narrow, widen, clear and match nothing in turn, so cards have to go and come
    // back. "C. " fits two authors and one more letter leaves the Treasury alone.
    const struct
    {
        const char *query;
        QStringList listed;
    } steps[] = {
        {"C. ", {QStringLiteral("scofield"), QStringLiteral("tdavid")}},
        {"C. H", {QStringLiteral("tdavid")}},
        {"C. ", {QStringLiteral("scofield"), QStringLiteral("tdavid")}},
        {"", all},
        {"Nobody", {}},
        {"", all},
    };
    for (const auto &step : steps) {
        // Names the query in a failure, as several steps expect the same ids.
        SCOPED_TRACE(step.query);
        type(QString::fromUtf8(step.query));
        EXPECT_EQ(ids(screen->listed()), step.listed);
        EXPECT_EQ(shownIds(), step.listed);
    }

    // An install while the search is narrowed: widened and narrowed again, the card says so.
    type(QStringLiteral("C. H"));
    CatalogCard *treasury = card(*screen, QStringLiteral("tdavid"));
    ASSERT_NE(treasury, nullptr);
    ASSERT_NE(treasury->downloadButton(), nullptr);
    treasury->downloadButton()->click();
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !screen->progress().contains(QStringLiteral("tdavid")) && !storage->manifest().isEmpty();
    }));
    // The empty query brings all cards back and the second narrows them again, so a card kept from
    // before the install would show here with its download button.
    for (const QString &query : {QString(), QStringLiteral("C. H")}) {
        SCOPED_TRACE(query.toStdString());
        type(query);
        treasury = card(*screen, QStringLiteral("tdavid"));
        ASSERT_NE(treasury, nullptr);
        EXPECT_NE(treasury->installedBadge(), nullptr);
        EXPECT_EQ(treasury->downloadButton(), nullptr);
    }
}
