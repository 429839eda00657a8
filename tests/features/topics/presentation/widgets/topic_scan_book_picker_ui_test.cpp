// The book picker of the topic scan: the quick chips and division headers follow the
// selection, "Done" hands the chosen books back and a dismissal nothing; grabs in both
// palettes at two widths.

#include "features/topics/presentation/widgets/topic_scan_book_picker.h"

#include "constants/bible_theme_palettes.h"
#include "features/topics/domain/topic_scan_scope.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Opens the book sheet on a navigator with hand-driven frames, taps its chips and buttons, and
// reads the header count, the chip states and the future's answer. "Done" answers with a list,
// which may be empty, while a dismissal answers nullopt. The sheet is looked up from the top route
// each time, so it reads as null once closed, and settleClosed() waits for exactly that. The grabs
// build their own window for each size instead of using the fixture's.
class TopicScanBookPickerTest : public ::testing::Test
{
protected:
    // Gives the sheet 500 ms of manual time to open and returns its future for the test to read
    // after closing.
    SharedFuture<std::optional<QStringList>> open(QStringList books)
    {
        auto future = TestSupport::start(showTopicScanBookPicker(root.page, std::move(books)));
        for (int i = 0; i < 10; ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        return future;
    }

    TopicScanBookPicker *picker() const
    {
        // The cast gives null when the top route is not a sheet, which is how a closed picker is
        // recognised.
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<TopicScanBookPicker *>() : nullptr;
    }

    void settleClosed()
    {
        // Stops as soon as the sheet is gone and gives up after 20 steps, one second of manual
        // time. A sheet that stays open then fails the test's isReady() check instead of looping
        // forever.
        for (int i = 0; i < 20 && picker(); ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        TestSupport::pumpEvents();
    }

    // Keeps the chips' own order: whole Bible, Old Testament, New Testament.
    static QList<bool> quickStates(const TopicScanBookPicker *picker)
    {
        QList<bool> states;
        for (const TopicScanBookChip *chip : picker->quickChips()) {
            states.append(chip->isSelected());
        }
        return states;
    }

    // Comes before the window, so motion is already off when the window is built.
    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(900, 900)};
};

} // namespace

TEST_F(TopicScanBookPickerTest, ChipsAndHeadersFollowTheSelectionAndDoneHandsItBack)
{
    auto chosen = open(TopicScanScope::allBookIds());
    TopicScanBookPicker *sheet = picker();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->headerText(), "Books to scan · 66");
    EXPECT_EQ(quickStates(sheet), QList<bool>({true, true, true}));
    // The button offers the opposite of the present state: "None" while the whole division is
    // chosen, "All" once a book is missing.
    EXPECT_EQ(sheet->divisionHeader(BibleCanonDivision::pentateuch)->buttonText(), "None");
    EXPECT_EQ(sheet->bookChip("song-of-solomon")->text(), "Song of Solomon");

    TestSupport::tapCentre(sheet->bookChip("exodus"));
    EXPECT_EQ(sheet->headerText(), "Books to scan · 65");
    // Without Exodus neither the whole Bible nor the Old Testament is complete, while the New
    // Testament still is.
    EXPECT_EQ(quickStates(sheet), QList<bool>({false, false, true}));
    EXPECT_FALSE(sheet->bookChip("exodus")->isSelected());
    EXPECT_EQ(sheet->divisionHeader(BibleCanonDivision::pentateuch)->buttonText(), "All");

    // A division's "None" empties it; "New Testament" then deselects the 27.
    TestSupport::tapCentre(sheet->divisionHeader(BibleCanonDivision::historical)->button());
    // The historical division holds 12 books, so 65 falls to 53.
    EXPECT_EQ(sheet->headerText(), "Books to scan · 53");
    EXPECT_EQ(sheet->divisionHeader(BibleCanonDivision::historical)->buttonText(), "All");
    TestSupport::tapCentre(sheet->quickChips()[2]);
    // 53 less the 27 of the New Testament leaves 26 books.
    EXPECT_EQ(sheet->headerText(), "Books to scan · 26");
    TestSupport::grabBoth(root.navigator.window(), QStringLiteral("topic-scan-book-picker-900"));

    TestSupport::tapCentre(sheet->doneButton());
    settleClosed();
    ASSERT_TRUE(chosen.isReady());
    const std::optional<QStringList> books = TestSupport::resultOf(chosen);
    ASSERT_TRUE(books);
    EXPECT_EQ(books->size(), 26);
    // Exodus was taken out by its own chip and Ruth with its division; Genesis was never touched.
    EXPECT_FALSE(books->contains("exodus"));
    EXPECT_FALSE(books->contains("ruth"));
    EXPECT_TRUE(books->contains("genesis"));
}

TEST_F(TopicScanBookPickerTest, ADismissalAnswersNothingAndNoBookIsAllowed)
{
    auto chosen = open({"john"});
    ASSERT_TRUE(picker());
    EXPECT_EQ(quickStates(picker()), QList<bool>({false, false, false}));
    TestSupport::tapCentre(picker()->bookChip("john"));
    EXPECT_EQ(picker()->headerText(), "Books to scan · 0");
    // Pops the route without "Done". The selection was already changed to nothing, yet the answer
    // must be nullopt and not that empty list.
    root.navigator.pop();
    settleClosed();
    ASSERT_TRUE(chosen.isReady());
    EXPECT_FALSE(TestSupport::resultOf(chosen));

    auto none = open({"john"});
    TestSupport::tapCentre(picker()->bookChip("john"));
    TestSupport::tapCentre(picker()->doneButton());
    settleClosed();
    ASSERT_TRUE(none.isReady());
    // An empty list is a real answer, distinct from nullopt, so the caller can tell "no books"
    // from "dismissed".
    EXPECT_EQ(TestSupport::resultOf(none), QStringList());
}

TEST(TopicScanBookPickerGrabs, InBothPalettesAtTwoWidths)
{
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Applied before the window is created, so the page and the sheet are both built in this
        // palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(900, 900), QSize(1400, 900)}) {
            ScopedMotionPolicy motion{false};
            NavigatorWindow root{size};
            auto chosen = TestSupport::start(showTopicScanBookPicker(root.page, TopicScanScope::testamentBookIds(false)));
            for (int i = 0; i < 10; ++i) {
                pumpFrame();
                root.frames.advance(std::chrono::milliseconds(50));
            }
            TestSupport::saveGrab(TestSupport::renderWidget(root.navigator.window(), 1.0),
                QStringLiteral("topic-scan-book-picker-%1-%2").arg(size.width()).arg(palette));
            // The sheet is popped and given time to close before the window goes out of scope at
            // the end of each round.
            root.navigator.pop();
            for (int i = 0; i < 10; ++i) {
                pumpFrame();
                root.frames.advance(std::chrono::milliseconds(50));
            }
        }
    }
    // Puts the shared palette back after the last, dark round.
    AppColors::resetToInitial();
}
