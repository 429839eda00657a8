// The forms list: the fifteen it shows until "Show all", and grabs of ʾĕlōhîm's forms in both palettes
// over the generated tagged text.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Checks the list first on matrices built by hand and then on one built from generated tokens. The
// helper gives row i the figure 400 - i * 20, so sixteen forms run from 400 down to 100, and odd
// rows carry an empty parsing text. The first test taps the footer back and forth, then tries the
// exact limit and an empty matrix. The second goes from lemma index to tokens to matrix and builds
// a fresh list for each palette, since the palette is set for the whole process.
ParsingMatrix formsListMatrix(int forms)
{
    ParsingMatrix matrix;
    for (int i = 0; i < forms; ++i) {
        matrix.forms.append(ParsingForm{400 - i * 20, QStringLiteral("form%1").arg(i), i % 2 ? QString() : QStringLiteral("noun")});
    }
    return matrix;
}

} // namespace

TEST(LexemeFormsList, FifteenFormsShowUntilShowAllAndShowFewerHoldsThemBackAgain)
{
    {
        LexemeFormsList list(formsListMatrix(16));
        // The tap further down needs a laid-out, visible button, so the list is sized, shown and
        // pumped first.
        list.resize(390, 900);
        list.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(list.shownForms(), 15);
        EXPECT_EQ(list.footerText(), QStringLiteral("Showing the top 15 of 16 forms"));
        ASSERT_NE(list.footerButton(), nullptr);
        ASSERT_TRUE(list.footerButton()->isVisibleTo(&list));
        TestSupport::tapCentre(list.footerButton());
        TestSupport::pumpFrame();
        EXPECT_TRUE(list.expanded());
        EXPECT_EQ(list.shownForms(), 16);
        EXPECT_EQ(list.footerText(), QStringLiteral("Showing all 16 forms"));
        EXPECT_EQ(list.footerAction(), QStringLiteral("Show fewer"));
        TestSupport::tapCentre(list.footerButton());
        TestSupport::pumpFrame();
        EXPECT_EQ(list.shownForms(), 15);
    }
    {
        // Fifteen forms are exactly the limit. The button exists here but stays hidden, whereas
        // the empty list below has no button at all.
        LexemeFormsList list(formsListMatrix(15));
        list.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(list.shownForms(), 15);
        EXPECT_FALSE(list.footerButton()->isVisibleTo(&list)) << "nothing held back, no footer";
    }
    LexemeFormsList empty{ParsingMatrix{}};
    const QList<QLabel *> labels = empty.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("No tagged forms for this word."));
    EXPECT_EQ(empty.footerButton(), nullptr);
}

TEST(LexemeFormsList, GrabsOfElohimsFormsCollapsedInBothPalettes)
{
    // Both statics are destroyed in reverse order, so the asset source outlives the books that
    // hold a pointer to it.
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    const QList<LexemeToken> tokens = LexiconViewTestSupport::tokensOf(index, books, "H0430");
    const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(true, std::nullopt, tokens);
    ASSERT_TRUE(matrix);
    // With fifteen forms or fewer nothing would be held back and the collapsed footer would not
    // appear.
    ASSERT_GT(matrix->forms.size(), 15);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The palette is set before the list is built, so construction and painting both see the
        // same colours.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget window;
        auto *list = new LexemeFormsList(*matrix);
        LexiconViewTestSupport::placeOnCardSurface(window, list);
        window.resize(390, 900);
        window.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(list->footerText(), QStringLiteral("Showing the top 15 of %1 forms").arg(matrix->forms.size()));
        TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexeme-forms-H0430-collapsed-") + palette);
    }
    AppColors::resetToInitial();
}
