// The landing page's word cards: a Hebrew word right to left with its green dot, a title
// equal to the lemma (no title line; the display id on the recent card), a count of 0, a
// tap pushing the word's page, and the recent grid's 208-wide cards.

#include "features/lexicon/presentation/widgets/lexicon_landing_views.h"

#include "features/lexicon/domain/lexicon_language.h"
#include "shared/navigation/app_router.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

LexemeChip landingChip(const char *strong, const char *lemma, const char *translit, const char *gloss, int count)
{
    LexemeChip chip;
    chip.strong = QString::fromLatin1(strong);
    chip.lemma = QString::fromUtf8(lemma);
    chip.transliteration = QString::fromUtf8(translit);
    chip.gloss = QString::fromUtf8(gloss);
    chip.count = count;
    return chip;
}

} // namespace

TEST(LexiconResumeCard, ShowsTheWordAndOpensItsPage)
{
    StackRouter router(QStringLiteral("/lexicon"));
    const LexemeChip elohim = landingChip("H0430", "אֱלֹהִים", "ʾĕlōhîm", "God", 2598);
    LexiconResumeCard card(elohim, &router);
    card.resize(600, 80);
    card.show();
    EXPECT_EQ(card.lemmaLabel()->layoutDirection(), Qt::RightToLeft);
    EXPECT_LE(card.lemmaLabel()->width(), 96);
    ASSERT_TRUE(card.titleLabel());
    EXPECT_EQ(card.titleLabel()->text(), "God");
    EXPECT_EQ(card.metaLabel()->text(), "ʾĕlōhîm · H430 · 2,598 times");
    EXPECT_LE(card.lemmaLabel()->geometry().right(), card.metaLabel()->geometry().left()) << "the lemma stands beside the lines";
    TestSupport::tapCentre(&card);
    EXPECT_EQ(router.location(), "/lexicon/H0430");

    // A title equal to the lemma and no count.
    LexiconResumeCard bare(landingChip("G0026", "ἀγάπη", "", "", 0));
    EXPECT_EQ(bare.titleLabel(), nullptr);
    EXPECT_EQ(bare.metaLabel()->text(), "G26");
}

TEST(LexiconRecentGrid, CardsAre208WideWithTheLanguageDotAndNoCountLineForZero)
{
    StackRouter router(QStringLiteral("/lexicon"));
    LexiconRecentGrid grid({landingChip("H2617", "חֶסֶד", "chesed", "kindness", 247), landingChip("G0026", "ἀγάπη", "", "", 0)}, &router);
    grid.resize(700, 300);
    grid.show();
    ASSERT_EQ(grid.cards().size(), 2);
    const LexiconRecentCard *hebrew = grid.cards().at(0);
    EXPECT_EQ(hebrew->width(), 208);
    EXPECT_EQ(hebrew->dotColor(), LexiconLanguage::color(true));
    EXPECT_EQ(hebrew->lemmaLabel()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(hebrew->shownTexts(), (QStringList{"חֶסֶד", "kindness", "247 times"}));
    const LexiconRecentCard *greek = grid.cards().at(1);
    EXPECT_EQ(greek->dotColor(), LexiconLanguage::color(false));
    EXPECT_EQ(greek->shownTexts(), (QStringList{"ἀγάπη", "G26"})) << "the display id, no count line";
    TestSupport::tapCentre(grid.cards().at(1));
    EXPECT_EQ(router.location(), "/lexicon/G0026");

    LexiconRecentGrid empty({});
    EXPECT_TRUE(empty.cards().isEmpty());
}
