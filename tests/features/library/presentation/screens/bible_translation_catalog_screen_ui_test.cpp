/*
 * Drives the translation catalogue screen end to end against an emulated backend, from bucket
 * objects through the download store to the text on the rows. Each test follows the same path:
 * publish packs, let the store initialize so that it learns what the bucket holds, then open the
 * screen and read it back. Clicks on a row's button start work that finishes later, so the tests
 * wait on the store's state first and pump events before they look at widgets. The last test skips
 * publishing and initializing, since it needs a screen with nothing to offer.
 */
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "services/bible/remote_bible_service.h"
#include "shared/widgets/catalog_browse_widgets.h"

#include "backend_emulator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Members are destroyed in reverse order of declaration, so the store goes before the service
// whose raw pointer it was built with, and the service before the emulator it talks to. Keep that
// order when adding members.
class BibleTranslationCatalogScreenTest : public ::testing::Test
{
protected:
    // The emulator has to start first, because the service is built with its base URL.
    void SetUp() override
    {
        emu.start();
        remote = std::make_unique<RemoteBibleService>(RemoteBibleService::Deps{nullptr, nullptr, emu.baseUrl()});
        store = std::make_unique<BibleDownloadStore>(remote.get());
    }

    // A pack of one book in the backend's bucket.
    void publish(const QString &id)
    {
        // For the id "asv" this writes translations/asv/books/genesis.json, with "ASV" as the
        // translation's name. The file name has to match the book id given in the index below.
        const Json book = {{"id", "genesis"}, {"name", "Genesis"}, {"translation", ss(id.toUpper())},
            {"chapters", Json::array({Json{{"number", 1}, {"verses", Json::array({Json{{"number", 1}, {"text", "In the beginning"}}})}}})}};
        emu.putObject("bibles", "translations/" + id + "/books/genesis.json", toJsonBytes(book));
        emu.putObject("bibles", "translations/" + id + "/index.json",
            toJsonBytes(Json{{"id", ss(id)}, {"translation", ss(id.toUpper())},
                {"books", Json::array({Json{{"id", "genesis"}, {"name", "Genesis"}}})}}));
    }

    // Leaving the argument out passes nullopt on to the screen, which is not the same as passing
    // an empty list: the first yields rows for published packs, the second offers nothing. The
    // caller owns the screen, which borrows the fixture's store and so must be destroyed before
    // it, as a local of the test body is.
    std::unique_ptr<BibleTranslationCatalogScreen> open(std::optional<QList<const BibleTranslation *>> translations = std::nullopt)
    {
        BibleTranslationCatalogScreenDeps deps;
        deps.store = store.get();
        deps.translations = std::move(translations);
        auto screen = std::make_unique<BibleTranslationCatalogScreen>(deps);
        screen->resize(900, 900);
        screen->show();
        TestSupport::pumpEvents();
        return screen;
    }

    static QStringList rowIds(const BibleTranslationCatalogScreen &screen)
    {
        QStringList ids;
        for (const BibleTranslationRow *row : screen.rows()) {
            ids.append(row->translationId());
        }
        return ids;
    }

    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
    std::unique_ptr<RemoteBibleService> remote;
    std::unique_ptr<BibleDownloadStore> store;
};

} // namespace

