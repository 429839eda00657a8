// The hymns home's header, its filters and topics sheets and the drifting topic rail, with
// the frames and the motion policy in the test's hand.

#include "features/hymns/presentation/widgets/hymn_filter_sheets.h"
#include "features/hymns/presentation/widgets/hymns_header.h"
#include "features/hymns/presentation/widgets/topic_marquee_rail.h"

#include "features/hymns/domain/hymn_explore_rules.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/open_hint_chip.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using namespace std::chrono_literals;

namespace {

// Walks the chips in the grid's own order, so the result can be compared as an ordered list: with
// Hymn and Psalm chosen it gives those two labels in the order they are shown, not the order they
// were tapped.
QStringList exploreSelected(const HymnChipGrid *grid)
{
    QStringList labels;
    for (const HymnFilterChip *chip : grid->chips()) {
        if (chip->selected()) {
            labels.append(chip->text());
        }
    }
    return labels;
}

// Gives a topic with a count set by hand, so the rail tests need no hymns or links behind it. Each
// topic made here has the same colour, so no test can tell topics apart by it.
HymnTopicCount exploreCount(const QString &id, const QString &name, int count)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#2E7D32");
    return {topic, count};
}

// The filters sheet over a screen's filter state, as the hymns home gives it.
struct FilterSheetRig
{
    // The callbacks from actions() capture `this` and work on this member directly. The rig must
    // therefore stay where it is and outlive any sheet built from it.
    HymnFilterState state;
    // Counts the callbacks that ran, not the net difference: choosing a tradition and then
    // dropping it again adds two.
    int changes = 0;

    HymnFiltersSheetActions actions()
    {
        // The return type is written out because a lambda would otherwise deduce a plain
        // HymnFilterState and hand back a copy. With the reference, a sheet that asks again after
        // a toggle reads the state as it is then.
        return HymnFiltersSheetActions{[this]() -> const HymnFilterState & { return state; },
            [this](const QString &tradition) {
                state.toggleTradition(tradition);
                ++changes;
            },
            [this](HymnKind kind) {
                state.toggleKind(kind);
                ++changes;
            },
            [this] {
                state.clearFilters();
                ++changes;
            }};
    }
};

// Clicks a filter chip and lets the sheet rebuild.
void tapChip(HymnChipGrid *grid, const QString &label)
{
    for (HymnFilterChip *chip : grid->chips()) {
        if (chip->text() == label) {
            chip->click();
            QCoreApplication::processEvents();
            // Leaves the loop at once. Handling the events may have replaced the chips, so neither
            // this pointer nor the list being walked may be used after that point.
            return;
        }
    }
    // Reached when no chip has the label. The failure is not fatal, so the test runs on and its
    // later expectations can fail as well.
    ADD_FAILURE() << "no chip " << qPrintable(label);
}

} // namespace

TEST(HymnsHeader, TheClearButtonComesWithTheFirstCharacterAndClearingUnfocusesTheField)
{
    // Counts runs of the header's second callback, which a click on the topic chip is expected to
    // reach. Clearing the search field must not touch it, which is why the count is still exactly
    // one further down.
    int cleared = 0;
    HymnsHeader header([] {}, [&] { ++cleared; });
    header.resize(390, 120);
    header.show();
    QLineEdit *field = header.search()->field();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Search by title or author"));
    EXPECT_FALSE(header.search()->showsClearButton());
    // Focus is asked for before typing so that the later check on losing it has something to lose.
    field->setFocus();
    // Goes through a real key event rather than setText(), so the clear button is shown to follow
    // what a user types.
    QTest::keyClick(field, Qt::Key_G);
    pumpFrame();
    EXPECT_TRUE(header.search()->showsClearButton());

    // Connected after the first character was typed, so the list holds just what clear() causes:
    // one change, to the empty text. A second signal or a silent clear would both break the
    // comparison below.
    QStringList edits;
    QObject::connect(field, &QLineEdit::textChanged, [&](const QString &text) { edits.append(text); });
    header.search()->clear();
    pumpFrame();
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(edits, QStringList{QString()}) << "the emptied text reaches the screen like any edit";
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(header.search()->showsClearButton());

    // The badge counts traditions and kinds; a topic alone leaves the button inactive.
    HymnFilterState state;
    state.selectTopic(QStringLiteral("grace"));
    header.setFilterCount(hymnFilterBadgeCount(state));
    header.setTopicId(state.selectedTopicId);
    EXPECT_FALSE(header.filterButton()->active());
    ASSERT_TRUE(header.topicChip());
    EXPECT_EQ(header.topicChip()->label(), QStringLiteral("Topic: Grace"));
    header.topicChip()->click();
    EXPECT_EQ(cleared, 1);
    // An id that has no known name is shown as it stands, where "grace" became "Grace". The chip
    // is asked for again after the change instead of keeping the earlier pointer.
    header.setTopicId(QStringLiteral("not-a-topic"));
    EXPECT_EQ(header.topicChip()->label(), QStringLiteral("Topic: not-a-topic"));
    // Any count above zero is meant to make the button active. The size is read while the count is
    // 3, so the badge must not make the button grow.
    header.setFilterCount(3);
    EXPECT_TRUE(header.filterButton()->active());
    EXPECT_EQ(header.filterButton()->size(), QSize(52, 46));
}

