// How the grammar views mark rules on a verse's words: palette, line patterns, badges,
// grid cells, painted stretches and word notes, over hand-made readings.

#include "features/lexicon/domain/grammar_marks.h"

#include "features/lexicon/application/grammar/grammar_english_paint.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// Only the form and id are required. joinsNext marks a word written together with the next one, as
// in the Hebrew case below.
AlignedOriginalToken grammarMarksToken(const QString &form, const QString &strong, const QString &gloss = {}, bool joinsNext = false)
{
    AlignedOriginalToken token;
    token.text = form;
    token.strong = strong;
    token.gloss = gloss;
    token.joinsNext = joinsNext;
    return token;
}

// The number only builds the rule's id and name. The number shown in the views is the match's
// place in the reading, counted from one, so matches must be listed in the order of their numbers.
// `own` is a strength of this match alone, kept apart from the rule's.
GrammarMatch grammarMarksMatch(
    int number, GrammarFamily family, GrammarStrength strength, QList<int> words, std::optional<GrammarStrength> own = std::nullopt)
{
    GrammarMatch match;
    match.rule.id = QStringLiteral("greek.rule-%1").arg(number);
    match.rule.name = QStringLiteral("Rule %1").arg(number);
    match.rule.family = family;
    match.rule.strength = strength;
    match.grammarSlots = {GrammarSlot{QStringLiteral("WORD"), std::move(words)}};
    match.strength = own;
    return match;
}

// "ἐν ἀρχῇ ἦν ὁ λόγος": the article and noun under rule 1 (firm), the noun also under
// rule 3 (debated), whose match starts at the noun; rule 2 on "ἦν".
struct GrammarMarksVerse
{
    OriginalTextAlignment alignment;
    GrammarReading reading;
};

GrammarMarksVerse grammarMarksGreek()
{
    GrammarMarksVerse v;
    v.alignment.source = "bsb";
    // Positions run from 0 to 6. Words 4 and 5 share G3056, which tests lookups by id against
    // lookups by position, and the last word has no id at all.
    v.alignment.original = {grammarMarksToken("ἐν", "G1722", "in"), grammarMarksToken("ἀρχῇ", "G0746", "beginning"),
        grammarMarksToken("ἦν", "G1510", "was"), grammarMarksToken("ὁ", "G3588", "<the>"), grammarMarksToken("λόγος", "G3056", "Word"),
        grammarMarksToken("λόγος", "G3056", "word"), grammarMarksToken("καί", "", "and")};
    // Twelve tokens, with the spaces and the full stop as entries of their own without an id.
    // "the" stands at 2 and at 8 with the same id, so only its surroundings can tell the two
    // apart.
    v.alignment.english = {{"In", true, "G1722"}, {" ", false, std::nullopt}, {"the", true, "G3588"}, {" ", false, std::nullopt},
        {"beginning", true, "G0746"}, {" ", false, std::nullopt}, {"was", true, "G1510"}, {" ", false, std::nullopt},
        {"the", true, "G3588"}, {" ", false, std::nullopt}, {"Word", true, "G3056"}, {".", false, std::nullopt}};
    const GrammarVerse verse = grammarVerseOf(v.alignment, std::nullopt);
    // The rule order is not the word order: rule 2 sits on word 2, before rule 1 on words 3 and 4.
    // Rules 1 and 3 overlap on word 4.
    v.reading = GrammarReading::withMatches(verse,
        {grammarMarksMatch(1, GrammarFamily::article, GrammarStrength::firm, {3, 4}),
            grammarMarksMatch(2, GrammarFamily::verbs, GrammarStrength::tendency, {2}),
            grammarMarksMatch(3, GrammarFamily::nouns, GrammarStrength::debated, {4, 5})});
    return v;
}

} // namespace

