/*
 * Drives the Bible audio catalogue page through listing, single book downloads, whole edition
 * runs, removal and closing. The fixture builds the page around a catalogue and licensed audio
 * service of its own, replaces the questions put to the user with scripted answers, and counts how
 * often they are asked. Tests without a downloader of their own go to the emulated backend; others
 * pass one that throws or one that waits until the test releases it. Results are read from the
 * page's progress map, its built rows, the snack and the storage service. Tests call settle()
 * after a change before they look at rows.
 */
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"

#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/material_icons.h"
#include "utils/errors.h"

#include "features/bible/application/audio/bible_audio_fixture.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Wraps a fixed answer in a task, since the page awaits its gate and its confirmation.
Task<bool> answer(bool value)
{
    co_return value;
}

// A book download the test holds until it releases it.
struct HeldBooks
{
    // Book ids in the order their downloads began, each with the promise that lets it finish. The
    // size therefore tells how many downloads have been started, including finished ones.
    std::vector<std::pair<QString, std::shared_ptr<Promise<void>>>> started;
    // Writes a released book to the device, as the real download does; none: nothing is written.
    std::function<void(const QString &)> install;

    // Stands in for the page's downloader. It reports 0.5, waits for its promise, then reports 1.0
    // and installs the book. The arguments are taken by value so that the coroutine holds its own
    // copies across the wait, and the shared pointer keeps the record alive even if the page has
    // gone.
    static Task<int> book(std::shared_ptr<HeldBooks> self, QString bookId, std::function<void(double)> progress)
    {
        auto release = std::make_shared<Promise<void>>();
        // Recorded before the wait, so the test can find the promise while the download is held.
        self->started.emplace_back(bookId, release);
        progress(0.5);
        const SharedFuture<void> released = release->future();
        co_await released;
        progress(1.0);
        if (self->install) {
            self->install(bookId);
        }
        co_return 1;
    }
};

class BibleAudioCatalogScreenTest : public BibleAudioTest
{
protected:
    // Loads the book data to completion before a test body runs, so no test has to wait for it.
    BibleAudioCatalogScreenTest() { runTask(BibleJsonService::instance().loadBibleData("kjv")); }

    // Opens the page and waits until its entries are loaded. A gate or downloader passed in is
    // kept, but the catalogue, the licensed service and the confirmation are replaced whatever the
    // caller sets. Seed the backend before calling this, since the page loads its list here.
    BibleAudioCatalogScreen *open(BibleAudioCatalogScreenDeps deps = {})
    {
        deps.catalog = &catalog;
        deps.licensed = &licensed;
        if (!deps.gate) {
            deps.gate = [this](QWidget *, BibleAudioCatalogEntry) {
                ++gateCalls;
                return answer(gateAnswer);
            };
        }
        deps.confirmAll = [this](QWidget *, BibleAudioCatalogEntry, int missing) {
            // Records the number of missing books the page quotes, then agrees, so edition runs go
            // ahead without a dialog.
            confirmedMissing.append(missing);
            return answer(true);
        };
        screen = new BibleAudioCatalogScreen(deps);
        auto *layout = new QVBoxLayout(root.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        EXPECT_TRUE(TestSupport::waitFor([this] { return !screen->isLoading(); }));
        settle();
        return screen;
    }

    // Handles queued events, advances one 16 ms frame, then handles what that frame queued. Rows
    // built on a frame would be missed by pumping events alone.
    void settle()
    {
        TestSupport::pumpEvents();
        root.frames.advance(std::chrono::milliseconds(16));
        TestSupport::pumpEvents();
    }

    // Needs a loaded page and a listed translation, as both lookups are dereferenced unchecked.
    BibleAudioCatalogEntry entry(const QString &translation) const
    {
        return *BibleAudioCatalogService::entryFor(*screen->entries(), translation);
    }

    QStringList bookIds(const QString &translation) const
    {
        QStringList ids;
        for (const BibleBookMeta &book : screen->booksFor(translation)) {
            ids.append(book.id);
        }
        return ids;
    }

    // The built row of a book, or null while it is not in view.
    QWidget *bookRow(const QString &audioId) const
    {
        // The visibility check matters because a row widget can still exist in the tree without
        // being shown.
        for (QWidget *row : screen->list()->findChildren<QWidget *>(QStringLiteral("BibleAudioBookRow"))) {
            if (row->property("audioId").toString() == audioId && row->isVisible()) {
                return row;
            }
        }
        return nullptr;
    }

    QString snack() const { return SnackHost::of(root.page).currentText(); }

    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(900, 900)};
    // Declared before the catalogue, which takes its address.
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    BibleAudioCatalogService catalog{&licensed};
    BibleAudioCatalogScreen *screen = nullptr;
    int gateCalls = 0;
    bool gateAnswer = true;
    QList<int> confirmedMissing;
};

} // namespace