TEST(HymnFiltersSheet, ShowsTheLiveSelectionAndClearAllOnlyWhileSomethingIsChosen)
{
    // Declared before the sheets so that it is destroyed after them, since their callbacks point
    // into it.
    FilterSheetRig rig;
    HymnFiltersSheetBody kindsOnly(rig.actions(), {});
    EXPECT_FALSE(kindsOnly.showsTraditions()) << "a library without traditions shows only the kinds";
    ASSERT_TRUE(kindsOnly.kindGrid());
    QStringList kinds;
    for (const HymnFilterChip *chip : kindsOnly.kindGrid()->chips()) {
        kinds.append(chip->text());
    }
    // The comparison is of the whole list, so it fixes the order of the kinds as well as their
    // names.
    EXPECT_EQ(
        kinds, (QStringList{QStringLiteral("Hymn"), QStringLiteral("Psalm"), QStringLiteral("Canticle"), QStringLiteral("Doxology")}));

    HymnFiltersSheetBody sheet(rig.actions(), {QStringLiteral("anglican"), QStringLiteral("methodist")});
    sheet.resize(390, 400);
    sheet.show();
    EXPECT_FALSE(sheet.showsClearAll());
    tapChip(sheet.traditionGrid(), QStringLiteral("Anglican"));
    EXPECT_EQ(exploreSelected(sheet.traditionGrid()), QStringList{QStringLiteral("Anglican")});
    EXPECT_TRUE(sheet.showsClearAll());
    // The second tap on the same chip takes the choice back. The grid is fetched again through the
    // sheet for each tap, because the sheet may have rebuilt it after the one before.
    tapChip(sheet.traditionGrid(), QStringLiteral("Anglican"));
    EXPECT_TRUE(exploreSelected(sheet.traditionGrid()).isEmpty());
    EXPECT_FALSE(sheet.showsClearAll()) << "nothing chosen any more";

    tapChip(sheet.kindGrid(), QStringLiteral("Hymn"));
    tapChip(sheet.kindGrid(), QStringLiteral("Psalm"));
    EXPECT_EQ(exploreSelected(sheet.kindGrid()), (QStringList{QStringLiteral("Hymn"), QStringLiteral("Psalm")}));
    // This click does not go through tapChip(), so the events have to be handled by hand before
    // the chips are read again.
    sheet.clearAllButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(exploreSelected(sheet.kindGrid()).isEmpty());
    EXPECT_TRUE(rig.state.selectedKinds.empty());
    // Anglican on, Anglican off, Hymn on, Psalm on and clear all make five. A sheet that reported
    // a tap twice, or cleared by toggling each chip, would give more.
    EXPECT_EQ(rig.changes, 5);

    // Cells are 3.6 times wider than high in two columns 8 apart.
    pumpFrame();
    const HymnFilterChip *cell = sheet.kindGrid()->chips().first();
    // A grid 350 px wide, for example, would have cells of (350 - 8) / 2 = 171 px and a height of
    // about 47.5. The tolerances here and on the next line take up the rounding to whole pixels.
    EXPECT_NEAR(double(cell->width()) / cell->height(), 3.6, 0.1);
    EXPECT_NEAR(cell->width(), (sheet.kindGrid()->width() - 8) / 2.0, 1.0);
}

