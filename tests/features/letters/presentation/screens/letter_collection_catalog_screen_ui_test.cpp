// "Browse Letters" against the emulator: three fixture collections (one with a narration
// size, one whose size is 0, one without), their documents in the "letters" bucket, the
// page's failure and empty states, the card's lines and chips, removal with narration on
// the device and a download left mid-way.

#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"

#include "bootstrap/feature_views.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/widgets/letter_download_buttons.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/snack_host.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Goes nowhere: each call is kept as a verb and a location, such as "push /letters/author/…", and
// location() stays the same throughout. The extra QVariant argument is dropped, so tests can check
// only where the page wanted to go.
class PushRecorder final : public AppRouter
{
public:
    QString location() const override { return QStringLiteral("/letters/catalog"); }
    void go(const QString &location) override { calls.append(QStringLiteral("go ") + location); }
    void push(const QString &location, const QVariant &) override { calls.append(QStringLiteral("push ") + location); }
    void pushReplacement(const QString &location, const QVariant &) override { calls.append(QStringLiteral("replace ") + location); }
    QStringList calls;
};

// A collection document whose letters each have a body of their own id.
QByteArray collectionDocument(const QString &author, const QStringList &bodyIds)
{
    Json letters = Json::array();
    for (const QString &id : bodyIds) {
        // The body repeats the letter's id. Narration is keyed by that id, both in the
        // "letter-audio" bucket and in the device's audio records, so the two have to match for
        // narration to be counted.
        letters.push_back({{"id", id.toStdString()}, {"title", "Epistle " + id.toStdString()}, {"author", author.toStdString()},
            {"tradition", "Early Church"},
            {"body", {{"id", id.toStdString()}, {"title", "Epistle"}, {"author", author.toStdString()}, {"sections", Json::array()}}}});
    }
    return QByteArray::fromStdString(Json({{"letters", letters}}).dump());
}

// Members are declared in order of need: audio takes the address of prefs, and storage points to
// sync and audio. The window comes last, so screens still inside it are destroyed before the
// services they point to.
class LetterCollectionCatalogScreenTest : public BackendTest
{
protected:
    LetterCollectionCatalogScreenTest()
        : audio(&prefs)
    {
        // The order matters: the client is signed in before sync and the catalogue use it, and
        // storage is set up before makeCatalog() reads storage.get(), which would be null any
        // earlier.
        installFeatureViews();
        signInAsServiceClient();
        runTask(audio.initialize());
        sync = std::make_unique<LibrarySyncService>(client.get());
        LetterStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storageDeps.letterAudio = &audio;
        storage = std::make_unique<LetterStorageService>(storageDeps);
        runTask(storage->initialize());
        catalog = makeCatalog(client.get());
    }

    // A null backend is allowed and gives a catalogue that cannot fetch. It still shares the
    // fixture's storage, so collections installed earlier remain visible through it.
    std::unique_ptr<LetterCollectionCatalogService> makeCatalog(SupabaseClient *backend)
    {
        LetterCollectionCatalogDeps deps;
        deps.backend = BackendReader{backend, &scheduler};
        deps.storage = storage.get();
        deps.clock = &clock;
        return std::make_unique<LetterCollectionCatalogService>(deps);
    }

    // Uploads the document first and then returns the table row that points to it. The letter
    // count and file size are taken from the document itself, so row and download agree. The
    // caller still has to seed the row.
    Json fixtureRow(const char *id, const char *author, const QStringList &bodies, std::optional<qint64> audioBytes, int sortOrder)
    {
        const QByteArray document = collectionDocument(QString::fromUtf8(author), bodies);
        emulator.putObject(QStringLiteral("letters"), QString::fromLatin1(id) + QStringLiteral(".json"), document);
        Json row{{"id", id}, {"author", author}, {"tradition", "Early Church"}, {"period", "2nd century"},
            {"description", "Letters to the churches."}, {"letter_count", bodies.size()}, {"file_size_bytes", document.size()},
            {"sort_order", sortOrder},
            {"data_url",
                (emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/") + QString::fromLatin1(id)
                    + QStringLiteral(".json"))
                    .toStdString()}};
        // Without a value the key is left out of the row, while 0 is written as 0. The page tells
        // the two apart: "no narration" is shown only for the 0.
        if (audioBytes) {
            row["audio_size_bytes"] = *audioBytes;
        }
        return row;
    }

