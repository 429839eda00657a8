// The compare screen over a scripted library (defaults, columns at 640 and 639 px, the
// original wording, the swap through the screen) and the creed catalogue against the
// emulator: an install turning the text chip busy then installed, an install made
// elsewhere, a narration that fails and a removal that throws.

#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_compare_screen.h"

#include "features/confessions/application/confession_audio_download_service.h"
#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/confessions/presentation/widgets/confession_catalog_cards.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/snack_host.h"

#include "backend_test_fixture.h"
#include "ui_test_support.h"

#include <QComboBox>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Builds a document of one chapter whose texts name their own wording and label, so a test can
// tell from the shown text what was picked. Section ids join the document id and the label, for
// example belgic-confession-1. The modern_text key is left out altogether unless modern is set.
QByteArray catalogDocumentBytes(const QString &id, const QStringList &labels, bool modern = false)
{
    Json sections = Json::array();
    for (const QString &label : labels) {
        Json section{{"id", ss(id + QLatin1Char('-') + label)}, {"label", ss(label)}, {"text", ss(QStringLiteral("Original of ") + label)}};
        if (modern) {
            section["modern_text"] = ss(QStringLiteral("Modern of ") + label);
        }
        sections.push_back(section);
    }
    return toJsonBytes(
        Json{{"meta", {{"id", ss(id)}, {"title", ss(QStringLiteral("Title of ") + id)}, {"abbreviation", ss(id.left(3).toUpper())}}},
            {"chapters", Json::array({Json{{"number", 1}, {"sections", sections}}})}});
}

// A pack service whose removals throw and whose narration never arrives.
class FailingPacks : public ConfessionOfflinePackService
{
public:
    using ConfessionOfflinePackService::ConfessionOfflinePackService;
    // The co_return after the throw makes this a coroutine, so the error reaches the screen when
    // it awaits the task. Nothing is removed before the throw, so the stored text stays installed.
    Task<> removeText(QString) override
    {
        throw std::runtime_error("disk locked");
        co_return;
    }
    // Reports failure through the result rather than an exception, and without calling the
    // progress callback, so the screen's other failure path is exercised.
    Task<bool> downloadAudioOnly(QString, std::function<void(double)>, std::optional<ConfessionCatalogEntry>) override
    {
        co_return false;
    }
};