TEST(HymnFiltersSheet, KeepsTheTraditionsItOpenedWithAndHangsFromTheTopUntilTheBarrierIsTapped)
{
    FilterSheetRig rig;
    NavigatorWindow root(QSize(390, 844));
    QStringList traditions{QStringLiteral("anglican"), QStringLiteral("methodist")};
    showHymnFiltersSheet(root.page, rig.actions(), traditions);
    traditions.clear(); // the library reloads without them
    // Time passes for the navigator only through these frames, so the opening has to be carried
    // through by hand before the frame's place and size mean anything.
    root.frames.advance(400ms);
    pumpFrame();
    auto *sheet = root.navigator.findChild<HymnFiltersSheetBody *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->traditionNames().size(), 2);
    auto *scaffold = root.navigator.findChild<HymnTopSheetScaffold *>();
    ASSERT_TRUE(scaffold);
    // The scaffold fills the sheet, while its parent is the widget placed on the screen, so
    // position and height limit are read from the parent.
    QWidget *frame = scaffold->parentWidget();
    EXPECT_EQ(frame->y(), 0);
    EXPECT_EQ(frame->width(), 390);
    // The sheet may take at most seven tenths of the window: 844 * 0.7 is 590.8, cut to 590.
    EXPECT_LE(frame->height(), int(844 * 0.7));
    // As tall as its chips and title ask (its scrolling body measures itself).
    EXPECT_GE(frame->height(), scaffold->heightForWidth(390));
    EXPECT_GT(frame->height(), 100);
    EXPECT_EQ(int(root.navigator.routes().size()), 2);
    // In the middle of the width and 14 px above the bottom edge. As the sheet can reach no
    // further than 590, this point lies outside it whatever its contents need.
    const QPoint below(195, 830);
    QWidget *barrier = root.navigator.childAt(below);
    ASSERT_TRUE(barrier);
    // childAt() took the point in the navigator's coordinates, but mouseClick() wants it in the
    // clicked widget's own, hence the mapping.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(&root.navigator, below));
    root.frames.advance(400ms);
    pumpFrame();
    EXPECT_EQ(int(root.navigator.routes().size()), 1) << "a tap on the barrier closes it";
}

TEST(HymnTopicsSheet, SearchesNamesInAnyCaseAndATapClosesTheSheetThenSelectsOnce)
{
    // Maps each hymn to its topics, the other way round from what the cards show. Counting the
    // hymns per topic gives grace 2 (h1 and h2), prayer 1 and worship 1, so there are three cards
    // and grace comes first.
    const QHash<QString, QStringList> links{{QStringLiteral("h1"), {QStringLiteral("grace"), QStringLiteral("prayer")}},
        {QStringLiteral("h2"), {QStringLiteral("grace")}}, {QStringLiteral("h3"), {QStringLiteral("worship")}}};
    HymnTopicsSheetBody body(links, {});
    body.resize(390, 600);
    body.show();
    ASSERT_EQ(body.cards().size(), 3);
    EXPECT_EQ(body.cards().first()->topic().topic.id, QStringLiteral("grace"));
    EXPECT_EQ(body.cards().first()->countText(), QStringLiteral("2 hymns"));
    EXPECT_EQ(body.cards().last()->countText(), QStringLiteral("1 hymn"));
    // The blanks around the word are dropped and case is ignored, so this matches "Grace" alone.
    body.searchField()->setText(QStringLiteral("  GRACE "));
    ASSERT_EQ(body.cards().size(), 1);
    body.searchField()->setText(QStringLiteral("zeal"));
    EXPECT_EQ(body.message(), QStringLiteral("No topics match \"zeal\"."));
    // Blanks alone count as no search, so all three cards come back instead of a message that
    // nothing matches.
    body.searchField()->setText(QStringLiteral("   "));
    EXPECT_EQ(body.cards().size(), 3);
    // With no topics at all the message differs from that of a search without a match, so the user
    // is not told to blame the search text.
    HymnTopicsSheetBody none({}, {});
    EXPECT_EQ(none.message(), QStringLiteral("No hymn topics are available yet."));
    EXPECT_EQ(HymnTopicsSheetBody::columnsFor(350), 2);
    EXPECT_EQ(HymnTopicsSheetBody::columnsFor(1360), 6);

    NavigatorWindow root(QSize(390, 844));
    QStringList events;
    // Writes down how many routes there are at the moment of the callback. One route means the
    // sheet had already left the navigator; had the selection come first, the text would say two.
    showHymnTopicsSheet(root.page, links,
        [&](const QString &id) { events.append(QStringLiteral("select %1 with %2 routes").arg(id).arg(root.navigator.routes().size())); });
    root.frames.advance(400ms);
    pumpFrame();
    auto *sheet = root.navigator.findChild<HymnTopicsSheetBody *>();
    ASSERT_TRUE(sheet);
    // No frame is advanced after the tap, so both the closing of the route and the selection must
    // happen within the tap itself and not at the end of an animation.
    sheet->cards().first()->tap();
    EXPECT_EQ(events, QStringList{QStringLiteral("select grace with 1 routes")});
}