TEST_F(BibleAudioCatalogScreenTest, BooksComeInCanonicalOrderAndALicensedEditionListsOnlyItsRecording)
{
    seedEdition("kjv-public", "kjv");
    // Scripts a licensed recording that holds John alone, to set against the public edition with
    // its full list of books.
    emulator.scriptFunction(QStringLiteral("licensed-bible"),
        Json{{"times", 0},
            {"reply", {{"body", {{"revision", 7}, {"reader", ""}, {"bytes", 900}, {"books", {{"john", {{"chapters", {1, 2, 3}}}}}}}}}}});
    open();
    ASSERT_TRUE(screen->entries());
    ASSERT_EQ(screen->entries()->size(), 2);
    EXPECT_TRUE(screen->entries()->first().isLicensed);
    EXPECT_FALSE(screen->internetNote()->isHidden());

    const QList<BibleBookMeta> kjv = screen->booksFor("kjv");
    ASSERT_EQ(kjv.size(), 66);
    EXPECT_TRUE(std::is_sorted(kjv.begin(), kjv.end(), [](const auto &a, const auto &b) { return a.order < b.order; }));
    EXPECT_EQ(kjv.first().id, "genesis");
    EXPECT_EQ(bookIds("esv"), QStringList{"john"});
    // Every edition starts collapsed: headers only.
    EXPECT_EQ(screen->list()->rows().size(), 2);

    screen->toggle("kjv");
    settle();
    // Opening one edition adds its 66 books below the two headers; the other edition stays
    // collapsed.
    EXPECT_EQ(screen->list()->rows().size(), 2 + 66);
    ASSERT_TRUE(bookRow("kjv:genesis"));
    auto *download = bookRow("kjv:genesis")->findChild<QWidget *>(QStringLiteral("Download"));
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->isVisible());
    // Every control draws a glyph the icon font has.
    for (const RoundIconButton *button : screen->list()->findChildren<RoundIconButton *>()) {
        EXPECT_FALSE(MaterialIcons::codepoint(button->icon()).isNull()) << qPrintable(button->icon());
    }
}

TEST_F(BibleAudioCatalogScreenTest, AnEmptyCatalogueSaysSo)
{
    // Nothing is seeded, so the list is empty and the page shows its message without the internet
    // note.
    open();
    EXPECT_EQ(screen->message()->text(), "No Bible audio is available to download yet.");
    EXPECT_TRUE(screen->internetNote()->isHidden());
}