class ConfessionCatalogScreensTest : public BackendTest
{
protected:
    ConfessionCatalogScreensTest()
    {
        client = makeClient(secrets);
        // The services are built from the bottom up: the library needs the catalogue and the
        // storage, and the packs need those three and the audio service. They are passed as raw
        // pointers, so the fixture remains their owner.
        catalog = std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{BackendReader{client.get(), &scheduler}});
        storage = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, nullptr, &clock});
        library = std::make_unique<ConfessionLibraryService>(ConfessionLibraryDeps{catalog.get(), storage.get(), &assets, &prefs});
        ConfessionAudioDownloadDeps audioDeps;
        audioDeps.store = &narration;
        audioDeps.backend = BackendReader{client.get()};
        audio = std::make_unique<ConfessionAudioDownloadService>(audioDeps);
        packs = std::make_unique<ConfessionOfflinePackService>(
            ConfessionOfflinePackDeps{storage.get(), library.get(), catalog.get(), audio.get(), &clock});
    }

    void builtIn(const QString &id, const QStringList &labels, bool modern = false)
    {
        // The document is placed at the path the library's own entry names, so the id has to be
        // one that bundledEntryById knows; its result is used directly.
        assets.add(ConfessionLibraryService::bundledEntryById(id)->assetPath, catalogDocumentBytes(id, labels, modern));
    }

    // Catalogue rows whose documents the emulator serves.
    void seedCatalogue(const QStringList &ids)
    {
        Json rows = Json::array();
        for (const QString &id : ids) {
            // The object is stored under the bucket and name that data_url spells out below, so an
            // install started from the row finds it. The single section agrees with the
            // section_count of 1.
            emulator.putObject(QStringLiteral("confessions"), id + QStringLiteral(".json"), catalogDocumentBytes(id, {"1"}));
            rows.push_back(Json{{"id", ss(id)}, {"title", ss(QStringLiteral("Title of ") + id)}, {"abbreviation", ss(id.left(3).toUpper())},
                {"kind", "confession"}, {"section_count", 1}, {"proof_text_count", 2},
                {"data_url",
                    ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/confessions/") + id + QStringLiteral(".json"))}});
        }
        emulator.seed(QStringLiteral("confession_catalog"), rows);
    }

    // Opens the screen at phone size and returns it once the catalogue has loaded. The extra frame
    // lets the cards be laid out before a test looks for them. The fixture owns the screen; a pack
    // service passed in replaces the fixture's own.
    ConfessionCatalogScreen *openCatalog(ConfessionOfflinePackService *withPacks = nullptr)
    {
        ConfessionCatalogScreenDeps deps;
        deps.catalog = catalog.get();
        deps.storage = storage.get();
        deps.audio = &narration;
        deps.packs = withPacks ? withPacks : packs.get();
        auto *screen = new ConfessionCatalogScreen(deps);
        screen->resize(420, 860);
        screen->show();
        m_widgets.emplace_back(screen);
        // An EXPECT is used because the ASSERT macros return without a value and would not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(waitFor([screen] { return !screen->body().loading; }));
        pumpFrame();
        return screen;
    }

    // Finds a card by the title that seedCatalogue gave it, or gives null when there is none. The
    // screen rebuilds its cards when its state changes, so callers look the card up again inside
    // their waits instead of keeping a pointer.
    ConfessionCatalogAdminCard *cardOf(ConfessionCatalogScreen *screen, const QString &id)
    {
        for (ConfessionCatalogAdminCard *card : screen->liveCards()) {
            if (card->model().title == QStringLiteral("Title of ") + id) {
                return card;
            }
        }
        return nullptr;
    }

    FakeAssetSource assets;
    MemoryPreferenceStore prefs;
    DownloadedConfessionAudioStore narration{&prefs};
    std::unique_ptr<ConfessionCatalogService> catalog;
    std::unique_ptr<ConfessionStorageService> storage;
    std::unique_ptr<ConfessionLibraryService> library;
    std::unique_ptr<ConfessionAudioDownloadService> audio;
    std::unique_ptr<ConfessionOfflinePackService> packs;
    // Declared last so that it is destroyed first: the screens go while the services they point to
    // still exist.
    std::vector<std::unique_ptr<QWidget>> m_widgets;
};

} // namespace

TEST_F(ConfessionCatalogScreensTest, CompareShowsTheFirstTwoDocumentsInTheirOriginalWordingAndStacksBelow640)
{
    builtIn(QStringLiteral("westminster-confession"), {"Chapter I", "Chapter II"}, true);
    builtIn(QStringLiteral("westminster-shorter-catechism"), {"Q. 1", "Q. 2"});
    // Without ids the screen has to choose both documents itself. Which one goes left is not fixed
    // by this test, only that the two differ.
    auto *screen = new ConfessionCompareScreen(std::nullopt, std::nullopt, library.get());
    m_widgets.emplace_back(screen);
    // 640 is the narrowest width that still places the columns side by side. One pixel less,
    // further down, has to stack them, so the pair of sizes pins the boundary exactly.
    screen->resize(640, 800);
    screen->show();
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    pumpFrame();
    ASSERT_FALSE(screen->failed());
    const QString first = screen->state().left().meta.id;
    EXPECT_NE(first, screen->state().right().meta.id);
    EXPECT_TRUE(screen->sideBySide());
    screen->resize(639, 800);
    pumpFrame();
    EXPECT_FALSE(screen->sideBySide());

    // The confession carries modern wording; its column shows the original.
    ConfessionCompareColumn *confession
        = screen->state().left().meta.id == QLatin1String("westminster-confession") ? screen->leftColumn() : screen->rightColumn();
    EXPECT_EQ(confession->shownText(), QStringLiteral("Original of Chapter I"));

    // A section chosen on the left, then the swap: it shows on the right.
    QComboBox *sections = screen->leftColumn()->sections();
    // The signal is emitted by hand because QComboBox sends activated for a choice made by the
    // user and not for an index set from code. Index 1 is used so that the choice is not simply
    // the first entry.
    sections->activated(1);
    ASSERT_TRUE(waitFor([&] { return screen->state().leftSection().has_value(); }));
    // Copied before the swap, since afterwards the left side describes the other document.
    const QString chosen = *screen->state().leftSection();
    screen->swapSides();
    // The chosen section has to travel with its document; swapping the documents alone would leave
    // the right side without it.
    EXPECT_EQ(screen->state().rightSection(), std::optional<QString>(chosen));
    EXPECT_EQ(screen->state().right().meta.id, first);
    EXPECT_FALSE(screen->headerText().isEmpty());
}

TEST_F(ConfessionCatalogScreensTest, CompareWithoutDocumentsSaysSo)
{
    // No built-in document was added and neither id exists, so loading has to end in the failed
    // state rather than go on waiting.
    auto *screen = new ConfessionCompareScreen(QStringLiteral("a"), QStringLiteral("b"), library.get());
    m_widgets.emplace_back(screen);
    screen->show();
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    EXPECT_TRUE(screen->failed());
}

TEST_F(ConfessionCatalogScreensTest, AnInstallTurnsTheTextChipBusyThenInstalledAndCountsIt)
{
    seedCatalogue({QStringLiteral("belgic-confession"), QStringLiteral("nicaea-ii-canons"), QStringLiteral("canons-of-dort")});
    ConfessionCatalogScreen *screen = openCatalog();
    // Three rows are seeded but two count as live, because the council text is left out of the
    // count as well as of the cards. The last label is the installed count, which the rest of the
    // test follows.
    EXPECT_EQ(screen->body().summaryLabels(), (QStringList{"2 live", "1 queued", "1 permission", "0 proof pending", "0 installed"}));
    ASSERT_EQ(screen->liveCards().size(), 2) << "the council text is not listed";

    ConfessionCatalogAdminCard *card = cardOf(screen, QStringLiteral("belgic-confession"));
    ASSERT_TRUE(card && card->partChips());
    EXPECT_EQ(card->model().textState(), LibraryPartState::available);
    // The document's answer waits, so the busy chip is there to be seen even when the
    // loopback answers faster than the rebuild that shows it.
    emulator.injectFault(
        Json{{"match", {{"path_re", "belgic-confession\\.json$"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 500}}}});
    TestSupport::tapCentre(card->partChips()->textChip());
    // The body's mark and the card are awaited separately: the mark is set first, and the card
    // shows it after the rebuild that follows.
    ASSERT_TRUE(waitFor([&] { return screen->body().textBusy.contains(QStringLiteral("belgic-confession")); }));
    ASSERT_TRUE(waitFor([&] {
        ConfessionCatalogAdminCard *now = cardOf(screen, QStringLiteral("belgic-confession"));
        return now && now->model().textState() == LibraryPartState::busy;
    }));
    // This wait ends with the delayed answer stored. The card is looked up anew, as the busy one
    // has been replaced by then.
    ASSERT_TRUE(waitFor([&] {
        ConfessionCatalogAdminCard *now = cardOf(screen, QStringLiteral("belgic-confession"));
        return now && now->model().textState() == LibraryPartState::installed;
    }));
    EXPECT_EQ(screen->body().summaryLabels().last(), QStringLiteral("1 installed"));

    // An install made elsewhere shows while the screen is open.
    const std::optional<QList<ConfessionCatalogEntry>> known = catalog->knownCatalog();
    ASSERT_TRUE(known);
    for (const ConfessionCatalogEntry &entry : *known) {
        if (entry.id == QLatin1String("canons-of-dort")) {
            // Goes straight to the storage, past the screen and its pack service. The card can
            // therefore change only if the screen follows the storage itself.
            runTask(storage->downloadAndInstall(entry));
        }
    }
    ASSERT_TRUE(waitFor([&] {
        ConfessionCatalogAdminCard *now = cardOf(screen, QStringLiteral("canons-of-dort"));
        return now && now->model().installed;
    }));
    EXPECT_EQ(screen->body().summaryLabels().last(), QStringLiteral("2 installed"));
}

TEST_F(ConfessionCatalogScreensTest, AFailedNarrationSaysSoAndAThrowingRemovalClearsItsMark)
{
    seedCatalogue({QStringLiteral("belgic-confession")});
    // The text is really installed before the screen opens, so the removal has a target and the
    // card has an installed state to return to.
    runTask(storage->downloadAndInstall(runTask(catalog->fetchCatalog()).at(0)));
    // Shares the fixture's real storage and catalogue; only the removal and the narration download
    // behave differently.
    FailingPacks failing(ConfessionOfflinePackDeps{storage.get(), library.get(), catalog.get(), audio.get(), &clock});
    ConfessionCatalogScreen *screen = openCatalog(&failing);
    SnackHost &snacks = SnackHost::of(screen);

    // The download answers false, which has to lead to a message and also take the busy mark away,
    // or the chip would stay busy.
    screen->downloadAudio(catalog->knownCatalog()->at(0));
    ASSERT_TRUE(waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), QStringLiteral("The narration couldn't be downloaded."));
    EXPECT_TRUE(screen->body().narrationBusy.isEmpty());

    // The first snack has to be gone before the removal starts. Otherwise the next wait would be
    // met by the old message and the text compared too early.
    snacks.hideCurrent();
    ASSERT_TRUE(waitFor([&] { return !snacks.isShowing(); }));
    screen->remove(QStringLiteral("belgic-confession"));
    ASSERT_TRUE(waitFor([&] { return snacks.isShowing(); }));
    // The text of the exception is appended to the message, so it also proves that the error came
    // through the task.
    EXPECT_EQ(snacks.currentText(), QStringLiteral("Remove failed: disk locked"));
    EXPECT_TRUE(screen->body().textBusy.isEmpty()) << "the busy mark goes whatever the removal did";
    // The removal threw before touching the storage, so the card has to leave the busy state and
    // show the text as installed again.
    ASSERT_TRUE(waitFor([&] {
        ConfessionCatalogAdminCard *card = cardOf(screen, QStringLiteral("belgic-confession"));
        return card && card->model().installed && card->model().textState() == LibraryPartState::installed;
    }));
}