TEST(GrammarMarks, FamilyColoursAreReadableOnLightAndDarkBackgrounds)
{
    const GrammarFamily families[] = {GrammarFamily::article, GrammarFamily::nouns, GrammarFamily::verbs, GrammarFamily::clauses,
        GrammarFamily::nonfinite, GrammarFamily::emphasis};
    for (const char *theme : {"light", "cream", "sepia", "dark", "oled", "midnight"}) {
        SCOPED_TRACE(theme);
        // The palette is shared by the whole process, and the colour functions read it when
        // called, so it must be applied before any colour is taken.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(theme)));
        const Color background = AppColors::background();
        for (const GrammarFamily family : families) {
            SCOPED_TRACE(grammarFamilyCaption(family).toStdString());
            // A line needs less contrast than text: 3 to 1 against 4.5 to 1, the limits WCAG sets
            // for graphics and for normal text.
            EXPECT_GE(contrastRatio(grammarLine(family), background), 3.0);
            EXPECT_GE(contrastRatio(grammarInk(family), background), 4.5);
            // With a second argument the ink is fitted to that ground instead of the theme's, here
            // white even under a dark theme.
            EXPECT_GE(contrastRatio(grammarInk(family, Color::rgb(0xFFFFFF)), Color::rgb(0xFFFFFF)), 4.5);
        }
    }
    // Without this the last palette, "midnight", would stay in force for later tests in the same
    // process.
    AppColors::resetToInitial();

    EXPECT_EQ(grammarHue(GrammarFamily::verbs), Color::argb(0xFFE69F00));
    const Color hue = grammarHue(GrammarFamily::verbs);
    const Color ink = grammarBadgeInk(GrammarFamily::verbs);
    const Color legible = legibleOn(hue);
    // The badge keeps the ink that legibleOn() picks if it reaches 4.5 on the hue, and otherwise
    // takes a fixed near-black. The test follows the same choice, so it holds whichever way
    // legibleOn() decides.
    if (contrastRatio(legible, hue) >= 4.5) {
        EXPECT_EQ(ink, legible);
    } else {
        EXPECT_EQ(ink, Color::argb(0xFF11100F));
    }
    // Orange is light: the near-black reaches the rule, the near-white does not.
    EXPECT_GE(contrastRatio(ink, hue), 4.5);
}

TEST(GrammarMarks, LinePatternsStrengthsAndSwitchLabels)
{
    const auto plan = [](GrammarLinePattern pattern) { return grammarDashPlan(pattern, 22); };
    // On a width of 22 the line keeps 1 free at both ends, so it runs from 1 to 21.
    EXPECT_EQ(plan(GrammarLinePattern::solid), (QList<GrammarDash>{{1, 21}}));
    // Dashes of 5 with gaps of 3 start at 1, 9 and 17. The last would end at 22 and is cut at 21.
    EXPECT_EQ(plan(GrammarLinePattern::dashed), (QList<GrammarDash>{{1, 6}, {9, 14}, {17, 21}}));
    const QList<GrammarDash> dots = plan(GrammarLinePattern::dotted);
    // Dots are 0.1 long and start 4.1 apart. The next would start at 21.5, past the end at 21, so
    // there are five. The sums are not exact in floating point, hence the tolerance.
    const double starts[] = {1, 5.1, 9.2, 13.3, 17.4};
    ASSERT_EQ(dots.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(dots.at(i).from, starts[i], 1e-9);
        EXPECT_NEAR(dots.at(i).to - dots.at(i).from, 0.1, 1e-9);
    }

    struct Strength
    {
        GrammarStrength strength;
        const char *caption;
        GrammarLinePattern pattern;
        double alpha;
    };
    // The weaker the rule, the more broken its line and the fainter its highlight.
    const Strength strengths[] = {{GrammarStrength::firm, "Firm rule", GrammarLinePattern::solid, 0.34},
        {GrammarStrength::tendency, "Tendency", GrammarLinePattern::dashed, 0.24},
        {GrammarStrength::debated, "Debated", GrammarLinePattern::dotted, 0.16}};
    for (const Strength &s : strengths) {
        EXPECT_EQ(grammarStrengthCaption(s.strength), QString::fromUtf8(s.caption));
        EXPECT_EQ(grammarLinePattern(s.strength), s.pattern);
        EXPECT_DOUBLE_EQ(grammarHighlightAlpha(s.strength), s.alpha);
    }

    // A count of zero is left off the label instead of being shown as "0".
    EXPECT_EQ(grammarViewSwitchLabels(0, 0), (QStringList{"Words", "Rules", "Clauses"}));
    EXPECT_EQ(grammarViewSwitchLabels(3, 2), (QStringList{"Words", "Rules · 3", "Clauses · 2"}));
    EXPECT_EQ(interlinearViews(), (QList<InterlinearView>{InterlinearView::words, InterlinearView::rules, InterlinearView::clauses}));

    // The rule is firm, but the match has a strength of its own, and that one is shown.
    const GrammarMatch own = grammarMarksMatch(1, GrammarFamily::verbs, GrammarStrength::firm, {0}, GrammarStrength::debated);
    EXPECT_EQ(own.strengthShown(), GrammarStrength::debated);
}

