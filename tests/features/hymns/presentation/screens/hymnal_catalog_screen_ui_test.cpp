// "Browse Hymnals" on the local backend: the cards and their actions, a cover that fails,
// an install from its first report to the installed badge, a failed install, a removal
// asked and cancelled or confirmed, the download-all inputs and the failure without a
// backend.

#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"

#include "bootstrap/feature_views.h"
#include "services/backend/supabase_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"

#include "backend_test_fixture.h"
#include "generated_seed.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Fixture that runs the catalog service and the screen against the emulator, with connectivity,
// preferences and frames driven by hand. A test seeds the table, calls open, then goes on in
// rounds of an action, a wait and a fresh look at the cards. The services hold raw pointers to
// other members, so what they point to is declared before them. The screens live in the page of
// window, which is the last member and therefore the first destroyed.
class HymnalCatalogScreenTest : public BackendTest
{
protected:
    // The source is assigned inside the initializer of connectivity, which lets the test keep a
    // pointer to the object it hands over. This works because connectivitySource is declared
    // first: its nullptr default is applied before the assignment and cannot overwrite it.
    HymnalCatalogScreenTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
        , storage(HymnStorageDeps{&prefs, nullptr, nullptr})
    {
        installFeatureViews();
        connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
        signInAsServiceClient();
        catalog = makeCatalog(BackendReader{client.get(), &scheduler});
        // The small hymnal gets a data object with two hymns. Nothing is stored under
        // broken/none.json, so an install of the broken hymnal fails when its data is fetched.
        emulator.putObject(QStringLiteral("hymnals"), QStringLiteral("small/index.compact.json"),
            R"({"hymns":[{"id":"s1","title":"One"},{"id":"s2","title":"Two"}]})");
    }

    // The reader is a parameter so that a test can make a second service without a client.
    // Storage, connectivity, preferences and clock stay the shared ones, so the two services
    // differ in their backend alone.
    std::unique_ptr<HymnCollectionCatalogService> makeCatalog(BackendReader backend)
    {
        HymnCollectionCatalogDeps deps;
        deps.backend = backend;
        deps.storage = &storage;
        deps.connectivity = &connectivity;
        deps.prefs = &prefs;
        deps.clock = &clock;
        // The score prefetch ends at once with 0 and does not call its progress callback, so the
        // install progress seen in these tests owes nothing to scores.
        deps.prefetchScores = [](QStringList, std::function<void(double)>) -> Task<std::optional<int>> { co_return 0; };
        return std::make_unique<HymnCollectionCatalogService>(deps);
    }

    // Address of an object in the public hymnals bucket. The path must equal the one given to
    // putObject, or the fetch finds nothing.
    QString objectUrl(const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymnals/") + path;
    }

    // A cover address that answers 404, or none; an install also fetches the cover.
    void seedHymnals(bool missingCover = false)
    {
        // The tests count on small (sort_order 2) at index 0 of the loaded catalog and broken
        // (sort_order 1) at index 1. The broken row leaves out tradition, year, description, cover
        // and size, which exercises the optional fields.
        emulator.seed(QStringLiteral("hymnal_catalog"),
            Json::array(
                {Json{{"id", "small"}, {"name", "Small Hymnal"}, {"short_code", "small"}, {"tradition", "Anglican"},
                     {"year_published", 1906}, {"description", "Two hymns"}, {"data_url", ss(objectUrl("small/index.compact.json"))},
                     {"cover_url", missingCover ? Json(ss(objectUrl("small/missing-cover.png"))) : Json()}, {"file_size_bytes", 1048575},
                     {"hymn_count", 2}, {"sort_order", 2}},
                    Json{{"id", "broken"}, {"name", "Broken Hymnal"}, {"short_code", "broken"},
                        {"data_url", ss(objectUrl("broken/none.json"))}, {"hymn_count", 9}, {"sort_order", 1}}}));
    }

