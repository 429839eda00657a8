// The clauses view over hand-made verses and clause lists: the card's head, parts, span and
// colours, the detail's steps and sections, the list's introduction, set-ins, legend and
// messages; and grabs of a Hebrew verse of three clauses.

#include "features/lexicon/presentation/widgets/grammar_clauses_view.h"

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "features/lexicon/presentation/widgets/grammar_clause_card.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include "original_text_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Makes a rule match that differs from the others in its id, title and words alone; pattern,
// explanation, citation and note are the same for each, so a test can tell two rules apart by id
// or title but not by those texts.
GrammarMatch clauseViewsMatch(const QString &id, const QString &title, QList<int> words)
{
    GrammarMatch match;
    match.rule.id = id;
    match.rule.name = title;
    match.rule.family = GrammarFamily::verbs;
    match.rule.pattern = QStringLiteral("WAYYIQTOL + WAYYIQTOL");
    match.rule.explanation = QStringLiteral("Each form moves the story one step on.");
    match.rule.citation = QStringLiteral("Joüon–Muraoka §118.");
    // A single slot holds all the words, given as positions in the verse counted from 0. These
    // positions decide under which clause the rule appears.
    match.grammarSlots = {GrammarSlot{QStringLiteral("VERB"), std::move(words)}};
    match.note = QStringLiteral("God speaks, and light follows.");
    return match;
}

// A verse, its reading over the matches given, and its clause cards and notes over a
// clause text in the data's shape.
struct ClauseViewsHarness
{
    // The order of these fields matters: members are built in the order they are declared, and the
    // reading is made from the alignment, the cards from the reading, and the notes from both.
    // Moving one up would make it read a field that is not built yet.
    OriginalTextAlignment alignment;
    GrammarReading reading;
    VerseClauseCards cards;
    QList<QList<ClauseNote>> notes;
    // The clause numbers the view asked to open, in order; they count from 1, and 0 asks for the
    // list.
    QList<int> opened;
    QList<int> rules;
    StackRouter router{QStringLiteral("/bible")};

    // The verse is moved into the alignment first, and the reading is made from that field and not
    // from the emptied parameter.
    ClauseViewsHarness(OriginalTextAlignment verse, const char *clauses, QList<GrammarMatch> matches = {})
        : alignment(std::move(verse))
        , reading(GrammarReading::withMatches(grammarVerseOf(alignment, std::nullopt), std::move(matches)))
        , cards(VerseClauseCards::of(reading, parseVerseClauses(QString::fromUtf8(clauses))))
        , notes(clauseNotes(reading, cards))
    { }

    // Fills the view's inputs with pointers to this harness's own fields and callbacks that write
    // into it, so the harness must stay in place and outlive each view made from it. An open
    // clause of 0 gives the list, and 1 or more the detail of that clause.
    GrammarClausesView::Inputs inputs(int open = 0)
    {
        GrammarClausesView::Inputs in;
        in.alignment = &alignment;
        in.reading = &reading;
        in.cards = &cards;
        in.clauseNotes = &notes;
        in.openClause = open;
        in.onOpenClause = [this](int clause) { opened.append(clause); };
        in.onOpenRule = [this](int rule) { rules.append(rule); };
        in.scriptStyle = fontPx(alignment.isHebrew ? 24 : 20);
        in.englishStyle = fontPx(17);
        in.router = &router;
        return in;
    }

    std::unique_ptr<GrammarClausesView> make(GrammarClausesView::Inputs in)
    {
        auto view = std::make_unique<GrammarClausesView>(in);
        // Nothing around the view sizes it, so it gets a fixed size, and the events are run so
        // that positions can be measured at once.
        view->resize(440, 1400);
        view->show();
        TestSupport::pumpEvents();
        return view;
    }
    // The short form for tests that change nothing in the inputs but the open clause.
    std::unique_ptr<GrammarClausesView> make(int open = 0) { return make(inputs(open)); }
};