TEST(GrammarMarks, GridUnderlinesTheLowestRuleAndBadgesTheFirstStartingThere)
{
    const GrammarMarksVerse v = grammarMarksGreek();
    const QList<GrammarCellModel> cells = grammarGridCells(v.alignment, v.reading, std::nullopt, std::nullopt);
    ASSERT_EQ(cells.size(), 7);
    struct Expect
    {
        int position;
        int lowest;
        std::optional<int> badge;
    };
    // Underline and badge answer different questions. Word 4 is in rules 1 and 3, so it is
    // underlined for 1, but rule 1 already began at word 3 and the badge goes to 3, which begins
    // here. Word 5 is still underlined for 3 but has no badge. A lowest rule of 0 means no rule.
    const Expect expects[] = {{0, 0, {}}, {2, 2, 2}, {3, 1, 1}, {4, 1, 3}, {5, 3, {}}, {6, 0, {}}};
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.position);
        EXPECT_EQ(cells.at(e.position).lowestRule, e.lowest);
        EXPECT_EQ(cells.at(e.position).badge, e.badge);
        EXPECT_FALSE(cells.at(e.position).selected);
    }
    // Rule numbers start at one and the matches at zero, hence the subtraction. The underline's
    // pattern comes from this match, firm here, not from the debated rule 3 on the same word.
    EXPECT_EQ(v.reading.matches.at(cells.at(4).lowestRule - 1).strengthShown(), GrammarStrength::firm);

    const auto selectedAt = [&v](std::optional<int> selected, std::optional<QString> focus) {
        QList<int> out;
        for (const GrammarCellModel &cell : grammarGridCells(v.alignment, v.reading, selected, focus)) {
            if (cell.selected) {
                out.append(cell.position);
            }
        }
        return out;
    };
    // The panel focuses the tapped word's id: an empty id marks only the word itself.
    EXPECT_EQ(selectedAt(6, QString()), QList<int>{6});
    // A focused id marks all words that carry it, so selecting word 4 also marks word 5.
    EXPECT_EQ(selectedAt(4, QString("G3056")), (QList<int>{4, 5}));

    GrammarReading none = GrammarReading::withMatches(v.reading.verse, {});
    for (const GrammarCellModel &cell : grammarGridCells(v.alignment, none, std::nullopt, std::nullopt)) {
        EXPECT_EQ(cell.lowestRule, 0);
        EXPECT_FALSE(cell.badge);
    }

    OriginalTextAlignment hebrew;
    hebrew.isHebrew = true;
    // The joined word gets a maqaf in the grid and in the source texts, and no space follows it,
    // unlike the Greek words.
    hebrew.original = {grammarMarksToken("עַל", "H5921", "upon", true), grammarMarksToken("פְּנֵי", "H6440", "face")};
    EXPECT_EQ(grammarGridCells(hebrew, GrammarReading{}, std::nullopt, std::nullopt).at(0).form, QStringLiteral("עַל־"));
    EXPECT_EQ(grammarSourceTexts(hebrew), (QStringList{"עַל־", "פְּנֵי"}));
}

