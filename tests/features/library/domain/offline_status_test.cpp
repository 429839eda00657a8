/*
 * Checks how the state of an asset pack store becomes the short value and subtitle shown for the
 * lexicon packs and for the illustrations pack. Each test fills a fake store by hand, takes a
 * status from it with of(), and compares the texts, counts and sizes that the status reports. The
 * table test runs both statuses against the same store, so a change meant for one that leaks into
 * the other shows up. The remaining tests cover pack order, missing sizes, the need for a loaded
 * store, and percent rounding.
 */
#include "features/library/domain/offline_status.h"

#include "services/bible/reference_format.h"

#include "fake_asset_pack_store.h"

#include <gtest/gtest.h>

namespace {

// These ids must match the pack catalogue: the ready, bundled and failed sets hold them as plain
// strings, and the first test ties the constants to the real pack lists.
const QString kTagged = QStringLiteral("tagged-corpus");
const QString kIndexes = QStringLiteral("lexicon-indexes");
const QString kDefinitions = QStringLiteral("lexicon-definitions");
const QString kSources = QStringLiteral("word-study-sources");
const QString kPlates = QStringLiteral("plates");

// One store state with the four texts expected from it. Fields left out of a case keep their
// defaults, so a case describes a loaded, idle store with no packs unless it says otherwise.
// Designated initialisers must follow the order of declaration, so a new field has to be placed
// with the existing cases in mind.
struct OfflineStatusCase
{
    const char *name;
    bool loaded = true;
    QSet<QString> ready = {};
    QSet<QString> bundled = {};
    QSet<QString> failed = {};
    // The pack being downloaded, none when idle.
    const char *downloading = nullptr;
    double progress = 0;
    QString lexiconValue = {};
    QString lexiconSubtitle = {};
    QString illustrationsValue = {};
    QString illustrationsSubtitle = {};
};

// Copies a case into the fake. The catalogue is the real one, so counts such as "2 of 4" come from
// the packs the app defines and not from the case.
void setUpOfflineStore(FakeAssetPackStore &store, const OfflineStatusCase &c)
{
    store.isLoaded = c.loaded;
    store.ready = c.ready;
    store.bundled = c.bundled;
    store.failed = c.failed;
    store.catalogue = assetPacks();
    // A null name leaves the store idle, and the case's progress is then not passed on.
    if (c.downloading) {
        store.isDownloading = true;
        store.currentPack = packById(QString::fromLatin1(c.downloading));
        store.currentProgress = c.progress;
    }
}

} // namespace

TEST(OfflineStatusTest, LexiconPacksAreTheFourRequiredOnesInOrder)
{
    QStringList ids;
    for (const AssetPack &pack : lexiconPacks()) {
        ids << pack.id;
        EXPECT_FALSE(pack.optional) << pack.id.toStdString();
    }
    // The order matters beyond this test, because missing packs are listed in it and the rows of
    // the lexicon page follow it.
    EXPECT_EQ(ids, (QStringList{kTagged, kIndexes, kDefinitions, kSources}));
    EXPECT_EQ(illustrationsPack().id, kPlates);
    EXPECT_TRUE(illustrationsPack().optional);
}

