// The word finder's English and Greek / Hebrew result views over fixture lemmas: the
// sections in order with their rows and "rendered" lines, a Hebrew word set right to left,
// a tap opening the lemma, the empty English view, and the original view's reassurance,
// English offer and not-found line; the verse view's word kinds, its right-to-left flow and
// empty texts; the reference steps' picks and the verse grid they keep.

#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "features/lexicon/presentation/widgets/finder_step_chips.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Builds a lemma whose gloss is fixed to "love"; tests that need another gloss or more fields set
// them afterwards. The id goes through Latin-1 because it is plain ASCII, while the words carry
// Greek, Hebrew or accented letters and need UTF-8.
FinderLemma finderViewLemma(const char *id, const char *lemma, const char *translit, int count)
{
    FinderLemma l;
    l.id = QString::fromLatin1(id);
    l.lemma = QString::fromUtf8(lemma);
    l.translit = QString::fromUtf8(translit);
    l.gloss = QStringLiteral("love");
    l.count = count;
    return l;
}

// Gathers the non-empty texts of the QLabel children at any depth. Result rows paint their own
// texts and hold no labels, so what a row says has to be read through its accessors, such as
// shownTexts(), and not from this list.
QStringList finderLabelsOf(QWidget *view)
{
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

} // namespace

TEST(FinderEnglishView, SectionsInOrderWithTheirRowsAndRenderedLines)
{
    const FinderLemma agape = finderViewLemma("G0026", "ἀγάπη", "agapē", 116);
    const FinderLemma phileo = finderViewLemma("G5368", "φιλέω", "phileō", 25);
    const FinderLemma ahab = finderViewLemma("H0157", "אָהַב", "ʾāhab", 217);
    const FinderLemma rare = finderViewLemma("G5361", "φιλάδελφος", "philadelphos", 1);
    // The lists are Greek, Hebrew and rare words, each lemma paired with how often it is rendered
    // "love". The sentence checked below says 3 different words for these 4 lemmas: 2 Greek + 1
    // Hebrew, with the rare one left out.
    const FinderEnglishResult result{QStringLiteral("love"), {{agape, 86}, {phileo, 5}}, {{ahab, 40}}, {{rare, 1}}};
    QStringList opened;
    FinderEnglishView view(result, LexemeIndex(), LexemeCopy(), [&opened](const QString &id) { opened.append(id); });
    view.resize(700, 900);
    view.show();
    EXPECT_EQ(view.headings(), (QStringList{"GREEK", "HEBREW", "WORTH KNOWING THEY EXIST, NOT WORTH MEMORISING"}));
    const QStringList texts = finderLabelsOf(&view);
    EXPECT_TRUE(texts.contains("\"love\" stands in for 3 different original words."));
    EXPECT_TRUE(texts.contains("Your Bible uses \"love\" for these once or twice. Often that is a translator smoothing a phrase, not a "
                               "distinct sense of the word."));
    // rows() runs through the sections in order: indexes 0 and 1 are Greek, 2 is Hebrew and 3 is
    // the rare word.
    ASSERT_EQ(view.rows().size(), 4);
    EXPECT_EQ(view.rows().at(0)->titleText(), "agapē");
    // The rendered text is dereferenced on the next line, so a missing one has to stop the test
    // here.
    ASSERT_TRUE(view.rows().at(0)->renderedText());
    EXPECT_EQ(*view.rows().at(0)->renderedText(), "rendered \"love\" 86 times");
    EXPECT_EQ(*view.rows().at(3)->renderedText(), "rendered \"love\" 1 time");
    // Two counts meet in a row: 116 is the lemma's own count, 86 how often it is rendered with the
    // searched word. The shown number drops the padding zeros of the id, G0026 becoming G26.
    EXPECT_TRUE(view.rows().at(0)->shownTexts().contains("G26 · 116x"));
    EXPECT_EQ(view.rows().at(2)->originalDirection(), Qt::RightToLeft) << "the Hebrew word";
    EXPECT_EQ(view.rows().at(0)->originalDirection(), Qt::LeftToRight);
    // A divider before every row of a section but its first.
    QList<bool> dividers;
    for (const FinderResultRow *row : view.rows()) {
        dividers.append(row->hasDividerAbove());
    }
    // Four rows in sections of 2, 1 and 1: only the second Greek row has a row of its own section
    // above it.
    EXPECT_EQ(dividers, (QList<bool>{false, true, false, false}));

    TestSupport::saveGrab(view.grab().toImage(), "finder-english-love-fixture");
    TestSupport::tapCentre(view.rows().at(2));
    // The callback gets the id as stored, H0157, and not the shortened number that is shown.
    EXPECT_EQ(opened, (QStringList{"H0157"}));
}

