// The saved rails and the browse list: the documents rail's dots as its row scrolls (none
// for one card, two for a row two viewports long, never more than eight), the desktop
// grid of tiles, the sections rail's eight dots with the last held, the footer's label
// and "See all", and the browse grid's two or three columns.

#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/confessions/presentation/widgets/confession_card_grid.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/page_view.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Holds one view in a plain window of a chosen width, with animations off and real asset files
// behind it. The asset source is process-wide and the destructor clears it, so two rigs must not
// be alive at once.
struct RailRig
{
    explicit RailRig(int width)
    {
        AssetSource::setInstance(&files);
        host.resize(width, 700);
        column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
    }
    // Clears the global pointer before the files member is destroyed, so later tests do not find a
    // dangling source.
    ~RailRig() { AssetSource::setInstance(nullptr); }

    // Puts the view in the window, which then owns it, and shows the window only afterwards, so
    // the first layout already has the final width. Widgets that should share the window must be
    // added to the column beforehand.
    template<typename T>
    T *show(T *view)
    {
        column->addWidget(view);
        column->addStretch(1);
        host.show();
        settle();
        return view;
    }
    static void settle()
    {
        // Handling one event can post another, such as a resize that leads to a new layout, so a
        // single round may stop too early.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    ScopedMotionPolicy motion{false};
    FileAssetSource files{{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}};
    QWidget host;
    QVBoxLayout *column = nullptr;
};

// The ids run from doc-0 upwards, so the documents stay distinct.
QList<ConfessionDocument> documents(int count)
{
    QList<ConfessionDocument> list;
    for (int i = 0; i < count; ++i) {
        list.append(confessionQuizFixture(QStringLiteral("doc-%1").arg(i), 2, QStringLiteral("creed")));
    }
    return list;
}

QList<ConfessionSavedSection> sections(int count)
{
    // The document is kept in a named variable because the loop below walks a list inside it. The
    // list has the requested length only as long as the fixture puts that many sections in its
    // first chapter.
    const ConfessionDocument document = confessionQuizFixture(QStringLiteral("doc"), count);
    QList<ConfessionSavedSection> list;
    for (const ConfessionSection &section : document.chapters.at(0).sections) {
        list.append({document, section});
    }
    return list;
}

// Featured cards are 150 wide, 12 apart: n cards make a row 162 n − 12 long.
int rowLength(int cards)
{
    return 162 * cards - 12;
}

} // namespace

TEST(ConfessionsSavedDocumentsRailTest, OneDocumentOnANarrowWindowShowsOneCardAndNoDots)
{
    RailRig rig(390);
    int seeAll = 0;
    auto *rail = rig.show(new ConfessionsSavedDocumentsRail(
        documents(1), {}, [&] { ++seeAll; }, false));
    EXPECT_EQ(rail->row()->items().size(), 1);
    // A single page is still counted as one page; it is the footer that leaves out the dots.
    EXPECT_EQ(rail->dots().pageCount, 1);
    EXPECT_TRUE(rail->footer()->dots().isEmpty());
    EXPECT_EQ(rail->footer()->label(), QStringLiteral("1 saved"));
    rail->footer()->seeAllButton()->click();
    EXPECT_EQ(seeAll, 1);
}

TEST(ConfessionsSavedDocumentsRailTest, TheDotsFollowTheRowsScrollAndChangeOnlyWhenThePageDoes)
{
    struct Case
    {
        int cards;
        int viewports;
        int dots;
    };
    for (const Case c : {Case{4, 2, 2}, Case{40, 20, 8}}) {
        SCOPED_TRACE(c.cards);
        // Divides rounding up, so the row fits in the wanted number of viewports. Four cards are
        // 636 long and give 318; forty are 6468 long and give 324, where 20 viewports cover 6480.
        const int viewport = (rowLength(c.cards) + c.viewports - 1) / c.viewports;
        RailRig rig(viewport);
        auto *rail = rig.show(new ConfessionsSavedDocumentsRail(documents(c.cards), {}, {}, false));
        // The scroll positions below are worked out from this width, so they would mean nothing if
        // margins or a frame narrowed the viewport.
        ASSERT_EQ(rail->row()->scroller()->viewport()->width(), viewport);
        EXPECT_EQ(rail->dots().pageCount, c.dots);
        EXPECT_EQ(rail->footer()->dots().size(), c.dots);
        EXPECT_EQ(rail->footer()->activeDot(), 0);

        // Taken after the first layout, so only updates caused by scrolling are counted.
        const int updates = rail->footerUpdates();
        QScrollBar *bar = rail->row()->scroller()->horizontalScrollBar();
        // The page turns at half a viewport. With 318, position 157 is still on page 0 and
        // position 159 is on page 1.
        bar->setValue(viewport / 2 - 2);
        EXPECT_EQ(rail->footerUpdates(), updates);
        bar->setValue((viewport + 1) / 2);
        EXPECT_EQ(rail->dots().page, 1);
        EXPECT_EQ(rail->footer()->activeDot(), 1);
        // Exactly one more update: the move within page 0 cost nothing and the page change is
        // reported once.
        EXPECT_EQ(rail->footerUpdates(), updates + 1);
    }
}

