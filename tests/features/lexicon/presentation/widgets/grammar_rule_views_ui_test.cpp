// The rules view over hand-made readings: which number opens a detail, the list and its
// introduction, the detail's steps, the rule body's pattern and blocks, the pages it
// pushes; and a grab of a Greek rule's detail.

#include "features/lexicon/presentation/widgets/grammar_rule_body.h"

#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "theme/color_conversion.h"

#include "original_text_fixture.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Fills a match with stock pattern, explanation, citation and note texts, so a test chooses just
// the id, title, family and slots. Checks and allowed readings stay at their defaults here; a test
// that needs them sets them on the returned match.
GrammarMatch ruleViewsMatch(const QString &id, const QString &title, GrammarFamily family, QList<GrammarSlot> wordSlots)
{
    GrammarMatch match;
    match.rule.id = id;
    match.rule.name = title;
    match.rule.family = family;
    match.rule.strength = GrammarStrength::firm;
    match.rule.pattern = QStringLiteral("ARTICLE + NOUN");
    match.rule.explanation = QStringLiteral("The article points to a known thing.");
    match.rule.citation = QStringLiteral("Wallace, Greek Grammar Beyond the Basics, 206–210.");
    match.grammarSlots = std::move(wordSlots);
    match.note = QStringLiteral("Here the article marks the Word as the one already named.");
    return match;
}

// Three matches over the hand-made Greek verse: one with checks, one leaning on a word of
// verse 15, one whose rule allows two readings.
QList<GrammarMatch> ruleViewsMatches()
{
    // The numbers in a slot are word positions in the verse, counted from 0, so {1} and {2} mean
    // its second and third words.
    GrammarMatch article = ruleViewsMatch(QStringLiteral("greek.article-noun"), QStringLiteral("Article with a noun"),
        GrammarFamily::article, {GrammarSlot{QStringLiteral("ARTICLE"), {1}}, GrammarSlot{QStringLiteral("NOUN"), {2}}});
    // One check holds and one fails, so a body that dropped the failed one would be noticed.
    article.checks = {GrammarCheck{QStringLiteral("The article agrees with the noun."), true},
        GrammarCheck{QStringLiteral("A second noun shares the article."), false}};
    // The second slot has an empty word list and carries its word, translation and verse number
    // itself, because that word has no position in this verse.
    GrammarMatch outside = ruleViewsMatch(QStringLiteral("greek.resumed"), QStringLiteral("A word taken up again"), GrammarFamily::emphasis,
        {GrammarSlot{QStringLiteral("WORD"), {4}},
            GrammarSlot{QStringLiteral("FIRST"), {}, GrammarOutsideWord{QStringLiteral("ἀρχῇ"), QStringLiteral("beginning"), 15}}});
    GrammarMatch debated = ruleViewsMatch(QStringLiteral("greek.de"), QStringLiteral("A light contrast"), GrammarFamily::clauses,
        {GrammarSlot{QStringLiteral("PARTICLE"), {3}}});
    debated.rule.readings = {QStringLiteral("a contrast"), QStringLiteral("a step on")};
    // The tests reach these by place: rule 1 is the article, rule 2 the outside word, rule 3 the
    // debated one. Changing the order or the count breaks the rule numbers, the row count and the
    // page addresses they expect.
    return {article, outside, debated};
}

// A rules view over the Greek verse with the matches given.
struct RuleViewsHarness
{
    // Must stay declared before the reading: members are initialised in declaration order, and the
    // constructor builds the reading from this member.
    OriginalTextAlignment alignment = OriginalTextFixture::greekVerse();
    GrammarReading reading;
    QList<int> selected;
    StackRouter router{QStringLiteral("/bible")};

    // The reading is made from the stored alignment, not from the parameter, which has been moved
    // from by then. The matches are the ones handed in, so a test decides exactly which rules the
    // verse has.
    explicit RuleViewsHarness(QList<GrammarMatch> matches, OriginalTextAlignment verse = OriginalTextFixture::greekVerse())
        : alignment(std::move(verse))
        , reading(GrammarReading::withMatches(grammarVerseOf(alignment, std::nullopt), std::move(matches)))
    {
    }