// An empty query and a query without hits both leave the three lists empty, so it is the query
// text that decides between the invitation and the "no word" lines.
TEST(FinderEnglishView, WithoutHitsItInvitesOrSaysTheBibleHasNone)
{
    // The open callback is left empty here, which is fine as there is no row to tap.
    FinderEnglishView nothingTyped(FinderEnglishResult{}, LexemeIndex(), LexemeCopy(), {});
    EXPECT_TRUE(finderLabelsOf(&nothingTyped).contains("Type an English word."));
    EXPECT_TRUE(nothingTyped.rows().isEmpty());
    FinderEnglishView none(FinderEnglishResult{QStringLiteral("zzz"), {}, {}, {}}, LexemeIndex(), LexemeCopy(), {});
    const QStringList texts = finderLabelsOf(&none);
    EXPECT_TRUE(texts.contains("No original-language word is translated \"zzz\" in this Bible."));
    EXPECT_TRUE(
        texts.contains("Different translations choose different English words, so switching your Bible translation can change this."));
}

// Three states of the same view, chosen by the query and the hits: an empty query shows the
// reassurance card, Latin letters without a hit offer the English search, and Greek letters
// without a hit get the plain not-found line.
TEST(FinderOriginalView, ReassuresOffersEnglishOrSaysNothingMatches)
{
    const FinderLemma agape = finderViewLemma("G0026", "ἀγάπη", "agapē", 116);
    // Nothing typed: the card, and hits still held listed under it.
    FinderOriginalView empty({QString(), {agape}, nullptr, nullptr, {}, {}});
    EXPECT_TRUE(empty.showsReassurance());
    EXPECT_TRUE(finderLabelsOf(&empty).contains("No Greek or Hebrew keyboard needed"));
    EXPECT_EQ(empty.rows().size(), 1);
    EXPECT_FALSE(empty.rows().first()->renderedText()) << "no count or word here";

    int switched = 0;
    // The fifth value is the callback of the English offer and the last one opens a lemma; the
    // counter shows that one click switches once.
    FinderOriginalView offer({QStringLiteral("love"), {}, nullptr, nullptr, [&switched] { ++switched; }, {}});
    ASSERT_TRUE(offer.englishButton());
    EXPECT_EQ(offer.englishButton()->text(), "Search \"love\" in English");
    EXPECT_TRUE(finderLabelsOf(&offer).contains("That looks like English"));
    offer.englishButton()->click();
    EXPECT_EQ(switched, 1);

    FinderOriginalView greek({QStringLiteral("ζζζ"), {}, nullptr, nullptr, {}, {}});
    // The query is already in Greek script, so an offer to search it in English would make no
    // sense.
    EXPECT_FALSE(greek.englishButton());
    EXPECT_FALSE(greek.showsReassurance());
    EXPECT_EQ(greek.nothingLine(), "Nothing matches \"ζζζ\".");
}