// "And God said, Let there be light: and there was light.": three clauses, the second
// leaning on the first; a story-sequence rule on the two narrative verbs.
ClauseViewsHarness clauseViewsHebrew(const char *clauses = "v=0|s=1;^0|v=2|s=3;v=4|s=5")
{
    // In the clause text a semicolon parts the clauses and a bar the parts of one. "v=2" puts word
    // 2 in the verb and "s=3-4" words 3 to 4 in the subject, counted from 0, and "^0" makes the
    // clause lean on the first. The harness is built straight in the caller's variable, so the
    // pointers it hands out later stay good.
    return ClauseViewsHarness(OriginalTextFixture::hebrewVerse(), clauses,
        {clauseViewsMatch(QStringLiteral("hebrew.story-sequence"), QStringLiteral("Story sequence"), {0, 1}),
            clauseViewsMatch(QStringLiteral("hebrew.jussive"), QStringLiteral("A wish or command"), {0})});
}

// Keeps empty labels as well, so it suits a search for a text but not a count of what is shown.
QStringList clauseViewsLabels(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

} // namespace

// The head line depends on the clause: what it leans on comes from the "^" entry, the remark on
// order needs a verb before another part, and a main clause of one part has no line at all. The
// spoken name leaves that piece out too.
TEST(GrammarClauseViews, CardHeadsSayWhatTheClauseLeansOn)
{
    // Clause 1 leans on clause 2, which follows it; clause 2 is a main clause with its verb
    // first; clause 3 is a main clause of one part.
    ClauseViewsHarness harness(OriginalTextFixture::greekVerse(), "^1|s=0;v=1|s=2;s=3-4");
    ASSERT_EQ(harness.cards.cards.size(), 3);
    std::unique_ptr<GrammarClausesView> view = harness.make();
    const QList<GrammarClauseCard *> cards = view->cards();
    ASSERT_EQ(cards.size(), 3);

    ASSERT_TRUE(cards.at(0)->head()->headLabel());
    // "^1" counts from 0 and the reader's numbers from 1, so it reads as clause 2.
    EXPECT_EQ(cards.at(0)->head()->headLabel()->text(), QStringLiteral("leans on clause 2"));
    EXPECT_EQ(cards.at(0)->head()->announcement(), QStringLiteral("Clause 1, leans on clause 2, open"));
    EXPECT_EQ(cards.at(0)->head()->button()->accessibleName(), QStringLiteral("Clause 1, leans on clause 2, open"));

    ASSERT_TRUE(cards.at(1)->head()->headLabel());
    EXPECT_EQ(cards.at(1)->head()->headLabel()->text(), QStringLiteral("the verb first"));

    EXPECT_FALSE(cards.at(2)->head()->headLabel());
    EXPECT_EQ(cards.at(2)->head()->announcement(), QStringLiteral("Clause 3, open"));

    TestSupport::tapCentre(cards.at(1)->head()->button());
    // The second card reports 2, not its index 1.
    EXPECT_EQ(harness.opened, QList<int>{2});
}

TEST(GrammarClauseViews, ASpanIntoTheNextChapter)
{
    OriginalTextAlignment verse = OriginalTextFixture::greekVerse();
    // Chapter and verse are set before the harness is built, since it makes its reading from them
    // at once.
    verse.chapter = 3;
    verse.verse = 4;
    // "<" gives where the clause begins and ">" where it ends. The verse stands at 3:4, so a start
    // in the same chapter is named by its verse alone, and the end in chapter 4 with its chapter.
    ClauseViewsHarness harness(verse, "<3:3|>4:1|s=1-2");
    std::unique_ptr<GrammarClausesView> view = harness.make();
    ASSERT_EQ(view->cards().size(), 1);
    EXPECT_EQ(view->cards().first()->spanText(),
        QStringLiteral("This clause begins in verse 3 and runs on into 4:1: these are the parts that stand in this verse."));
}