    // Opens a view on a rule counted from 1, or on the list with 0. The inputs point into the
    // harness and the callback captures it, so the harness has to outlive the view; the tests
    // declare it first for that reason. A chosen rule is recorded in `selected` and not opened, so
    // a test that wants another rule calls this again.
    std::unique_ptr<GrammarRulesView> make(int open, bool structureMissing = false)
    {
        GrammarRulesView::Inputs inputs;
        inputs.alignment = &alignment;
        inputs.reading = &reading;
        inputs.openRule = open;
        inputs.onOpenRule = [this](int rule) { selected.append(rule); };
        inputs.structureMissing = structureMissing;
        inputs.scriptStyle = fontPx(20);
        inputs.englishStyle = fontPx(17);
        inputs.router = &router;
        auto view = std::make_unique<GrammarRulesView>(inputs);
        // A widget without a height for its width answers with a value that is not positive; 900
        // then stands in, so the view still gets a usable size.
        view->resize(440, view->heightForWidth(440) > 0 ? view->heightForWidth(440) : 900);
        view->show();
        // Lets the pending layout and show events run, since callers read positions and tap rows
        // straight away.
        TestSupport::pumpEvents();
        return view;
    }
};

// Gathers the text of the labels at any depth below the root, hidden ones too. Text that a widget
// paints itself is not found this way, so absence here speaks for labels alone.
QStringList ruleViewsLabels(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

} // namespace

TEST(GrammarRuleViews, ANumberOutsideTheMatchesShowsTheList)
{
    RuleViewsHarness harness(ruleViewsMatches());
    // With three matches the valid numbers are 1 to 3: 0 asks for the list, -1 lies below the
    // range and 4 is one past its end.
    for (const int open : {0, -1, 4}) {
        std::unique_ptr<GrammarRulesView> view = harness.make(open);
        EXPECT_EQ(view->shownRule(), 0) << open;
        EXPECT_FALSE(view->detail()) << open;
        ASSERT_TRUE(view->list()) << open;
        EXPECT_EQ(view->list()->rows().size(), 3);
        EXPECT_EQ(view->introText(),
            QStringLiteral("3 grammar rules in this verse, in reading order. Tap one to see how it works here."));
        ASSERT_TRUE(view->libraryButton());
    }

    std::unique_ptr<GrammarRulesView> view = harness.make(0);
    // Each row is one button with its family's badge at 22.
    const QList<QWidget *> rows = view->list()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // Rows count from 0 and rules from 1, so row 0 announces rule 1.
        EXPECT_EQ(rows.at(i)->accessibleName(), grammarRuleAnnouncement(i + 1, harness.reading.matches.at(i).rule.name));
        const QList<GrammarRuleBadge *> badges = rows.at(i)->findChildren<GrammarRuleBadge *>();
        ASSERT_EQ(badges.size(), 1);
        EXPECT_EQ(badges.first()->size(), QSize(22, 22));
        EXPECT_GE(rows.at(i)->height(), 54);
    }
    TestSupport::tapCentre(rows.at(1));
    // The list is shared by the views of this harness, and the earlier ones were never tapped, so
    // the second row's tap leaves exactly one entry, rule 2.
    EXPECT_EQ(harness.selected, QList<int>{2});

    view->libraryButton()->click();
    // The router started at /bible, so the new location comes from the click. The address names
    // the verse's language as well as the translation.
    EXPECT_EQ(harness.router.location(), QStringLiteral("/grammar?lang=greek&translation=kjv"));
}

TEST(GrammarRuleViews, AVerseWithoutMatches)
{
    RuleViewsHarness harness({});
    std::unique_ptr<GrammarRulesView> missing = harness.make(0, true);
    ASSERT_TRUE(missing->paintedVerse());
    EXPECT_EQ(missing->introText(), QString());
    // The list object exists even without matches; it merely has no rows. The painted verse and
    // the library button remain too.
    EXPECT_TRUE(missing->list()->rows().isEmpty());
    const QStringList labels = ruleViewsLabels(*missing);
    EXPECT_TRUE(labels.contains(kGrammarNoRuleText));
    EXPECT_TRUE(labels.contains(kGrammarStructureMissingNote));
    EXPECT_TRUE(missing->showsStructureNote());
    ASSERT_TRUE(missing->libraryButton());
    EXPECT_EQ(missing->libraryButton()->text(), QStringLiteral("All grammar rules"));

    // The same empty reading with the flag off: the note follows `structureMissing`, not the lack
    // of matches.
    std::unique_ptr<GrammarRulesView> installed = harness.make(0, false);
    EXPECT_FALSE(installed->showsStructureNote());
    EXPECT_FALSE(ruleViewsLabels(*installed).contains(kGrammarStructureMissingNote));
}