// Checks the painted lines of a row at a wide and a narrow width, then the same row inside a list,
// where its height has to follow the width it is given. The lines are read through drawnLines(),
// which gives them after wrapping and cutting, in the order title, subtitle, pronunciation, usage,
// original word, number with count, rendered text.
TEST(FinderResultRow, CutsItsLinesToTheWidthAndGrowsWithItsUsage)
{
    FinderLemma lemma = finderViewLemma("H0157", "אָהַב", "ʾāhab", 217);
    lemma.altTranslit = QStringLiteral("ʾāhēb");
    lemma.gloss = QStringLiteral("to have affection for, sexually or otherwise");
    lemma.pronunciation = QStringLiteral("aw-hab'");
    const QString usage = QStringLiteral("Spread widely — no single part of the canon owns it.");
    // The row gets no copy entry, so its title is the transliteration; the usage text, the count
    // 74 and the searched word are passed in directly.
    FinderResultRow wide({lemma, std::nullopt, usage, 74, QStringLiteral("love"), {}});
    wide.resize(900, wide.heightForWidth(900));
    EXPECT_TRUE(wide.findChildren<QWidget *>().isEmpty()) << "one painted widget";
    // The rendered line is wider than the column, which stops at its cap and wraps it.
    EXPECT_EQ(wide.drawnLines(),
        (QStringList{"ʾāhab", "ʾāhēb · to have affection for, sexually or otherwise", "say aw-hab'", usage, "אָהַב", "H157 · 217x",
            "rendered \"love\" 74", "times"}));
    EXPECT_DOUBLE_EQ(wide.originalRect().width(), FinderResultRow::kOriginalWidth);
    // The column with the original word ends 4 px before the row's right edge, at 896 of 900.
    EXPECT_DOUBLE_EQ(wide.originalRect().right(), 900 - 4);
    // Both values are taken before the divider is switched on, since the checks after it compare
    // against them.
    const int undivided = wide.heightForWidth(900);
    const double columnTop = wide.originalRect().top();
    wide.setDividerAbove(true);
    EXPECT_EQ(wide.heightForWidth(900), undivided + 1) << "the divider takes a line of its own";
    // The content moves down by the same pixel the height grew by, so the divider never lies over
    // the text.
    EXPECT_DOUBLE_EQ(wide.originalRect().top(), columnTop + 1);

    // The longer searched word makes the rendered text too long for two lines of the column, which
    // the cut at its end needs.
    FinderResultRow narrow({lemma, std::nullopt, usage, 74, QStringLiteral("everlasting lovingkindness"), {}});
    narrow.resize(300, narrow.heightForWidth(300));
    const QStringList lines = narrow.drawnLines();
    EXPECT_TRUE(lines.at(1).endsWith(QChar(0x2026))) << "the subtitle keeps to one line: " << lines.at(1).toStdString();
    const qsizetype original = lines.indexOf("אָהַב");
    // Title, subtitle and pronunciation take indexes 0 to 2. A usage text on one line would be at
    // 3 and the Hebrew word at 4, so an index above 4 means that the usage took at least two
    // lines.
    EXPECT_GT(original, 4) << "the usage wraps onto more lines";
    // Skips the Hebrew word and the line with its number and count; what is left is the rendered
    // text, held to two lines with an ellipsis on the second.
    const QStringList rendered = lines.mid(original + 2);
    ASSERT_EQ(rendered.size(), 2) << rendered.join('|').toStdString();
    EXPECT_TRUE(rendered.last().endsWith(QChar(0x2026)));
    EXPECT_GT(narrow.heightForWidth(300), wide.heightForWidth(900));
    // A minimum width of 0 lets a layout shrink the row below its longest line, which is then
    // wrapped or cut.
    EXPECT_EQ(narrow.minimumSizeHint().width(), 0) << "a long title never widens the list";

    // In its list the row takes the height its width needs, also after the width changes.
    const LexemeCopy copy
        = parseLexemeCopy(QStringLiteral(R"({"entries": {"H0157": {"label": "love", "usage": "%1"}}})").arg(usage).toUtf8());
    // The copy entry for H0157 brings the label and the usage into the row, and the title changes
    // from the transliteration to that label.
    FinderOriginalView view({QStringLiteral("ahab"), {lemma}, nullptr, &copy, {}, {}});
    FinderResultRow *row = view.rows().first();
    EXPECT_EQ(row->titleText(), "love");
    view.resize(700, 600);
    view.show();
    // The layout gives the row its size while events are handled, so its geometry is read only
    // after this.
    TestSupport::pumpEvents();
    EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
    const int before = row->height();
    // From 700 down to 260 px the usage needs more lines, so a row that kept its old height would
    // cut them off.
    view.resize(260, 600);
    TestSupport::pumpEvents();
    EXPECT_GT(row->height(), before);
    EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
    EXPECT_LE(view.widget()->width(), view.viewport()->width()) << "no sideways scrolling";
}

