// The topics screen's browsing sections: the hero's top row by shell, the featured grid
// on the desktop and narrow, your topics empty and with cards, list rows with their hover
// and press, the search bar's changes and spinner; grabs of the sections stacked at 1400 and 420 px
// in both palettes.

#include "features/topics/presentation/widgets/topics_browse_sections.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_tour_hero_button.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/settings_switch_row.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Exercises the hero, the featured grid, the reader's own topics, the list rows and the search bar
// one by one, then stacks them on a page for grabs. Sections take their data and callbacks through
// the constructor, and the tests read the outcome from counters and lists that those callbacks
// fill. Where no layout does it, a test has to size a section itself, mostly from
// heightForWidth(). Palette and animation policy belong to the whole process, so tests that change
// them set them back before they end.
Topic customTopic(const char *id, const char *name, std::optional<QString> description, const char *colour = "#1E88E5")
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    topic.description = std::move(description);
    topic.color = QString::fromLatin1(colour);
    topic.isCustom = true;
    return topic;
}

// Goes through all descendants, hidden ones too, but sees only QLabel text; anything a widget
// paints itself doesn't appear in the list.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

TEST(TopicsHeroTest, TheTopRowFollowsTheToggleSideAndTheShell)
{
    installFeatureViews();
    // The first flag wins whatever the second says; only when it is false does the second choose
    // between desktop and narrow. The function is static, so the whole table is checked without
    // building a hero.
    EXPECT_EQ(TopicsHero::topRowFor(true, true), TopicsHero::TopRow::trailingToggle);
    EXPECT_EQ(TopicsHero::topRowFor(true, false), TopicsHero::TopRow::trailingToggle);
    EXPECT_EQ(TopicsHero::topRowFor(false, true), TopicsHero::TopRow::desktop);
    EXPECT_EQ(TopicsHero::topRowFor(false, false), TopicsHero::TopRow::narrow);

    for (const bool desktop : {false, true}) {
        QWidget window;
        // The width decides which top row the hero takes, so the window gets its size before the
        // hero is created in it.
        window.resize(desktop ? 1400 : 420, 800);
        auto *hero = new TopicsHero(0, &window);
        hero->resize(window.width(), TopicsHero::kHeight);
        window.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(hero->height(), 344);
        // No picture ships: the gradient shows.
        EXPECT_FALSE(hero->hasPicture());
        if (desktop) {
            EXPECT_EQ(hero->topRow(), TopicsHero::TopRow::desktop);
            EXPECT_EQ(hero->topRowNames(), QStringList({"DrawerToggleButton", "FeatureTourHeroButton", "space"}));
        } else {
            EXPECT_EQ(hero->topRow(), TopicsHero::TopRow::narrow);
            EXPECT_EQ(hero->topRowNames(), QStringList({"HeroMenuButton", "Gap", "FeatureTourHeroButton", "space"}));
        }
        // No tour is registered in this edition: its button stays hidden.
        EXPECT_FALSE(hero->findChild<FeatureTourHeroButton *>()->isVisible());
        EXPECT_TRUE(labelTexts(hero).contains("Search topics in Christianity and discover timeless truth."));
    }
}

