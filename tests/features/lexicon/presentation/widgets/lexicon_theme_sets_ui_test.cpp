// The theme-set views: a hero band shows its commonest three words with their bars, rows
// count by id or by chip, the section's narrow and wide layouts and its browse button,
// the sheet's rows and its way out ("Quiz" and a word close it first), and grabs of the
// five built-in sets over the generated lexicons.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include "../screens/lexeme_page_fixture.h"
#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The first letter of `strong` picks the script of the lemma: "H0157" gets the Hebrew word,
// everything else the Greek one. The "-t" after the gloss lets a test tell the transliteration
// from the gloss. Pronunciation and usage line keep their defaults until a test fills them in.
LexemeChip themeViewChip(const QString &strong, const QString &gloss, int count)
{
    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = strong.startsWith('H') ? QStringLiteral("אהב") : QStringLiteral("λόγος");
    chip.gloss = gloss;
    chip.transliteration = gloss + QStringLiteral("-t");
    chip.count = count;
    return chip;
}

// Builds a set whose ids come from its own chips, so that counting ids and counting chips give the
// same number. A test that needs the two to differ has to build its ResolvedThemeSet directly.
ResolvedThemeSet themeViewSet(const QString &id, QList<LexemeChip> chips)
{
    // The ids are gathered before the chips are moved into the set below; after the move the list
    // could no longer be relied on.
    QStringList ids;
    for (const LexemeChip &chip : chips) {
        ids.append(chip.strong);
    }
    return ResolvedThemeSet(LexiconThemeSet{id, "Set " + id, "Sub " + id, "", ids}, std::move(chips));
}

// Gives `n` sets with the ids "0" to "n-1", each with one Greek and one Hebrew word.
QList<ResolvedThemeSet> themeViewSets(int n)
{
    QList<ResolvedThemeSet> sets;
    for (int i = 0; i < n; ++i) {
        sets.append(themeViewSet(QString::number(i), {themeViewChip("G0026", "love", 116), themeViewChip("H0157", "love", 217)}));
    }
    return sets;
}

} // namespace

// Five Greek words with the counts 1, 100, 0, 50 and 20 leave G2, G4 and G5 in the band. Each bar
// is the word's count over that of the band's first word: 100/100, 50/100 and 20/100.
TEST(LexiconThemeHeroCard, ABandShowsItsCommonestThreeWordsAgainstTheFirst)
{
    StackRouter router("/lexicon");
    const ResolvedThemeSet greekOnly = themeViewSet("g",
        {themeViewChip("G1", "a", 1), themeViewChip("G2", "b", 100), themeViewChip("G3", "c", 0), themeViewChip("G4", "d", 50),
            themeViewChip("G5", "e", 20)});
    QWidget window;
    auto *card = new LexiconThemeHeroCard(
        greekOnly, [] {}, std::nullopt, &router);
    // The layout makes the card a child of `window`, which then deletes it. The router is declared
    // before the window and so outlives the card that holds its address.
    LexiconViewTestSupport::placeOnCardSurface(window, card);
    window.resize(420, 700);
    window.show();
    TestSupport::pumpFrame();

    // Asserts instead of expecting, because the next lines read the first head.
    ASSERT_EQ(card->bandHeads().size(), 1) << "no Hebrew band without Hebrew words";
    EXPECT_EQ(card->bandHeads().first()->label(), "Greek · New Testament");
    EXPECT_EQ(card->bandHeads().first()->trailing(), "5 words") << "the band's own count";
    ASSERT_EQ(card->wordRows().size(), 3);
    QStringList shown;
    QList<double> bars;
    for (const LexiconThemeWordRow *row : card->wordRows()) {
        shown.append(row->chip().strong);
        bars.append(row->barFraction());
    }
    EXPECT_EQ(shown, QStringList({"G2", "G4", "G5"}));
    EXPECT_EQ(bars, QList<double>({1.0, 0.5, 0.2}));
    EXPECT_EQ(card->exploreLabel(), "Explore all 5 words");
    EXPECT_EQ(card->wordRows().first()->accessibleName(), "b, λόγος. Open this word.");

    // The second row is G4 by count, not G2 by the order in which the chips were given.
    TestSupport::tapCentre(card->wordRows().at(1));
    EXPECT_EQ(router.location(), "/lexicon/G4");

    // A rare word beside a common one keeps a sliver; a word never counted has no bar.
    const ResolvedThemeSet rare = themeViewSet(
        "r", {themeViewChip("G1", "a", 1), themeViewChip("G2", "b", 100), themeViewChip("G3", "c", 0), themeViewChip("H1", "d", 7)});
    bool opened = false;
    LexiconThemeHeroCard peers(
        rare, [&] { opened = true; }, QStringLiteral("Compare across the canon"), &router);
    // Three Greek rows and then one Hebrew row. The Greek ones run G2, G1, G3, so index 1 is the
    // word with the count 1 and index 2 the one with 0.
    ASSERT_EQ(peers.wordRows().size(), 4);
    // 1/100 would be 0.01 and is raised to 0.04. The count 0 below is not raised.
    EXPECT_DOUBLE_EQ(peers.wordRows().at(1)->barFraction(), 0.04);
    EXPECT_DOUBLE_EQ(peers.wordRows().at(2)->barFraction(), 0.0);
    EXPECT_EQ(peers.bandHeads().at(1)->trailing(), "1 word");
    // A label given to the card replaces the "Explore all ... words" it otherwise makes from the
    // count.
    EXPECT_EQ(peers.exploreLabel(), "Compare across the canon");
    // This card stands in no window or layout, so it gets its size from its own hint before it is
    // shown and tapped.
    peers.resize(400, peers.sizeHint().height());
    peers.show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(peers.exploreStrip());
    EXPECT_TRUE(opened);
}

