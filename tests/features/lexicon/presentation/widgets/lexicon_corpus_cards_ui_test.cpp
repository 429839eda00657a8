// The landing footer's corpus cards: grouped counts, milestone rows with their rounded
// percents, the closing line only above 0, cards of equal width stretched to the
// tallest, and grabs of both rows over the generated lemma index.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexicon_corpus_cards.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Gathers the texts of a card at any depth, plain labels first and elided ones after them. The
// result therefore does not follow the order on screen, and the tests look texts up with contains
// or filter instead of by position.
QStringList corpusCardTexts(const QWidget *card)
{
    QStringList texts;
    for (const QLabel *label : card->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    for (const ElidedTextLabel *label : card->findChildren<ElidedTextLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

// Shows a row alone at the top of a window of the given width. It installs the window's layout, so
// it is called once per window, and that layout makes the window the row's parent, which then
// deletes it. The frame pumped at the end gives the cards their real geometry before a test
// measures them.
void showCorpusRow(QWidget &window, QWidget *row, int width)
{
    auto *column = new QVBoxLayout(&window);
    column->addWidget(row);
    // The stretch takes the spare part of the 600 pixels, leaving the row at the height its cards
    // ask for.
    column->addStretch(1);
    window.resize(width, 600);
    window.show();
    TestSupport::pumpFrame();
}

} // namespace

TEST(LexiconVocabularyShapeCards, MilestonesPercentsAndTheClosingLine)
{
    // 300 lemmas of 10 occurrences make the 3,000 passed as the total. 300 lies between the
    // milestones 250 and 500, so three rows are expected.
    QList<int> counts(300, 10);
    const LexiconVocabularyShape greek{"Greek New Testament", true, vocabularyMilestones(counts, 3000), 1234, 12345};
    ASSERT_EQ(greek.milestones.size(), 3) << "300 lemmas reach 50, 100 and 250";
    // The shares sit on both sides of a rounding step: 0.125 is 12.5 percent and shows as 13%,
    // while 0.124 is 12.4 and shows as 12%. The 0 that follows the list is the number of lemmas
    // occurring once, which leaves out the closing line.
    const LexiconVocabularyShape hebrew{"Hebrew Old Testament", false, {{50, 0.125}, {100, 0.124}, {250, 1.0}, {500, 1.4}}, 0, 600};
    QWidget window;
    auto *row = new LexiconVocabularyShapeCards({greek, hebrew});
    showCorpusRow(window, row, 900);
    ASSERT_EQ(row->cards().size(), 2);

    const QStringList greekTexts = corpusCardTexts(row->cards().at(0));
    EXPECT_TRUE(greekTexts.contains("1,234 of the 12,345 appear exactly once"));
    // One text with a percent sign per milestone, which also shows that the closing line carries
    // none.
    EXPECT_EQ(greekTexts.filter("%").size(), 3);
    const QStringList hebrewTexts = corpusCardTexts(row->cards().at(1));
    EXPECT_TRUE(hebrewTexts.contains("13%"));
    EXPECT_TRUE(hebrewTexts.contains("12%"));
    EXPECT_TRUE(hebrewTexts.filter("exactly once").isEmpty()) << "no closing line without such lemmas";

    // Equal widths, and the shorter card stretched to the taller one's height.
    EXPECT_EQ(row->cards().at(0)->width(), row->cards().at(1)->width());
    // The contents differ, with three milestones and a closing line against four milestones
    // without one, so equal heights have to come from the row and not from the texts.
    EXPECT_EQ(row->cards().at(0)->height(), row->cards().at(1)->height());
}

TEST(LexiconCorpusOverviewCards, GroupedStatsAndOneCardAcrossTheRow)
{
    QWidget window;
    auto *row = new LexiconCorpusOverviewCards({{"Greek New Testament", true, 12345, 5394, 27}});
    showCorpusRow(window, row, 700);
    ASSERT_EQ(row->cards().size(), 1);
    const QStringList texts = corpusCardTexts(row->cards().first());
    EXPECT_TRUE(texts.contains("12,345"));
    EXPECT_TRUE(texts.contains("5,394"));
    EXPECT_TRUE(texts.contains("words tagged"));
    EXPECT_TRUE(texts.contains("distinct words"));
    EXPECT_TRUE(texts.contains("books"));
    // One pixel of slack allows for rounding when the row's width is handed out.
    EXPECT_GE(row->cards().first()->width(), row->width() - 1) << "a single corpus takes the whole row";

    // An empty list is valid input and gives a row without cards. It is checked without being
    // shown.
    LexiconCorpusOverviewCards none({});
    EXPECT_TRUE(none.cards().isEmpty());
}

TEST(LexiconCorpusCards, GrabsOfBothRowsOverTheGeneratedLemmaIndex)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    const QList<LexiconCorpusOverview> overviews = lexiconCorpusOverviews(index);
    // The size is asserted before the entries are read by position. Greek comes first with the 27
    // books of the New Testament, then Hebrew with the 39 of the Old.
    ASSERT_EQ(overviews.size(), 2);
    EXPECT_EQ(overviews.at(0).bookCount, 27);
    EXPECT_EQ(overviews.at(1).bookCount, 39);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // Window and cards are built afresh for each palette, so nothing coloured for the light
        // round is carried into the dark one.
        QWidget window;
        auto *rows = new QWidget;
        auto *both = new QVBoxLayout(rows);
        both->setContentsMargins(0, 0, 0, 0);
        both->setSpacing(16);
        both->addWidget(new LexiconCorpusOverviewCards(overviews));
        both->addWidget(new LexiconVocabularyShapeCards(lexiconVocabularyShapes(index)));
        LexiconViewTestSupport::placeOnPageBackground(window, rows);
        window.resize(1384, 600);
        window.show();
        TestSupport::pumpFrame();
        // The height is fitted in a second step. The first showing settles the layout at the full
        // width, and only then does the size hint describe the rows as they stand. 24 pixels are
        // added around them, and another frame is pumped so that the grab sees the new size.
        window.resize(1384, rows->sizeHint().height() + 24);
        TestSupport::pumpFrame();
        TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexicon-corpus-cards-") + palette);
    }
    // The palette is shared by the whole process, so it is reset for the tests that follow.
    AppColors::resetToInitial();
}
