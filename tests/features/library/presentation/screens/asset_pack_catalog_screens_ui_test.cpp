// The lexicon and illustrations pages: their headers, notes and rows by what the asset
// pack store reports, the one load after the first frame, a removal that fails, and the
// illustrations download against a local backend that publishes none.

#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/reference_format.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"

#include "backend_emulator.h"
#include "emu_local_run_storage.h"
#include "fake_asset_pack_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/widgets/catalog_browse_widgets.h"

#include <gtest/gtest.h>

namespace {

// Hosts one catalogue page in a window with a router and a fake store. A test sets the fields of
// the store, opens the page, and reads the header and rows back through the static helpers. After
// open(), a change to the store reaches the page once the test calls notify() and pumps events.
struct AssetPackPageRig
{
    AssetPackPageRig()
    {
        // The window's navigator must be tied to the router before a page is opened in it. Both
        // members are already built when this body runs.
        markRouterRoot(&root.navigator, &router);
        layout = new QVBoxLayout(root.page);
        // The real catalogue is used, so pack order, ids and sizes are those of the app.
        packs.catalogue = assetPacks();
    }

    // Builds a page of the given type on the fake store. Store fields set before this call shape
    // the first build. Adding the page to the layout makes the window's page its parent, so the
    // test must not delete it.
    template<typename Page>
    Page *open()
    {
        auto *page = new Page(&packs);
        layout->addWidget(page);
        // Lets the first frame pass, which is when the page asks the store to load.
        TestSupport::pumpEvents();
        return page;
    }

    // Gives an empty string if the page has no header, so a missing header fails the comparison
    // instead of crashing the test.
    static QString subtitle(QWidget *page)
    {
        auto *header = page->findChild<CatalogBrowseHeader *>();
        return header ? header->subtitle() : QString();
    }

    // Searches the live widget tree on each call. Fetch the rows again after a rebuild, since
    // pointers from an earlier call may belong to rows that are gone.
    static QList<AssetPackRow *> rows(QWidget *page) { return page->findChildren<AssetPackRow *>(); }

    // Status lines in row order, so one list comparison checks both the texts and their order.
    static QStringList statuses(QWidget *page)
    {
        QStringList lines;
        for (AssetPackRow *row : rows(page)) {
            lines << row->status();
        }
        return lines;
    }

    NavigatorWindow root{QSize(900, 900)};
    StackRouter router{QStringLiteral("/library/lexicon")};
    QVBoxLayout *layout;
    FakeAssetPackStore packs;
};

// Formats the catalogue's own size for a pack, so the expected texts follow a change of size. The
// id must exist, because the lookup result is dereferenced unchecked.
QString assetPackSize(const char *id)
{
    return formatDownloadSize(packById(QString::fromLatin1(id))->approxBytes);
}

} // namespace

TEST(AssetPackCatalogScreensUiTest, LexiconPageBeforeTheStoreHasLooked)
{
    AssetPackPageRig rig;
    auto *page = rig.open<LexiconDataCatalogScreen>();
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("Checking this device\u2026"));
    // The fake counts the request but does not become loaded by itself, which is why the page
    // still says it is checking.
    EXPECT_EQ(rig.packs.ensureLoadedCalls, 1);
    auto *note = page->findChild<LexiconOfflineNote *>();
    ASSERT_NE(note, nullptr);
    // No download is offered until the store knows what is missing.
    EXPECT_TRUE(note->buttonLabel().isEmpty());
    // The four rows are there even before the store has loaded.
    EXPECT_EQ(AssetPackPageRig::rows(page).size(), 4);
    auto *label = page->findChild<QLabel *>(QStringLiteral("AssetPackSectionLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("DATA SETS"));

    // Later changes build the page again but ask for no second load.
    rig.packs.isLoaded = true;
    rig.packs.notify();
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.packs.ensureLoadedCalls, 1);
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("0 of 4 data sets on this device"));
}