TEST(TopicsTwoRowRail, OneTopicDriftsRightOnOneRowAndATapOnTheMovingChipSelectsIt)
{
    // Sets the motion policy for this test, so the result does not depend on the settings of the
    // desktop it runs on.
    ScopedMotionPolicy motion(true);
    // Must outlive the rail, which is given its address, so it is declared first.
    ManualTickerProvider frames;
    QStringList selected;
    TopicsTwoRowRail single(
        {exploreCount(QStringLiteral("grace"), QStringLiteral("Grace"), 3)}, [&](const QString &id) { selected.append(id); }, nullptr,
        &frames);
    single.resize(390, 90);
    single.show();
    pumpFrame();
    // A single topic leaves nothing to share between two rows, and the second row is then null
    // rather than empty.
    EXPECT_EQ(single.secondRow(), nullptr);
    MarqueeRow *row = single.firstRow();
    ASSERT_TRUE(row->gliding());
    // Frames may already have moved the strip by now, so the test measures the distance covered in
    // one second and not the absolute position.
    const double before = row->shift();
    frames.advance(1s);
    EXPECT_NEAR(row->shift() - before, 22.0, 1.0) << "22 px a second to the right";

    // The chip under a point of the row, wherever the strip has moved it.
    const QPoint point(30, MarqueeRow::kHeight / 2);
    QWidget *hit = row->childAt(point);
    // childAt() gives the deepest widget, which may be something inside the chip, so this climbs
    // to the chip itself. If there is none, it ends on null and the assertion below stops the
    // test.
    while (hit && !qobject_cast<MarqueeChipView *>(hit)) {
        hit = hit->parentWidget();
    }
    ASSERT_TRUE(hit);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(row, point));
    EXPECT_EQ(selected, QStringList{QStringLiteral("grace")});
}

TEST(TopicsTwoRowRail, StandsStillWithTheDesktopsAnimationsOff)
{
    ScopedMotionPolicy motion(false);
    ManualTickerProvider frames;
    // Two topics are enough to fill both rows. The selection callback is left empty because
    // nothing is tapped here.
    TopicsTwoRowRail rail({exploreCount(QStringLiteral("grace"), QStringLiteral("Grace"), 3),
                              exploreCount(QStringLiteral("prayer"), QStringLiteral("Prayer"), 2)},
        {}, nullptr, &frames);
    rail.resize(390, 90);
    rail.show();
    pumpFrame();
    ASSERT_TRUE(rail.secondRow());
    const double shift = rail.firstRow()->shift();
    frames.advance(2s);
    // Compared exactly, without a tolerance, because no drift at all is allowed. At the 22 px a
    // second of the moving rail, two seconds would have shown as 44 px.
    EXPECT_EQ(rail.firstRow()->shift(), shift);
    EXPECT_FALSE(rail.firstRow()->gliding());
}