TEST(GrammarClauseViews, HebrewPartsStartAtTheRightAndKeepTheMaqaf)
{
    ClauseViewsHarness harness = clauseViewsHebrew();
    std::unique_ptr<GrammarClausesView> view = harness.make();
    ASSERT_EQ(view->cards().size(), 3);
    const QList<ClausePartBox *> boxes = view->cards().at(0)->partsRow()->boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0)->part().name.label, QStringLiteral("VERB"));
    // The boxes' own x counts from their parent, so both are mapped to the view before they are
    // compared. The first part must lie further right.
    EXPECT_GT(boxes.at(0)->mapTo(view.get(), QPoint()).x(), boxes.at(1)->mapTo(view.get(), QPoint()).x());
    ASSERT_TRUE(boxes.at(0)->label());
    // The label is English and keeps its own direction inside the right-to-left row.
    EXPECT_EQ(boxes.at(0)->label()->layoutDirection(), Qt::LeftToRight);

    const QList<ClausePartBox *> third = view->cards().at(2)->partsRow()->boxes();
    ASSERT_EQ(third.size(), 2);
    ASSERT_EQ(third.at(0)->cells().size(), 1);
    // The maqaf that joins the word to the next belongs to the form shown and must not be trimmed
    // off.
    EXPECT_EQ(third.at(0)->cells().first()->formText(), QStringLiteral("וַיְהִי־"));
}

// A part without a tone takes the surface as its fill, so its text colour has to stand out from
// the surface itself. Both palettes are tried, with 4.5 as the lowest contrast allowed.
TEST(GrammarClauseViews, PlainPartsSitOnTheSurfaceAndStayLegible)
{
    const AlignedOriginalToken word = OriginalTextFixture::greekVerse().original.at(2);
    const QList<AlignedOriginalToken> tokens{word};
    for (const char *id : {"light", "dark"}) {
        // The palette is shared by the whole program and is set before the box is built and its
        // colours are read.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id)));
        const ClausePartView plain{ClauseRole::apart, ClausePartName{QStringLiteral("ON ITS OWN"), ClauseTone::plain}, {0}};
        ClausePartBox box(plain, tokens, fontPx(20));
        // Gives the box its natural size, as the pixels below are read at the middle of its width.
        box.resize(box.sizeHint());
        box.show();
        TestSupport::pumpEvents();
        EXPECT_EQ(box.colors().wash, AppColors::surface()) << id;
        ASSERT_EQ(box.cells().size(), 1);
        const Color text = box.cells().first()->color();
        EXPECT_GE(contrastRatio(text, box.colors().wash), 4.5) << id;
        // Measured on the drawn box: the fill under the word.
        const QImage image = box.box()->grab().toImage();
        const QColor fill = image.pixelColor(image.width() / 2, 3);
        // Compares the painted pixel as well as the value from colors(), so a fill that is
        // computed but not drawn would be noticed.
        EXPECT_EQ(fill.rgb(), toQColor(AppColors::surface()).rgb()) << id;
        // QRgb carries the alpha in its top byte; the mask leaves the 24 bits of red, green and
        // blue.
        EXPECT_GE(contrastRatio(text, Color::rgb(fill.rgb() & 0xFFFFFF)), 4.5) << id;
        // The border of a plain part.
        const QColor edge = image.pixelColor(image.width() / 2, 0);
        // Row 0 is the edge and row 3 the fill. As the fill equals the surface, the edge is what
        // sets a plain part off from the page.
        EXPECT_NE(edge.rgb(), fill.rgb()) << id;

        const ClausePartView verb{ClauseRole::verb, ClausePartName{QStringLiteral("VERB"), ClauseTone::verb}, {0}};
        ClausePartBox coloured(verb, tokens, fontPx(20));
        // The same word as a verb must get a fill of its own, or the two kinds of part could not
        // be told apart.
        EXPECT_NE(coloured.colors().wash, AppColors::surface());
        EXPECT_GE(contrastRatio(coloured.cells().first()->color(), coloured.colors().wash), 4.5) << id;
    }
    // Puts the shared palette back, so the tests that run after this one don't inherit the dark
    // one.
    AppColors::resetToInitial();
}