TEST(FeaturedTopicsGridTest, DesktopShowsAllTwentyFiveNarrowEightOrTwelveAndTapsReportIds)
{
    QStringList opened;
    int viewAll = 0;
    FeaturedTopicsGrid desktop(
        true, [&](const QString &id) { opened.append(id); }, [&] { ++viewAll; });
    // The height is worked out for the same width that is set, as no layout does this for a
    // free-standing grid.
    desktop.resize(1120, desktop.heightForWidth(1120));
    desktop.show();
    ASSERT_EQ(desktop.tiles().size(), 25);
    EXPECT_LE(desktop.tiles()[0]->width(), 220);
    EXPECT_EQ(desktop.tiles()[0]->height(), 60);
    // QRect::right() is x + width - 1, hence the extra 1. A tile at 0 with width 220 has its right
    // edge at 219; if the next starts at 230, then 230 - 219 - 1 gives the gap of 10.
    EXPECT_EQ(desktop.tiles()[1]->x() - desktop.tiles()[0]->geometry().right() - 1, 10);
    // Index 10 is the eleventh tile, so the id expected below depends on the order of the featured
    // topics and changes if that order does.
    QTest::mouseClick(desktop.tiles()[10], Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"justification"});
    QTest::mouseClick(desktop.viewAllButton(), Qt::LeftButton);
    EXPECT_EQ(viewAll, 1);

    FeaturedTopicsGrid narrow(
        false, [&](const QString &id) { opened.append(id); }, [] {});
    narrow.resize(420, narrow.heightForWidth(420));
    narrow.show();
    // Eight tiles in four columns make two full rows, which is why tile 4 is used below as the
    // first of the second row.
    EXPECT_EQ(narrow.tiles().size(), 8);
    EXPECT_EQ(narrow.columns(), 4);
    // Tiles have whole-pixel sizes, so the ratio of width to height can only come close to 0.82.
    EXPECT_NEAR(double(narrow.tiles()[0]->width()) / narrow.tiles()[0]->height(), 0.82, 0.02);
    // Two rows of tiles: the grid is as tall as them, under the header.
    EXPECT_EQ(narrow.height(), narrow.heightForWidth(420));
    EXPECT_GE(narrow.height(), narrow.tiles()[4]->geometry().bottom());
    // The same grid is resized while visible: it has to lay itself out anew with more tiles and
    // columns. Twelve tiles in five columns leave two in the last row. It stays a narrow grid, as
    // that flag was fixed when it was built.
    narrow.resize(900, narrow.heightForWidth(900));
    EXPECT_EQ(narrow.tiles().size(), 12);
    EXPECT_EQ(narrow.columns(), 5);
}

TEST(TopicsYourTopicsTest, NoTopicsShowMakeItYoursAndBothItAndNewCreate)
{
    int created = 0;
    for (const bool desktop : {false, true}) {
        TopicsYourTopics section(
            desktop, {}, [](const Topic &) {}, [&] { ++created; });
        section.resize(desktop ? 1120 : 420, section.heightForWidth(desktop ? 1120 : 420));
        section.show();
        ASSERT_NE(section.emptyState(), nullptr);
        EXPECT_TRUE(labelTexts(&section).contains("Make it yours"));
        EXPECT_TRUE(labelTexts(&section).contains("Create your own topics to organize your study."));
        QTest::mouseClick(section.emptyState(), Qt::LeftButton);
        QTest::mouseClick(section.newButton(), Qt::LeftButton);
    }
    // Two layouts with two clicks each, one on the empty state and one on the new button, which
    // share one callback.
    EXPECT_EQ(created, 4);
}

TEST(TopicsYourTopicsTest, CardsInAStripOrAGridAndABlankDescriptionLeftOut)
{
    const QList<Topic> topics
        = {customTopic("mine", "Mine", QStringLiteral("   ")), customTopic("ours", "Ours", QStringLiteral("Shared study."), "nope")};
    QList<QString> opened;
    TopicsYourTopics strip(
        false, topics, [&](const Topic &topic) { opened.append(topic.id); }, [] {});
    strip.resize(420, strip.heightForWidth(420));
    strip.show();
    ASSERT_NE(strip.strip(), nullptr);
    ASSERT_EQ(strip.cards().size(), 2);
    EXPECT_EQ(strip.cards()[0]->size(), QSize(176, 132));
    // A blank description leaves no label at all, not an empty one that would still take up room.
    EXPECT_EQ(strip.cards()[0]->findChild<ElidedTextLabel *>(QStringLiteral("YourTopicDescription")), nullptr);
    EXPECT_EQ(strip.cards()[1]->findChild<ElidedTextLabel *>(QStringLiteral("YourTopicDescription"))->text(), "Shared study.");
    QTest::mouseClick(strip.cards()[1], Qt::LeftButton);
    EXPECT_EQ(opened, QList<QString>{"ours"});

    TopicsYourTopics grid(
        true, topics, [](const Topic &) {}, [] {});
    grid.resize(1120, grid.heightForWidth(1120));
    grid.show();
    // The desktop layout has no strip, so code that uses strip() has to allow for null there.
    EXPECT_EQ(grid.strip(), nullptr);
    EXPECT_LE(grid.cards()[0]->width(), 260);
    EXPECT_EQ(grid.cards()[0]->height(), 132);
}

