/*
 * Takes the passage picker from its book list into the search and saved-places stages and checks
 * the route that picking a row produces. The fixture builds the panel over a router already at
 * John 3 in the KJV, with a search environment that reports itself offline and has an index for
 * the KJV alone. Both tests enter a stage through the panel's own entry, act on a row and then
 * read the router's location, so that location is the shared result they judge. They need the
 * generated text to run.
 */
#include "reader_screen_fixture.h"

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_results.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"

#include <QLineEdit>
#include <QRegularExpression>

using namespace ReaderScreenFixture;

namespace {

// The generated KJV's search index, on the device; nothing online.
BibleSearchEnvironment pickerStagesEnvironment(TextServices &text)
{
    static BibleSearchIndexPtr kjv;
    // Static, so the tests of one process share one index: the first call builds it and later
    // calls reuse the pointer. A build that gave null would be tried again on the next call.
    if (!kjv) {
        kjv = TestSupport::runTask(buildTranslationSearchIndex(
            QStringLiteral("kjv"), BibleSearchIndexSources{&text.json, const_cast<FileAssetSource *>(&generated())}));
    }
    BibleSearchEnvironment environment;
    environment.isOnline = [] { return false; };
    environment.isDownloaded = [](const QString &) { return false; };
    // The index has static storage, so the lambda reads it without a capture. The promise is
    // fulfilled before its future is handed back, and an id other than "kjv" gets a null index
    // instead of an error.
    environment.loadIndex = [](const QString &id) {
        Promise<BibleSearchIndexPtr> done;
        done.setValue(id == QLatin1String("kjv") ? kjv : nullptr);
        return done.future();
    };
    environment.peekIndex = [](const QString &id) { return id == QLatin1String("kjv") ? kjv : nullptr; };
    environment.parseReference = [&text](const QString &typed, const QString &translationId) {
        return parseBibleSearchReference(typed, translationId, text.json);
    };
    environment.bookName = [&text](const QString &bookId, const QString &) {
        // The requested translation is ignored: names come from the KJV's metadata, and a book it
        // lacks is shown by its bare id.
        const std::optional<BibleBookMeta> meta = text.json.getBookMeta(bookId, QStringLiteral("kjv"));
        return meta ? meta->name : bookId;
    };
    return environment;
}

class PickerStagesTest : public ::testing::Test
{
protected:
    // The provider receives a factory, not a finished environment. The environment's lambdas hold
    // text by reference, so text must stay declared before provider: it is then built first and
    // destroyed last.
    PickerStagesTest()
        : provider([this] { return pickerStagesEnvironment(text); })
    {
        router.go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    }

    std::unique_ptr<BiblePassagePickerPanel> panel()
    {
        // The KJV's data is loaded before the panel is built, so the panel does not start without
        // its books.
        TestSupport::runTask(text.json.loadBibleData(QStringLiteral("kjv")));
        BiblePassagePickerDeps deps{&text.text, &router, &stores.places.readerTabs(), &stores.telemetry, QStringLiteral("kjv")};
        deps.bookmarks = &stores.places.bookmarks();
        deps.searchControllers = &provider;
        deps.connectivity = &stores.connectivity;
        deps.reading = &stores.reading;
        // Counts the panel's requests, so a test can tell one refresh from none or two.
        deps.refreshPlaces = [this] { ++refreshes; };
        auto picker = std::make_unique<BiblePassagePickerPanel>(deps, QStringLiteral("john"), 3, 16, false);
        picker->resize(720, 800);
        picker->show();
        TestSupport::pumpFrame();
        return picker;
    }

    TextServices text;
    ReaderStores stores;
    StackRouter router;
    BibleSearchControllerProvider provider;
    int refreshes = 0;
};

} // namespace

