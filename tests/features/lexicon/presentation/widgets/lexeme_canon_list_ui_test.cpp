// The canon list: which rows answer a tap, the sort switch, and grabs of ἀγάπη's list in
// both orders and both palettes over the generated lemma index.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_list.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A three-book canon with easy rates: John has 7 in 1,000 words, Romans 1 in 20,000, and Acts is
// missing from the lemma's counts, so it is the book without the word. The total of 8 is 7 + 1 and
// has to be kept in step with the counts.
LexemeStats canonListSmallStats()
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000, "acts": 3000, "romans": 20000},
        "order": ["john", "acts", "romans"], "totalWords": 24000,
        "lemmas": {"G0026": {"b": {"john": 7, "romans": 1}, "f": [["ἀγάπη", 8]], "n": 8}}}}})");
    return LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
}

} // namespace

TEST(LexemeCanonList, BooksWithTheWordAnswerATapAndTheSwitchCallsBackEveryTime)
{
    QStringList tapped;
    QList<CanonListSort> sorts;
    LexemeCanonList::Inputs inputs;
    inputs.stats = canonListSmallStats();
    // Romans gets no display name on purpose: its tap must still report the id.
    inputs.bookNames = {{"john", "John"}};
    inputs.bookFilter = QStringLiteral("john");
    inputs.onBookTap = [&](const QString &bookId) { tapped.append(bookId); };
    inputs.onSortChanged = [&](CanonListSort sort) { sorts.append(sort); };
    LexemeCanonList list(inputs);
    list.resize(390, list.heightForWidth(390));
    list.show();
    TestSupport::pumpFrame();
    // Three books and two headings: row 0 is a heading, 1 John, 2 Acts, 3 a heading and 4 Romans.
    // The taps below depend on these places.
    ASSERT_EQ(list.rows().size(), 5);
    EXPECT_GE(list.rowRect(1).height(), 44);
    TestSupport::tapAt(&list, list.rowRect(2).center());
    EXPECT_TRUE(tapped.isEmpty()) << "Acts lacks the word";
    TestSupport::tapAt(&list, list.rowRect(0).center());
    EXPECT_TRUE(tapped.isEmpty()) << "a heading is no book";
    TestSupport::tapAt(&list, list.rowRect(1).center());
    TestSupport::tapAt(&list, list.rowRect(4).center());
    EXPECT_EQ(tapped, QStringList({"john", "romans"})) << "the selected book calls back with its own id again";
    // The callback records the order and the test hands nothing back to the list, yet both taps
    // have to arrive, in the order they were made.
    TestSupport::tapAt(&list, list.sortRect(CanonListSort::ranked).center());
    TestSupport::tapAt(&list, list.sortRect(CanonListSort::canonical).center());
    EXPECT_EQ(sorts, QList<CanonListSort>({CanonListSort::ranked, CanonListSort::canonical}));
}

TEST(LexemeCanonList, GrabsOfAgapeInBothOrdersAndBothPalettes)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    for (const auto &[palette, sort] :
        {std::pair{QStringLiteral("light"), CanonListSort::canonical}, std::pair{QStringLiteral("light"), CanonListSort::ranked},
            std::pair{QStringLiteral("dark"), CanonListSort::canonical}, std::pair{QStringLiteral("dark"), CanonListSort::ranked}}) {
        // Applied before the list is built, so colours read during construction already belong to
        // this palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        LexemeCanonList::Inputs inputs;
        inputs.stats = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
        inputs.bookNames = {{"romans", "Romans"}, {"1-john", "1 John"}};
        inputs.bookFilter = QStringLiteral("romans");
        inputs.sort = sort;
        QWidget window;
        auto *list = new LexemeCanonList(inputs);
        LexiconViewTestSupport::placeOnCardSurface(window, list);
        // The list is measured at 366, which is 390 less the 24 left around it, and the same 24 is
        // added to its height. Measuring at the full 390 could give a height that is too small.
        window.resize(390, list->heightForWidth(366) + 24);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(window.grab().toImage(),
            (sort == CanonListSort::canonical ? QStringLiteral("lexeme-canon-list-G0026-390-canonical-")
                                              : QStringLiteral("lexeme-canon-list-G0026-390-ranked-"))
                + palette);
    }
    // The palette is shared by the whole process; without the reset, later tests would run in the
    // dark one.
    AppColors::resetToInitial();
}
