/*
 * Checks what the asset pack card shows as its store changes: hidden, missing, downloading, failed
 * and installed. The first two tests set a fake store's fields by hand and call notify(), then
 * pump a frame before reading the labels. The last one joins the real store and downloader to a
 * local backend, feeds it generated files and follows one download from the tap to the installed
 * file. That test is skipped when the packs were not generated.
 */
#include "shared/widgets/asset_pack_progress_card.h"

#include "fake_asset_pack_store.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/press_bounce.h"
#include "backend_emulator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::tapAt;

namespace {

const AssetPack kLexicon{.id = QStringLiteral("lexicon-data"), .title = QStringLiteral("Lexicon data")};
const AssetPack kMaps{.id = QStringLiteral("maps"), .title = QStringLiteral("Bible maps")};

// Finds a label by object name and gives an empty string when it is absent or hidden, so a text
// match also proves that the label shows. isVisibleTo looks only at visibility within the card,
// whatever the state of the window above it.
QString labelText(QWidget *card, const QString &name)
{
    auto *label = card->findChild<QLabel *>(name);
    return label && label->isVisibleTo(card) ? label->text() : QString();
}

} // namespace

TEST(AssetPackProgressCard, LoadsAfterItsFirstFrameAndShowsOnlyOnceLoaded)
{
    ScopedMotionPolicy still(false);
    FakeAssetPackStore store;
    store.catalogue = {kLexicon, kMaps};
    AssetPackProgressCard card(store, kLexicon, QStringLiteral("Word study needs the lexicons."));
    card.resize(360, 200);
    card.show();
    // show() alone must not load; the call comes with the first pumped frame, and until then the
    // card has no button.
    EXPECT_EQ(store.ensureLoadedCalls, 0);
    EXPECT_FALSE(card.state().visible);
    EXPECT_EQ(card.button(), nullptr);
    pumpFrame();
    EXPECT_EQ(store.ensureLoadedCalls, 1);
    // The fake only counts the load request, so the test itself marks the store as loaded and
    // announces it.
    store.isLoaded = true;
    store.notify();
    pumpFrame();
    ASSERT_TRUE(card.state().visible);
    EXPECT_EQ(labelText(&card, "title"), "Lexicon data not downloaded yet");
    EXPECT_EQ(labelText(&card, "body"), "Word study needs the lexicons.");
    ASSERT_TRUE(card.button());
    tapAt(card.button(), QPointF(6, 6));
    pumpFrame();
    EXPECT_EQ(store.downloadsAsked, QStringList({"lexicon-data"}));

    // Another pack downloads: this card names it, with the progress.
    store.isDownloading = true;
    store.currentPack = kMaps;
    // The label rounds 0.4567 to 46 %, while the bar below gets the unrounded value.
    store.currentProgress = 0.4567;
    store.notify();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), QStringLiteral("Downloading Bible maps\u2026"));
    EXPECT_EQ(labelText(&card, "percent"), QStringLiteral("46% \u2014 you can keep reading while this finishes."));
    ASSERT_TRUE(card.progressBar());
    EXPECT_EQ(card.progressBar()->progress(), 0.4567);
    // A progress of 0 reaches the bar as no value, not as 0.0, so the bar does not claim a known
    // fraction before anything has arrived.
    store.currentProgress = 0;
    store.notify();
    EXPECT_EQ(card.progressBar()->progress(), std::nullopt);

    store.isDownloading = false;
    store.currentPack.reset();
    store.failed = {kLexicon.id};
    store.notify();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), "Couldn't finish the download");
    ASSERT_TRUE(card.button());
    EXPECT_EQ(card.button()->accessibleName(), "Try again");

    // The pack is still listed in failed here, so this also shows that being ready wins over an
    // earlier failure.
    store.ready = {kLexicon.id};
    store.notify();
    pumpFrame();
    EXPECT_FALSE(card.state().visible);
    // A hidden card gives up its height too, leaving no gap in the column around it.
    EXPECT_EQ(card.height(), 0);
}

TEST(AssetPackProgressCard, WithoutAPackItDownloadsEverythingMissingAndGoesOnceComplete)
{
    ScopedMotionPolicy still(false);
    FakeAssetPackStore store;
    store.isLoaded = true;
    store.catalogue = {kLexicon, kMaps};
    // One of the two packs is there already; a card without a pack of its own stays until the
    // whole catalogue is ready.
    store.ready = {kLexicon.id};
    AssetPackProgressCard card(store, std::nullopt, QStringLiteral("Some screens need reference data."));
    card.resize(360, 200);
    card.show();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), "Reference data not downloaded yet");
    tapAt(card.button(), QPointF(6, 6));
    pumpFrame();
    // The fake records one request for everything missing, not one request per pack.
    EXPECT_EQ(store.downloadsAsked, QStringList({"*missing*"}));
    store.ready = {kLexicon.id, kMaps.id};
    store.notify();
    pumpFrame();
    EXPECT_FALSE(card.state().visible);
}