TEST_F(PickerStagesTest, ASearchHitOpensTheReaderAtItsVerseWithAFlash)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    EXPECT_EQ(picker->searchEntry()->accessibleName(), QStringLiteral("Search the Bible"));
    EXPECT_TRUE(picker->bookmarksEntry()->isHidden()) << "no bookmarks: no entry";

    // The static_cast makes no check at run time, so the entry must remain a QAbstractButton.
    static_cast<QAbstractButton *>(picker->searchEntry())->click();
    ASSERT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::search);
    BibleSearchView *search = picker->searchView();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->field()->placeholderText(), QStringLiteral("Words or a reference"));
    search->tryText(QStringLiteral("faith hope"));
    TestSupport::pumpFrame();
    ASSERT_EQ(search->controller()->status(), BibleSearchStatus::ready);
    ASSERT_FALSE(search->controller()->hits().isEmpty());
    // Copied before the tap, so the expected route does not depend on what the controller holds
    // afterwards.
    const BibleSearchHit first = search->controller()->hits().first();

    ReaderScrollView *list = search->results()->list();
    // Rows are laid out first, as the loop reads their positions. Rows of other kinds are passed
    // over. If no result row were found nothing would be tapped, and the route check would fail
    // because the router would still be at John 3 without a verse.
    list->ensureLayout();
    for (const RowSlot &slot : list->rowsInViewport()) {
        if (dynamic_cast<BibleSearchResultRow *>(slot.row)) {
            TestSupport::tapAt(list->viewport(), QPointF(200, slot.top + slot.height / 2));
            break;
        }
    }
    // The flash number is not fixed, so any digits pass. A hit at John 3:16 would need
    // /bible?book=john&chapter=3&verse=16&translation=kjv&flash= and a number.
    const QRegularExpression landing(QStringLiteral("^/bible\\?book=%1&chapter=%2&verse=%3&translation=kjv&flash=\\d+$")
                                         .arg(first.bookId)
                                         .arg(first.chapter)
                                         .arg(first.verse));
    EXPECT_TRUE(landing.match(router.location()).hasMatch()) << router.location().toStdString();

    // Back leaves the search for the book list.
    auto again = panel();
    static_cast<QAbstractButton *>(again->searchEntry())->click();
    ASSERT_TRUE(again->searchView());
    again->showList();
    EXPECT_EQ(again->stage(), BiblePassagePickerPanel::Stage::list);
}

TEST_F(PickerStagesTest, ABookmarkOpensInThePickersTranslation)
{
    REQUIRE_GENERATED_TEXT();
    // Saved from the WEB while the panel is opened for the KJV: the route below must say kjv,
    // which shows that the picker's translation wins over the bookmark's.
    stores.places.bookmarks().bookmark(QStringLiteral("romans"), 8, 28, 2, QStringLiteral("web"));
    auto picker = panel();
    ASSERT_TRUE(picker->bookmarksEntry());
    EXPECT_FALSE(picker->bookmarksEntry()->isHidden());
    EXPECT_EQ(picker->bookmarksEntry()->accessibleName(), QStringLiteral("1 bookmark"));
    picker->bookmarksEntry()->click();
    ASSERT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::places);
    // The count covers building the panel as well as the click, so a refresh at both would fail
    // here.
    EXPECT_EQ(refreshes, 1);
    BiblePlacesView *places = picker->placesView();
    ASSERT_TRUE(places);
    ASSERT_EQ(places->rows().size(), 1);
    EXPECT_EQ(places->rows().first()->reference(), QStringLiteral("Romans 8:28"));
    places->rows().first()->open();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/bible\\?book=romans&chapter=8&verse=28&translation=kjv&flash=\\d+$"))
                    .match(router.location())
                    .hasMatch())
        << router.location().toStdString();
    // An id the index lacks still reads as a name.
    EXPECT_EQ(picker->bookName(QStringLiteral("song-of-songs-x")), QStringLiteral("Song of Songs X"));
    // This id is in the loaded index, so the known name must come back unchanged.
    EXPECT_EQ(picker->bookName(QStringLiteral("romans")), QStringLiteral("Romans"));
}