    // Shows a screen on the given service, or on the fixture's own when none is given, and returns
    // once the load has ended, whether it succeeded or failed. The page's layout takes ownership
    // of the screen through its parent widget.
    HymnalCatalogScreen *open(HymnCollectionCatalogService *service = nullptr)
    {
        HymnalCatalogScreenDeps deps;
        deps.catalog = service ? service : catalog.get();
        deps.storage = &storage;
        deps.bulkInstall = &bulk;
        deps.ticker = &window.frames;
        auto *screen = new HymnalCatalogScreen(deps);
        // The layout is made on the first call and reused later, so a second open in the same test
        // puts its screen below the first one.
        auto *layout = qobject_cast<QVBoxLayout *>(window.page->layout());
        if (!layout) {
            layout = new QVBoxLayout(window.page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(screen);
        // EXPECT is used because ASSERT needs a function that returns void. A load that times out
        // marks the test as failed, yet the screen is still returned.
        EXPECT_TRUE(waitFor([&] {
            TestSupport::pumpFrame();
            return !screen->isLoading();
        }));
        settle();
        return screen;
    }

    // Lets queued events, animations and repaints work through in three rounds. Frame time moves
    // by hand, 900 ms in total, so animations advance without real waiting.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpEvents();
            window.frames.advance(std::chrono::milliseconds(300));
            TestSupport::pumpFrame();
        }
    }

    // Finds the card by hymnal id in the screen's present list, or returns null. Tests call it
    // again after a wait instead of keeping the pointer, because a rebuild may replace the cards.
    HymnalCard *card(HymnalCatalogScreen *screen, const QString &id)
    {
        for (HymnalCard *card : screen->cards()) {
            if (card->inputs().entry.id == id) {
                return card;
            }
        }
        return nullptr;
    }

    // Gives an opening dialog one frame and 400 ms of animation time, then looks it up by object
    // name. Hidden matches are passed over: a dialog closed earlier in the test can still be a
    // child of the navigator under the same name.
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

    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    MemoryPreferenceStore prefs;
    HymnStorageService storage;
    std::unique_ptr<HymnCollectionCatalogService> catalog;
    LibraryBulkInstallController bulk;
    // Declared last so that the screens in its page are destroyed while the services they point to
    // still exist.
    NavigatorWindow window{QSize(420, 860)};
};

} // namespace

TEST_F(HymnalCatalogScreenTest, CardsShowTheirLinesTheFailingCoverTileAndTheMissingForDownloadAll)
{
    seedHymnals(true);
    HymnalCatalogScreen *screen = open();
    ASSERT_EQ(screen->error(), std::nullopt);
    ASSERT_EQ(screen->cards().size(), 2);
    HymnalCard *small = card(screen, QStringLiteral("small"));
    ASSERT_NE(small, nullptr);
    // The size is one byte short of 1024 * 1024, so it stays in KB: 1048575 / 1024 is 1023.999,
    // which one decimal rounds up to 1024.0.
    EXPECT_EQ(small->lines(),
        (QStringList{QStringLiteral("Small Hymnal"), QStringLiteral("Anglican \u00B7 1906 \u00B7 2 hymns"), QStringLiteral("Two hymns"),
            QStringLiteral("1024.0 KB")}));
    EXPECT_EQ(small->action(), HymnalCardAction::download);
    ASSERT_NE(small->downloadButton(), nullptr);
    EXPECT_TRUE(small->downloadButton()->isEnabled());
    // The cover address answers 404: the music tile stays.
    EXPECT_TRUE(waitFor([&] {
        settle();
        small->cover()->repaint();
        return true;
    }));
    EXPECT_TRUE(small->cover()->showsFallback());
    // Without a tradition or a year the second line holds the hymn count alone, with no leading
    // separator.
    EXPECT_EQ(card(screen, QStringLiteral("broken"))->lines().at(1), QStringLiteral("9 hymns"));

    EXPECT_EQ(screen->downloadAllInputs().count(), 2);
    // A hymnal of unknown size keeps its place as an empty entry, so there are as many sizes as
    // missing hymnals and the total can be known to be incomplete.
    EXPECT_EQ(screen->downloadAllInputs().sizes, (QList<std::optional<qint64>>{1048575, std::nullopt}));
    EXPECT_NE(screen->downloadAll(), nullptr);
}