// Goes through the detail of the first, the last, a missing and a lone clause. The step buttons
// don't change the view themselves: they report a number through the callback, and the caller
// makes a view with that clause open.
TEST(GrammarClauseViews, DetailStepsAndSections)
{
    ClauseViewsHarness harness = clauseViewsHebrew();
    std::unique_ptr<GrammarClausesView> first = harness.make(1);
    GrammarClauseDetail *detail = first->detail();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(first->cards().isEmpty());
    EXPECT_FALSE(first->toneKey());
    // At the first of several clauses the button for the one before stays visible but disabled.
    EXPECT_FALSE(detail->previousButton()->isEnabled());
    EXPECT_TRUE(detail->nextButton()->isEnabled());
    EXPECT_TRUE(clauseViewsLabels(*detail).contains(QStringLiteral("CLAUSE 1 OF 3")));
    EXPECT_EQ(detail->wordRows().size(), 2);
    ASSERT_TRUE(detail->wordRows().at(0)->parseLines());
    // Both rules fall in the first clause: one title over two bodies, a divider before each.
    EXPECT_EQ(detail->ruleBodies().size(), 2);
    // The section title must come once, however many rules stand under it.
    EXPECT_EQ(detail->kickers().count(QStringLiteral("WHAT THE GRAMMARS SAY")), 1);
    EXPECT_EQ(detail->ruleDividers(), 2);
    detail->nextButton()->click();
    detail->previousButton()->click();
    detail->allClausesButton()->click();
    // Three clicks leave two entries: the disabled previous button ignores its click, next asks
    // for clause 2, and the button for all clauses asks for 0, the list.
    EXPECT_EQ(harness.opened, (QList<int>{2, 0}));
    detail->ruleBodies().at(1)->pageButton()->click();
    // The second rule body opens the second match's page: the rule's id goes into the path and the
    // translation into the query.
    EXPECT_EQ(harness.router.location(), QStringLiteral("/grammar/rule/hebrew.jussive?translation=kjv"));

    std::unique_ptr<GrammarClausesView> last = harness.make(3);
    EXPECT_TRUE(last->detail()->previousButton()->isEnabled());
    EXPECT_FALSE(last->detail()->nextButton()->isEnabled());
    // Both rules lie on words 0 and 1, which belong to the first clause, so the third has no rule
    // section and no title for one.
    EXPECT_TRUE(last->detail()->ruleBodies().isEmpty());
    EXPECT_FALSE(last->detail()->kickers().contains(QStringLiteral("WHAT THE GRAMMARS SAY")));

    // A number without a card shows the list.
    EXPECT_FALSE(harness.make(4)->detail());
    // A negative number is handled like one past the end: the list with all three cards.
    EXPECT_EQ(harness.make(-1)->cards().size(), 3);

    ClauseViewsHarness single(OriginalTextFixture::greekVerse(), "s=1-2");
    std::unique_ptr<GrammarClausesView> one = single.make(1);
    ASSERT_TRUE(one->detail());
    // With one clause there is nowhere to step to, so the buttons are absent and not just
    // disabled.
    EXPECT_FALSE(one->detail()->previousButton());
    EXPECT_FALSE(one->detail()->nextButton());
}

// The list spares the reader a note already given under an earlier clause, but the detail stands
// alone and has to give the clause's notes in full. The test takes both sets from the functions
// that make them and compares each with what the two views show.
TEST(GrammarClauseViews, TheDetailShowsNotesTheListGaveAnEarlierClause)
{
    ClauseViewsHarness harness = clauseViewsHebrew();
    const ClauseCard &third = harness.cards.cards.at(2);
    // The narrative verb of clause 3 has the form and tag of clause 1's: the list describes
    // the form once, under clause 1.
    const QList<ClauseNote> own = clauseOwnNotes(harness.reading, third);
    QStringList ownSentences;
    for (const ClauseNote &note : own) {
        ownSentences += note.notes;
    }
    QStringList listed;
    for (const ClauseNote &note : harness.notes.at(2)) {
        listed += note.notes;
    }
    // Makes sure the two sets really differ here; if they were equal, the checks below would pass
    // even if the detail showed the shortened one.
    ASSERT_GT(ownSentences.size(), listed.size());

    std::unique_ptr<GrammarClausesView> list = harness.make();
    const ClauseNotesList *shown = list->cards().at(2)->notesList();
    // A card whose notes were all given earlier may have no notes list, which counts as an empty
    // one.
    EXPECT_EQ(shown ? shown->sentenceTexts() : QStringList(), listed);

    std::unique_ptr<GrammarClausesView> open = harness.make(3);
    ASSERT_TRUE(open->detail()->notesList());
    EXPECT_EQ(open->detail()->notesList()->sentenceTexts(), ownSentences);
    EXPECT_TRUE(open->detail()->kickers().contains(QStringLiteral("WHAT THE FORMS SAY")));
}