TEST(TopicListRowTest, NameAloneOrWithTwoLinesOfDescriptionAndTheCardLiftsAndShrinks)
{
    // Lift and scale are read after time has passed, so animations are forced on here; the nullopt
    // at the end removes the override again.
    MotionPolicy::setAnimationsEnabled(true);
    // Time moves only when the test advances this provider. The list and both rows get the same
    // one, and it is declared before the list so that it outlives them.
    ManualTickerProvider frames;
    int taps = 0;
    PaintedRowList list(nullptr, &frames);
    PaintedRowList::Rows rows;
    // The list takes over the rows in setRows(), so they are fetched back from it below instead of
    // being kept here.
    rows.push_back(std::make_unique<TopicListRow>(
        customTopic("mine", "Mine", std::nullopt), [&] { ++taps; }, &frames));
    rows.push_back(std::make_unique<TopicListRow>(
        customTopic(
            "ours", "Ours", QStringLiteral("Shared study of the letters of Paul, read slowly over a year with notes on every chapter.")),
        [] {}, &frames));
    list.setRows(std::move(rows));
    list.resize(400, list.heightForWidth(400));
    list.show();
    // The cast is unchecked and relies on both rows having been created as TopicListRow just
    // above.
    auto *plain = static_cast<TopicListRow *>(list.row(0));
    auto *described = static_cast<TopicListRow *>(list.row(1));
    EXPECT_EQ(plain->texts(), QStringList{"Mine"});
    EXPECT_EQ(described->texts().size(), 2);
    // The icon's 44 and 12 above and below it, then the gap; the description takes two lines.
    EXPECT_EQ(list.rowRect(0).height(), 12 + 44 + 12 + TopicListRow::kGap);
    EXPECT_EQ(described->descriptionLines().size(), 2);
    EXPECT_GT(list.rowRect(1).height(), list.rowRect(0).height());

    // The rows are painted by the list and are not widgets, so the mouse events go to the list at
    // the centre of the row's rectangle, and the list finds the row.
    TestSupport::sendMouse(&list, QEvent::MouseMove, list.rowRect(0).center(), Qt::NoButton);
    // Stepped in frames long enough for the lift to reach its full 3.0; read earlier, it would be
    // somewhere between 0 and 3.
    frames.advanceInFrames(200ms);
    EXPECT_TRUE(plain->hovered());
    EXPECT_DOUBLE_EQ(plain->lift(), 3.0);
    TestSupport::sendMouse(&list, QEvent::MouseButtonPress, list.rowRect(0).center());
    frames.advanceInFrames(200ms);
    EXPECT_TRUE(plain->pressed());
    EXPECT_DOUBLE_EQ(plain->scale(), 0.98);
    // The pointer is still over the row, but a press takes precedence over the hover: the card
    // sinks back to 0 while it shrinks to 0.98.
    EXPECT_DOUBLE_EQ(plain->lift(), 0.0);
    TestSupport::sendMouse(&list, QEvent::MouseButtonRelease, list.rowRect(0).center());
    frames.advanceInFrames(200ms);
    // Read after the release; one press and release on the row must count as exactly one tap.
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(plain->scale(), 1.0);
    MotionPolicy::setAnimationsEnabled(std::nullopt);

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(node, nullptr);
    // The painted rows have no widgets that could describe them to a screen reader, so the list
    // exposes each as an accessible child. Index 1 is the second row, which must give its topic's
    // name and the button role.
    EXPECT_EQ(node->child(1)->text(QAccessible::Name), QStringLiteral("Ours"));
    EXPECT_EQ(node->child(1)->role(), QAccessible::Button);
}

