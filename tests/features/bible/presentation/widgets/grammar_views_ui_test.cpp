// The grammar views over hand-made readings: the view switch, the strength line, the word
// grid with its underlines, badges and right-to-left rows, the painted verse, the word
// notes and the text-basis box; and grabs of them on real verses.

#include "features/bible/presentation/widgets/word_study/original_text_basis_note.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/grammar_segmented_switch.h"
#include "shared/widgets/press_bounce.h"

#include "generated_source_text.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds one match by hand, with all its words in a single slot named WORD. The title serves as
// the rule's name and as the tail of its id, so two matches in one reading need different titles
// to have different ids. The strength argument belongs to the rule, while own is the strength of
// this one match and stays empty unless a test sets it.
GrammarMatch grammarViewsMatch(GrammarFamily family, GrammarStrength strength, QList<int> words, const QString &title = QString(),
    std::optional<GrammarStrength> own = std::nullopt)
{
    GrammarMatch match;
    match.rule.id = QStringLiteral("greek.") + title;
    match.rule.name = title;
    match.rule.family = family;
    match.rule.strength = strength;
    match.grammarSlots = {GrammarSlot{QStringLiteral("WORD"), std::move(words)}};
    match.strength = own;
    return match;
}

// Sets the form, the Strong number and the gloss and leaves the other fields at their defaults. An
// empty gloss is allowed, as the painted-verse test uses it.
AlignedOriginalToken grammarViewsToken(const QString &form, const QString &strong, const QString &gloss)
{
    AlignedOriginalToken token;
    token.text = form;
    token.strong = strong;
    token.gloss = gloss;
    return token;
}

// Gathers the text of the labels at any depth below root, so a test can look for a caption without
// knowing the widget tree. It reads text() rather than what is painted, so rich text comes back
// with its markup and a hidden label is listed too.
QStringList grammarViewsLabelTexts(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

} // namespace

TEST(GrammarViews, SwitchLabelsAndShowAction)
{
    // Stays empty until the callback runs, which lets the ASSERT below tell a click that reported
    // nothing from one that reported a view with rule 0.
    std::optional<std::pair<InterlinearView, int>> shown;
    GrammarViewSwitch none(InterlinearView::words, 0, 0, [&](InterlinearView view, int rule) { shown = {view, rule}; });
    QStringList labels;
    for (GrammarSegment *segment : none.segmentedSwitch()->segments()) {
        labels.append(segment->text());
    }
    // With a rule count of 0 the middle label carries no number; with 3, further down, it reads
    // "Rules · 3".
    EXPECT_EQ(labels, (QStringList{"Words", "Rules", "Clauses"}));
    EXPECT_TRUE(none.segmentedSwitch()->segments().at(0)->isChecked());

    none.segmentedSwitch()->segments().at(2)->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, InterlinearView::clauses);
    EXPECT_EQ(shown->second, 0);

    GrammarViewSwitch three(InterlinearView::rules, 3, 0, {});
    EXPECT_EQ(three.segmentedSwitch()->segments().at(1)->text(), QStringLiteral("Rules · 3"));
    EXPECT_TRUE(three.segmentedSwitch()->segments().at(1)->isChecked());

    // The rule is firm but this match is debated. The line must show the match's own strength, so
    // "Debated" comes first and the wording for the verbs family follows.
    const GrammarMatch own = grammarViewsMatch(GrammarFamily::verbs, GrammarStrength::firm, {0}, "x", GrammarStrength::debated);
    GrammarStrengthLine line(own);
    EXPECT_EQ(line.text(), QStringLiteral("Debated · Tense and aspect"));
}

