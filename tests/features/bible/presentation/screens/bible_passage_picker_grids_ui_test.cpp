/*
 * Drives the passage picker panel against real KJV text and checks what a reader would see: the
 * order of grids in the list, the current stage, and the location a verse tap sends to the router.
 * Each test gets its own router, stores and hand-driven ticker from the fixture, builds a panel on
 * them, then selects books, chapters and verses through the panel's methods. Book data can arrive
 * late, so tests wait for loading to end before reading grids. Jumps are judged by the router's
 * query string and the reader tabs, not by panel state.
 */
#include "reader_screen_fixture.h"

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "shared/widgets/book_picker_views.h"
#include "shared/widgets/cell_grid.h"

#include <QLabel>
#include <QScrollArea>
#include <QUrlQuery>

using namespace ReaderScreenFixture;

namespace {

class PickerGridsTest : public ::testing::Test
{
protected:
    PickerGridsTest() { router.go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")); }

    // `chapter` is the reader's current chapter, and nullopt means there is none. The book is
    // fixed to John.
    std::unique_ptr<BiblePassagePickerPanel> panel(std::optional<int> chapter = 3, bool newTab = false, QString translation = "kjv")
    {
        // The data loaded is KJV whatever `translation` says, so another id needs its own entry in
        // `text.text.textOf` before this is called.
        TestSupport::runTask(text.json.loadBibleData(QStringLiteral("kjv")));
        BiblePassagePickerDeps deps{&text.text, &router, &stores.places.readerTabs(), &stores.telemetry, translation};
        // With this ticker, animation time moves only when a test advances `frames`.
        deps.ticker = &frames;
        auto picker = std::make_unique<BiblePassagePickerPanel>(deps, QStringLiteral("john"), chapter, 16, newTab);
        picker->resize(720, 800);
        picker->show();
        TestSupport::pumpFrame();
        return picker;
    }

    // Opens a book inline and waits for its chapters.
    static void openInline(BiblePassagePickerPanel &picker, const QString &bookId)
    {
        // A failed ASSERT in here leaves only this helper, not the test that called it, so the
        // caller's later lines still run.
        picker.selectBook(bookId);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !picker.inlineLoading(); }));
        ASSERT_TRUE(picker.inlineChapterGrid());
    }

    // The list's views from the top, named by what they are: "books:<first>-<count>",
    // "chapters:<count>", "verses:<count>".
    static QStringList listOrder(BiblePassagePickerPanel &picker)
    {
        QStringList order;
        QWidget *content = picker.listScroll()->widget();
        // The order is read from the children list, not from positions on screen.
        for (QObject *child : content->children()) {
            auto *view = qobject_cast<QWidget *>(child);
            // isHidden() is about the widget's own state, so a grid merely scrolled out of sight
            // is still listed.
            if (!view || view->isHidden()) {
                continue;
            }
            if (auto *books = dynamic_cast<BookAbbreviationGrid *>(view)) {
                // The name holds the first book's id and the number of books, so a whole Old
                // Testament in one grid reads "books:genesis-39". The grid must hold at least one
                // book for first() to be valid.
                order.append(QStringLiteral("books:%1-%2").arg(books->books().first().first).arg(books->books().size()));
            } else if (auto *grid = dynamic_cast<CellGrid *>(view); grid && grid->objectName() == QLatin1String("chapters")) {
                order.append(QStringLiteral("chapters:%1").arg(grid->labels().size()));
            } else if (auto *card = view->findChild<CellGrid *>(QStringLiteral("verses"))) {
                // The verse grid sits inside another widget, unlike the chapter grid, so it is
                // searched for among the view's descendants. A view matching none of the three
                // kinds, such as a heading, adds nothing.
                order.append(QStringLiteral("verses:%1").arg(card->labels().size()));
            }
        }
        return order;
    }

    // Takes all after the first '?'; a location without one gives an empty query.
    static QUrlQuery queryOf(const QString &location) { return QUrlQuery(location.section(QLatin1Char('?'), 1)); }

    // Panels keep pointers to these members. Each test's picker is a local, so it is destroyed
    // before them.
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