// Small clause texts, each made for one effect: the wording for one clause or several, the depth
// of the set-ins, and the line on words left over.
TEST(GrammarClauseViews, IntroductionsSetInsAndTheLegend)
{
    ClauseViewsHarness greek(OriginalTextFixture::greekVerse(), "v=0|s=1-2|_=3-4");
    std::unique_ptr<GrammarClausesView> one = greek.make();
    EXPECT_EQ(one->introText(),
        QStringLiteral("One clause. Each part is named and coloured by what it does in its clause. Tap a clause to open it."));
    ASSERT_TRUE(one->toneKey());
    // The legend names the tones in its own order, the subject first though the verb opens this
    // verse, and the part marked "_" adds no entry.
    EXPECT_EQ(one->toneKey()->labels(), (QStringList{"Subject", "Verb"}));
    EXPECT_EQ(one->englishText(), QStringLiteral("In the beginning was the Word, and the Word."));

    // The third clause leans on the second, which leans on the first, so the depths run 0, 1, 2
    // and fall back to 0 at the main clause.
    ClauseViewsHarness chain = clauseViewsHebrew("v=0|s=1;^0|v=2;^1|s=3;v=4|s=5");
    std::unique_ptr<GrammarClausesView> four = chain.make();
    EXPECT_EQ(four->introText(),
        QStringLiteral("4 clauses, in reading order. Each part is named and coloured by what it does in its clause; Hebrew reads from "
                       "the right. Tap a clause to open it."));
    QList<int> depths;
    for (const ClauseSetIn *setIn : four->setIns()) {
        depths.append(setIn->depth());
    }
    EXPECT_EQ(depths, (QList<int>{0, 1, 2, 0}));
    // Set in 12 pixels a level.
    EXPECT_EQ(four->cards().at(2)->mapTo(four.get(), QPoint()).x() - four->cards().at(0)->mapTo(four.get(), QPoint()).x(), 24);

    ClauseViewsHarness flush = clauseViewsHebrew("v=0|s=1;v=2|s=3;v=4|s=5");
    // Held for the loop: the set-ins are the view's children.
    const std::unique_ptr<GrammarClausesView> flushView = flush.make();
    for (const ClauseSetIn *setIn : flushView->setIns()) {
        EXPECT_EQ(setIn->depth(), 0);
    }

    // A clause leaning on one of the verse before is set in once.
    ClauseViewsHarness before(OriginalTextFixture::greekVerse(), "^1:1|s=1-2");
    // "^1:1" holds a verse reference and not a clause number. There is no card to count the depth
    // from, so it is a fixed 1.
    EXPECT_EQ(before.make()->setIns().first()->depth(), 1);

    // Words in no clause are named.
    ClauseViewsHarness outside(OriginalTextFixture::greekVerse(), "s=1-2");
    // The clause takes words 1 and 2, so words 0, 3 and 4 are the ones listed, in verse order.
    EXPECT_EQ(outside.make()->outsideText(),
        QStringLiteral("Not in a clause here: Ἐν · δέ · λόγος. The trees give these words no clause, or read another edition at them."));
}