TEST(AssetPackProgressCard, FollowsARealDownloadOfTheGeneratedDictionaries)
{
    // The local backend's copy of the generated dictionaries pack, served as the bucket.
    const QString published = TestSupport::generatedAssetRoot() + QStringLiteral("/packs/asset-packs/lexicon-definitions");
    if (!QFileInfo::exists(published + QStringLiteral("/files.json"))) {
        GTEST_SKIP() << "the asset packs were not generated (no asset generator)";
    }
    ScopedMotionPolicy still(false);
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
    emu.start();
    QDirIterator files(published, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile bytes(file);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        // mid() keeps the slash after the root folder, so published + "/files.json" is stored
        // under "lexicon-definitions/files.json".
        emu.putObject(AssetPackDownloader::kBucket, QStringLiteral("lexicon-definitions") + file.mid(published.size()), bytes.readAll());
    }
    // A build whose dictionaries are not built in; the other packs are.
    FakeAssetSource builtIn;
    for (const AssetPack &pack : assetPacks()) {
        // A pack counts as built in when its probe asset is found, so leaving out this one probe
        // makes just the dictionaries missing.
        if (pack.id != QLatin1String("lexicon-definitions")) {
            builtIn.add(pack.probeAsset, "{}");
        }
    }
    const AssetPackDownloader downloader(emu.baseUrl(), &builtIn);
    // The store holds pointers to the downloader and the source; both are declared before it and
    // so outlive it.
    AssetPackStore store(AssetPackStoreDeps{&downloader, &builtIn});
    const AssetPack dictionaries = *packById(QStringLiteral("lexicon-definitions"));

    TestSupport::PalettePage page;
    page.resize(420, 260);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    auto *heading = new QLabel(QStringLiteral("Lexicon"));
    column->addWidget(heading);
    auto *card = new AssetPackProgressCard(store, dictionaries, QStringLiteral("Definitions from the four lexicons, kept on this device."));
    column->addWidget(card);
    column->addStretch(1);
    page.show();
    pumpFrame();
    // The card asks for its load after the first frame, so what the load finds shows a frame
    // later.
    pumpFrame();
    ASSERT_TRUE(card->state().visible);
    EXPECT_EQ(labelText(card, "title"), "Greek & Hebrew dictionaries not downloaded yet");
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("asset-pack-card-dictionaries-missing"));

    // The grab at about 40 %: after the second of the pack's four files.
    QList<double> seen;
    bool grabbed = false;
    // The page is the connection's context, so the slot is dropped with the page it grabs.
    QObject::connect(&store, &AssetPackStore::changed, &page, [&] {
        // The signal also comes when no download runs; those changes must not add to the list,
        // whose first and last values are checked below.
        if (!store.busy()) {
            return;
        }
        seen.append(store.progress());
        // Takes the first change at or past 0.35, and the flag keeps later ones from grabbing
        // again.
        if (!grabbed && store.progress() >= 0.35) {
            grabbed = true;
            EXPECT_EQ(labelText(card, "title"), QStringLiteral("Downloading Greek & Hebrew dictionaries\u2026"));
            // The expected text comes from the store's own progress, so the test does not depend
            // on the exact file sizes.
            EXPECT_EQ(labelText(card, "percent"), assetPackPercentText(store.progress()));
            TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("asset-pack-card-dictionaries-40"));
        }
    });
    ASSERT_TRUE(card->button());
    tapAt(card->button(), QPointF(6, 6));
    QElapsedTimer timer;
    timer.start();
    // This download runs in real time, so the loop has a time limit; a failed download runs into
    // it and then fails the assertion below.
    while (!store.isInstalled(dictionaries.id) && timer.elapsed() < TestSupport::realTimeLimit(std::chrono::seconds(60)).count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    pumpFrame();

    ASSERT_TRUE(store.isInstalled(dictionaries.id));
    // The checks inside the slot count only if it ran; without this line a download that skipped
    // the middle would pass unnoticed.
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(seen.first(), 0.0);
    EXPECT_EQ(seen.last(), 1.0);
    EXPECT_FALSE(store.busy());
    EXPECT_TRUE(store.complete());
    EXPECT_FALSE(card->state().visible);
    EXPECT_EQ(card->height(), 0);
    EXPECT_TRUE(AssetPacks::installedFile(QStringLiteral("assets/lexicons/hebrew-bdb.json")));
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("asset-pack-card-dictionaries-installed"));
    AssetPacks::invalidate(dictionaries.id);
}
