// The timeline's era selectors and content, and the library home's history and shelf
// views.

#include "constants/bible_theme_palettes.h"
#include "features/library/domain/history_accents.h"
#include "features/library/presentation/widgets/accent_pill.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "features/library/presentation/widgets/library_timeline_views.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/router_scope.h"

#include "ui_test_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds the least an entry needs here. The id doubles as the name, so a check on either finds the
// same text, and `anchor` is the year that places the entry in an era. Creeds and hymns must pass
// false for `person`, since the default is true.
HistoryEntry timelineEntry(HistoryKind kind, const QString &id, int anchor, bool person = true)
{
    HistoryEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.name = id;
    entry.isPerson = person;
    entry.anchor = anchor;
    return entry;
}

// Collects label texts from the whole subtree below `view`, not only its direct children. An
// object name narrows the search to the labels that carry it, and an empty result means that none
// was built.
QStringList labelTexts(const QWidget *view, const QString &objectName = QString())
{
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>(objectName)) {
        texts.append(label->text());
    }
    return texts;
}

// Shows `view` in a window `width` wide and lays it out.
void showAt(QWidget &window, QWidget *view, int width, int height = 900)
{
    // The layout makes `window` the parent of `view`, so `view` must be on the heap and is deleted
    // with the window. The stretch below it takes the spare height, and the events are pumped last
    // so that positions and sizes are settled when a test reads them.
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    column->addStretch(1);
    window.resize(width, height);
    window.show();
    TestSupport::pumpEvents();
}

// Palettes are shared application state, so the fixture puts the initial one back in its
// destructor. That also runs when a test leaves early through a failed ASSERT, which keeps a dark
// palette from leaking into the next test.
class LibraryTimelineHomeTest : public ::testing::Test
{
protected:
    ~LibraryTimelineHomeTest() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_F(LibraryTimelineHomeTest, EraContentShowsWhatTheEraHoldsAndSaysSoWhenItHoldsNothing)
{
    LibraryHistory history;
    // The later person comes first on purpose: 1660 before 1650. Only a wall that sorts by year
    // can then show "baxter" as its first card.
    history.people = {timelineEntry(HistoryKind::person, "owen", 1660), timelineEntry(HistoryKind::person, "baxter", 1650)};
    HistoryEntry creed = timelineEntry(HistoryKind::creed, "savoy", 1658, false);
    // 1600 sits right on the border and belongs to the 17th century, as the only hymn that can
    // give "c17" its hymn list. The other hymn, 1567, falls into "c16".
    HistoryEntry hymn = timelineEntry(HistoryKind::hymn, "old-hundredth", 1600, false);
    history.creeds = {creed};
    history.hymns = {hymn, timelineEntry(HistoryKind::hymn, "tallis", 1567, false)};

    // 17th century: people, both lists; side by side on the desktop, stacked narrow.
    for (bool wide : {true, false}) {
        // Each pass gets its own window, which takes the content down with it, so nothing from the
        // wide layout reaches the narrow one.
        QWidget window;
        auto *content = new TimelineEraContent(history, eraById(QStringLiteral("c17")), wide);
        showAt(window, content, wide ? 1100 : 600);
        EXPECT_EQ(labelTexts(content, QStringLiteral("timelinePeopleTitle")), (QStringList{"People"}));
        // Stops here if there is no wall, because the next line dereferences it.
        ASSERT_NE(content->peopleWall(), nullptr);
        EXPECT_EQ(content->peopleWall()->cards().first()->entry().id, "baxter") << "earliest first";
        auto *creeds = content->findChild<TimelineWorkList *>(QStringLiteral("timelineWorkList_Creeds"));
        auto *hymns = content->findChild<TimelineWorkList *>(QStringLiteral("timelineWorkList_Hymns"));
        ASSERT_TRUE(creeds && hymns);
        EXPECT_FALSE(creeds->expanded());
        if (wide) {
            EXPECT_EQ(creeds->y(), hymns->y()) << "side by side";
            EXPECT_LT(creeds->x(), hymns->x());
        } else {
            EXPECT_LT(creeds->y(), hymns->y()) << "stacked";
        }
        EXPECT_EQ(
            labelTexts(content, QStringLiteral("timelineEraLine")), (QStringList{"1600s \u00b7 Puritans and the Westminster standards"}));
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("timeline-c17-%1").arg(wide ? "wide" : "narrow"));
    }
    // Medieval: nothing.
    TimelineEraContent empty(history, eraById(QStringLiteral("medieval")), true);
    EXPECT_EQ(labelTexts(&empty, QStringLiteral("timelineEraEmpty")), (QStringList{"Nothing on the shelves from these years yet."}));
    EXPECT_EQ(empty.peopleWall(), nullptr);
    EXPECT_TRUE(empty.findChildren<TimelineWorkList *>().isEmpty());
    // The Reformation: a hymn only, no "People".
    TimelineEraContent hymnsOnly(history, eraById(QStringLiteral("c16")), true);
    EXPECT_TRUE(labelTexts(&hymnsOnly, QStringLiteral("timelinePeopleTitle")).isEmpty());
    EXPECT_NE(hymnsOnly.findChild<TimelineWorkList *>(QStringLiteral("timelineWorkList_Hymns")), nullptr);
    // People only: the wall without lists.
    LibraryHistory peopleOnly;
    peopleOnly.people = {timelineEntry(HistoryKind::person, "wesley", 1740)};
    TimelineEraContent wall(peopleOnly, eraById(QStringLiteral("c18")), true);
    EXPECT_NE(wall.peopleWall(), nullptr);
    EXPECT_TRUE(wall.findChildren<TimelineWorkList *>().isEmpty());