// A row is one custom-painted widget, so keyboard access and the screen reader's view of it don't
// come from child controls and are checked here on the row itself.
TEST(FinderResultRow, OpensByTapOrKeyAndReadsAsOneButtonNamedByItsTexts)
{
    const FinderLemma agape = finderViewLemma("G0026", "ἀγάπη", "agapē", 116);
    QStringList opened;
    FinderOriginalView view({QStringLiteral("agape"), {agape}, nullptr, nullptr, {}, [&opened](const QString &id) { opened.append(id); }});
    view.resize(500, 400);
    view.show();
    TestSupport::pumpEvents();
    FinderResultRow *row = view.rows().first();
    // Tab reaches the row, but a press on it does not take the focus.
    EXPECT_EQ(row->focusPolicy(), Qt::TabFocus);
    TestSupport::sendKey(row, Qt::Key_Return);
    TestSupport::tapCentre(row);
    // One entry comes from the Return key and one from the tap: both go through the same callback,
    // and neither fires twice.
    EXPECT_EQ(opened, (QStringList{"G0026", "G0026"}));

    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->role(), QAccessible::Button);
    // The name joins the texts the row shows, so a text added to the row is read out too.
    EXPECT_EQ(node->text(QAccessible::Name), row->shownTexts().join(", "));
    EXPECT_TRUE(row->shownTexts().contains("ἀγάπη"));
}

namespace {

// Makes a verse word from a single tagged token. An empty id means the word has no entry to open,
// and an empty gloss means it has no English line.
FinderVerseWord finderVerseWord(const char *text, const char *strong, const char *gloss)
{
    LexemeToken token;
    token.text = QString::fromUtf8(text);
    token.strong = QString::fromLatin1(strong);
    token.gloss = QString::fromUtf8(gloss);
    return {token};
}

} // namespace

// One table row for each case: the tile's kind, whether a tap opens it, its tooltip and its gloss
// line. Kind and gloss are separate matters: the third word counts as glossed though its gloss is
// empty, because it has an id, while the last has neither and is plain.
TEST(FinderVerseView, EachWordKindShowsAndOpensAsItShould)
{
    struct Case
    {
        FinderVerseWord word;
        FinderVerseWordTile::Kind kind;
        bool opens;
        QString tooltip;
        QString gloss;
    };
    const Case cases[] = {
        {finderVerseWord("ἠγάπησεν", "G0025", "loved"), FinderVerseWordTile::Kind::glossed, true, "loved", "loved"},
        // A gloss that is nothing but untranslated pieces: muted, but it still opens.
        {finderVerseWord("אֵת", "H0853", "<obj.>"), FinderVerseWordTile::Kind::untranslated, true, "Not rendered in English", ""},
        // No gloss at all: the tooltip falls back to the word as tagged.
        {finderVerseWord("καί\\,", "G2532", ""), FinderVerseWordTile::Kind::glossed, true, "καί\\,", ""},
        {finderVerseWord("·", "", ""), FinderVerseWordTile::Kind::plain, false, "", ""},
    };
    for (const Case &c : cases) {
        // A new list for each case keeps one tile's tap from counting for the next.
        QStringList opened;
        FinderVerseWordTile tile(c.word, [&opened](const QString &id) { opened.append(id); });
        // The tile stands alone without a layout, so it takes its own preferred size before it is
        // tapped at its centre.
        tile.resize(tile.sizeHint());
        tile.show();
        EXPECT_EQ(tile.kind(), c.kind) << c.word.token.text.toStdString();
        EXPECT_EQ(tile.toolTip(), c.tooltip) << c.word.token.text.toStdString();
        // A tile without a gloss label counts as an empty gloss, so the check holds whether the
        // label is absent or blank.
        EXPECT_EQ(tile.glossLabel() ? tile.glossLabel()->text() : QString(), c.gloss) << c.word.token.text.toStdString();
        TestSupport::tapCentre(&tile);
        // A word that opens passes on its id exactly once; the plain one must leave the list
        // empty.
        EXPECT_EQ(opened, c.opens ? QStringList{c.word.token.strong} : QStringList{}) << c.word.token.text.toStdString();
    }
}

