// The hymns home's downloads card and the sheet of saved hymns over the local backend: the
// counts and sizes, "Update all (N)" updating the outdated hymns one after another, each row
// with its spinner, and the removal of the last one.

#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_download_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Fixture that joins the device's store of downloaded hymns with a catalogue on the emulator.
// Whether a hymn is outdated follows from the two versions passed to saved. Card and sheet get the
// same deps and so watch the same store, which is why a change made through one shows in the
// other.
class HymnDownloadsSheetTest : public BackendTest
{
protected:
    HymnDownloadsSheetTest()
        : storage(HymnStorageDeps{&prefs, nullptr, nullptr})
        , downloads(&prefs)
    {
        signInAsServiceClient();
        data = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, &storage, &downloads});
        service = std::make_unique<HymnDownloadService>(HymnDownloadDeps{BackendReader{client.get(), &scheduler}, &downloads});
        // Filled last, since it takes the addresses of the services created just above. It holds
        // pointers and owns nothing, so the fixture has to outlive the widgets built from it.
        deps = HymnDownloadsDeps{&downloads, service.get(), data.get(), &playback};
    }

    QString url(const QString &path) const { return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/") + path; }

    // A downloaded hymn at `version`, and the catalogue's row for it at `catalogVersion`.
    void saved(const QString &id, const QString &title, int version, int catalogVersion, qint64 bytes, qint64 at)
    {
        // The device side comes first: an entry put straight into the store, without a download,
        // so version, size and time are exactly those given.
        DownloadedHymn hymn;
        hymn.id = id;
        hymn.title = title;
        hymn.version = version;
        hymn.sizeBytes = bytes;
        hymn.downloadedAtMs = at;
        runTask(downloads.put(hymn));
        emulator.putObject(QStringLiteral("hymns"), id + QStringLiteral("/piano.mp3"), QByteArray("piano of ") + id.toUtf8());
        m_rows.push_back(Json{{"id", ss(id)}, {"title", ss(title)}, {"version", catalogVersion}, {"status", "approved"},
            {"hymnal_short_code", "oh"}, {"audio_url_piano", ss(url(id + QStringLiteral("/piano.mp3")))}});
        // The list grows with each call and is handed over whole, so after three calls the
        // catalogue knows h1, h2 and h3.
        emulator.seed(QStringLiteral("hymn_catalog"), m_rows);
    }

    MemoryPreferenceStore prefs;
    HymnStorageService storage;
    DownloadedHymnsStore downloads;
    HymnAudioPlaybackStore playback;
    std::unique_ptr<HymnDataService> data;
    std::unique_ptr<HymnDownloadService> service;
    HymnDownloadsDeps deps;
    Json m_rows = Json::array();
};

} // namespace

TEST_F(HymnDownloadsSheetTest, OneDownloadReadsOneHymnOnTheCardAndInTheHeader)
{
    HymnsDownloadsCard card(deps);
    // The card exists before there is a download. It must be hidden and ask for no room, or it
    // would leave a gap in the page.
    EXPECT_FALSE(card.isVisibleTo(nullptr));
    EXPECT_EQ(card.sizeHint(), QSize(0, 0));
    saved(QStringLiteral("h1"), QStringLiteral("Abide with Me"), 1, 1, 52428, 1);
    // The card follows the store by itself, with no call to refresh it. 52428 / 1024 is 51.2,
    // shown as 51 KB, and a single entry reads "hymn" without the plural.
    EXPECT_EQ(card.line(), QStringLiteral("1 hymn · 51 KB · available offline"));

    HymnDownloadsSheet sheet(deps);
    ASSERT_TRUE(waitFor([&] { return sheet.catalogueLoaded(); }));
    EXPECT_EQ(sheet.headerLine(), QStringLiteral("1 hymn · 51 KB"));
    EXPECT_EQ(sheet.updateAllLabel(), QString()) << "nothing outdated, no update-all button";
}

