// The letters room's downloads card and the sheet of kept letters: the counts and sizes, a
// tap that closes the sheet before the reader opens, the removal of the last letter, and a
// long list that stops the sheet short of the window's top.

#include "features/letters/presentation/widgets/letters_downloads_card.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "features/letters/application/letter_download_service.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using namespace std::chrono_literals;

namespace {

// The folder is taken by value, so the coroutine keeps its own copy in its frame and doesn't
// depend on the caller's string.
Task<std::optional<QString>> lettersDownloadsDocumentsAt(QString folder)
{
    co_return folder;
}

// The members' order matters. Both stores are given prefs, and the services hold raw pointers to
// the stores and to each other, so each is declared after what it uses. The window comes later
// still and is destroyed before them, taking its widgets away while the stores and services they
// use exist.
class LettersDownloadsTest : public ::testing::Test
{
protected:
    LettersDownloadsTest()
        : letters(&prefs)
        , narration(&prefs)
    {
        LetterAudioDownloadDeps audioDeps;
        audioDeps.store = &narration;
        // The lambda is a plain function that passes its captured folder on to the coroutine
        // above. Were it a coroutine itself, its captures would live in the lambda object and not
        // in the coroutine's frame.
        audioDeps.documentsDir = [folder = documents.path()] { return lettersDownloadsDocumentsAt(folder); };
        audio = std::make_unique<LetterAudioDownloadService>(audioDeps);
        service = std::make_unique<LetterDownloadService>(LetterDownloadServiceDeps{nullptr, &letters, audio.get()});
        deps = LettersDownloadsDeps{&letters, service.get()};
        runTask(letters.initialize());
        // The sheet gets no router through deps; it finds this one through the mark on the page it
        // is opened from.
        markRouterRoot(root.page, &router);
        root.page->setLayout(new QVBoxLayout);
    }

    // Puts a letter straight into the store, with no download, and returns when the write has
    // finished. A second call adds to the letters already kept.
    void keep(const char *id, const char *title, const char *author, qint64 bytes, qint64 at)
    {
        DownloadedLetter letter;
        letter.raw = Json{{"id", id}, {"title", title}, {"author", author}, {"tradition", "Early Church"}};
        letter.sizeBytes = bytes;
        letter.downloadedAtMs = at;
        runTask(letters.put(letter));
    }

    // The future completes when the sheet closes, so the caller keeps it to tell an open sheet
    // from a closed one. The 400 ms carry the sheet through its opening, and the result is null if
    // no sheet was found.
    _LettersDownloadsSheet *openSheet(SharedFuture<void> *shown)
    {
        *shown = share(showLettersDownloadsSheet(root.page, deps));
        root.frames.advance(400ms);
        pumpFrame();
        return root.navigator.findChild<_LettersDownloadsSheet *>();
    }

    QTemporaryDir documents;
    MemoryPreferenceStore prefs;
    DownloadedLettersStore letters;
    DownloadedLetterAudioStore narration;
    std::unique_ptr<LetterAudioDownloadService> audio;
    std::unique_ptr<LetterDownloadService> service;
    LettersDownloadsDeps deps;
    NavigatorWindow root{QSize(390, 844)};
    StackRouter router{QStringLiteral("/letters")};
};

} // namespace

TEST_F(LettersDownloadsTest, TheCardCountsLettersAndIsAbsentWithoutAny)
{
    auto *card = new LettersDownloadsCard(deps);
    root.page->layout()->addWidget(card);
    pumpFrame();
    // The card is in the layout but has nothing to count, so it hides itself and asks for no
    // space.
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->sizeHint(), QSize(0, 0));

    // Sizes are divided by 1024 twice: 5000000 / 1048576 is 4.77, shown as 4.8 MB. The card was
    // built before this letter was kept, so it must follow the store's changes.
    keep("philippians", "To the Philippians", "Polycarp", 5000000, 1);
    EXPECT_EQ(card->line(), QStringLiteral("1 letter · 4.8 MB · available offline"));
    // Another 512 bytes don't change the rounded size, but the count goes to 2 and the word to its
    // plural.
    keep("smyrnaeans", "To the Smyrnaeans", "Ignatius", 512, 2);
    EXPECT_EQ(card->line(), QStringLiteral("2 letters · 4.8 MB · available offline"));
    EXPECT_TRUE(card->isVisible());
}