// The flow's direction is decided for the verse as a whole from the ids of its words. Two Greek
// words run left to right; the same verse with one Hebrew id added runs right to left, its Greek
// words included.
TEST(FinderVerseView, TheReferenceWordsAndTextAndOneHebrewIdTurnsTheFlowRightToLeft)
{
    const FinderVerseResult john{QStringLiteral("john"), 3, 16,
        {finderVerseWord("Οὕτως", "G3779", "thus"), finderVerseWord("γὰρ", "G1063", "for")}, QStringLiteral("For God so loved the world")};
    FinderVerseView greek({QStringLiteral("John 3:16"), john, true, QStringLiteral("John"), {}});
    greek.resize(390, 600);
    greek.show();
    const QStringList texts = finderLabelsOf(&greek);
    EXPECT_TRUE(texts.contains("John 3:16"));
    EXPECT_TRUE(texts.contains("Tap any highlighted word to open it."));
    EXPECT_TRUE(texts.contains("For God so loved the world"));
    EXPECT_EQ(greek.words().size(), 2);
    ASSERT_TRUE(greek.wordFlow());
    EXPECT_EQ(greek.wordFlow()->layoutDirection(), Qt::LeftToRight);
    // The position is checked along with the layout direction, as it is what the reader sees.
    EXPECT_LT(greek.words().at(0)->x(), greek.words().at(1)->x());

    // A copy, so the Greek view's result stays as it was and the added word is the one difference.
    FinderVerseResult mixed = john;
    mixed.words.append(finderVerseWord("אֱלֹהִים", "H0430", "God"));
    FinderVerseView hebrew({QStringLiteral("John 3:16"), mixed, true, QStringLiteral("John"), {}});
    hebrew.resize(390, 600);
    hebrew.show();
    EXPECT_EQ(hebrew.wordFlow()->layoutDirection(), Qt::RightToLeft);
    EXPECT_GT(hebrew.words().at(0)->x(), hebrew.words().at(1)->x()) << "the first word stands at the right";
}

// Goes through the four pairings of empty or filled query with searched or not. Only a filled
// query that has been searched gets the "Couldn't find" line; text still being typed keeps the
// invitation, so no one is told of a failure before a search.
TEST(FinderVerseView, WithoutAVerseItInvitesOrSaysItCouldNotFindTheSearchedText)
{
    struct Case
    {
        QString query;
        bool searched;
        QString line;
    };
    for (const Case &c : {Case{"", false, "Type a verse — John 3:16, Genesis 1:1, Psalm 23:1."},
             Case{"", true, "Type a verse — John 3:16, Genesis 1:1, Psalm 23:1."},
             Case{"Hezekiah 4:2", false, "Type a verse — John 3:16, Genesis 1:1, Psalm 23:1."},
             Case{"Hezekiah 4:2", true, "Couldn't find \"Hezekiah 4:2\"."}}) {
        FinderVerseView view({c.query, std::nullopt, c.searched, QString(), {}});
        // Both the invitation and the failure have a second line under them; the size is asserted
        // because first() needs a non-empty list.
        ASSERT_EQ(view.emptyLines().size(), 2);
        EXPECT_EQ(view.emptyLines().first(), c.line) << c.query.toStdString() << c.searched;
        EXPECT_EQ(view.wordFlow(), nullptr);
    }
}

namespace {

// Tagged verses asked for by the steps view, answered at once.
struct StepVerseLoads
{
    // One entry for each load, as "john 3", in the order asked; a repeated load would show up as a
    // second entry.
    QStringList asked;

    // Hands out a coroutine that writes into this object, so the object has to outlive the view
    // that holds the loader; the tests declare it before the view. The book id is taken by value,
    // so the coroutine keeps its own copy of it.
    WordFinderVerseGrid::Load load()
    {
        return [this](QString bookId, int chapter) -> Task<QList<int>> {
            asked.append(bookId + QLatin1Char(' ') + QString::number(chapter));
            // The gap before 16 tells a cell's index from its verse number: cell 2 has to give 16,
            // not 3.
            co_return QList<int>{1, 2, 16};
        };
    }
};

} // namespace