    // Work rows name a creed or a hymn without a caption by its kind.
    EXPECT_EQ(HistoryWorkRow::captionOf(creed), "Creed");
    EXPECT_EQ(HistoryWorkRow::captionOf(hymn), "Hymn");
}

// Checks columns, card width and positions for nine people. The gap is 14 across and 18 down, and
// the card width is what remains, shared out and rounded down: at 500 wide with 4 columns, (500 -
// 3 * 14) / 4 = 114.5 gives 114.
TEST_F(LibraryTimelineHomeTest, TheWallLaysOutFromItsOwnWidth)
{
    QList<HistoryEntry> people;
    for (int i = 0; i < 9; ++i) {
        people.append(timelineEntry(HistoryKind::person, QStringLiteral("Person %1").arg(i), 1600 + i));
    }
    const struct
    {
        int width;
        bool wide;
        int columns;
        // The other two rows follow the same sum: (2000 - 9 * 14) / 10 = 187.4 gives 187, and (500
        // - 2 * 14) / 3 = 157.3 gives 157. At 2000 there are ten columns for nine people, so the
        // cards do not widen to fill the free place.
        int cardWidth;
    } cases[] = {{500, true, 4, 114}, {2000, true, 10, 187}, {500, false, 3, 157}};
    for (const auto &c : cases) {
        TimelinePeopleWall wall(people, c.wide);
        // No layout manages this wall, so the test itself asks for the height that fits the width.
        wall.resize(c.width, wall.heightForWidth(c.width));
        wall.show();
        TestSupport::pumpEvents();
        EXPECT_EQ(wall.columns(), c.columns) << c.width;
        EXPECT_EQ(wall.cardWidth(), c.cardWidth) << c.width;
        EXPECT_EQ(wall.cards().at(1)->x(), c.cardWidth + 14);
        EXPECT_EQ(wall.height(), wall.heightForWidth(c.width));
        // With ten columns all nine cards stand on one line, and `cards().at(10)` would be out of
        // range. Otherwise the card at index `columns` is the first of the second line.
        if (c.columns < 9) {
            EXPECT_EQ(wall.cards().at(c.columns)->y(), wall.cards().at(0)->height() + 18) << "the next line";
        }
    }
}