// A view without cards has three meanings, told apart by flags in the inputs: the clause data is
// missing, the verse has no clause, or the answer is still awaited.
TEST(GrammarClauseViews, MessagesWithoutCards)
{
    ClauseViewsHarness harness(OriginalTextFixture::greekVerse(), "");
    // Cleared in the harness itself, as the inputs made below point to these fields.
    harness.cards = {};
    harness.notes = {};

    GrammarClausesView::Inputs missing = harness.inputs();
    missing.clausesMissing = true;
    std::unique_ptr<GrammarClausesView> view = harness.make(missing);
    EXPECT_EQ(view->messageText(),
        QStringLiteral("The clauses are not on this device yet: they come with the Lexicon indexes (Library → Lexicon)."));
    // The verse's English does not depend on the clauses, so it is still shown along with the
    // message.
    EXPECT_FALSE(view->englishText().isEmpty());
    EXPECT_TRUE(clauseViewsLabels(*view).contains(view->englishText()));
    EXPECT_FALSE(view->toneKey());

    std::unique_ptr<GrammarClausesView> none = harness.make(harness.inputs());
    EXPECT_EQ(none->messageText(),
        QStringLiteral("No clause is marked in this verse: the syntax trees do not read it in the edition behind this translation."));

    GrammarClausesView::Inputs loading = harness.inputs();
    // While loading, neither the introduction nor a message appears: "No clause is marked" would
    // be a claim that the finished load could contradict.
    loading.loading = true;
    std::unique_ptr<GrammarClausesView> waiting = harness.make(loading);
    EXPECT_EQ(waiting->messageText(), QString());
    EXPECT_EQ(waiting->introText(), QString());
    EXPECT_TRUE(waiting->cards().isEmpty());
}

// A flag stands on the clause that holds the rule's words. Its number counts the verse's matches
// from 1, so the second flag reports 2 and the caller can find the same rule in its own list.
TEST(GrammarClauseViews, RuleFlagsOpenTheRulesView)
{
    ClauseViewsHarness harness = clauseViewsHebrew();
    std::unique_ptr<GrammarClausesView> view = harness.make();
    const QList<ClauseRuleFlag *> flags = view->cards().at(0)->ruleFlags();
    ASSERT_EQ(flags.size(), 2);
    EXPECT_EQ(flags.at(1)->button()->accessibleName(), QStringLiteral("Rule 2, A wish or command"));
    TestSupport::tapCentre(flags.at(1)->button());
    EXPECT_EQ(harness.rules, QList<int>{2});
    // Neither rule touches a word of clause 2, so its card has no flags.
    EXPECT_TRUE(view->cards().at(1)->ruleFlags().isEmpty());
}

// Looked at by eye: the Hebrew verse of three clauses as a list and with clause 1 open, in
// the dark and the light palette.
TEST(GrammarClauseViews, GrabsOfAHebrewVerse)
{
    // Loaded before any view is built, as the Hebrew font is asked for by name below.
    TestSupport::loadReadingFonts();
    for (const char *id : {"dark", "light"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id)));
        // Declared before the page, which holds a view that points into it; the page is destroyed
        // at the end of each inner round and so goes first.
        ClauseViewsHarness harness = clauseViewsHebrew();
        for (const int open : {0, 1}) {
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(20, 20, 20, 20);
            GrammarClausesView::Inputs inputs = harness.inputs(open);
            inputs.scriptStyle = fontPx(24, QFont(QStringLiteral("Noto Serif Hebrew")));
            // The layout gives the view to the page as its parent, so the page deletes it.
            column->addWidget(new GrammarClausesView(inputs));
            // The stretch takes the spare height of the tall page, so the view is not pulled
            // apart.
            column->addStretch(1);
            page.resize(460, 1500);
            page.show();
            TestSupport::pumpEvents();
            TestSupport::saveGrab(page.grab().toImage(),
                QStringLiteral("grammar_clauses_hebrew_%1_%2")
                    .arg(open ? QStringLiteral("detail") : QStringLiteral("list"), QString::fromLatin1(id)));
        }
    }
    // The loop ends on the light palette; the shared one is put back for later tests.
    AppColors::resetToInitial();
}