// Takes one view through its three steps. Each tap reports the text for the search field and
// whether to open it: book and chapter picks write an unfinished reference with false, and a verse
// completes it and reports true.
TEST(FinderReferenceStepsView, EachStepWritesItsPickAndOnlyAVerseOpens)
{
    const CanonBook john{"john", "John", 21};
    const CanonBook john1{"1john", "1 John", 5};
    const CanonBook jude{"jude", "Jude", 1};
    QList<std::pair<QString, bool>> picks;
    StepVerseLoads loads;
    FinderReferenceStepsView view(
        FinderPickBook{{}, {john, john1}},
        [&picks](const QString &text, bool open) {
            picks.append({text, open});
        },
        nullptr, loads.load());
    view.resize(390, 700);
    view.show();
    EXPECT_EQ(view.heading()->text(), "Which book?");
    ASSERT_TRUE(view.picker());
    EXPECT_FALSE(view.picker()->isGrid());
    EXPECT_EQ(view.others(), nullptr);
    // Cell 1 is the second candidate, 1 John. Its text ends in a space, ready for the chapter
    // number to follow.
    view.picker()->tapCell(1);

    view.setStep(FinderPickChapter{{john1}, john});
    EXPECT_EQ(view.heading()->text(), "John — pick a chapter");
    ASSERT_TRUE(view.picker());
    EXPECT_TRUE(view.picker()->isGrid());
    // One cell for each of the book's 21 chapters.
    EXPECT_EQ(view.picker()->labels().size(), 21);
    // Chapters count from 1 and cells from 0, so cell 2 writes "John 3:", with the colon ready for
    // a verse.
    view.picker()->tapCell(2);
    ASSERT_TRUE(view.others());
    // The other books that fit stay on offer beside the chapters, and a tap on one goes back to a
    // bare book name.
    EXPECT_EQ(view.others()->labels(), QStringList{"1 John"});
    view.others()->tapCell(0);

    view.setStep(FinderPickVerse{{}, jude, 1});
    // A book of one chapter leaves the number out of its heading, though the reference written
    // later still has it, as "Jude 1:16".
    EXPECT_EQ(view.heading()->text(), "Jude — pick a verse");
    ASSERT_TRUE(view.verseGrid());
    // The verse cells exist only once the load has been answered, so the tap has to wait for them.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.verseGrid()->chips() != nullptr; }));
    view.verseGrid()->chips()->tapCell(2);

    // The four taps in order: the book list, the chapter grid, the other book and the verse grid.
    EXPECT_EQ(picks, (QList<std::pair<QString, bool>>{{"1 John ", false}, {"John 3:", false}, {"1 John ", false}, {"Jude 1:16", true}}));
}

// The steps view may be given a new step while the chapter stays the same, for instance when the
// list of other books changes. Rebuilding the grid then would repeat the load and make the verses
// vanish for a moment.
TEST(FinderReferenceStepsView, AVerseGridOfTheSameChapterKeepsItsLoadAcrossSteps)
{
    const CanonBook john{"john", "John", 21};
    StepVerseLoads loads;
    FinderReferenceStepsView view(FinderPickVerse{{}, john, 3}, {}, nullptr, loads.load());
    view.show();
    // Kept as a plain pointer to compare against later: an equal address shows that the widget was
    // not replaced.
    WordFinderVerseGrid *grid = view.verseGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(view.heading()->text(), "John 3 — pick a verse");
    // The same chapter with other books beside it: the same grid, no new load.
    view.setStep(FinderPickVerse{{{"1john", "1 John", 5}}, john, 3});
    EXPECT_EQ(view.verseGrid(), grid);
    ASSERT_TRUE(view.others());
    view.setStep(FinderPickVerse{{}, john, 4});
    // Another chapter keeps the widget too, but asks for its verses anew.
    EXPECT_EQ(view.verseGrid(), grid);
    // Three steps, two loads: the second step added none.
    EXPECT_EQ(loads.asked, (QStringList{"john 3", "john 4"}));
}