TEST_F(BibleTranslationCatalogScreenTest, GroupsComeInTheFixedOrderThenOthersUnderTheirOwnLabel)
{
    // A copy, so that the shared table entry keeps its own group label. The screen is handed the
    // address of this local, which is declared first and therefore outlives it.
    BibleTranslation aramaic = *translationById("drc");
    aramaic.groupLabel = QStringLiteral("Aramaic");
    // The order here differs from the expected one on purpose: Latin stands first and English
    // fourth, yet the screen must list English, Septuagint and Latin, so the grouping cannot come
    // from the table's order. The relabelled entry is second here and has to end up last.
    const QList<const BibleTranslation *> table
        = {translationById("vulgj"), &aramaic, translationById("lxxgr"), translationById("asv"), translationById("wlc")};
    for (const char *id : {"vulgj", "drc", "lxxgr", "asv"}) {
        publish(QString::fromLatin1(id));
    }
    runTask(store->initialize());
    const auto screen = open(table);
    // Only what the bucket holds is offered: the Hebrew codex has no pack there.
    EXPECT_EQ(screen->groupLabels(), (QStringList{"ENGLISH", "SEPTUAGINT", "LATIN", "ARAMAIC"}));
    EXPECT_EQ(rowIds(*screen), (QStringList{"asv", "lxxgr", "vulgj", "drc"}));
    EXPECT_TRUE(screen->emptyMessage()->isHidden());
    EXPECT_EQ(screen->header()->subtitle(), "0 downloaded to this device");
    EXPECT_EQ(screen->rows().first()->statusText(), "Streams online · download to read offline");
}

TEST_F(BibleTranslationCatalogScreenTest, ADownloadShowsItsProgressInTheRowAndRaisesTheCount)
{
    publish("asv");
    runTask(store->initialize());
    const auto screen = open();
    ASSERT_EQ(rowIds(*screen), QStringList{"asv"});
    // The same row pointer is read before, during and after the download, so the test also relies
    // on the screen keeping this widget while the store changes.
    BibleTranslationRow *row = screen->rows().first();
    QStringList statuses;
    // "Downloading…" is a passing state, gone by the time the wait below returns, so it has to be
    // recorded as it happens. Qt runs direct connections in the order they were made; this one
    // comes after the screen was opened, so it reads the row after slots connected earlier.
    QObject::connect(store.get(), &BibleDownloadStore::changed, [&] { statuses.append(row->statusText()); });
    ASSERT_TRUE(row->control());
    EXPECT_EQ(row->control()->text(), "Download for offline");
    row->control()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return store->isDownloaded("asv"); }));
    TestSupport::pumpEvents();
    EXPECT_TRUE(statuses.contains("Downloading…"));
    EXPECT_EQ(row->statusText(), "Available offline");
    EXPECT_EQ(row->control()->text(), "Remove offline copy");
    EXPECT_EQ(screen->header()->subtitle(), "1 downloaded to this device");

    // Removal goes through the store too, and the count follows.
    row->control()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !store->isDownloaded("asv"); }));
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->header()->subtitle(), "0 downloaded to this device");
}

TEST_F(BibleTranslationCatalogScreenTest, AFailedDownloadShowsTheStoresErrorToRetry)
{
    // The bucket lists the pack, but its book is gone.
    publish("asv");
    runTask(store->initialize());
    // The pattern matches the book's path but not translations/asv/index.json, so the pack is
    // still listed and gets a row, while the request for its book answers 503.
    emu.injectFault(Json{{"match", {{"path_re", "translations/asv/books/"}}}, {"action", {{"type", "status"}, {"status", 503}}}});
    const auto screen = open();
    BibleTranslationRow *row = screen->rows().first();
    row->control()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return store->errorFor("asv").has_value(); }));
    TestSupport::pumpEvents();
    // The error itself in red; the retry button repeats it.
    EXPECT_EQ(row->statusText(), BibleDownloadStore::kDownloadFailed);
    EXPECT_TRUE(row->statusIsError());
    EXPECT_EQ(row->control()->toolTip(), BibleDownloadStore::kDownloadFailed + " Tap to retry.");
}

TEST_F(BibleTranslationCatalogScreenTest, NothingOfferedSaysSo)
{
    // An explicit empty list, with a store that has not been initialized: the message must appear
    // without an answer from the bucket.
    const auto screen = open(QList<const BibleTranslation *>());
    EXPECT_FALSE(screen->emptyMessage()->isHidden());
    EXPECT_EQ(screen->emptyMessage()->text(), "No downloadable translations are available yet.");
    EXPECT_EQ(screen->header()->subtitle(), "0 downloaded to this device");
}