TEST(TopicsSearchBarTest, EveryChangeIsSentTheClearButtonSendsEmptyAndTheSpinnerShowsWhileSearching)
{
    QStringList changes;
    TopicsSearchBar bar([&](const QString &text) { changes.append(text); });
    bar.resize(600, bar.height());
    bar.show();
    EXPECT_EQ(bar.field()->placeholderText(), "Search topics and people...");
    QTest::keyClicks(bar.field(), QStringLiteral("gr"));
    // Each key press is passed on at once with the whole text so far. The bar doesn't wait for a
    // pause in typing, so any delay is up to whoever receives the changes.
    EXPECT_EQ(changes, QStringList({"g", "gr"}));
    ASSERT_TRUE(bar.clearButton()->isShown());
    QTest::mouseClick(bar.clearButton()->button(), Qt::LeftButton);
    // Clearing sends one empty string, not one change for each character removed.
    EXPECT_EQ(changes, QStringList({"g", "gr", ""}));
    EXPECT_TRUE(bar.field()->text().isEmpty());

    // The spinner exists only while a search is on, so spinner() is null before and after it and
    // must not be kept across setSearching().
    EXPECT_EQ(bar.spinner(), nullptr);
    bar.setSearching(true);
    ASSERT_NE(bar.spinner(), nullptr);
    EXPECT_EQ(bar.spinner()->size(), QSize(18, 18));
    bar.setSearching(false);
    EXPECT_EQ(bar.spinner(), nullptr);
}

TEST(TopicsBrowseSectionsGrabs, StackedAtDesktopAndPhoneWidthsInBothPalettes)
{
    installFeatureViews();
    // Fonts are loaded before the first page is built, so the text in every grab is measured with
    // them.
    ensureShareCardFonts();
    TestSupport::loadReadingFonts();
    QList<Topic> mine = {customTopic("mine", "Sermon notes", QStringLiteral("Themes from this year's sermons on Romans.")),
        customTopic("ours", "Family study", std::nullopt, "#2FA98C")};
    // Five rows in all: the first four built-in topics and one custom topic with a description.
    QList<Topic> rows;
    for (const Topic &topic : defaultTopics().mid(0, 4)) {
        rows.append(topic);
    }
    rows.append(mine[0]);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const int width : {1400, 420}) {
            const bool desktop = width >= 1180;
            // With animations off the sections stand in their final state when the page is
            // grabbed, so the picture doesn't depend on timing.
            MotionPolicy::setAnimationsEnabled(false);
            TestSupport::PalettePage page;
            page.resize(width, 1500);
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            // Centres a content width of 1120 on the desktop page: (1400 - 1120) / 2 = 140 on each
            // side. The phone page uses its full width, so the inset is 0.
            const double inset = desktop ? (width - 1120) / 2.0 : 0;
            column->addWidget(new TopicsHero(inset));
            auto *bar = new TopicsSearchBar([](const QString &) {});
            column->addSpacing(8);
            column->addWidget(bar);
            column->addWidget(new FeaturedTopicsGrid(
                desktop, [](const QString &) {}, [] {}));
            column->addSpacing(24);
            column->addWidget(new TopicsYourTopics(
                desktop, mine, [](const Topic &) {}, [] {}));
            column->addSpacing(24);
            auto *list = new PaintedRowList;
            PaintedRowList::Rows painted;
            for (const Topic &topic : rows) {
                // Made anew for each page, because the list takes ownership of its rows and is
                // deleted with the page.
                painted.push_back(std::make_unique<TopicListRow>(topic, [] {}));
            }
            list->setRows(std::move(painted));
            // The column has no margins, so the list gets its 20 px at the sides from a layout of
            // its own.
            auto *sides = new QHBoxLayout;
            sides->setContentsMargins(20, 0, 20, 0);
            sides->addWidget(list);
            column->addLayout(sides);
            // Takes up whatever is left of the 1500 px page, so the sections keep their own
            // heights instead of being stretched.
            column->addStretch(1);
            page.show();
            TestSupport::pumpFrame();
            TestSupport::grabBoth(&page, QStringLiteral("topics-browse-sections-%1-%2").arg(width).arg(palette));
            // Removes the override at the end of every pass, so none is left when the loop ends.
            MotionPolicy::setAnimationsEnabled(std::nullopt);
        }
    }
    AppColors::resetToInitial();
}

} // namespace