TEST(OfflineStatusTest, ValuesAndSubtitlesFollowTheStore)
{
    const QString didntFinish = QStringLiteral("download didn't finish \u00b7 tap to retry");
    // The cases also fix which state wins. Not being loaded hides packs that are already ready, a
    // running download replaces the count with a percentage, and a recorded failure shows only
    // while that pack is absent from the device. Ready and bundled packs count alike, so two of
    // each give "Offline".
    const OfflineStatusCase cases[] = {
        {.name = "not checked yet",
            .loaded = false,
            .ready = {kTagged, kPlates},
            .lexiconValue = QStringLiteral("\u2014"),
            .lexiconSubtitle = QStringLiteral("checking this device"),
            .illustrationsValue = QStringLiteral("\u2014"),
            .illustrationsSubtitle = QStringLiteral("checking this device")},
        {.name = "nothing on the device",
            .lexiconValue = QStringLiteral("Online"),
            .lexiconSubtitle = QStringLiteral("not on this device yet"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "all four, two built in",
            .ready = {kTagged, kIndexes},
            .bundled = {kDefinitions, kSources},
            .lexiconValue = QStringLiteral("Offline"),
            .lexiconSubtitle = QStringLiteral("Greek & Hebrew on this device"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "two missing, one failed before",
            .ready = {kTagged, kSources},
            .failed = {kIndexes},
            .lexiconValue = QStringLiteral("2 of 4"),
            .lexiconSubtitle = didntFinish,
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "a failure of a pack now on the device does not count",
            .ready = {kTagged},
            .failed = {kTagged},
            .lexiconValue = QStringLiteral("1 of 4"),
            .lexiconSubtitle = QStringLiteral("data sets offline"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "a lexicon pack downloads",
            .ready = {kTagged},
            .downloading = "lexicon-indexes",
            .progress = 0.456,
            .lexiconValue = QStringLiteral("46%"),
            .lexiconSubtitle = QStringLiteral("downloading for offline use"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "the plates pack downloads",
            .ready = {kTagged},
            .downloading = "plates",
            .progress = 0.3,
            .lexiconValue = QStringLiteral("1 of 4"),
            .lexiconSubtitle = QStringLiteral("data sets offline"),
            .illustrationsValue = QStringLiteral("30%"),
            .illustrationsSubtitle = QStringLiteral("downloading for offline use")},
        {.name = "progress past the end is clamped",
            .downloading = "tagged-corpus",
            .progress = 1.7,
            .lexiconValue = QStringLiteral("100%"),
            .lexiconSubtitle = QStringLiteral("downloading for offline use"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = QStringLiteral("streams while online")},
        {.name = "the artwork failed",
            .failed = {kPlates},
            .lexiconValue = QStringLiteral("Online"),
            .lexiconSubtitle = QStringLiteral("not on this device yet"),
            .illustrationsValue = QStringLiteral("Online"),
            .illustrationsSubtitle = didntFinish},
        {.name = "the artwork built in and not installed",
            .bundled = {kPlates},
            .failed = {kPlates},
            .lexiconValue = QStringLiteral("Online"),
            .lexiconSubtitle = QStringLiteral("not on this device yet"),
            .illustrationsValue = QStringLiteral("Offline"),
            .illustrationsSubtitle = QStringLiteral("artwork on this device")},
    };
    for (const OfflineStatusCase &c : cases) {
        // A new store for each case keeps the sets and the current download of one case out of the
        // next.
        FakeAssetPackStore store;
        setUpOfflineStore(store, c);
        const LexiconOfflineStatus lexicon = LexiconOfflineStatus::of(store);
        const IllustrationsOfflineStatus illustrations = IllustrationsOfflineStatus::of(store);
        EXPECT_EQ(lexicon.value(), c.lexiconValue) << c.name;
        EXPECT_EQ(lexicon.subtitle(), c.lexiconSubtitle) << c.name;
        // The summary has to repeat the status's own subtitle when its second argument is empty.
        EXPECT_EQ(lexiconSummaryStatus(lexicon, {}).subtitle, c.lexiconSubtitle) << c.name;
        EXPECT_EQ(illustrations.value(), c.illustrationsValue) << c.name;
        EXPECT_EQ(illustrationsSummaryStatus(illustrations, {}).subtitle, c.illustrationsSubtitle) << c.name;
    }
}

TEST(OfflineStatusTest, MissingPacksTheirSizeAndAllOffline)
{
    FakeAssetPackStore store;
    store.isLoaded = true;
    // One installed pack and one bundled pack make two on the device. The other two are missing,
    // whether or not their download has failed.
    store.ready = {kTagged};
    store.bundled = {kSources};
    store.failed = {kDefinitions};
    LexiconOfflineStatus status = LexiconOfflineStatus::of(store);
    EXPECT_EQ(status.onDevice, 2);
    // Stops here on a wrong count, since the at() calls below need both entries.
    ASSERT_EQ(status.missingPacks.size(), 2);
    // Missing packs keep the catalogue order; the failed one is not moved to the front.
    EXPECT_EQ(status.missingPacks.at(0).id, kIndexes);
    EXPECT_EQ(status.missingPacks.at(1).id, kDefinitions);
    EXPECT_TRUE(status.failed);
    // The sum is 37130898 bytes, which is about 35.4 when divided by 1048576 and so reads 35 MB.
    EXPECT_EQ(status.missingBytes(), 10870069 + 26260829);
    EXPECT_EQ(status.missingSize(), formatDownloadSize(10870069 + 26260829));
    EXPECT_EQ(status.missingSize(), QStringLiteral("35 MB"));
    EXPECT_FALSE(status.allOffline());

    // The bundled sources pack is still set, so these three complete the four. The definitions
    // pack also remains in the failed set, which no longer matters once it is ready.
    store.ready = {kTagged, kIndexes, kDefinitions};
    // A status is a snapshot of the store, so it has to be taken again after the sets change.
    status = LexiconOfflineStatus::of(store);
    EXPECT_TRUE(status.allOffline());
    EXPECT_EQ(status.missingBytes(), 0);

    // Nothing missing is not "all offline" before the store has looked.
    store.isLoaded = false;
    EXPECT_FALSE(LexiconOfflineStatus::of(store).allOffline());

    store.isLoaded = true;
    store.ready.clear();
    store.bundled.clear();
    // With nothing ready or bundled, the size covers the whole set of four packs.
    EXPECT_EQ(LexiconOfflineStatus::of(store).missingSize(), QStringLiteral("108 MB"));
}

TEST(OfflineStatusTest, TheValueShowsThePackInProgressNotEverythingMissing)
{
    FakeAssetPackStore store;
    store.isLoaded = true;
    store.isDownloading = true;
    store.currentPack = packById(kDefinitions);
    // Half of the third pack: "50%", not an overall share of the three missing.
    store.currentProgress = 0.5;
    store.ready = {kTagged};
    EXPECT_EQ(LexiconOfflineStatus::of(store).value(), QStringLiteral("50%"));
    // Percentages are clamped at zero and rounded to the nearest whole number with halves going
    // up: 0.004 is 0.4% and gives 0, while 0.005 is 0.5% and gives 1. As a result 0.999 already
    // reads 100 before the download has ended.
    EXPECT_EQ(offlinePercent(-0.2), 0);
    EXPECT_EQ(offlinePercent(0.004), 0);
    EXPECT_EQ(offlinePercent(0.005), 1);
    EXPECT_EQ(offlinePercent(0.999), 100);
}