TEST_F(LibraryTimelineHomeTest, TabsMarkOnePillAndTheRailCountsEveryEra)
{
    // Stays unset until the callback runs, so a click that reports nothing cannot pass for one
    // that reports an era.
    std::optional<QString> picked;
    // "x" is no era's id, and the tabs are expected to end up on "early", with exactly one pill
    // selected.
    TimelineEraTabs tabs(eraById(QStringLiteral("x")), [&](const HistoryEra &era) { picked = era.id; });
    int selected = 0;
    for (KitChip *pill : tabs.pills()) {
        selected += pill->property("selected").toBool() ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(tabs.selectedId(), "early");
    EXPECT_EQ(tabs.pills().first()->text(), "Early");
    tabs.pills().first()->click();
    EXPECT_EQ(picked, "early") << "the selected pill selects again";

    LibraryHistory history;
    history.people = {timelineEntry(HistoryKind::person, "a", 1650)};
    history.hymns = {timelineEntry(HistoryKind::hymn, "b", 1660, false)};
    TimelineEraRail rail(history, eraById(QStringLiteral("c17")), [](const HistoryEra &) {});
    ASSERT_EQ(rail.rows().size(), 6);
    // The adjacent literals join into one string made of the era's name, its range and its count.
    EXPECT_EQ(rail.rows()[1]->accessibleName(),
        "Middle Ages, 600\u2013"
        "1500, 0")
        << "0 is shown too";
    // The count adds up people and works: the person of 1650 and the hymn of 1660 make 2.
    EXPECT_EQ(rail.rows()[3]->accessibleName(), "17th century, 1600s, 2");
}

TEST_F(LibraryTimelineHomeTest, ShelvesStandInOneRowFrom860AndCountWhatTheAccountHolds)
{
    StackRouter router(QStringLiteral("/library"));
    LibraryShelfGridInput input;
    // Counts are filled by position. The checks below tie the first (2) to Commentaries, the
    // fourth (4) to Hymns and the fifth (3) to the Translations chip.
    input.counts = {2, 1, 0, 4, 3, 1};
    input.lexicon = {QStringLiteral("Offline"), QStringLiteral("Greek & Hebrew on this device")};
    input.illustrations = {QStringLiteral("Online"), QStringLiteral("streams while online")};
    // One kind has something to restore and one has 0, so both outcomes of the account pill are
    // covered.
    input.restorable = {{QStringLiteral("hymn"), 3}, {QStringLiteral("commentary"), 0}};
    // The two widths lie on either side of the switch: 860 still gives one row, 859 is the first
    // to stack.
    for (int width : {860, 859}) {
        QWidget window;
        markRouterRoot(&window, &router);
        auto *grid = new LibraryShelfGrid(input);
        showAt(window, grid, width, 800);
        const QList<QWidget *> &tiles = grid->tiles();
        ASSERT_EQ(tiles.size(), 5);
        if (width == 860) {
            for (QWidget *tile : tiles) {
                EXPECT_EQ(tile->y(), 0) << "one row";
                EXPECT_EQ(tile->height(), tiles[0]->height()) << "equal heights";
            }
            // The cast is unchecked, so it relies on the grid filling `tiles()` with
            // LibraryShelfTile objects.
            EXPECT_FALSE(static_cast<LibraryShelfTile *>(tiles[0])->horizontal());
        } else {
            EXPECT_TRUE(static_cast<LibraryShelfTile *>(tiles[0])->horizontal());
            // Below the switch the first tile takes the full width, and the other four follow in
            // two pairs, 1 with 2 and 3 with 4.
            EXPECT_EQ(tiles[0]->width(), 859);
            EXPECT_EQ(tiles[1]->y(), tiles[2]->y());
            EXPECT_EQ(tiles[3]->y(), tiles[4]->y());
            EXPECT_GT(tiles[3]->y(), tiles[1]->y());
            EXPECT_EQ(tiles[3]->height(), tiles[4]->height());
        }
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("library-shelves-%1").arg(width));
    }
    LibraryShelfGrid grid(input);
    EXPECT_EQ(LibraryShelfGrid::textOf(grid.tiles()[0]), "Commentaries\n2 on this device") << "a count of 0 shows no pill";
    EXPECT_EQ(LibraryShelfGrid::textOf(grid.tiles()[2]), "Hymns\n4 on this device\n+3 in your account");
    EXPECT_EQ(grid.tiles()[2]->findChildren<AccentPill *>().size(), 1);
    EXPECT_EQ(LibraryShelfGrid::textOf(grid.tiles()[4]), "Lexicon\nOffline\nGreek & Hebrew on this device") << "its third line";
    EXPECT_TRUE(grid.tiles()[4]->findChildren<AccentPill *>().isEmpty());
    EXPECT_EQ(LibraryShelfGrid::textOf(grid.chips()[0]), "Translations\n3\noffline on this device");
    // Without faces the Commentaries and Letters tiles show their marks.
    EXPECT_NE(grid.tiles()[0]->findChild<ShelfMark *>(), nullptr);
    EXPECT_EQ(grid.tiles()[0]->findChild<LibraryAvatarStack *>(), nullptr);

    // A long title keeps one line and ends in an ellipsis.
    LibraryShelfTile tile(QStringLiteral("Commentaries of the Church Fathers and the Reformers"), QStringLiteral("1 on this device"),
        std::nullopt, Color::argb(0xFF3D4C8F), new ShelfMark(QStringLiteral("menu_book")), {}, 0, false);
    // The fixed 170 pixels are far too few for this title. The tile must be shown and events
    // pumped before the label is asked for its lines, as the cut depends on the laid out width.
    tile.resize(170, 160);
    tile.show();
    TestSupport::pumpEvents();
    auto *title = tile.findChild<ElidedTextLabel *>();
    EXPECT_EQ(title->shownLines().size(), 1);
    EXPECT_TRUE(title->isCut());
}