TEST(LexiconThemeRow, ACatalogueSetCountsItsIdsAndAResolvedOneItsChips)
{
    const LexiconThemeSet love = builtInLexiconThemeSets().first();
    // The factory hands back a row without a parent, so the test owns it through the unique_ptr.
    std::unique_ptr<LexiconThemeRow> listed(LexiconThemeRow::set(love, [] {}));
    EXPECT_EQ(listed->summary(), "3 Greek and 3 Hebrew words");
    EXPECT_TRUE(listed->hasGreek());
    EXPECT_TRUE(listed->hasHebrew());

    // Only two Greek ids resolved.
    const ResolvedThemeSet partly(love, {themeViewChip("G0026", "love", 116), themeViewChip("G0025", "to love", 143)});
    // `partly` still carries all six ids of the love set, but only two chips. The resolved row
    // must therefore say two, and leave the Hebrew part out of its summary altogether.
    int taps = 0;
    std::unique_ptr<LexiconThemeRow> resolved(LexiconThemeRow::resolved(partly, [&] { ++taps; }));
    EXPECT_EQ(resolved->title(), love.title);
    EXPECT_EQ(resolved->summary(), "2 Greek words");
    EXPECT_TRUE(resolved->hasGreek());
    EXPECT_FALSE(resolved->hasHebrew());
    resolved->resize(400, resolved->sizeHint().height());
    resolved->show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(resolved->pressable());
    EXPECT_EQ(taps, 1);
}

TEST(LexiconThemeSetsSection, NarrowAndWideLayoutsAndWhenBrowseAllShows)
{
    // The first set becomes the hero card, so `rows` is one less than `sets`. Six rows still make
    // one wide lane, while seven are split into 4 and 3. The browse button needs a total larger
    // than the sets shown: 5 of 9 has one, 5 of 5 and an absent total do not. A wide section with
    // nothing but its hero card has none either, even with 9 in all.
    const struct
    {
        int sets;
        std::optional<qsizetype> total;
        bool wide;
        int rows;
        QList<int> lanes;
        bool browse;
    } cases[] = {
        {1, 9, false, 0, {}, true},
        {1, 9, true, 0, {}, false},
        {5, std::nullopt, false, 4, {}, false},
        {5, std::nullopt, true, 4, {4}, false},
        {5, 5, true, 4, {4}, false},
        {5, 9, false, 4, {}, true},
        {8, 20, true, 7, {4, 3}, true},
        {7, 20, true, 6, {6}, true},
    };
    for (const auto &c : cases) {
        const std::string label = std::to_string(c.sets) + (c.wide ? " wide" : " narrow");
        LexiconThemeSetsSection section(themeViewSets(c.sets), c.total, c.wide);
        ASSERT_NE(section.heroCard(), nullptr) << label;
        EXPECT_EQ(section.rows().size(), c.rows) << label;
        EXPECT_EQ(section.wideLayout() != nullptr, c.wide) << label;
        // The narrow layout has no wide layout object, so its lanes can be read only in the wide
        // cases.
        if (c.wide) {
            QList<int> lanes;
            for (const QList<LexiconThemeRow *> &lane : section.wideLayout()->lanes()) {
                lanes.append(int(lane.size()));
            }
            EXPECT_EQ(lanes, c.lanes) << label;
        }
        EXPECT_EQ(section.browseButton() != nullptr, c.browse) << label;
        // The number on the button is the total, not the sets on show: 8 sets of 20 give "Browse
        // all 20 sets".
        if (section.browseButton()) {
            EXPECT_EQ(section.browseButton()->text(), "Browse all " + QString::number(*c.total) + " sets");
        }
    }
    // Without sets the section builds no child widget at all, even though the total says there are
    // 5.
    LexiconThemeSetsSection empty({}, 5, false);
    EXPECT_EQ(empty.heroCard(), nullptr);
    EXPECT_TRUE(empty.findChildren<QWidget *>().isEmpty());
}