TEST_F(HymnDownloadsSheetTest, UpdateAllUpdatesTheOutdatedOnesOneAfterAnotherEachWithItsSpinner)
{
    saved(QStringLiteral("h1"), QStringLiteral("Abide with Me"), 1, 2, 1048576, 1);
    saved(QStringLiteral("h2"), QStringLiteral("Be Thou My Vision"), 2, 3, 12582912, 2);
    saved(QStringLiteral("h3"), QStringLiteral("Current"), 4, 4, 100, 3);
    HymnDownloadsSheet sheet(deps);
    ASSERT_TRUE(waitFor([&] { return sheet.catalogueLoaded(); }));
    // Ordered by download time, newest first: the times are 3, 2 and 1 for h3, h2 and h1.
    EXPECT_EQ(
        sheet.rowTitles(), (QStringList{QStringLiteral("Current"), QStringLiteral("Be Thou My Vision"), QStringLiteral("Abide with Me")}));
    // h1 (1 against 2) and h2 (2 against 3) are behind the catalogue; h3 has version 4 on both
    // sides and is not counted.
    EXPECT_EQ(sheet.updateAllLabel(), QStringLiteral("Update all (2)"));

    // Which rows spin at each rebuild while the updates run.
    QList<QStringList> spinning;
    QObject::connect(&sheet, &HymnDownloadsSheet::rebuilt, &sheet, [&] {
        QStringList ids;
        for (const QString &id : {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")}) {
            if (sheet.isUpdating(id)) {
                ids.append(id);
            }
        }
        // Equal states in a row are kept once, so extra rebuilds during one update do not alter
        // the recorded sequence.
        if (spinning.isEmpty() || spinning.last() != ids) {
            spinning.append(ids);
        }
    });
    // Started only after the signal is connected, so the first spinner is recorded too. The empty
    // lists expected below are the moments when one update has ended and no other runs.
    auto all = TestSupport::start(sheet.updateAll());
    ASSERT_TRUE(TestSupport::waitUntilReady(all, 10s));
    ASSERT_FALSE(all.hasError());
    // Newest first: h2, then h1; never both at once.
    EXPECT_EQ(spinning, (QList<QStringList>{{QStringLiteral("h2")}, {}, {QStringLiteral("h1")}, {}}));
    // The stored versions now equal the catalogue's, which is also why the button's label is empty
    // afterwards.
    EXPECT_EQ(downloads.entryFor(QStringLiteral("h1"))->version, 2);
    EXPECT_EQ(downloads.entryFor(QStringLiteral("h2"))->version, 3);
    EXPECT_EQ(sheet.updateAllLabel(), QString());
}

TEST_F(HymnDownloadsSheetTest, ACatalogueThatCannotBeReadShowsNoUpdate)
{
    saved(QStringLiteral("h1"), QStringLiteral("Abide with Me"), 1, 2, 100, 1);
    // Set after the seeding, so that just the sheet's own read of the catalogue meets the status
    // 500.
    emulator.injectFault(Json{{"match", {{"path_re", "hymn_catalog"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    HymnDownloadsSheet sheet(deps);
    // The flag also turns true when the read fails: it says that the attempt is over, not that
    // there are rows.
    ASSERT_TRUE(waitFor([&] { return sheet.catalogueLoaded(); }));
    EXPECT_EQ(sheet.updateAllLabel(), QString());
    // The catalogue's row does have version 2, but without having read it the sheet must not claim
    // an update.
    EXPECT_FALSE(sheet.hasUpdate(*downloads.entryFor(QStringLiteral("h1"))));
}

TEST_F(HymnDownloadsSheetTest, RemovingTheLastDownloadLeavesTheSheetWithItsEmptyTextAndTheCardGone)
{
    saved(QStringLiteral("h1"), QStringLiteral("Abide with Me"), 1, 1, 100, 1);
    NavigatorWindow root(QSize(390, 844));
    root.page->setLayout(new QVBoxLayout);
    auto *card = new HymnsDownloadsCard(deps);
    // The card sits in the page beneath the sheet, to show that a removal made in the sheet
    // reaches it as well.
    root.page->layout()->addWidget(card);
    pumpFrame();
    EXPECT_TRUE(card->isVisible());

    // The task lasts as long as the sheet is open, so it is started and left running; waiting for
    // it here would not end. At the close of the test its unfinished state proves that the removal
    // did not dismiss the sheet.
    auto shown = TestSupport::start(showHymnDownloadsSheet(root.page, deps));
    // Moves the opening animation past its end before the sheet is looked up and measured.
    root.frames.advance(400ms);
    pumpFrame();
    auto *sheet = root.navigator.findChild<HymnDownloadsSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_LE(sheet->window()->height(), 844);
    runTask(sheet->remove(QStringLiteral("h1")));
    pumpFrame();
    EXPECT_TRUE(sheet->showsEmptyText());
    EXPECT_TRUE(sheet->isVisible()) << "the sheet stays open";
    // An empty store is written as 0 MB, not 0 KB, and takes the plural.
    EXPECT_EQ(sheet->headerLine(), QStringLiteral("0 hymns · 0 MB"));
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(shown.isReady());
}