TEST(GrammarViews, GridMarksRulesAndLaysHebrewRightToLeft)
{
    OriginalTextAlignment greek;
    greek.original
        = {grammarViewsToken("ὁ", "G3588", "<the>"), grammarViewsToken("λόγος", "G3056", "word"), grammarViewsToken("ἦν", "G1510", "was")};
    // The place in this list gives the rule number, counted from 1. Word 0 is in rule 1, word 1 in
    // rules 1 and 3, word 2 in rules 2 and 3, so the last two words must settle which rule gives
    // the underline and which the badge.
    const GrammarReading reading = GrammarReading::withMatches(grammarVerseOf(greek, std::nullopt),
        {grammarViewsMatch(GrammarFamily::article, GrammarStrength::firm, {0, 1}, "one"),
            grammarViewsMatch(GrammarFamily::verbs, GrammarStrength::tendency, {2}, "two"),
            grammarViewsMatch(GrammarFamily::nouns, GrammarStrength::debated, {1, 2}, "three")});
    QList<int> tapped;
    GrammarOriginalGrid grid(greek, reading, fontPx(20), std::nullopt, std::nullopt,
        [&tapped](int position, const AlignedOriginalToken &) { tapped.append(position); });
    // Positions and sizes of the cells are read below, so the grid first needs a size and a layout
    // pass.
    grid.resize(400, 200);
    grid.show();
    const QList<GrammarOriginalCell *> cells = grid.cells();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells.at(0)->underlineFamily(), GrammarFamily::article);
    EXPECT_EQ(cells.at(1)->underlineFamily(), GrammarFamily::article);
    // λόγος is in the firm rule 1 and the debated rule 3, and takes its family and its solid line
    // from rule 1. ἦν, in rules 2 and 3, gets dashes.
    EXPECT_EQ(cells.at(1)->underlinePattern(), GrammarLinePattern::solid);
    EXPECT_EQ(cells.at(2)->underlinePattern(), GrammarLinePattern::dashed);
    // The badges stand on the first word of each match: rule 1 starts at word 0, rule 3 at word 1
    // and rule 2 at word 2. That is why λόγος shows 3 although its underline belongs to rule 1.
    EXPECT_EQ(cells.at(0)->shownBadge(), 1);
    EXPECT_EQ(cells.at(1)->shownBadge(), 3);
    EXPECT_EQ(cells.at(1)->badgeFamily(), GrammarFamily::nouns);
    EXPECT_EQ(cells.at(2)->shownBadge(), 2);
    // ὁ is a single narrow letter, so this holds the cell to a smallest size of 44 by 52 px that
    // its text alone would not need.
    EXPECT_GE(cells.at(0)->width(), 44);
    EXPECT_GE(cells.at(0)->height(), 52);
    EXPECT_LT(cells.at(0)->x(), cells.at(1)->x());
    // An untranslated gloss shows its word; the cell is read as form and gloss.
    EXPECT_EQ(cells.at(0)->accessibleName(), QStringLiteral("ὁ, the"));

    // The click lands 2 px from the left edge and 3 px above the bottom, away from the middle of
    // the cell, so the edge must react as well. The callback receives the word's position in the
    // verse, here 1.
    QTest::mouseClick(cells.at(1), Qt::LeftButton, {}, QPoint(2, cells.at(1)->height() - 3));
    EXPECT_EQ(tapped, QList<int>{1});

    OriginalTextAlignment hebrew;
    hebrew.isHebrew = true;
    hebrew.original = {grammarViewsToken("בְּרֵאשִׁית", "H7225", "in beginning"), grammarViewsToken("בָּרָא", "H1254", "he created")};
    // The 0 after the font size is the selected position; the first grid passed none. It is read
    // back below through the cell's model.
    GrammarOriginalGrid rows(hebrew, GrammarReading::of(grammarVerseOf(hebrew, std::nullopt)), fontPx(22), 0, std::nullopt, {});
    rows.resize(400, 200);
    rows.show();
    // cells() keeps the order of the text while the layout runs from the right, so the first word
    // has the larger x.
    EXPECT_GT(rows.cells().at(0)->x(), rows.cells().at(1)->x());
    EXPECT_TRUE(rows.cells().at(0)->model().selected);
    EXPECT_FALSE(rows.cells().at(0)->shownBadge());
}

// A rule number is written as a superscript before its word and tied to it with U+2060, the word
// joiner, which forbids a line break at that place. The test lays the same verse out at several
// widths and looks for a line that ends in a stranded marker.
TEST(GrammarViews, PaintedVerseKeepsAMarkerWithItsText)
{
    OriginalTextAlignment greek;
    for (int i = 0; i < 14; ++i) {
        greek.original.append(grammarViewsToken(QStringLiteral("λόγος"), QStringLiteral("G%1").arg(1000 + i), {}));
    }
    QList<GrammarMatch> matches;
    // Twelve rules of one word each bring the numbers to two digits. Rule 12 sits on the word at
    // index 11, and the last two of the fourteen words have no rule.
    for (int i = 0; i < 12; ++i) {
        matches.append(grammarViewsMatch(GrammarFamily::emphasis, GrammarStrength::firm, {i}, QString::number(i + 1)));
    }
    const GrammarReading reading = GrammarReading::withMatches(grammarVerseOf(greek, std::nullopt), matches);
    // Each width breaks the verse at other places, and SCOPED_TRACE adds the width to a failure
    // message.
    for (const int width : {90, 120, 160, 230}) {
        SCOPED_TRACE(width);
        GrammarPaintedVerse verse(greek, reading, 0, fontPx(18), fontPx(15), QStringLiteral("BSB"));
        // The lines depend on the width, so the verse is sized before they are read and gets the
        // height it asks for at that width.
        verse.resize(width, verse.heightForWidth(width));
        verse.show();
        for (const QString &line : verse.sourceSide()->lines()) {
            // Drops the space that a wrapped line can keep at its end. U+2060 is not white space,
            // so trimmed() leaves it and the next check can still find it.
            const QString trimmed = line.trimmed();
            EXPECT_FALSE(trimmed.endsWith(QChar(0x2060))) << trimmed.toStdString();
            EXPECT_FALSE(trimmed.endsWith(QStringLiteral("¹")) || trimmed.endsWith(QStringLiteral("²"))) << trimmed.toStdString();
        }
    }
    GrammarPaintedVerse open(greek, reading, 12, fontPx(18), fontPx(15), QStringLiteral("BSB"));
    EXPECT_TRUE(open.sourceSide()->text().contains(QStringLiteral("¹²\u2060λόγος")));
    // With rule 12 open the other numbers are gone from the text. This string would match rule 1
    // and also rule 11, whose marker ends in the same ¹ and joiner, but not ¹², which ends in ².
    EXPECT_FALSE(open.sourceSide()->text().contains(QStringLiteral("¹\u2060")));
    EXPECT_TRUE(grammarViewsLabelTexts(open).contains(QStringLiteral("ENGLISH · BSB")));
    EXPECT_TRUE(grammarViewsLabelTexts(open).contains(QStringLiteral("GREEK")));
}