TEST_F(HymnalCatalogScreenTest, AnInstallTurnsThenShowsItsFractionThenTheBadgeAndAFailureSnacks)
{
    seedHymnals();
    HymnalCatalogScreen *screen = open();
    // Progress is checked straight after this call, before events are pumped, so the entry must be
    // set synchronously. The fallback of -1 tells a missing entry from a real 0.0.
    screen->download(screen->catalog()->at(0));
    // Running, with no report yet (the emulator may answer within the next frames).
    EXPECT_EQ(screen->progress().value(QStringLiteral("small"), -1), 0.0);
    // The wait has two stages: first the manifest gains the hymnal, then the screen rebuilds its
    // card from it. The card may lag behind the manifest, so it gets its own wait.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !storage.manifest().isEmpty();
    }));
    ASSERT_TRUE(waitFor([&] {
        settle();
        HymnalCard *small = card(screen, QStringLiteral("small"));
        return small && small->action() == HymnalCardAction::installed;
    }));
    ASSERT_NE(card(screen, QStringLiteral("small"))->installedBadge(), nullptr);
    // Of the two hymnals only broken is still missing.
    EXPECT_EQ(screen->downloadAllInputs().count(), 1);

    screen->download(screen->catalog()->at(1));
    ASSERT_TRUE(waitFor([&] {
        settle();
        // A failed install must clear its progress entry too; otherwise this wait would time out
        // and the card could not offer the download again.
        return screen->progress().isEmpty();
    }));
    settle();
    EXPECT_EQ(card(screen, QStringLiteral("broken"))->action(), HymnalCardAction::download);
    // The prefix alone is compared, since what follows it depends on the error.
    EXPECT_TRUE(SnackHost::of(window.page).currentText().startsWith(QStringLiteral("Download failed: ")));

    // A running install's ring: turning before any report, the fraction after one.
    HymnalCard::Inputs inputs;
    // These cards are built by hand, without a screen, because both ring states are short-lived in
    // a real install and could be missed between two polls.
    inputs.entry = screen->catalog()->at(1);
    inputs.installing = true;
    HymnalCard turning(inputs);
    ASSERT_NE(turning.ring(), nullptr);
    EXPECT_EQ(turning.ring()->fraction(), std::nullopt);
    inputs.progress = 0.4;
    HymnalCard reported(inputs);
    // With the fallback of -1 an absent fraction fails the comparison instead of reading an empty
    // optional.
    EXPECT_DOUBLE_EQ(reported.ring()->fraction().value_or(-1), 0.4);
}

TEST_F(HymnalCatalogScreenTest, RemovalAsksFirstCancellingChangesNothingAndConfirmingRingsUntilTheUninstallEnds)
{
    seedHymnals();
    // Installed through the service before the screen opens, so the card is in its installed state
    // from the first load.
    runTask(catalog->downloadAndInstall(HymnalCatalogEntry::fromJson(Json{{"id", "small"}, {"name", "Small Hymnal"},
        {"short_code", "small"}, {"data_url", ss(objectUrl("small/index.compact.json"))}, {"hymn_count", 2}})));
    HymnalCatalogScreen *screen = open();
    HymnalCard *small = card(screen, QStringLiteral("small"));
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->action(), HymnalCardAction::installed);

    small->installedBadge()->removeButton()->click();
    QWidget *asked = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(asked, nullptr);
    // The buttons are found by object name, and the name here equals the button's role in the
    // dialog.
    asked->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    settle();
    // Cancelling must leave both sides untouched: the manifest still has its entry and no removal
    // is under way.
    EXPECT_EQ(storage.manifest().size(), 1);
    EXPECT_TRUE(screen->removing().isEmpty());

    card(screen, QStringLiteral("small"))->installedBadge()->removeButton()->click();
    asked = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(asked, nullptr);
    // The ring may come and go between two polls of the wait below. It is therefore recorded on
    // the rebuilt signal, connected before Remove is clicked so that the first rebuild counts as
    // well.
    bool ringedWhileRemoving = false;
    QObject::connect(screen, &HymnalCatalogScreen::rebuilt, screen, [&] {
        HymnalCard *shown = card(screen, QStringLiteral("small"));
        if (screen->removing().contains(QStringLiteral("small")) && shown && shown->ring()) {
            ringedWhileRemoving = true;
        }
    });
    asked->findChild<QPushButton *>(QStringLiteral("Remove"))->click();
    ASSERT_TRUE(waitFor([&] {
        settle();
        // Both conditions are needed, because the manifest entry and the screen's removing mark
        // are cleared separately and the card is not final until both are gone.
        return storage.manifest().isEmpty() && screen->removing().isEmpty();
    }));
    EXPECT_TRUE(ringedWhileRemoving);
    settle();
    EXPECT_EQ(card(screen, QStringLiteral("small"))->action(), HymnalCardAction::download);
}