// A testament's books split at the end of the chosen book's row: its position is rounded up to a
// multiple of eight, capped at the number of books. 2 Samuel is tenth, so 16 books stay above and
// 39 - 16 = 23 go below. Malachi is 39th, which would round to 40, so no second grid remains.
TEST_F(PickerGridsTest, TheInlineGridsOpenUnderTheChosenBooksRowOfEight)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    EXPECT_FALSE(picker->inlineBookId()) << "nothing is open inline at first";
    EXPECT_EQ(listOrder(*picker), (QStringList{"books:genesis-39", "books:matthew-27"}));

    struct Case
    {
        QString book;
        QStringList order;
    };
    const Case cases[] = {
        // The tenth book of the Old Testament: after the sixteenth.
        {"2-samuel", {"books:genesis-16", "chapters:24", "books:esther-23", "books:matthew-27"}},
        // Malachi: after the last book, its row holding fewer than eight.
        {"malachi", {"books:genesis-39", "chapters:4", "books:matthew-27"}},
        // John, the fourth of the New Testament: after the eighth.
        {"john", {"books:genesis-39", "books:matthew-8", "chapters:21", "books:galatians-19"}},
    };
    // One picker serves all cases, so each also proves that the previous book's grids closed and
    // its split was joined again. John must stay last, as the steps after the loop start from it
    // being open.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book.toStdString());
        openInline(*picker, c.book);
        EXPECT_EQ(listOrder(*picker), c.order);
    }
    // A chapter opens its verses under the chapters; the chosen book again closes both.
    picker->selectChapter(3);
    EXPECT_EQ(listOrder(*picker), (QStringList{"books:genesis-39", "books:matthew-8", "chapters:21", "verses:36", "books:galatians-19"}));
    picker->selectBook(QStringLiteral("john"));
    EXPECT_FALSE(picker->inlineBookId());
    EXPECT_EQ(listOrder(*picker), (QStringList{"books:genesis-39", "books:matthew-27"}));
}

TEST_F(PickerGridsTest, CollapsingATestamentHidesItsGridsAndReopeningRestoresTheChoice)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    openInline(*picker, QStringLiteral("romans"));
    picker->selectChapter(8);
    picker->toggleTestament(QStringLiteral("NT"));
    EXPECT_EQ(listOrder(*picker), (QStringList{"books:genesis-39"}));
    picker->toggleTestament(QStringLiteral("NT"));
    EXPECT_EQ(picker->inlineBookId(), QStringLiteral("romans"));
    EXPECT_EQ(picker->inlineChapter(), 8);
    EXPECT_EQ(listOrder(*picker), (QStringList{"books:genesis-39", "books:matthew-8", "chapters:16", "verses:39", "books:galatians-19"}));
    // chosen() is a zero-based cell index, so chapter 8 is cell 7.
    EXPECT_EQ(picker->inlineChapterGrid()->chosen(), 7);
}

TEST_F(PickerGridsTest, TheVerseStageGoesBackToWhereItWasReachedFrom)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    ASSERT_TRUE(picker->locationHeader());
    // From the header's "Verse" field: the current chapter's verses, back to the list.
    picker->openVerseStage(QStringLiteral("john"), 3, false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->subLoading(); }));
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::verses);
    EXPECT_EQ(picker->subTitle()->text(), QStringLiteral("John 3"));
    ASSERT_TRUE(picker->subGrid());
    EXPECT_EQ(picker->subGrid()->labels().size(), 36);
    picker->closeSubStage();
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::list);

    // From the chapter stage (a chapter picked before its cell has a size opens the
    // verses at once), back to the chapters, then to the list.
    picker->openChapterStage(QStringLiteral("john"));
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::chapters);
    EXPECT_EQ(picker->subGrid()->labels().size(), 21) << "John's counts were kept from the verse stage";
    picker->pickChapter(5, QPointF());
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::verses);
    EXPECT_TRUE(picker->fromChapters());
    EXPECT_EQ(picker->subTitle()->text(), QStringLiteral("John 5"));
    picker->closeSubStage();
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::chapters);
    picker->closeSubStage();
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::list);
}

TEST_F(PickerGridsTest, APickedChapterFliesToTheTitleBeforeItsVersesOpen)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    picker->openChapterStage(QStringLiteral("psalms"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->subLoading(); }));
    // Lets the grid be laid out first; a cell without a size would skip the flight and open the
    // verses at once.
    TestSupport::pumpFrame();
    CellGrid *grid = picker->subGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->labels().size(), 150);
    // The stage takes its grid's height, here all the window allows.
    EXPECT_EQ(picker->preferredHeight(720, 900), 828);
    TestSupport::saveGrab(TestSupport::renderWidget(picker.get()), "passage_picker_psalms_chapters");

    // Cells count from zero: 118 is Psalm 119.
    grid->tapCell(118);
    EXPECT_EQ(picker->flyingNumber(), 119);
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::chapters);
    frames.advance(std::chrono::milliseconds(180));
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::chapters) << "still in flight";
    // The flight outlasts the first 180 ms and must have ended by 380 ms in total.
    frames.advanceInFrames(std::chrono::milliseconds(200));
    EXPECT_FALSE(picker->flyingNumber());
    EXPECT_EQ(picker->stage(), BiblePassagePickerPanel::Stage::verses);
    EXPECT_EQ(picker->subTitle()->text(), QStringLiteral("Psalms 119"));
    // Asked for anew, since `grid` pointed at the chapter stage's grid.
    ASSERT_TRUE(picker->subGrid());
    EXPECT_EQ(picker->subGrid()->labels().size(), 176);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(picker.get()), "passage_picker_psalm_119_verses");
}