TEST(GrammarMarks, GlossSpansOfTheGrid)
{
    using S = QList<GlossSpan>;
    struct Case
    {
        const char *gloss;
        S spans;
    };
    // The flag marks bracketed text, whose brackets are removed. A slash becomes a space, and in
    // "[a]/b" that space goes to the plain span after the bracket, not to the marked one.
    const Case cases[] = {
        {"<the>", S{{"the", true}}},
        {"[the] word", S{{"the", true}, {" word", false}}},
        {"a/b", S{{"a b", false}}},
        {"[a]/b", S{{"a", true}, {" b", false}}},
        {"", S{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gloss);
        EXPECT_EQ(grammarGlossSpans(QString::fromUtf8(c.gloss)), c.spans);
    }
}

TEST(GrammarMarks, PaintedVerseStretchesAndMarkers)
{
    EXPECT_EQ(grammarSuperscript(12), QStringLiteral("¹²"));
    EXPECT_EQ(grammarSuperscript(30), QStringLiteral("³⁰"));

    const GrammarMarksVerse v = grammarMarksGreek();
    const QStringList texts = grammarSourceTexts(v.alignment);
    // The texts carry the space after a word, except for the last word, so joining them gives the
    // whole verse.
    EXPECT_EQ(texts.constFirst(), QStringLiteral("ἐν "));
    EXPECT_EQ(texts.constLast(), QStringLiteral("καί"));

    // No rule open: each word its lowest rule; "ὁ λόγος" is one stretch of rule 1.
    const QList<GrammarStretch> all = grammarStretches(texts, grammarSourceRules(v.reading, texts.size(), 0));
    // Word by word the rules are 0, 0, 2, 1, 1, 3, 0, and equal neighbours merge. A stretch with a
    // rule holds its final space apart, so the paint ends with the word, while plain text keeps
    // it. The word joiner U+2060 after the number prevents a line break between marker and word.
    const QList<GrammarStretch> expected{{0, "", "ἐν ἀρχῇ ", ""}, {2, "²\u2060", "ἦν", " "}, {1, "¹\u2060", "ὁ λόγος", " "},
        {3, "³\u2060", "λόγος", " "}, {0, "", "καί", ""}};
    EXPECT_EQ(all, expected);

    // Rule 3 open: only its words, and the English words aligned to them.
    const QList<int> open = grammarSourceRules(v.reading, texts.size(), 3);
    // Word 4 now shows 3 although rule 1 is lower: an open rule hides the others.
    EXPECT_EQ(open, (QList<int>{0, 0, 0, 0, 3, 3, 0}));
    EXPECT_EQ(grammarEnglishRules(v.alignment, v.reading, 3), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}));
    // None open: each English word its first rule; "the" before "Word" joins rule 1, which
    // holds the article itself.
    EXPECT_EQ(grammarEnglishRules(v.alignment, v.reading, 0), (QList<int>{0, 0, 0, 0, 0, 0, 2, 0, 1, 1, 1, 0}));
    // Between two words of one rule the tokens join the stretch; the full stop after it not.
    const QList<PaintEnglishToken> phrase{
        {true, "G3056"}, {false, std::nullopt}, {true, "G3588"}, {false, std::nullopt}, {true, "G3056"}, {false, std::nullopt}};
    // The second argument gives the ids of the source words by position, which is how an English
    // token finds its words in the reading.
    EXPECT_EQ(
        paintEnglish(phrase, {"G1722", "G0746", "G1510", "G3588", "G3056", "G3056", ""}, v.reading, 0), (QList<int>{1, 1, 1, 1, 1, 0}));
    // A word of its own between two occurrences keeps them apart.
    const QList<PaintEnglishToken> apart{{true, "G1510"}, {false, std::nullopt}, {true, "G3056"}, {false, std::nullopt}, {true, "G1510"}};
    // With rule 2 open, "G3056" at index 2 is a word outside it, so neither that word nor the
    // spaces around it are painted.
    EXPECT_EQ(paintEnglish(apart, {"G1722", "G0746", "G1510", "G3588", "G3056", "G3056", ""}, v.reading, 2), (QList<int>{2, 0, 0, 0, 2}));

    const QList<GrammarStretch> twelve = grammarStretches({"a ", "b "}, {12, 12});
    // The space inside the merged stretch stays in the text; only the last one is held apart.
    EXPECT_EQ(twelve, (QList<GrammarStretch>{{12, "¹²\u2060", "a b", " "}}));
}

TEST(GrammarMarks, WordNotesListTheRulesAWordTakesPartIn)
{
    GrammarMarksVerse v = grammarMarksGreek();
    // The key is the word's position, so this note belongs to word 4 alone and not to the rest of
    // rule 1.
    v.reading.matches[0].wordNotes.insert(4, QStringLiteral("step 2 of the story"));
    v.reading.matches[0].rule.name = QStringLiteral("Story sequence");

    EXPECT_TRUE(grammarWordNotes(v.reading, 0).isEmpty());
    // Positions outside the verse, -1 and 7 for words 0 to 6, give empty notes instead of failing.
    EXPECT_TRUE(grammarWordNotes(v.reading, -1).isEmpty());
    EXPECT_TRUE(grammarWordNotes(v.reading, 7).isEmpty());
    EXPECT_EQ(grammarWordNotes(v.reading, 4).rules, (QList<int>{1, 3}));

    // The arguments are the rule's number, counted from one, and then the word's position.
    const auto row = grammarRuleRow(v.reading, 1, 4);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->accessibleName, QStringLiteral("Rule 1, Story sequence, step 2 of the story"));
    EXPECT_EQ(row->hereText, QStringLiteral("Here: step 2 of the story"));
    const auto plain = grammarRuleRow(v.reading, 3, 4);
    ASSERT_TRUE(plain);
    // The first "Rule 3" is the number and the second the name the helper gave it. Without a note
    // nothing follows the name.
    EXPECT_EQ(plain->accessibleName, QStringLiteral("Rule 3, Rule 3"));
    EXPECT_TRUE(plain->hereText.isEmpty());
    // The reading has three matches, so number 4 gives no row.
    EXPECT_FALSE(grammarRuleRow(v.reading, 4, 4));
}
