// The letters room's Authors and Timeline views offscreen: an author card's link, the
// timeline's paging over its headers, rows and gaps, opening a century after paging, the
// chips of a row and the lines shown when nothing is dated or nothing is handed over.

#include "features/letters/presentation/screens/room/letters_authors_view.h"
#include "features/letters/presentation/screens/room/letters_timeline_view.h"
#include "features/letters/presentation/widgets/letter_timeline_row.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"

#include "data/default_topics.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/router_scope.h"
#include "utils/scheduler.h"

#include "test_support.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The id doubles as the title and the tradition is fixed, so the tests tell letters apart by id,
// year and author alone. Passing std::nullopt as the year makes an undated letter.
Letter viewsLetter(const QString &id, std::optional<int> year, const QString &author = QStringLiteral("Writer"))
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.author = author;
    letter.tradition = QStringLiteral("Reformed");
    letter.yearWritten = year;
    return letter;
}

// Two letters in each of 15 centuries, 1st to 15th.
QList<Letter> fifteenCenturies()
{
    QList<Letter> letters;
    for (int c = 0; c < 15; ++c) {
        // For c = 3 the years are 350 and 360, both in the 4th century; for c = 0 they are 50 and
        // 60.
        letters << viewsLetter(QStringLiteral("a%1").arg(c), 100 * c + 50) << viewsLetter(QStringLiteral("b%1").arg(c), 100 * c + 60);
    }
    return letters;
}

TEST(LettersAuthorsViewUi, ACardPushesTheAuthorsPageAndTwoSpellingsGoToOnePage)
{
    StackRouter router(QStringLiteral("/letters"));
    QWidget root;
    markRouterRoot(&root, &router);
    // The two spellings differ in case, in the doubled space and in the closing full stop. They
    // still make two cards, while the link reduces both to john_calvin. The root owns the view,
    // which sits under the widget marked with the router.
    auto *view = new LettersAuthorsView(
        {viewsLetter("1", 1540, "John Calvin"), viewsLetter("2", 1541, "john  Calvin.")}, {QStringLiteral("Reformed")}, &root);
    const QList<LettersAuthorCard *> cards = view->findChildren<LettersAuthorCard *>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->location(), cards[1]->location());
    cards[1]->open();
    EXPECT_EQ(router.location(), "/letters/author/john_calvin");
    // The header counts spellings rather than pages, so it says 2 authors although both cards lead
    // to one page.
    EXPECT_EQ(view->findChild<LettersTraditionAuthorsBlock *>()->headerText(), "Reformed · 2 authors · 2 letters");
}

TEST(LettersTimelineViewUi, FifteenClosedCenturiesPageTheirThirtyItems)
{
    FakeScheduler scheduler;
    LettersTimelineView view(LettersTimelineView::Input{fifteenCenturies(), {}, {}, false}, &scheduler);
    view.resize(420, 300);
    view.show();
    TestSupport::pumpEvents();
    // A closed century takes two items, its header and a gap, so 15 centuries give 30.
    EXPECT_EQ(view.items().size(), 30);
    EXPECT_EQ(view.shownItems(), 25);
    EXPECT_TRUE(view.hasLoadingRow());
    // The 25 items of the first page plus the loading row.
    EXPECT_EQ(view.list()->rowCount(), 26);
    QScrollBar *bar = view.list()->verticalScrollBar();
    // Reaching the bottom asks for the next page, which comes through the scheduler. The fake
    // clock therefore has to be advanced before the count grows, and the second page brings just
    // the 5 items left of 30.
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    scheduler.advance(350ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(view.shownItems(), 30);
    EXPECT_FALSE(view.hasLoadingRow());

    // Opening a century after paging far shows the first 25 items again.
    view.toggleCentury(3);
    // The opened century adds its two letter rows to the 30 items.
    EXPECT_EQ(view.items().size(), 32);
    EXPECT_EQ(view.shownItems(), 25);
    // The room's rebuild with the same letters keeps the open century; a search opens all.
    view.setInput(LettersTimelineView::Input{fifteenCenturies(), {}, {}, false});
    EXPECT_TRUE(view.expanded().contains(3));
    view.setInput(LettersTimelineView::Input{fifteenCenturies(), {}, {}, true});
    // With every century open, each has a header, a gap and two rows: 15 × 4 = 60.
    EXPECT_EQ(view.items().size(), 60);
}

TEST(LettersTimelineViewUi, UndatedLettersNeverShowAndNoLettersSaysSo)
{
    FakeScheduler scheduler;
    LettersTimelineView undated(LettersTimelineView::Input{{viewsLetter("x", std::nullopt)}, {}, {}, false}, &scheduler);
    EXPECT_TRUE(undated.items().isEmpty());
    // The empty line depends on whether letters were handed over, not on whether items came out.
    // One undated letter gives no items and no line; the default input below gives the line.
    EXPECT_FALSE(undated.showsEmptyLine());
    LettersTimelineView none(LettersTimelineView::Input{}, &scheduler);
    EXPECT_TRUE(none.showsEmptyLine());
}

TEST(LettersTimelineViewUi, ARowShowsThreeTopicsAndTheRestAsACount)
{
    const QList<Topic> &topics = defaultTopics();
    // The loop below reads topics[0] to topics[4], so a shorter table must stop the test here.
    ASSERT_GE(topics.size(), 5);
    QStringList five;
    for (int i = 0; i < 5; ++i) {
        five << topics[i].id;
    }
    // Five known ids against a limit of three leave 5 - 3 = 2 for the overflow count.
    LetterTimelineRow row(viewsLetter("a", 1540), five, LetterTimelineRow::kMaxChips, std::nullopt);
    ASSERT_TRUE(row.chips());
    EXPECT_EQ(row.chips()->topicNames().size(), 3);
    EXPECT_EQ(row.chips()->overflowCount(), 2);
    EXPECT_FALSE(row.avatar());
    // An id the table lacks yields no chip, and with no chip left the row builds no chip widget at
    // all. The avatar depends on the image path alone: std::nullopt above gave none.
    LetterTimelineRow unknown(viewsLetter("b", 1540), {QStringLiteral("end-times")}, LetterTimelineRow::kMaxChips, QStringLiteral("p.png"));
    EXPECT_FALSE(unknown.chips());
    EXPECT_TRUE(unknown.avatar());
}

} // namespace