    // Clears the table first, so the page lists exactly these three rows. Call it before open() or
    // install(), as both read the table.
    void seedFixtures()
    {
        emulator.clearTable(QStringLiteral("letter_collection_catalog"));
        emulator.seed(QStringLiteral("letter_collection_catalog"),
            Json::array({fixtureRow("ignatius", "Ignatius of Antioch", {"ig-1", "ig-2", "ig-3"}, 4096, 3),
                fixtureRow("polycarp", "Polycarp", {"po-1"}, 0, 2),
                fixtureRow("clement", "Clement of Rome", {"cl-1", "cl-2"}, std::nullopt, 1)}));
        // Only the letters of "ignatius" get audio objects, one clip of three bytes each.
        for (const char *body : {"ig-1", "ig-2", "ig-3"}) {
            emulator.putObject(
                QStringLiteral("letter-audio"), QString::fromLatin1(body) + QStringLiteral("/s1.1.mp3"), "ID3", "audio/mpeg");
        }
    }

    // Returns once loading has ended, whether with entries, an empty list or a failure. The
    // window's layout is reused when there is one, so a test may delete the screen and open
    // another. Without an argument the fixture's own catalogue is used.
    LetterCollectionCatalogScreen *open(LetterCollectionCatalogService *service = nullptr)
    {
        LetterCollectionCatalogScreenDeps deps;
        deps.catalog = service ? service : catalog.get();
        deps.storage = storage.get();
        deps.audio = &audio;
        deps.narration = &narration;
        deps.bulkInstall = &bulk;
        deps.router = &router;
        // The page's animations run on the window's frames, which move on when a helper such as
        // settle() advances them.
        deps.ticker = &window.frames;
        auto *screen = new LetterCollectionCatalogScreen(deps);
        auto *layout = window.page->layout() ? window.page->layout() : new QVBoxLayout(window.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        EXPECT_TRUE(waitFor([&] {
            TestSupport::pumpFrame();
            return !screen->isLoading();
        }));
        settle();
        return screen;
    }

    // Three rounds, 900 ms of frame time in all, so that what one round queues, such as a rebuild
    // followed by an animation, is handled by the next.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpEvents();
            window.frames.advance(std::chrono::milliseconds(300));
            TestSupport::pumpFrame();
        }
    }

    // Looks again after each settle() until the card turns up, and returns null if it never does.
    // The list may rebuild its cards, so fetch the card again after a change instead of keeping
    // the old pointer.
    LetterCollectionCard *card(LetterCollectionCatalogScreen &screen, const QString &id)
    {
        LetterCollectionCard *found = nullptr;
        waitFor([&] {
            settle();
            for (LetterCollectionCard *card : screen.list()->findChildren<LetterCollectionCard *>()) {
                // Hidden cards are passed over, so one that is no longer shown is not taken for
                // the current one.
                if (card->isVisible() && card->inputs().entry.id == id) {
                    found = card;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Looks up a dialog by object name after one frame and 400 ms of frame time. It does not
    // retry: a dialog that is not visible by then gives null. The visibility check matters when
    // the same dialog is asked for twice in a test.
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

    // Puts each label on a line of its own, so a sentence searched for with contains() must stand
    // within a single label.
    static QString dialogText(QWidget *dialog)
    {
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('\n'));
    }

    // Installs through the catalogue service without any page. The entry comes from a fresh fetch,
    // so the table must be seeded and the backend reachable; an id that is not listed installs
    // nothing and reports nothing.
    void install(const QString &id)
    {
        for (const LetterCollectionCatalogEntry &entry : runTask(catalog->fetchCatalog())) {
            if (entry.id == id) {
                runTask(catalog->downloadAndInstall(entry));
            }
        }
    }

    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore audio;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
    // Built with empty dependencies: the tests read the narration button's count and label but
    // never start a narration download.
    LetterNarrationInstallController narration{LetterNarrationInstallDeps{}};
    LibraryBulkInstallController bulk;
    PushRecorder router;
    NavigatorWindow window{QSize(420, 860)};
};

} // namespace

TEST_F(LetterCollectionCatalogScreenTest, WithoutABackendTheFailureShowsAndNothingCountsAsMissing)
{
    seedFixtures();
    // Has to come before the client is taken away, since installing needs the backend.
    install(QStringLiteral("ignatius"));
    SupabaseService::instance().setClientForTesting(nullptr);
    auto unconfigured = makeCatalog(nullptr);
    LetterCollectionCatalogScreen *screen = open(unconfigured.get());
    ASSERT_NE(screen->message(), nullptr);
    EXPECT_EQ(screen->message()->text(),
        QStringLiteral("Failed to load catalog:\nSupabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
    // The header stays; the download-all button is hidden; the narration button counts
    // the installed collection's three letters.
    EXPECT_NE(screen->findChild<CatalogBrowseHeader *>(), nullptr);
    // The button may be missing or merely hidden; either way it is not offered.
    EXPECT_TRUE(screen->downloadAll() == nullptr || screen->downloadAll()->isHidden());
    // The catalogue gave no entries, so the 3 can only come from what storage holds: ig-1, ig-2
    // and ig-3.
    EXPECT_EQ(screen->narrationButton()->totalLetters(), 3);
    EXPECT_EQ(screen->narrationButton()->label(), QStringLiteral("Download narration (3 letters)"));
}

TEST_F(LetterCollectionCatalogScreenTest, AnEmptyCatalogueSaysSo)
{
    // The table is emptied and not seeded, so the fetch succeeds with no rows. That leads to this
    // sentence and not to the failure message.
    emulator.clearTable(QStringLiteral("letter_collection_catalog"));
    LetterCollectionCatalogScreen *screen = open();
    ASSERT_NE(screen->message(), nullptr);
    EXPECT_EQ(screen->message()->text(), QStringLiteral("No letter collections available yet."));
}

TEST_F(LetterCollectionCatalogScreenTest, EachCardsSizeLineOpenLabelAndNarrationChipFollowItsNarrationSize)
{
    seedFixtures();
    LetterCollectionCatalogScreen *screen = open();
    ASSERT_TRUE(screen->entries().has_value());
    ASSERT_EQ(screen->entries()->size(), 3);
    struct Case
    {
        QString id;
        QString sizeTail;
        QString open;
        LibraryPartState narrationChip;
    };
    // 4096 bytes are 4 × 1024, shown as "4.0 KB". A size of 0 says there is no narration and
    // changes the button to "Read letters". A missing size says nothing either way, so the line
    // ends after "text" and the button still offers listening.
    const QList<Case> cases{
        {QStringLiteral("ignatius"), QStringLiteral(" text \u00B7 4.0 KB narration"), QStringLiteral("Read & listen"),
            LibraryPartState::unavailable},
        {QStringLiteral("polycarp"), QStringLiteral(" text \u00B7 no narration"), QStringLiteral("Read letters"),
            LibraryPartState::unavailable},
        {QStringLiteral("clement"), QStringLiteral(" text"), QStringLiteral("Read & listen"), LibraryPartState::unavailable},
    };
    for (const Case &c : cases) {
        LetterCollectionCard *shown = card(*screen, c.id);
        ASSERT_NE(shown, nullptr) << c.id.toStdString();
        // Only the end is compared, because the text size in front of it depends on the length of
        // the generated document.
        EXPECT_TRUE(shown->sizeLine().endsWith(c.sizeTail)) << shown->sizeLine().toStdString();
        EXPECT_EQ(shown->openLabel(), c.open);
        EXPECT_EQ(shown->chips()->textChip()->state(), LibraryPartState::available);
        // Even "ignatius", which has a narration size, is unavailable here: narration is offered
        // only once the collection's text is installed.
        EXPECT_EQ(shown->chips()->narrationChip()->state(), c.narrationChip);
        EXPECT_EQ(shown->removeButton(), nullptr);
        EXPECT_NE(shown->findChild<CatalogOfflineCaption *>(), nullptr);
    }
    // Nothing is installed: all three are offered at once.
    ASSERT_NE(screen->downloadAll(), nullptr);
    // open() has already waited for the load, so the button's state is final here.
    EXPECT_FALSE(screen->downloadAll()->isHidden());

    // "Read & listen" opens the author's letters.
    TestSupport::tapCentre(card(*screen, QStringLiteral("ignatius"))->pressable());
    settle();
    // The route is made from the author's name, "Ignatius of Antioch", and not from the
    // collection's id. Comparing the whole list also shows that one tap pushes once.
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("push /letters/author/ignatius_of_antioch")});
}

TEST_F(LetterCollectionCatalogScreenTest, RemovingACollectionWithItsNarrationAsksTheLongerQuestionAndDeletesBoth)
{
    seedFixtures();
    install(QStringLiteral("ignatius"));
    // Two of the three letters get a record and ig-3 does not. The narration is then only partly
    // on the device, which keeps its chip at available while the longer question is still asked.
    for (const char *body : {"ig-1", "ig-2"}) {
        DownloadedLetterAudio record;
        record.id = QString::fromLatin1(body);
        record.clipCount = 1;
        record.sizeBytes = 3;
        runTask(audio.put(record));
    }
    LetterCollectionCatalogScreen *screen = open();
    // The narration count arrives after the page has loaded. The card is fetched only when the
    // total of 3 is known, so its chips already reflect it.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return screen->audioHalf()._audioStatus().value(QStringLiteral("ignatius")).total == 3;
    }));
    LetterCollectionCard *ignatius = card(*screen, QStringLiteral("ignatius"));
    ASSERT_NE(ignatius, nullptr);
    EXPECT_EQ(ignatius->chips()->textChip()->state(), LibraryPartState::installed);
    EXPECT_EQ(ignatius->chips()->narrationChip()->state(), LibraryPartState::available);
    ASSERT_NE(ignatius->removeButton(), nullptr);

    // Cancelling changes nothing.
    screen->remove(screen->cardInputs(ignatius->inputs().entry).entry);
    QWidget *asked = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(dialogText(asked).contains(
        QStringLiteral("Ignatius of Antioch's letters and their narration will no longer be available offline.")));
    // The dialog's buttons are found by object name, which is the same as their caption.
    asked->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    settle();
    // The collection is still in the manifest, so the second request below starts from the same
    // state.
    EXPECT_EQ(storage->manifest().size(), 1);

    screen->remove(ignatius->inputs().entry);
    asked = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(asked, nullptr);
    asked->findChild<QPushButton *>(QStringLiteral("Remove"))->click();
    // Waits for both: the manifest can be empty while the page still counts the removal as
    // running, and the checks below need it finished.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return storage->manifest().isEmpty() && screen->removing().isEmpty();
    }));
    // Both narration records are gone, not just the text.
    EXPECT_EQ(audio.count(), 0);
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("Ignatius of Antioch removed from this device"));
    // Fetched again, as the removal may have replaced the card.
    ignatius = card(*screen, QStringLiteral("ignatius"));
    ASSERT_NE(ignatius, nullptr);
    EXPECT_EQ(ignatius->chips()->textChip()->state(), LibraryPartState::available);
    // With the text gone the narration falls back to unavailable, although the catalogue still
    // gives a size for it.
    EXPECT_EQ(ignatius->chips()->narrationChip()->state(), LibraryPartState::unavailable);
    // The entry is dropped altogether, not kept with a count of zero.
    EXPECT_FALSE(screen->audioHalf()._audioStatus().contains(QStringLiteral("ignatius")));
}