TEST_F(ConfessionCatalogScreensTest, WithoutABackendNothingIsLiveAndTheProposalsStillShow)
{
    // A reader without a client stands for an app with no backend set up. The fixture's own
    // catalogue has one, so this test builds the screen by hand instead of through openCatalog.
    ConfessionCatalogService offline(ConfessionCatalogDeps{BackendReader{}});
    ConfessionCatalogScreenDeps deps;
    deps.catalog = &offline;
    deps.storage = storage.get();
    deps.audio = &narration;
    deps.packs = packs.get();
    auto *screen = new ConfessionCatalogScreen(deps);
    m_widgets.emplace_back(screen);
    screen->show();
    ASSERT_TRUE(waitFor([screen] { return !screen->body().loading; }));
    // Having no backend is treated as an empty catalogue, not as a failed load, so no error is
    // shown.
    EXPECT_FALSE(screen->body().errorMessage);
    EXPECT_TRUE(screen->liveCards().isEmpty());
    // The proposals do not depend on catalogue rows, so their section is present even with no live
    // cards.
    EXPECT_EQ(screen->findChildren<ConfessionCatalogProposalSections *>().size(), 1);
    // The emulator is running and would have answered, so a count of 0 shows that the screen did
    // not ask it for the catalogue.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/confession_catalog")), 0);
}