TEST_F(PickerGridsTest, TheSearchStageIsNeverLowerThan240Pixels)
{
    REQUIRE_GENERATED_TEXT();
    auto picker = panel();
    picker->openSearch();
    // The tall window gives 828, which is 92 percent of 900. The same share of 200 would be 184,
    // so here the minimum of 240 decides.
    EXPECT_EQ(picker->preferredHeight(720, 200), 240);
    EXPECT_EQ(picker->preferredHeight(720, 900), 828);
}

TEST_F(PickerGridsTest, EveryVerseJumpFlashesAndCarriesTheTranslationAsOneValue)
{
    REQUIRE_GENERATED_TEXT();
    // The same verse twice: two different flash numbers.
    QStringList flashes;
    // A new panel is built each round, so the flash numbers must differ across panels and not just
    // within one.
    for (int i = 0; i < 2; ++i) {
        auto picker = panel();
        openInline(*picker, QStringLiteral("romans"));
        picker->selectChapter(8);
        ASSERT_TRUE(picker->inlineVerseGrid());
        picker->inlineVerseGrid()->tapCell(27);
        const QUrlQuery query = queryOf(router.location());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("book")), QStringLiteral("romans"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("verse")), QStringLiteral("28"));
        flashes.append(query.queryItemValue(QStringLiteral("flash")));
    }
    EXPECT_FALSE(flashes[0].isEmpty());
    EXPECT_NE(flashes[0], flashes[1]);

    // A translation id that is not a plain id stays one `translation` value.
    text.text.textOf.insert(QStringLiteral("kjv&verse=9"), QStringLiteral("kjv"));
    // Put into the query unescaped, this id would end at '&' and add a second `verse` of 9.
    auto picker = panel(3, false, QStringLiteral("kjv&verse=9"));
    ASSERT_TRUE(picker->hasBooks());
    picker->openVerseStage(QStringLiteral("john"), 3, false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->subLoading(); }));
    picker->subGrid()->tapCell(15);
    const QUrlQuery query = queryOf(router.location());
    // The default decoding keeps an escaped '&' as %26, so full decoding is needed to compare with
    // the raw id.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded), QStringLiteral("kjv&verse=9"));
    // Asks for every `verse` value: a leaked 9 would show up beside the 16 from cell 15.
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("verse")), QStringList{QStringLiteral("16")});
}

TEST_F(PickerGridsTest, NewTabModeKeepsThePlaceLeftOnlyWhenThereIsOne)
{
    REQUIRE_GENERATED_TEXT();
    // Without a current chapter: it only navigates.
    {
        auto picker = panel(std::nullopt, true);
        openInline(*picker, QStringLiteral("genesis"));
        picker->selectChapter(1);
        picker->navigateToVerse(1);
        EXPECT_TRUE(router.location().startsWith(QStringLiteral("/bible?book=genesis&chapter=1&verse=1")));
        EXPECT_TRUE(stores.places.readerTabs().tabs().isEmpty());
    }
    // The same book and chapter: the tabs stay as they are, and it still goes, flashing anew.
    const QString before = router.location();
    {
        // The router still stands at Genesis 1 from the block above; the current place, John 3,
        // comes from the panel's own arguments.
        auto picker = panel(3, true);
        openInline(*picker, QStringLiteral("john"));
        picker->selectChapter(3);
        picker->navigateToVerse(5);
        EXPECT_TRUE(stores.places.readerTabs().tabs().isEmpty());
        EXPECT_TRUE(router.location().startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=5&translation=kjv&flash=")));
        // `before` holds the flash of the Genesis jump, made by a panel already destroyed.
        EXPECT_NE(queryOf(router.location()).queryItemValue("flash"), queryOf(before).queryItemValue("flash"));
    }
}