TEST_F(LetterCollectionCatalogScreenTest, ACollectionWithoutNarrationOnTheDeviceGetsTheDefaultQuestion)
{
    seedFixtures();
    // No audio record is stored for "polycarp", so the question speaks of the collection alone and
    // does not mention narration.
    install(QStringLiteral("polycarp"));
    LetterCollectionCatalogScreen *screen = open();
    LetterCollectionCard *polycarp = card(*screen, QStringLiteral("polycarp"));
    ASSERT_NE(polycarp, nullptr);
    screen->remove(polycarp->inputs().entry);
    QWidget *asked = dialog(QStringLiteral("RemoveFromDeviceDialog"));
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(dialogText(asked).contains(QStringLiteral("Polycarp will no longer be available offline.")));
    // Closes the dialog, so that none is left open when the fixture is torn down.
    asked->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    settle();
}

TEST_F(LetterCollectionCatalogScreenTest, AFailedDownloadSnacksAndClearsItsProgress)
{
    seedFixtures();
    LetterCollectionCatalogScreen *screen = open();
    // Set only after the page has loaded, and the path matches just this collection's document, so
    // the catalogue is unaffected and the download alone gets the 500.
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET","path_re":"letters/polycarp"},"action":{"type":"status","status":500}})"));
    card(*screen, QStringLiteral("polycarp"))->chips()->textChip()->click();
    // A click enters the id in progress() at once, as the next test checks, so its absence here
    // means the download has ended and not that it has yet to begin.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return !screen->progress().contains(QStringLiteral("polycarp"));
    }));
    settle();
    // Only the start is fixed; the error's own text follows it.
    EXPECT_TRUE(SnackHost::of(window.page).currentText().startsWith(QStringLiteral("Download failed: ")));
    // Back to available, so the download can be tried again from the same chip.
    EXPECT_EQ(card(*screen, QStringLiteral("polycarp"))->chips()->textChip()->state(), LibraryPartState::available);
    EXPECT_TRUE(storage->manifest().isEmpty());
}