TEST(AssetPackCatalogScreensUiTest, LexiconRowsAndNoteFollowEachPack)
{
    AssetPackPageRig rig;
    rig.packs.isLoaded = true;
    // One pack in each state, with the fourth left in none of the sets, so the four rows show four
    // different status lines.
    rig.packs.ready = {QStringLiteral("tagged-corpus")};
    rig.packs.bundled = {QStringLiteral("lexicon-indexes")};
    rig.packs.failed = {QStringLiteral("lexicon-definitions")};
    auto *page = rig.open<LexiconDataCatalogScreen>();
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("2 of 4 data sets on this device"));
    EXPECT_EQ(AssetPackPageRig::statuses(page),
        (QStringList{QStringLiteral("Available offline \u00b7 ") + assetPackSize("tagged-corpus"),
            QStringLiteral("Built into this version of the app"), QStringLiteral("Couldn't finish the download \u00b7 tap to retry"),
            QStringLiteral("Streams online \u00b7 download ") + assetPackSize("word-study-sources") + QStringLiteral(" to use offline")}));
    const QList<AssetPackRow *> rows = AssetPackPageRig::rows(page);
    // Removal only for the installed pack; the built-in one is marked.
    EXPECT_NE(rows[0]->removeButton(), nullptr);
    // A bundled pack counts as on the device but cannot be removed, so it gets a mark in place of
    // the button.
    EXPECT_EQ(rows[1]->removeButton(), nullptr);
    EXPECT_NE(rows[1]->builtInMark(), nullptr);
    // A failed pack keeps its download button, with only the label changed to a retry.
    ASSERT_NE(rows[2]->downloadButton(), nullptr);
    EXPECT_EQ(rows[2]->downloadButton()->text(), QStringLiteral("Tap to retry"));
    EXPECT_EQ(rows[3]->downloadButton()->text(), QStringLiteral("Download for offline"));

    auto *note = page->findChild<LexiconOfflineNote *>();
    // The failed pack is part of the missing size together with the untouched one; the installed
    // and bundled packs are left out.
    const qint64 missing
        = packById(QStringLiteral("lexicon-definitions"))->approxBytes + packById(QStringLiteral("word-study-sources"))->approxBytes;
    // One failed pack among the missing ones is enough to turn the note's label into "Try again".
    EXPECT_EQ(note->buttonLabel(), QStringLiteral("Try again \u00b7 ") + formatDownloadSize(missing));
    note->button()->click();
    rows[3]->downloadButton()->click();
    // The fake records a request for everything missing as "*missing*" and a row's request by its
    // pack id. Two entries in this order show that the note and the row ask for different things.
    EXPECT_EQ(rig.packs.downloadsAsked, (QStringList{QStringLiteral("*missing*"), QStringLiteral("word-study-sources")}));

    // While a pack downloads: its ring, every other download off, the note's progress.
    rig.packs.isDownloading = true;
    rig.packs.currentPack = packById(QStringLiteral("word-study-sources"));
    rig.packs.currentProgress = 0.25;
    rig.packs.notify();
    TestSupport::pumpEvents();
    // The page has been built again by now, so the rows fetched earlier must not be used here.
    const QList<AssetPackRow *> busy = AssetPackPageRig::rows(page);
    EXPECT_NE(busy[3]->busyRing(), nullptr);
    EXPECT_EQ(busy[3]->status(), QStringLiteral("Downloading\u2026 25%"));
    // The definitions row still has its button but it is disabled, so a second download cannot be
    // started from it while the first runs.
    EXPECT_FALSE(busy[2]->downloadButton()->isEnabled());
    EXPECT_NE(page->findChild<LexiconOfflineNote *>()->progressBar(), nullptr);
}

TEST(AssetPackCatalogScreensUiTest, EverythingOnTheDeviceOffersNoDownload)
{
    AssetPackPageRig rig;
    rig.packs.isLoaded = true;
    // Bundled packs alone are enough: with nothing installed, the header still counts 4 of 4.
    rig.packs.bundled = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-indexes"), QStringLiteral("lexicon-definitions"),
        QStringLiteral("word-study-sources")};
    auto *page = rig.open<LexiconDataCatalogScreen>();
    auto *note = page->findChild<LexiconOfflineNote *>();
    EXPECT_TRUE(note->buttonLabel().isEmpty());
    EXPECT_EQ(
        note->message(), QStringLiteral("Everything word study and the Lexicon need is on this device. They work without a connection."));
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("4 of 4 data sets on this device"));
}

TEST(AssetPackCatalogScreensUiTest, AFailedRemovalClearsTheRowAndSaysWhy)
{
    // Both pages are run through the same steps, because the removal is reached through their
    // common base class.
    for (const bool lexicon : {true, false}) {
        AssetPackPageRig rig;
        rig.packs.isLoaded = true;
        rig.packs.ready = {QStringLiteral("tagged-corpus"), QStringLiteral("plates")};
        rig.packs.removalFailure = QStringLiteral("Permission denied");
        // The cast gives both branches of the conditional a common type; two unrelated page
        // pointers would not compile.
        AssetPackCatalogPage *page
            = lexicon ? static_cast<AssetPackCatalogPage *>(rig.open<LexiconDataCatalogScreen>()) : rig.open<IllustrationsCatalogScreen>();
        const AssetPack pack = *packById(lexicon ? QStringLiteral("tagged-corpus") : QStringLiteral("plates"));
        // Runs the removal to its end, so the next checks see the state after the failure and not
        // the middle of it.
        TestSupport::runTask(page->_remove(pack));
        EXPECT_EQ(rig.packs.removalsAsked, QStringList{pack.id});
        // The pack must leave the removing set even on failure, otherwise its row would go on
        // showing a busy ring.
        EXPECT_TRUE(page->removing().isEmpty());
        TestSupport::pumpEvents();
        EXPECT_EQ(SnackHost::of(rig.root.page).currentText(), QStringLiteral("Remove failed: Permission denied"));
        // Both removed packs stand in the first row of their page, so first() finds the right one
        // in either round.
        EXPECT_EQ(AssetPackPageRig::rows(page).first()->busyRing(), nullptr);
    }
}