TEST_F(HymnalCatalogScreenTest, EveryHymnalInstalledGivesTheButtonNothingAndNoBackendShowsTheFailure)
{
    // A table with this single row, so that once it is installed nothing is left for the
    // download-all button.
    emulator.seed(QStringLiteral("hymnal_catalog"),
        Json::array({Json{{"id", "small"}, {"name", "Small Hymnal"}, {"short_code", "small"},
            {"data_url", ss(objectUrl("small/index.compact.json"))}, {"file_size_bytes", 10}, {"hymn_count", 2}}}));
    runTask(catalog->downloadAndInstall(HymnalCatalogEntry::fromJson(Json{{"id", "small"}, {"name", "Small Hymnal"},
        {"short_code", "small"}, {"data_url", ss(objectUrl("small/index.compact.json"))}, {"hymn_count", 2}})));
    HymnalCatalogScreen *screen = open();
    EXPECT_EQ(screen->downloadAllInputs().count(), 0);
    // The row has a size of 10 bytes, yet an installed hymnal adds nothing to the sizes.
    EXPECT_TRUE(screen->downloadAllInputs().sizes.isEmpty());

    // No client at all: the process has none either.
    SupabaseService::instance().setClientForTesting(nullptr);
    auto offline = makeCatalog(BackendReader{});
    HymnalCatalogScreen *failing = open(offline.get());
    // The shared client is put back before the next ASSERT. A failing ASSERT leaves the test at
    // once, and later tests in the process would then run without a client.
    SupabaseService::instance().setClientForTesting(client.get());
    ASSERT_NE(failing->message(), nullptr);
    EXPECT_EQ(failing->message()->text(),
        QStringLiteral("Failed to load catalog:\nSupabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
    // With no catalog loaded there is no download-all button at all, unlike the case above where
    // it exists for a count of 0 or more.
    EXPECT_EQ(failing->downloadAll(), nullptr);
}

TEST_F(HymnalCatalogScreenTest, TheGeneratedOpenHymnalInstallsFromItsCard)
{
    QFile seed(TestSupport::generatedSeedPath(QStringLiteral("hymn_catalog")));
    // The data file is located from the seed file's own folder, so both come from the same
    // generated set.
    QFile data(QFileInfo(seed.fileName()).dir().filePath(QStringLiteral("../packs/hymnals/openhymnal/index.compact.json")));
    // Generated assets are optional in a build, so their absence skips the test instead of failing
    // it.
    if (!seed.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the Open Hymnal was not generated (no asset generator)";
    }
    Json rows = parseJsonObject(seed.readAll())["tables"]["hymnal_catalog"];
    // The generated rows carry a placeholder for the host. It is replaced with this run's emulator
    // address, so that the install fetches the object stored below.
    for (Json &row : rows) {
        QString url = QString::fromStdString(row["data_url"].get<std::string>());
        url.replace(QStringLiteral("{{EMU_BASE_URL}}"), emulator.baseUrl());
        row["data_url"] = url.toStdString();
    }
    emulator.putObject(QStringLiteral("hymnals"), QStringLiteral("openhymnal/index.compact.json"), data.readAll());
    emulator.seed(QStringLiteral("hymnal_catalog"), rows);
    TestSupport::loadReadingFonts();
    HymnalCatalogScreen *screen = open();
    ASSERT_EQ(screen->cards().size(), 1);
    // This local hides the fixture's card method for the rest of the test. It is last used for the
    // click; afterwards the card is taken from the screen again.
    HymnalCard *card = screen->cards().first();
    EXPECT_EQ(card->lines().at(0), QStringLiteral("Open Hymnal"));
    EXPECT_EQ(card->lines().at(1), QStringLiteral("305 hymns"));
    EXPECT_EQ(card->lines().last(), QStringLiteral("909.4 KB"));
    TestSupport::grabBoth(&window.navigator, QStringLiteral("hymnal-catalog-before"));
    TestSupport::saveScreenGrab(window.page, QStringLiteral("hymnal-catalog-before"));

    card->downloadButton()->click();
    ASSERT_TRUE(waitFor([&] {
        settle();
        // A filled manifest alone is not the end of the install: the progress entry must be gone
        // too before the card can show its installed state.
        return !storage.manifest().isEmpty() && screen->progress().isEmpty();
    }));
    settle();
    EXPECT_EQ(screen->cards().first()->action(), HymnalCardAction::installed);
    EXPECT_EQ(screen->downloadAllInputs().count(), 0);
    TestSupport::grabBoth(&window.navigator, QStringLiteral("hymnal-catalog-after"));
    TestSupport::saveScreenGrab(window.page, QStringLiteral("hymnal-catalog-after"));
}