TEST_F(LibraryTimelineHomeTest, TheHomesHistoryViewsLeadToTheTimelineAndTheFeaturedEntry)
{
    StackRouter router(QStringLiteral("/library"));
    LibraryHistory history;
    HistoryEntry person = timelineEntry(HistoryKind::person, "john-owen", 1660);
    person.name = QStringLiteral("John Owen");
    person.period = QStringLiteral("1616–1683");
    person.summary = QStringLiteral("Puritan theologian and chaplain, dean of Christ Church, Oxford, and a leading Independent.");
    // Seven events, ten years apart from 1616 to 1676, are more than either card shows, so both
    // have to choose.
    for (int i = 0; i < 7; ++i) {
        person.events.append({1616 + 10 * i, false, QStringLiteral("Event %1").arg(i)});
    }
    history.people = {person};
    history.creeds = {timelineEntry(HistoryKind::creed, "savoy", 1658, false)};

    LibraryFeaturedCard wideCard(person, true);
    LibraryFeaturedCard narrowCard(person, false);
    const auto texts = [](const QList<HistoryEvent> &events) {
        QStringList list;
        for (const HistoryEvent &event : events) {
            list.append(event.text);
        }
        return list;
    };
    // The picks are spread evenly and keep both ends. Four out of seven means steps of (7 - 1) / 3
    // = 2, so 0, 2, 4, 6; three out of seven means steps of (7 - 1) / 2 = 3, so 0, 3, 6.
    EXPECT_EQ(texts(wideCard.keyDates()), (QStringList{"Event 0", "Event 2", "Event 4", "Event 6"}));
    EXPECT_EQ(texts(narrowCard.keyDates()), (QStringList{"Event 0", "Event 3", "Event 6"}));
    HistoryEntry creed = timelineEntry(HistoryKind::creed, "wcf", 1646, false);
    creed.events = {{1643, false, "a"}, {1646, false, "b"}, {1648, false, "c"}};
    // Exactly as many events as the narrow card has room for, so none is dropped.
    EXPECT_EQ(LibraryFeaturedCard(creed, false).keyDates().size(), 3);
    EXPECT_EQ(LibraryFeaturedCard::storyLabel(creed), "Read its history");
    EXPECT_EQ(LibraryFeaturedCard::storyLabel(person), "Read the story");

    // The desktop row: the card and the list share one height, the button at the bottom.
    for (const char *palette : {"light", "dark"}) {
        // The palette is applied before the widgets are built, so they are created under the
        // colors they are rendered with.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        QWidget window;
        markRouterRoot(&window, &router);
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(20);
        auto *card = new LibraryFeaturedCard(person, true);
        auto *list = new LibraryCenturyList(history);
        line->addWidget(card, 3);
        line->addWidget(list, 2);
        showAt(window, row, 1100);
        EXPECT_EQ(card->height(), list->height());
        // Maps the button's bottom left corner into the card's coordinates, since its own y()
        // counts only from its direct parent. The bottom edge may end at most 22 pixels above the
        // card's.
        const QPoint button = card->storyButton()->mapTo(card, QPoint(0, card->storyButton()->height()));
        EXPECT_GE(button.y(), card->height() - 20 - 2) << "the story button sits at the bottom";
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("library-featured-wide-%1").arg(palette));
    }
    // The rest of this test should run on the initial palette too, and the fixture resets it only
    // at the end.
    AppColors::resetToInitial();

    // The era list: no number for an empty era, the row still leads there.
    QWidget page;
    markRouterRoot(&page, &router);
    auto *list = new LibraryCenturyList(history, &page);
    ASSERT_EQ(list->rows().size(), 6);
    EXPECT_TRUE(list->rows()[0]->findChildren<QLabel *>(QStringLiteral("CenturyEraCount")).isEmpty());
    // The person of 1660 and the creed of 1658 make 2.
    EXPECT_EQ(labelTexts(list->rows()[3], QStringLiteral("CenturyEraCount")), (QStringList{"2"}));
    static_cast<QAbstractButton *>(list->rows()[0])->click();
    EXPECT_EQ(router.location(), "/library/timeline?era=early");

    // The strip's stops speak their era and range; the heading opens the timeline.
    LibraryCenturyStrip strip(&page);
    ASSERT_EQ(strip.stops().size(), 6);
    EXPECT_EQ(strip.stops().first()->accessibleName(), "Early Church, to 600");
    static_cast<QAbstractButton *>(strip.stops()[3])->click();
    // Each click expects a location that differs from the one before, so a click without effect
    // would be noticed.
    EXPECT_EQ(router.location(), "/library/timeline?era=c17");
    LibraryTimelineHeading heading(&page);
    heading.findChild<QAbstractButton *>()->click();
    EXPECT_EQ(router.location(), "/library/timeline");

    // A narrow strip in a window.
    QWidget window;
    auto *narrowStrip = new LibraryCenturyStrip;
    showAt(window, narrowStrip, 600, 200);
    // Six stops share the 600 pixels equally, which gives 100 each.
    EXPECT_EQ(narrowStrip->stops()[1]->width(), 100);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("library-century-strip"));
}