TEST(GrammarViews, WordNotesShowTheRulesAWordTakesPartIn)
{
    OriginalTextAlignment greek;
    greek.original = {grammarViewsToken("καί", "G2532", "and"), grammarViewsToken("ἦν", "G1510", "was")};
    GrammarMatch story = grammarViewsMatch(GrammarFamily::clauses, GrammarStrength::firm, {1}, "Story sequence");
    // Word notes are keyed by the word's position, here 1 for ἦν, the same position that the
    // match's slot names.
    story.wordNotes.insert(1, QStringLiteral("step 2 of the story"));
    const GrammarReading reading = GrammarReading::withMatches(grammarVerseOf(greek, std::nullopt), {story});

    // No rule covers word 0, and position 5 lies past the end of a verse of two words. Both must
    // give an empty widget.
    EXPECT_TRUE(GrammarWordNotes(reading, 0, {}).isEmpty());
    EXPECT_TRUE(GrammarWordNotes(reading, 5, {}).isEmpty());

    std::optional<int> opened;
    GrammarWordNotes notes(reading, 1, [&opened](int rule) { opened = rule; });
    ASSERT_FALSE(notes.isEmpty());
    const QStringList texts = grammarViewsLabelTexts(notes);
    EXPECT_TRUE(texts.contains(QStringLiteral("TAKES PART IN")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Here: step 2 of the story")));
    const QList<PressableRow *> rows = notes.findChildren<PressableRow *>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)->accessibleName(), QStringLiteral("Rule 1, Story sequence, step 2 of the story"));
    // The simulated click goes to the middle of the row, so the row must have its geometry first.
    notes.resize(320, notes.sizeHint().height());
    notes.show();
    QTest::mouseClick(rows.at(0), Qt::LeftButton);
    // The callback gets the rule number counted from 1, although the match has index 0 in the
    // reading.
    EXPECT_EQ(opened, 1);
}

TEST(GrammarViews, TextBasisBoxSaysWhetherTheBsbDeparts)
{
    // The kind is left at its default, and a box with this note alone must not say that the
    // translation departs from the Hebrew.
    TextBasisNote variant;
    variant.note = QStringLiteral("Some manuscripts read <i>so</i>");
    OriginalTextBasisNote plain({variant});
    EXPECT_FALSE(plain.departs());
    QStringList texts = grammarViewsLabelTexts(plain);
    EXPECT_TRUE(texts.contains(QStringLiteral("Other manuscripts read differently here")));
    // Joining the texts turns the check into a search for part of a label; contains() on the list
    // itself would compare whole entries.
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("The Hebrew below is the Masoretic Text")));

    TextBasisNote departs;
    departs.kind = TextBasisKind::departs;
    departs.english = QStringLiteral("Cain said");
    departs.note = QStringLiteral("SP, <i>LXX</i>; MT does not include <b>this</b>");
    OriginalTextBasisNote box({departs});
    texts = grammarViewsLabelTexts(box);
    EXPECT_TRUE(texts.contains(QStringLiteral("The BSB follows a different manuscript here")));
    // The legend explains the three abbreviations that occur in the note, LXX being found inside
    // its italic tags. Its order is MT, LXX, SP, not the order of the note.
    EXPECT_TRUE(texts.contains(QStringLiteral("MT Masoretic Text · LXX Septuagint · SP Samaritan Pentateuch")));
    // Markup other than the italic pairs stays text.
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("&lt;b&gt;this&lt;/b&gt;")));
}