TEST_F(LetterCollectionCatalogScreenTest, ADownloadLeftMidWayShowsNothingAndIsInstalledWhenThePageOpensAgain)
{
    seedFixtures();
    LetterCollectionCatalogScreen *screen = open();
    card(*screen, QStringLiteral("clement"))->chips()->textChip()->click();
    // No events are pumped between the click and this check, so the progress entry must be made
    // within the click itself.
    EXPECT_TRUE(screen->progress().contains(QStringLiteral("clement")));
    // Busy until the emulator has finished, which it may do within the frames finding the
    // rebuilt card takes.
    const LibraryPartState shown = card(*screen, QStringLiteral("clement"))->chips()->textChip()->state();
    // Either outcome is accepted: still busy, or already in the manifest. The number is printed on
    // failure to show which other state the chip had.
    EXPECT_TRUE(shown == LibraryPartState::busy || !storage->manifest().isEmpty()) << int(shown);
    // The catalogue and storage belong to the fixture, so the download outlives the page. What
    // runs on must not touch the deleted screen.
    delete screen;
    // The install reaches the manifest with no page open.
    ASSERT_TRUE(waitFor([&] { return !storage->manifest().isEmpty(); }));
    settle();
    // The snack host belongs to the window and is still there, so an empty text shows that the
    // finished download announced nothing.
    EXPECT_TRUE(SnackHost::of(window.page).currentText().isEmpty());
    // The new page learns of the collection from storage, since the progress kept by the old one
    // went with it.
    LetterCollectionCatalogScreen *again = open();
    LetterCollectionCard *clement = card(*again, QStringLiteral("clement"));
    ASSERT_NE(clement, nullptr);
    EXPECT_EQ(clement->chips()->textChip()->state(), LibraryPartState::installed);
    EXPECT_NE(clement->removeButton(), nullptr);
    // A per-collection download leaves the manifest's size as the catalogue gave it.
    EXPECT_EQ(storage->manifest().first().fileSizeBytes, again->entries()->at(2).fileSizeBytes);
}