// The chips go in as Hebrew 1, Greek 0, Greek 25 and come out as Greek 25, Greek 0, Hebrew 1. The
// count orders words only within their band; otherwise the Hebrew word would stand before the
// Greek one with 0.
TEST(LexiconThemeSheet, RowsShowTheWordsMetaAndCountsGreekFirst)
{
    LexemeChip bare = themeViewChip("G0026", "love", 0);
    bare.transliteration.clear();
    LexemeChip said = themeViewChip("G5368", "to be fond of", 25);
    said.pronunciation = QStringLiteral("fil-eh'-o");
    said.usageLine = QStringLiteral("Mostly in John.");
    LexemeChip once = themeViewChip("H0160", "love", 1);
    const ResolvedThemeSet set = themeViewSet("mixed", {once, bare, said});
    LexiconThemeSheet sheet(set);
    ASSERT_EQ(sheet.bandHeads().size(), 2);
    EXPECT_EQ(sheet.bandHeads().at(0)->label(), "Greek · New Testament");
    EXPECT_EQ(sheet.bandHeads().at(1)->label(), "Hebrew · Old Testament");
    // Unlike the heads on the hero card, those in the sheet carry no word count.
    EXPECT_EQ(sheet.bandHeads().at(0)->trailing(), std::nullopt);
    ASSERT_EQ(sheet.rows().size(), 3);
    EXPECT_EQ(sheet.rows().at(0)->chip().strong, "G5368") << "most occurrences first";
    // The line joins transliteration, number and pronunciation. A part that is empty is left out
    // with its separator, which is why the bare chip below shows its number alone, with G0026
    // shortened to G26.
    EXPECT_EQ(sheet.rows().at(0)->metaLine(), "to be fond of-t · G5368 · say \"fil-eh'-o\"");
    // Three wordings depend on the count: 0 is not attested, 1 is once, and a larger count is
    // given as a number.
    EXPECT_EQ(sheet.rows().at(0)->countTag(), "25 TIMES");
    EXPECT_EQ(sheet.rows().at(1)->metaLine(), "G26");
    EXPECT_EQ(sheet.rows().at(1)->countTag(), "NOT ATTESTED ON ITS OWN");
    EXPECT_EQ(sheet.rows().at(2)->countTag(), "ONCE IN THE WHOLE CANON");
    EXPECT_TRUE(sheet.findChildren<QLabel *>().end()
        != std::find_if(sheet.findChildren<QLabel *>().begin(), sheet.findChildren<QLabel *>().end(),
            [](const QLabel *label) { return label->text() == "Mostly in John."; }));
}

TEST(LexiconThemeSheet, QuizAndWordsCloseTheSheetBeforeTheyOpenAnything)
{
    NavigatorWindow root{QSize(600, 800)};
    StackRouter router("/lexicon");
    const ResolvedThemeSet love(
        builtInLexiconThemeSets().first(), {themeViewChip("G0026", "love", 116), themeViewChip("H0157", "love", 217)});

    // The started task stays pending while the sheet is up, and its result is kept so that the
    // test can see it finish when the sheet closes.
    auto quiz = TestSupport::start(showLexiconThemeSheet(root.page, love, &router));
    TestSupport::pumpFrame();
    ASSERT_TRUE(SheetHost::isSheetOpen(root.page));
    auto *sheet = root.navigator.findChild<LexiconThemeSheet *>();
    ASSERT_NE(sheet, nullptr);
    TestSupport::tapCentre(sheet->quizButton());
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    EXPECT_TRUE(quiz.isReady());
    EXPECT_EQ(router.location(), "/lexicon/quiz?set=bespoke:love");
    // If the sheet were still open beneath the quiz, going back would uncover it again.
    router.pop();
    EXPECT_EQ(router.location(), "/lexicon");
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page)) << "back from the quiz is the page without the sheet";

    auto word = TestSupport::start(showLexiconThemeSheet(root.page, love, &router));
    TestSupport::pumpFrame();
    // Searches only the panel of the top route, so that a sheet from the round before, should it
    // still be in the tree, cannot be found instead. The cast is unchecked and relies on the sheet
    // route being on top.
    sheet = static_cast<SheetRoute *>(root.top())->panel()->findChild<LexiconThemeSheet *>();
    ASSERT_NE(sheet, nullptr);
    // The first row is the Greek G0026, although H0157 has the higher count. The location keeps
    // the padded number.
    TestSupport::tapCentre(sheet->rows().first());
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    EXPECT_EQ(router.location(), "/lexicon/G0026");

    // The word from the last round is still the router's location, so "Done" has to leave it
    // exactly there.
    auto done = TestSupport::start(showLexiconThemeSheet(root.page, love, &router));
    TestSupport::pumpFrame();
    sheet = static_cast<SheetRoute *>(root.top())->panel()->findChild<LexiconThemeSheet *>();
    TestSupport::tapCentre(sheet->doneButton());
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    EXPECT_EQ(router.location(), "/lexicon/G0026");
}