// Grabs looked at by eye: John 1:1 in Greek with a hand-made reading, badges and the
// legend; Genesis 1:1 in Hebrew, right to left; the painted verse with rule 2 open.
TEST(GrammarViews, GrabsOfRealVerses)
{
    REQUIRE_OPEN_DATA_ASSET("assets/word_study/strong_index_bsb.json");
    // GTEST_SKIP returns from the test body, so without both generated files the test is reported
    // as skipped and nothing below it runs.
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_john.json")
        || !TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_genesis.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    TestSupport::GeneratedSourceText g;
    const std::optional<OriginalTextAlignment> john = g.load("john", 1, 1, "bsb");
    const std::optional<OriginalTextAlignment> genesis = g.load("genesis", 1, 1, "bsb");
    ASSERT_TRUE(john && genesis);
    // The matches below name words up to index 16, so the verse must have at least 17. In the text
    // quoted there, ἦν stands at 2, 8 and 14.
    ASSERT_GE(john->original.size(), 17);

    // Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος.
    const GrammarReading reading = GrammarReading::withMatches(grammarVerseOf(*john, std::nullopt),
        {grammarViewsMatch(GrammarFamily::article, GrammarStrength::firm, {3, 4}, "Article with its noun"),
            grammarViewsMatch(GrammarFamily::verbs, GrammarStrength::tendency, {2, 8, 14}, "Ongoing past"),
            grammarViewsMatch(GrammarFamily::nouns, GrammarStrength::debated, {12, 13, 14, 15, 16}, "Predicate before the verb")});

    // The page lives on the stack, and the layout makes the widgets added to it children of the
    // page, so they are deleted along with it.
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new GrammarViewSwitch(InterlinearView::words, int(reading.matches.size()), 0, {}));
    // Word 4 is the first λόγος of the verse, and G3056 is the Strong number of that word.
    column->addWidget(new OriginalTextVerseCard(new GrammarOriginalGrid(*john, reading, fontPx(21), 4, QStringLiteral("G3056"), {})));
    column->addWidget(new GrammarStrengthKey);
    column->addWidget(new GrammarStrengthLine(reading.matches.at(2)));
    // The stretch takes up the spare height, which keeps the widgets together at the top of the
    // page.
    column->addStretch(1);
    page.resize(560, 560);
    page.show();
    // Lets pending layout and show events run, so the grab holds the finished layout.
    QCoreApplication::processEvents();
    TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("grammar_grid_john_1_1"));

    TestSupport::PalettePage hebrewPage;
    auto *hebrewColumn = new QVBoxLayout(&hebrewPage);
    hebrewColumn->setContentsMargins(16, 16, 16, 16);
    const GrammarReading creation = GrammarReading::withMatches(grammarVerseOf(*genesis, std::nullopt),
        {grammarViewsMatch(GrammarFamily::clauses, GrammarStrength::firm, {0, 1, 2}, "Verb first")});
    hebrewColumn->addWidget(
        new OriginalTextVerseCard(new GrammarOriginalGrid(*genesis, creation, fontPx(24), std::nullopt, std::nullopt, {})));
    hebrewColumn->addStretch(1);
    hebrewPage.resize(520, 300);
    hebrewPage.show();
    QCoreApplication::processEvents();
    TestSupport::saveGrab(hebrewPage.grab().toImage(), QStringLiteral("grammar_grid_genesis_1_1"));
    // Both cells are mapped to the page because x() is relative to a cell's own parent. The first
    // Hebrew word must lie further right than the second.
    EXPECT_GT(hebrewPage.findChildren<GrammarOriginalCell *>().at(0)->mapTo(&hebrewPage, QPoint()).x(),
        hebrewPage.findChildren<GrammarOriginalCell *>().at(1)->mapTo(&hebrewPage, QPoint()).x());

    TestSupport::PalettePage paintedPage;
    auto *paintedColumn = new QVBoxLayout(&paintedPage);
    paintedColumn->setContentsMargins(16, 16, 16, 16);
    // The same verse is painted twice for comparison, first with rule 2 open and then with 0,
    // which opens no rule.
    paintedColumn->addWidget(
        new OriginalTextVerseCard(new GrammarPaintedVerse(*john, reading, 2, fontPx(21), fontPx(16), john->source.toUpper())));
    paintedColumn->addWidget(
        new OriginalTextVerseCard(new GrammarPaintedVerse(*john, reading, 0, fontPx(21), fontPx(16), john->source.toUpper())));
    paintedColumn->addStretch(1);
    paintedPage.resize(520, 520);
    paintedPage.show();
    QCoreApplication::processEvents();
    TestSupport::saveGrab(paintedPage.grab().toImage(), QStringLiteral("grammar_painted_john_1_1"));
}