TEST_F(BibleAudioCatalogScreenTest, OneBookInstallsAndAnEmptyOrFailingBookSaysSo)
{
    seedEdition("kjv-public", "kjv");
    // John 3 is the one audio object stored, so John can install while Genesis finds nothing.
    emulator.putObject("bible-audio", "kjv-public/john/3.mp3", "audio");
    open();
    screen->toggle("kjv");
    settle();

    // Genesis has no audio on the backend: the snack, and the book stays downloadable.
    QWidget *genesis = bookRow("kjv:genesis");
    ASSERT_TRUE(genesis);
    auto *download = genesis->findChild<QWidget *>(QStringLiteral("Download"));
    ASSERT_TRUE(download);
    TestSupport::tapCentre(download);
    // An edition being listed does not mean that each of its books has audio, so this outcome has
    // its own text and is not reported as a failed download.
    ASSERT_TRUE(TestSupport::waitFor([this] { return snack() == "No audio found for that book yet."; }));
    settle();
    EXPECT_TRUE(screen->bookProgress().isEmpty());
    ASSERT_TRUE(bookRow("kjv:genesis"));
    EXPECT_TRUE(bookRow("kjv:genesis")->findChild<QWidget *>(QStringLiteral("Download")));

    // John 3 is there: the book installs and is marked so.
    runTask(screen->download(entry("kjv"), "john"));
    EXPECT_TRUE(BibleAudioStorageService::instance().isBookInstalled("kjv", "john"));
    EXPECT_TRUE(screen->bookProgress().isEmpty());
    // One gate call each for Genesis and John; the attempt without audio was asked about too.
    EXPECT_EQ(gateCalls, 2);

    // A refused gate downloads nothing.
    gateAnswer = false;
    runTask(screen->download(entry("kjv"), "exodus"));
    EXPECT_TRUE(screen->bookProgress().isEmpty());
}

TEST_F(BibleAudioCatalogScreenTest, AThrowingBookSaysDownloadFailedAndClearsItsProgress)
{
    seedEdition("kjv-public", "kjv");
    BibleAudioCatalogScreenDeps deps;
    // The body has no co_await or co_return, so this is an ordinary function that throws at the
    // call itself, before any task exists. The page has to catch that as well as errors from an
    // awaited task.
    deps.downloader = [](BibleAudioCatalogEntry, QString, std::function<void(double)>) -> Task<int> {
        throw StateError(QStringLiteral("disk full"));
    };
    open(deps);
    runTask(screen->download(entry("kjv"), "ruth"));
    settle();
    EXPECT_EQ(snack(), "Download failed: disk full");
    // Progress left behind after an error would keep the book shown as downloading.
    EXPECT_TRUE(screen->bookProgress().isEmpty());
}

TEST_F(BibleAudioCatalogScreenTest, TheHeaderControlStartsAndStopsAWholeEdition)
{
    seedEdition("kjv-public", "kjv");
    auto held = std::make_shared<HeldBooks>();
    BibleAudioCatalogScreenDeps deps;
    deps.downloader = [held](BibleAudioCatalogEntry, QString bookId, std::function<void(double)> progress) {
        return HeldBooks::book(held, std::move(bookId), std::move(progress));
    };
    // Without this the held downloads would finish but leave nothing in storage.
    held->install = [this](const QString &bookId) { installBook("kjv", bookId); };
    // Installed before the page opens, so the run has 66 - 1 = 65 books to fetch.
    installBook("kjv", "exodus");
    open(deps);
    // Only starts the run: it cannot finish here, because its first book is waiting for release.
    auto run = TestSupport::start(screen->downloadAll(entry("kjv")));
    settle();
    EXPECT_EQ(confirmedMissing, QList<int>{65});
    EXPECT_TRUE(screen->expanded().contains("kjv"));
    // One started download after settling shows that books are fetched one at a time.
    ASSERT_EQ(held->started.size(), 1u);
    EXPECT_EQ(held->started.front().first, "genesis");
    EXPECT_EQ(screen->bookProgress().value("kjv:genesis"), 0.5);
    // The header shows the stop control with the edition's ring.
    auto *stop = screen->list()->findChild<RingIconButton *>(QStringLiteral("Stop downloading"));
    ASSERT_TRUE(stop);
    // Half of one book out of 65 is about 0.0077. The total is the missing books and not the
    // edition's 66.
    EXPECT_NEAR(stop->ring()->fraction().value_or(-1), 0.5 / 65, 1e-9);

    // The same control stops the run; the book in progress finishes.
    stop->click();
    settle();
    // Released after the stop, so the run sees the request when this book ends and does not begin
    // a second one.
    held->started.front().second->setValue();
    ASSERT_TRUE(TestSupport::waitUntilReady(run, std::chrono::seconds(5)));
    settle();
    EXPECT_EQ(held->started.size(), 1u);
    EXPECT_EQ(snack(), "Stopped after 1 book.");
    EXPECT_TRUE(screen->bookProgress().isEmpty());
    EXPECT_FALSE(screen->bulk().isRunning("kjv"));
    EXPECT_FALSE(screen->list()->findChild<RingIconButton *>(QStringLiteral("Stop downloading")));
}