TEST(GrammarRuleViews, OneRuleHasNoSteps)
{
    RuleViewsHarness harness({ruleViewsMatches().first()});
    // The temporary view lives to the end of this statement, long enough for the comparison.
    EXPECT_EQ(harness.make(0)->introText(), QStringLiteral("One grammar rule in this verse. Tap it to see how it works here."));
    std::unique_ptr<GrammarRulesView> view = harness.make(1);
    ASSERT_TRUE(view->detail());
    EXPECT_FALSE(view->list());
    // With a single rule the step buttons are not created at all. At the ends of a longer run they
    // exist but are disabled, as the next test shows.
    EXPECT_FALSE(view->detail()->previousButton());
    EXPECT_FALSE(view->detail()->nextButton());
    EXPECT_TRUE(ruleViewsLabels(*view).contains(QStringLiteral("RULE 1 OF 1")));
}

TEST(GrammarRuleViews, StepsBetweenRulesAndBackToTheList)
{
    RuleViewsHarness harness(ruleViewsMatches());
    std::unique_ptr<GrammarRulesView> first = harness.make(1);
    ASSERT_TRUE(first->detail());
    EXPECT_FALSE(first->detail()->previousButton()->isEnabled());
    EXPECT_TRUE(first->detail()->nextButton()->isEnabled());
    // A click on a disabled button does nothing, so this one must leave no entry. From rule 1 the
    // next button then reports 2 and the button for all rules reports 0, which gives {2, 0}.
    first->detail()->previousButton()->click();
    first->detail()->nextButton()->click();
    first->detail()->allRulesButton()->click();
    EXPECT_EQ(harness.selected, (QList<int>{2, 0}));

    std::unique_ptr<GrammarRulesView> last = harness.make(3);
    EXPECT_TRUE(last->detail()->previousButton()->isEnabled());
    EXPECT_FALSE(last->detail()->nextButton()->isEnabled());
    last->detail()->previousButton()->click();
    // The entries of the first view are still in the list, so just the newest is compared: 3 - 1 =
    // 2.
    EXPECT_EQ(harness.selected.last(), 2);

    // The rule page of the open match, in the reader's translation.
    last->detail()->body()->pageButton()->click();
    EXPECT_EQ(harness.router.location(), QStringLiteral("/grammar/rule/greek.de?translation=kjv"));
}

TEST(GrammarRuleViews, TheBodysBlocksFollowTheMatch)
{
    RuleViewsHarness harness(ruleViewsMatches());
    // The word forms by position in the verse; a body looks up the numbers in its slots here.
    const QStringList forms = grammarVerseForms(harness.reading);

    // The bodies are built without a rules view around them, and the last argument is the action
    // of the page button. The first match has checks but no allowed readings, the third the
    // reverse, so the two blocks are seen apart.
    GrammarRuleBody checked(harness.reading.matches.at(0), forms, fontPx(20), false, {});
    EXPECT_EQ(checked.checkTexts(), (QStringList{"The article agrees with the noun.", "A second noun shares the article."}));
    EXPECT_FALSE(checked.showsAllowedForms());
    EXPECT_FALSE(ruleViewsLabels(checked).contains(QStringLiteral("THE FORM ALLOWS")));
    // Without a page action the button stays, disabled.
    EXPECT_FALSE(checked.pageButton()->isEnabled());

    // An action that does nothing is enough to enable the button; compare the empty one above.
    GrammarRuleBody debated(harness.reading.matches.at(2), forms, fontPx(20), false, [] { });
    EXPECT_TRUE(debated.checkTexts().isEmpty());
    EXPECT_TRUE(debated.showsAllowedForms());
    const QStringList labels = ruleViewsLabels(debated);
    EXPECT_TRUE(labels.contains(QStringLiteral("THE FORM ALLOWS")));
    EXPECT_TRUE(labels.contains(QStringLiteral("•  a step on")));
    EXPECT_TRUE(labels.contains(QStringLiteral("IN THIS VERSE")));
    EXPECT_TRUE(debated.pageButton()->isEnabled());

    // A word of another verse is dimmed and named by its verse.
    GrammarRuleBody outside(harness.reading.matches.at(1), forms, fontPx(20), false, {});
    const QList<GrammarPatternSlot *> slotViews = outside.pattern()->slotViews();
    ASSERT_EQ(slotViews.size(), 2);
    EXPECT_EQ(slotViews.at(0)->slotLabel()->text(), QStringLiteral("WORD"));
    // Slot {4} resolved against the verse forms: position 4 is the fifth word.
    EXPECT_EQ(slotViews.at(0)->textLabel()->text(), QStringLiteral("λόγος"));
    EXPECT_EQ(slotViews.at(0)->textLabel()->palette().color(QPalette::WindowText), toQColor(AppColors::text()));
    // The slot name gains the verse number of its outside word, and the text comes from that word,
    // as there is no position to look up.
    EXPECT_EQ(slotViews.at(1)->slotLabel()->text(), QStringLiteral("FIRST, V. 15"));
    EXPECT_EQ(slotViews.at(1)->textLabel()->text(), QStringLiteral("ἀρχῇ"));
    // Muted here and the plain text colour above: the colour is what sets the borrowed word apart.
    EXPECT_EQ(slotViews.at(1)->textLabel()->palette().color(QPalette::WindowText), toQColor(AppColors::textMuted()));
}