TEST_F(LibraryTimelineHomeTest, ABrowseCardShowsItsFirstFourTags)
{
    LibraryBrowseCardSpec spec{QStringLiteral("menu_book"), QStringLiteral("Commentaries"), QStringLiteral("12 in the catalog"),
        QStringLiteral("Verse-by-verse notes from across the centuries."),
        {QStringLiteral("Puritan"), QStringLiteral("Reformed"), QStringLiteral("Baptist"), QStringLiteral("Anglican"),
            QStringLiteral("Methodist"), QStringLiteral("Lutheran")},
        QStringLiteral("Browse commentaries"), QStringLiteral("/commentaries/catalog")};
    int opened = 0;
    LibraryBrowseCard card(spec, [&] { ++opened; });
    EXPECT_EQ(card.shownChips(), (QStringList{"Puritan", "Reformed", "Baptist", "Anglican"}));
    // The search covers all levels, so the 4 holds only while a tag is one widget without child
    // widgets of its own.
    EXPECT_EQ(card.findChild<QWidget *>(QStringLiteral("LibraryBrowseTags"))->findChildren<QWidget *>().size(), 4);
    card.open();
    EXPECT_EQ(opened, 1);
    // Without tags the card leaves out the whole tag container, not just its contents. The
    // callback can be empty because this card is not opened.
    spec.chips.clear();
    EXPECT_EQ(LibraryBrowseCard(spec, {}).findChild<QWidget *>(QStringLiteral("LibraryBrowseTags")), nullptr);
}