TEST_F(BibleAudioCatalogScreenTest, ACompleteEditionDownloadsNothingAndInstallsElsewhereShow)
{
    seedEdition("kjv-public", "kjv");
    open();
    screen->toggle("kjv");
    settle();
    ASSERT_TRUE(bookRow("kjv:ruth"));
    EXPECT_FALSE(bookRow("kjv:ruth")->findChild<QWidget *>(QStringLiteral("Remove download")));

    // Installed from elsewhere (the reader's picker): the page follows the storage.
    installBook("kjv", "ruth");
    settle();
    ASSERT_TRUE(bookRow("kjv:ruth"));
    QWidget *remove = bookRow("kjv:ruth")->findChild<QWidget *>(QStringLiteral("Remove download"));
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->isVisible());

    for (const BibleBookMeta &book : screen->booksFor("kjv")) {
        installBook("kjv", book.id);
    }
    settle();
    EXPECT_FALSE(screen->list()->findChild<QWidget *>(QStringLiteral("Download all books")));
    runTask(screen->downloadAll(entry("kjv")));
    // With nothing missing, the run ends before the gate, the confirmation or any snack.
    EXPECT_EQ(gateCalls, 0);
    EXPECT_TRUE(confirmedMissing.isEmpty());
    EXPECT_EQ(snack(), "");

    // Removing a book asks nothing and says nothing.
    TestSupport::tapCentre(bookRow("kjv:ruth")->findChild<QWidget *>(QStringLiteral("Remove download")));
    ASSERT_TRUE(TestSupport::waitFor([] { return !BibleAudioStorageService::instance().isBookInstalled("kjv", "ruth"); }));
    EXPECT_EQ(snack(), "");
}

TEST_F(BibleAudioCatalogScreenTest, ClosingThePageMidDownloadShowsNothing)
{
    seedEdition("kjv-public", "kjv");
    auto held = std::make_shared<HeldBooks>();
    BibleAudioCatalogScreenDeps deps;
    deps.downloader = [held](BibleAudioCatalogEntry, QString bookId, std::function<void(double)> progress) {
        return HeldBooks::book(held, std::move(bookId), std::move(progress));
    };
    open(deps);
    // Both runs stay suspended on held books: Ruth first, then the first book of the edition run.
    auto one = TestSupport::start(screen->download(entry("kjv"), "ruth"));
    auto all = TestSupport::start(screen->downloadAll(entry("kjv")));
    settle();
    ASSERT_EQ(held->started.size(), 2u);
    // Destroys the page while both coroutines are waiting, so whatever they do on resuming must
    // not touch it.
    delete screen;
    screen = nullptr;
    // The size is read again on each pass, because releasing the edition's first book lets the run
    // start another, which the third pass then releases.
    for (int i = 0; i < 3 && i < int(held->started.size()); ++i) {
        held->started[i].second->setValue();
        TestSupport::pumpEvents();
    }
    ASSERT_TRUE(one.isReady());
    // Ruth's download has ended by now, and its outcome must not appear in the window the page has
    // left.
    EXPECT_EQ(SnackHost::of(root.page).currentText(), "");
    EXPECT_FALSE(all.isReady());
    // The run goes on book after book without its page.
    EXPECT_GE(held->started.size(), 3u);
}