TEST(LexiconThemeSheet, ALongSetScrollsUnderItsHeadWithinTheSheet)
{
    NavigatorWindow root{QSize(600, 700)};
    QList<LexemeChip> many;
    for (int i = 1; i <= 30; ++i) {
        many.append(themeViewChip(QStringLiteral("G%1").arg(i), QStringLiteral("word %1").arg(i), i));
    }
    auto open = TestSupport::start(showLexiconThemeSheet(root.page, themeViewSet("long", many)));
    TestSupport::pumpFrame();
    // Lets 400 ms of frames pass before anything is measured, so that the sheet's opening does not
    // affect the heights and positions read below.
    root.frames.advanceInFrames(std::chrono::milliseconds(400));
    TestSupport::pumpFrame();
    auto *route = static_cast<SheetRoute *>(root.top());
    // The panel may take 85% of the window, here 595 of 700 px, with one pixel for rounding.
    EXPECT_LE(route->panel()->height(), int(700 * 0.85) + 1);
    auto *sheet = route->panel()->findChild<LexiconThemeSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->body()->verticalScrollBar()->maximum(), 0);
    // Taken in the sheet's coordinates before scrolling. A button inside the scrolled body would
    // have moved up by the time it is compared.
    const QPoint quizAt = sheet->quizButton()->mapTo(sheet, QPoint());
    sheet->body()->verticalScrollBar()->setValue(sheet->body()->verticalScrollBar()->maximum());
    TestSupport::pumpFrame();
    EXPECT_EQ(sheet->quizButton()->mapTo(sheet, QPoint()), quizAt) << "the head stays in place";
}

TEST(LexiconThemeSetsSection, GrabsOfTheBuiltInSetsOverTheGeneratedLexicons)
{
    if (!LexemePageWorld::generated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    LexemePageWorld world;
    const QList<ResolvedThemeSet> sets
        = TestSupport::runTask(world.providers->resolve(builtInLexiconThemeSets()), std::chrono::seconds(60));
    ASSERT_EQ(sets.size(), 5);
    EXPECT_EQ(sets.first().greek().size(), 3);
    EXPECT_EQ(sets.first().hebrew().size(), 3);
    // The palette is shared by the whole program, so it is set before the widgets are built and
    // reset after the loop. The asserts that can leave the test early stand before the first
    // change.
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const bool wide : {false, true}) {
            QWidget window;
            auto *section = new LexiconThemeSetsSection(sets, std::optional<qsizetype>(5), wide, {&world.router, world.providers.get()});
            LexiconViewTestSupport::placeOnPageBackground(window, section);
            // 1384 is the 1360 px of the file name plus the 12 px margin at each side.
            window.resize(wide ? 1384 : 390, 1400);
            window.show();
            TestSupport::pumpFrame();
            // The section's height hint is read once it has been laid out at its real width. The
            // 24 px are the margins above and below it.
            window.resize(window.width(), section->sizeHint().height() + 24);
            TestSupport::pumpFrame();
            TestSupport::saveGrab(
                window.grab().toImage(), QStringLiteral("lexicon-theme-sets-%1-%2").arg(wide ? "wide-1360" : "narrow-390", palette));
        }
        NavigatorWindow root{QSize(600, 860)};
        auto love = TestSupport::start(showLexiconThemeSheet(root.page, sets.first(), &world.router));
        TestSupport::pumpFrame();
        root.frames.advanceInFrames(std::chrono::milliseconds(400));
        TestSupport::pumpFrame();
        TestSupport::saveGrab(root.navigator.grab().toImage(), QStringLiteral("lexicon-theme-sheet-love-") + palette);
    }
    AppColors::resetToInitial();
}