TEST(ConfessionsSavedDocumentsRailTest, FiveDocumentsOnTheDesktopShellStandInRowsOfThreeAndTwo)
{
    RailRig rig(1400);
    auto *rail = rig.show(new ConfessionsSavedDocumentsRail(documents(5), {}, {}, true));
    EXPECT_EQ(rail->row()->scroller(), nullptr);
    const QList<QWidget *> tiles = rail->row()->items();
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(tiles.at(0)->y(), tiles.at(2)->y());
    EXPECT_LT(tiles.at(0)->x(), tiles.at(1)->x());
    EXPECT_EQ(tiles.at(3)->y(), tiles.at(4)->y());
    EXPECT_GT(tiles.at(3)->y(), tiles.at(0)->y());
    EXPECT_EQ(tiles.at(3)->x(), tiles.at(0)->x());
    // Equal widths show that the two tiles of the short row are not stretched to fill it.
    EXPECT_EQ(tiles.at(0)->width(), tiles.at(4)->width());
    EXPECT_TRUE(rail->footer()->dots().isEmpty());
    EXPECT_EQ(rail->footer()->label(), QStringLiteral("5 saved"));
}

TEST(ConfessionsSavedSectionsRailTest, TenSectionsShowEightDotsAndTheLastStaysMarkedOnLaterPages)
{
    RailRig rig(390);
    QStringList opened;
    auto *rail = rig.show(new ConfessionsSavedSectionsRail(
        sections(10), [&](const ConfessionDocument &, const ConfessionSection &section) { opened.append(section.id); }, {}));
    EXPECT_EQ(rail->footer()->dots().size(), 8);
    EXPECT_EQ(rail->pages()->height(), ConfessionsSavedSectionsRail::kPageHeight);
    // Pages are 0.92 of the width, so the next one peeks in.
    EXPECT_EQ(rail->pages()->page(0)->width(), qRound(390 * 0.92));
    // Up to page 7 the dot equals the page. Pages 8 and 9 have no dot of their own and keep dot 7,
    // while page() still reports the real page.
    for (const auto &[page, dot] : {std::pair{1, 1}, {7, 7}, {8, 7}, {9, 7}}) {
        rail->pages()->jumpToPage(page);
        RailRig::settle();
        EXPECT_EQ(rail->page(), page);
        EXPECT_EQ(rail->footer()->activeDot(), dot) << page;
    }
    EXPECT_EQ(rail->footer()->label(), QStringLiteral("10 saved"));
}

TEST(ConfessionsSavedRailsTest, AnEmptyListShowsNothingAtAll)
{
    RailRig rig(390);
    auto *documentsRail = new ConfessionsSavedDocumentsRail({}, {}, {}, false);
    auto *sectionsRail = new ConfessionsSavedSectionsRail({}, {}, {});
    rig.column->addWidget(documentsRail);
    // The other rail is already in the column, so this one call shows the window with both.
    // Without a shown window isVisible would be false for any child and the checks would prove
    // nothing.
    rig.show(sectionsRail);
    EXPECT_FALSE(documentsRail->isVisible());
    EXPECT_EQ(documentsRail->footer(), nullptr);
    EXPECT_FALSE(sectionsRail->isVisible());
    EXPECT_EQ(sectionsRail->footer(), nullptr);
}

TEST(ConfessionsBrowseListTest, OnTheDesktopShellTheGridHasTwoColumnsBelow1500AndThreeFrom1500)
{
    // The two widths lie on either side of the breakpoint, one pixel apart.
    for (const auto &[width, columns] : {std::pair{1499, 2}, {1500, 3}}) {
        SCOPED_TRACE(width);
        RailRig rig(width);
        ConfessionsBrowseListSpec spec;
        // Four documents fill the first row even with three columns, so every column has a card to
        // be counted.
        spec.documents = documents(4);
        spec.sections = sections(3);
        spec.desktop = true;
        auto *list = rig.show(new ConfessionsBrowseList(spec));
        ASSERT_NE(list->documentGrid(), nullptr);
        EXPECT_EQ(list->documentGrid()->columns(), columns);
        // Cards in one column share their x, so the number of distinct values is the number of
        // columns really laid out, apart from what columns() claims.
        QSet<int> lefts;
        for (QWidget *card : list->documentGrid()->cards()) {
            lefts.insert(card->x());
            EXPECT_EQ(card->height(), ConfessionsBrowseList::kDocumentCellHeight);
        }
        EXPECT_EQ(lefts.size(), columns);
        ASSERT_NE(list->sectionGrid(), nullptr);
        EXPECT_EQ(list->sectionGrid()->cards().at(0)->height(), ConfessionsBrowseList::kSectionCellHeight);
    }
}