TEST(AssetPackCatalogScreensUiTest, IllustrationsPageByThePacksState)
{
    AssetPackPageRig rig;
    auto *page = rig.open<IllustrationsCatalogScreen>();
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("Checking this device\u2026"));
    EXPECT_EQ(rig.packs.ensureLoadedCalls, 1);

    // Loaded with a failed pack: the header says plainly that it is absent, while the row carries
    // the retry.
    rig.packs.isLoaded = true;
    rig.packs.failed = {QStringLiteral("plates")};
    rig.packs.notify();
    TestSupport::pumpEvents();
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("Not on this device"));
    EXPECT_EQ(AssetPackPageRig::statuses(page), QStringList{QStringLiteral("Couldn't finish the download \u00b7 tap to retry")});
    EXPECT_TRUE(page->findChild<IllustrationsNote *>()->message().startsWith(QStringLiteral("Artwork and historical maps")));
    auto *label = page->findChild<QLabel *>(QStringLiteral("AssetPackSectionLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("ARTWORK PACK"));

    // Built in and not installed: on the device, nothing to remove.
    rig.packs.failed.clear();
    rig.packs.bundled = {QStringLiteral("plates")};
    rig.packs.notify();
    TestSupport::pumpEvents();
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("On this device"));
    AssetPackRow *row = AssetPackPageRig::rows(page).first();
    EXPECT_EQ(row->removeButton(), nullptr);
    EXPECT_NE(row->builtInMark(), nullptr);
    EXPECT_EQ(page->findChild<IllustrationsNote *>()->message(),
        QStringLiteral("The artwork and historical maps are on this device and open without a connection."));
}

// Uses the real downloader and store against the local backend instead of the fake, to tell an
// empty listing from a failed download.
TEST(AssetPackCatalogScreensUiTest, IllustrationsDownloadWithNothingPublishedShowsTheEmptyState)
{
    // Declared first and so destroyed last, which keeps the scoped paths in force while the
    // objects below still exist.
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
    emu.start();
    EmuLocalRunStorage::seed(emu);
    // The downloader and the store both receive its address, so it has to be built before them and
    // outlive them.
    FakeAssetSource builtIn;
    AssetPackDownloader downloader(emu.baseUrl(), &builtIn);
    AssetPackStore store(AssetPackStoreDeps{&downloader, &builtIn});
    NavigatorWindow root{QSize(900, 900)};
    StackRouter router{QStringLiteral("/library/illustrations")};
    markRouterRoot(&root.navigator, &router);
    auto *layout = new QVBoxLayout(root.page);
    auto *page = new IllustrationsCatalogScreen(&store);
    layout->addWidget(page);
    // The page itself triggers the load; the download button is looked for only after that has
    // finished.
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.loaded(); }));
    TestSupport::pumpEvents();

    AssetPackRow *row = AssetPackPageRig::rows(page).first();
    ASSERT_NE(row->downloadButton(), nullptr);
    row->downloadButton()->click();
    // Failure also ends the wait, so a wrong outcome is reported by the checks below and not as a
    // timeout.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return !store.busy() && (store.isUnpublished(QStringLiteral("plates")) || store.didFail(QStringLiteral("plates")));
    }));
    TestSupport::pumpEvents();

    // The row is fetched again because the page rebuilds when the store changes.
    row = AssetPackPageRig::rows(page).first();
    EXPECT_EQ(row->status(), QStringLiteral("Nothing is available to download yet"));
    EXPECT_FALSE(store.didFail(QStringLiteral("plates")));
    EXPECT_EQ(row->downloadButton(), nullptr) << "no download or retry is offered for an empty list";
    EXPECT_EQ(row->busyRing(), nullptr);
    EXPECT_EQ(page->findChild<IllustrationsNote *>()->message(), QStringLiteral("No illustrations are available to download yet."));
    EXPECT_EQ(AssetPackPageRig::subtitle(page), QStringLiteral("Not on this device"));
    EXPECT_FALSE(AssetPacks::isInstalled(QStringLiteral("plates")));
    // A count of one shows that an empty listing is neither asked for twice nor followed by
    // requests for files under that path.
    EXPECT_EQ(emu.requestCount("GET", "/storage/v1/object/public/asset-packs/plates/"), 1) << "the list only";
    AssetPacks::invalidate(QStringLiteral("plates"));
}
