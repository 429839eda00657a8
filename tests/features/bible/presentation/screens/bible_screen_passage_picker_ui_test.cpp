/*
 * Drives the reader's passage picker inside a window built offscreen, on a frame clock that the
 * tests advance by hand. The first test opens the picker from the header and walks from book to
 * chapter to verse, clicking at computed cell centres and checking that only the verse moves the
 * router. The second builds a picker panel directly in new-tab form and checks the tab store, the
 * router and telemetry. Each navigation starts from a route set before the window exists. Both
 * tests skip when the generated text is absent.
 */
#include "reader_screen_fixture.h"

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"

using namespace ReaderScreenFixture;

namespace {

class PassagePickerTest : public ::testing::Test
{
protected:
    PassagePickerTest()
        : motion(true)
    { }

    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1280, 800));
        window->settle();
        return window;
    }

    BiblePassagePickerPanel *showPicker(ReaderWindow &window)
    {
        // The search is repeated because the panel need not exist right after the click. If the
        // wait runs out the result is null, so callers assert on it.
        window.state().headerReference()->click();
        BiblePassagePickerPanel *panel = nullptr;
        TestSupport::waitFor([&] {
            panel = window.navigator.findChild<BiblePassagePickerPanel *>();
            return panel != nullptr;
        });
        settlePicker();
        return panel;
    }

    // Lets the entrance run and the list lay out.
    void settlePicker()
    {
        frames.advanceInFrames(std::chrono::milliseconds(400));
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }

    // Clicks the cell at `index` of the named grid of the picker.
    static void clickCell(BiblePassagePickerPanel *picker, const char *grid, int index)
    {
        QWidget *cells = picker->findChild<QWidget *>(QString::fromLatin1(grid));
        // A failed assert leaves only this helper; the calling test runs on.
        ASSERT_TRUE(cells) << grid;
        const int columns = BiblePassagePickerPanel::kColumns;
        // The gaps of 6 are taken off before the width is shared out. Rows work alike: in the
        // verses grid the second row's centre is 1 * (32 + 6) + 16 = 54.
        const double width = (cells->width() - (columns - 1) * 6) / double(columns);
        const double height = QString::fromLatin1(grid) == QLatin1String("verses") ? 32 : 38;
        const QPointF centre((index % columns) * (width + 6) + width / 2, (index / columns) * (height + 6) + height / 2);
        TestSupport::sendMouse(cells, QEvent::MouseButtonPress, centre);
        TestSupport::sendMouse(cells, QEvent::MouseButtonRelease, centre);
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

TEST_F(PassagePickerTest, ListsTheBooksOpensTheReadersBookAndGoesToAChapter)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BiblePassagePickerPanel *picker = showPicker(*window);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->bookIds("OT").size(), 39);
    EXPECT_EQ(picker->bookIds("NT").size(), 27);
    EXPECT_EQ(picker->bookIds("OT").first(), QStringLiteral("genesis"));
    EXPECT_EQ(picker->bookIds("NT").first(), QStringLiteral("matthew"));
    // Nothing is open inline until a book is chosen.
    EXPECT_FALSE(picker->inlineBookId());

    // A click on a book opens its chapters and keeps the picker open.
    const QPointer<BiblePassagePickerPanel> guard(picker);
    // Index 3 is the fourth cell: Matthew, Mark, Luke, John.
    clickCell(picker, "books-NT-0", 3);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->inlineLoading(); }));
    settlePicker();
    ASSERT_TRUE(guard);
    EXPECT_EQ(picker->inlineBookId(), QStringLiteral("john"));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "passage_picker_john");
    picker->selectBook("romans");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->inlineLoading(); }));
    EXPECT_EQ(picker->inlineBookId(), QStringLiteral("romans"));
    // Romans has 16 chapters: nothing happens for a 17th.
    picker->selectChapter(17);
    EXPECT_FALSE(picker->inlineChapter());
    settlePicker();
    // Cells count from 0, so index 7 is chapter 8, and index 27 below is verse 28.
    clickCell(picker, "chapters", 7);
    EXPECT_EQ(picker->inlineChapter(), 8);
    // Choosing a chapter only opens its verses, so the route still names John.
    EXPECT_TRUE(router.location().startsWith("/bible?book=john"));
    settlePicker();
    clickCell(picker, "verses", 27);
    // Only the start is compared, which leaves the value after flash= open.
    EXPECT_TRUE(router.location().startsWith("/bible?book=romans&chapter=8&verse=28&translation=kjv&flash="));
    // The picker closes as the reader goes.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        frames.advanceInFrames(std::chrono::milliseconds(100));
        // A deferred delete is carried out only when its event is delivered, so it is flushed on
        // each try; the guard turns null once the panel is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    }));
}

TEST_F(PassagePickerTest, ANewTabKeepsThePlaceItLeaves)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BiblePassagePickerDeps deps{&text.text, &router, &stores.places.readerTabs(), &stores.telemetry, QStringLiteral("kjv")};
    // John 3:16 is the place being left, which becomes the first tab, with Genesis as the second.
    BiblePassagePickerPanel picker(deps, QStringLiteral("john"), 3, 16, true);
    picker.selectBook("genesis");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker.inlineLoading(); }));
    picker.selectChapter(1);
    picker.navigateToVerse(1);
    const QList<ReaderTab> tabs = stores.places.readerTabs().tabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].bookId, QStringLiteral("john"));
    EXPECT_EQ(tabs[0].verse, 16);
    EXPECT_EQ(tabs[1].bookId, QStringLiteral("genesis"));
    EXPECT_TRUE(router.location().startsWith("/bible?book=genesis&chapter=1&verse=1"));
    EXPECT_EQ(stores.telemetry.day().actions.value("tab_new", 0), 1);
}

} // namespace