TEST_F(LettersDownloadsTest, ATapClosesTheSheetAndThenOpensTheLetter)
{
    keep("philippians", "To the Philippians", "Polycarp", 2048, 1);
    keep("romans", "To the Romans", "Ignatius", 4096, 2);
    SharedFuture<void> shown;
    _LettersDownloadsSheet *sheet = openSheet(&shown);
    ASSERT_TRUE(sheet);
    // The letter kept at 2 stands above the one kept at 1.
    EXPECT_EQ(sheet->rowTitles(), QStringList({QStringLiteral("To the Romans"), QStringLiteral("To the Philippians")}));
    // 2048 + 4096 = 6144 bytes, which is exactly 6 KB and is shown without a decimal.
    EXPECT_EQ(sheet->headerLine(), QStringLiteral("2 letters · 6 KB"));
    Route *sheetRoute = Route::of(sheet);
    ASSERT_TRUE(sheetRoute);
    QStringList order;
    // Notes, at the moment the location changes, whether the sheet's route is still on top. The
    // saved route pointer is only compared, never followed, so it may outlive the route.
    QObject::connect(&router, &AppRouter::locationChanged, &router,
        [&] { order << (root.navigator.topRoute() == sheetRoute ? QStringLiteral("pushed over the sheet") : QStringLiteral("pushed")); });
    sheet->open(QStringLiteral("philippians"));
    // A second tap before the sheet has gone must be ignored: one push is recorded, and the
    // location stays at the first letter.
    sheet->open(QStringLiteral("romans"));
    pumpFrame();
    ASSERT_TRUE(shown.isReady());
    EXPECT_EQ(order, QStringList{QStringLiteral("pushed")}) << "the sheet was popped first, and only once";
    EXPECT_EQ(router.location(), QStringLiteral("/letters/philippians"));
}

TEST_F(LettersDownloadsTest, RemovingTheLastLetterLeavesTheEmptyTextAndTheCardGone)
{
    keep("philippians", "To the Philippians", "Polycarp", 2048, 1);
    // The letter also gets a narration record, so the removal below has to clear both stores.
    runTask(narration.put(DownloadedLetterAudio{"philippians", 1, 1, 1}));
    auto *card = new LettersDownloadsCard(deps);
    root.page->layout()->addWidget(card);
    pumpFrame();
    EXPECT_TRUE(card->isVisible());
    SharedFuture<void> shown;
    _LettersDownloadsSheet *sheet = openSheet(&shown);
    ASSERT_TRUE(sheet);
    // runTask waits for the removal to end, so the checks see its final state after one more
    // frame.
    runTask(sheet->remove(QStringLiteral("philippians")));
    pumpFrame();
    EXPECT_TRUE(sheet->showsEmptyText());
    EXPECT_TRUE(sheet->findChild<QLabel *>(QStringLiteral("LettersDownloadsEmpty")));
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("LettersDownloadsEmpty"))->text(), _LettersDownloadsSheet::kEmptyText);
    EXPECT_FALSE(narration.isDownloaded(QStringLiteral("philippians"))) << "the narration went first";
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(shown.isReady()) << "the sheet stays open";
}

TEST_F(LettersDownloadsTest, ManyLettersStopTheSheetAtMostOfTheHeightWithAScrollingList)
{
    for (int i = 0; i < 40; ++i) {
        // The temporary strings live until the end of this statement, and keep() has finished with
        // them by then.
        keep(("l" + std::to_string(i)).c_str(), ("Letter " + std::to_string(i)).c_str(), "Cyprian", 1024 * (i + 1), i);
    }
    SharedFuture<void> shown;
    _LettersDownloadsSheet *sheet = openSheet(&shown);
    ASSERT_TRUE(sheet);
    // The limit is 85% of the window's 844 px: 717.4, cut to 717, with one pixel allowed for
    // rounding.
    EXPECT_LE(sheet->height(), int(844 * 0.85) + 1);
    auto *list = sheet->findChild<QScrollArea *>(QStringLiteral("LettersDownloadsList"));
    ASSERT_TRUE(list);
    // A maximum above 0 means the rows are taller than the visible list, so the letters that don't
    // fit can be reached by scrolling.
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}

// Saves pictures for a person to look at; no pixel is compared, and the only check is that the
// sheet opened.
TEST_F(LettersDownloadsTest, GrabsOfTheCardAndTheSheetWithThreeLetters)
{
    keep("philippians", "The Epistle of Polycarp to the Philippians", "Polycarp", 24000, 1);
    keep("romans", "The Epistle of Ignatius to the Romans", "Ignatius", 18000, 2);
    keep("corinthians", "The First Epistle of Clement to the Corinthians", "Clement of Rome", 160000, 3);
    auto *card = new LettersDownloadsCard(deps);
    root.page->layout()->addWidget(card);
    // The spacer takes up the spare height, so the card is grabbed at its natural height and not
    // stretched down the page.
    root.page->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pumpFrame();
    TestSupport::grabBoth(card, QStringLiteral("letters-downloads-card"));
    SharedFuture<void> shown;
    ASSERT_TRUE(openSheet(&shown));
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator, 1.0), QStringLiteral("letters-downloads-sheet"));
}