TEST(GrammarRuleViews, HebrewSlotsRunRightToLeftUnderLabelsThatReadLeftToRight)
{
    GrammarMatch sequence = ruleViewsMatch(QStringLiteral("hebrew.story-sequence"), QStringLiteral("Story sequence"), GrammarFamily::verbs,
        {GrammarSlot{QStringLiteral("FIRST VERB"), {0}}, GrammarSlot{QStringLiteral("NEXT VERB"), {4}}});
    RuleViewsHarness harness({sequence}, OriginalTextFixture::hebrewVerse());
    std::unique_ptr<GrammarRulesView> view = harness.make(1);
    const QList<GrammarPatternSlot *> slotViews = view->detail()->body()->pattern()->slotViews();
    ASSERT_EQ(slotViews.size(), 2);
    // Both corners are mapped into the view, because x values relative to different parents could
    // not be compared. The first slot in reading order must lie further right.
    EXPECT_GT(slotViews.at(0)->mapTo(view.get(), QPoint()).x(), slotViews.at(1)->mapTo(view.get(), QPoint()).x());
    EXPECT_EQ(slotViews.at(0)->slotLabel()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(slotViews.at(0)->textLabel()->text(), QStringLiteral("וַיֹּאמֶר"));
    // Opening a rule's detail pushes no page; the location changes with the page button below.
    EXPECT_EQ(harness.router.location(), QStringLiteral("/bible"));
    view->detail()->body()->pageButton()->click();
    EXPECT_EQ(harness.router.location(), QStringLiteral("/grammar/rule/hebrew.story-sequence?translation=kjv"));
}

// Looked at by eye: the detail of the first Greek rule and the list of three.
TEST(GrammarRuleViews, GrabsOfAGreekRule)
{
    // Has to come before the Cardo fonts are requested below, or the grab could show a substitute
    // font.
    TestSupport::loadReadingFonts();
    RuleViewsHarness harness(ruleViewsMatches());
    for (const int open : {1, 0}) {
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 20, 20, 20);
        // No router and no callback are set, since nothing is tapped here. The page owns the view
        // through its layout and dies at the end of each pass, before the harness whose data the
        // view points to.
        GrammarRulesView::Inputs inputs;
        inputs.alignment = &harness.alignment;
        inputs.reading = &harness.reading;
        inputs.openRule = open;
        inputs.scriptStyle = fontPx(20, QFont(QStringLiteral("Cardo")));
        inputs.englishStyle = fontPx(17, QFont(QStringLiteral("Cardo")));
        column->addWidget(new GrammarRulesView(inputs));
        column->addStretch(1);
        page.resize(460, 1000);
        page.show();
        TestSupport::pumpEvents();
        TestSupport::saveGrab(page.grab().toImage(), open ? QStringLiteral("grammar_rule_detail_greek") : QStringLiteral("grammar_rule_list_greek"));
    }
}
