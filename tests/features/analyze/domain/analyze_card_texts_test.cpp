// The hub's card sizes and texts: rail heights with the text scale, grid columns and
// cells, the featured cards' pills, ready lines and go buttons, topic chips and list rows.

#include "features/analyze/domain/analyze_card_grid_rules.h"
#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/classic_pairs_pool.h"

#include <gtest/gtest.h>

namespace {

// Without an end the passage is a single verse; with one it is labelled as a range, as 4:9 to 10
// below.
PassageRef cardTextPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// The verse's own passage is John 3:16 throughout, and allPassages puts it before the companions.
// The number of passages is therefore one more than the companions given.
FeaturedVerse cardTextVerse(FeaturedAnalysisKind kind, QList<PassageRef> companions, QList<ThemeShare> shares)
{
    FeaturedVerse verse;
    verse.passage = cardTextPassage("john", "John", 3, 16);
    verse.kind = kind;
    verse.companions = std::move(companions);
    verse.distribution = std::move(shares);
    return verse;
}

// The number listed and the total are set apart from each other, because a verse may have more
// topics than its record lists.
FeaturedTopicVerse cardTextTopics(int listed, int total)
{
    FeaturedTopicVerse topics;
    for (int i = 0; i < listed; ++i) {
        topics.topics.append(FeaturedTopic{QString::number(i), QString::number(i), 0xFF000000, false});
    }
    topics.total = total;
    return topics;
}

} // namespace

TEST(AnalyzeCardGridRules, HeightsScaleWithTextAndGridsFitTilesOf150)
{
    using namespace AnalyzeCardGridRules;
    // The scale is held between 1 and 2: at 0.8 the height stays 126, at 1.5 it is 189, and at 3.0
    // it stops at twice 126, which is 252.
    for (const auto &[scale, pairs, clusters] :
        {std::tuple{1.0, 126.0, 130.0}, std::tuple{0.8, 126.0, 130.0}, std::tuple{1.5, 189.0, 195.0}, std::tuple{3.0, 252.0, 260.0}}) {
        EXPECT_DOUBLE_EQ(scaledHeight(126, scale), pairs) << scale;
        EXPECT_DOUBLE_EQ(scaledHeight(130, scale), clusters) << scale;
    }
    // The gaps count too. Two tiles of 150 need 310 with their gap of 10, so 300 gives one column,
    // and three need 470. A width of 100 still gets one column, and 2000 stops at four.
    for (const auto &[width, columns] :
        {std::pair{700.0, 4}, std::pair{300.0, 1}, std::pair{310.0, 2}, std::pair{100.0, 1}, std::pair{2000.0, 4}, std::pair{470.0, 3}}) {
        EXPECT_EQ(columnsFor(width, 10), columns) << width;
    }

    // Five cards in four columns: a full row and one card as wide as the others.
    const QList<QRectF> five = cells(5, 700, 126, 10);
    ASSERT_EQ(five.size(), 5);
    // Three gaps of 10 leave 670 of the 700, which makes 167.5 for each of four columns. The
    // fourth card starts at 3 times 177.5, which is 532.5, and the second row at 126 plus 10.
    EXPECT_EQ(five.at(0), QRectF(0, 0, 167.5, 126));
    EXPECT_EQ(five.at(3), QRectF(532.5, 0, 167.5, 126));
    EXPECT_EQ(five.at(4), QRectF(0, 136, 167.5, 126));
    // Two rows and the one gap between them: 126 + 10 + 126. A single full row has no gap below
    // it, and no cards give 0 rather than a negative gap.
    EXPECT_DOUBLE_EQ(heightFor(5, 700, 126, 10), 262);
    EXPECT_DOUBLE_EQ(heightFor(4, 700, 126, 10), 126);
    EXPECT_DOUBLE_EQ(heightFor(0, 700, 126, 10), 0);
}

TEST(AnalyzeCardTexts, TheFeaturedCardsSayWhatTheyStart)
{
    const QList<ThemeShare> shares{{QStringLiteral("Love"), AnalyzeHue::sky, 60}};
    const FeaturedVerse single = cardTextVerse(FeaturedAnalysisKind::verse, {}, shares);
    // The bar needs both a single verse and shares to draw. The two cards below each lack one of
    // these: bare has no shares, and pair has shares but is a reference.
    EXPECT_TRUE(analyzeShowsThemeBar(single));
    EXPECT_EQ(analyzeFeaturedAction(single), (AnalyzeFeaturedAction{"balance", "Analyze this verse"}));
    EXPECT_EQ(analyzeFeaturedPillLabels(single.allPassages()), QStringList({"John 3:16"}));

    const FeaturedVerse bare = cardTextVerse(FeaturedAnalysisKind::verse, {}, {});
    EXPECT_FALSE(analyzeShowsThemeBar(bare));
    EXPECT_EQ(analyzeReadyText(bare), QStringLiteral("Passage picked for you \u00B7 nothing to set up"));

    const FeaturedVerse pair = cardTextVerse(FeaturedAnalysisKind::reference, {cardTextPassage("1-john", "1 John", 4, 9, 10)}, shares);
    EXPECT_FALSE(analyzeShowsThemeBar(pair));
    // The count includes the verse's own passage: one companion makes two. A lone passage is named
    // without a number.
    EXPECT_EQ(analyzeReadyText(pair), QStringLiteral("2 passages picked for you \u00B7 nothing to set up"));
    EXPECT_EQ(analyzeFeaturedAction(pair), (AnalyzeFeaturedAction{"swap_horiz", "See how they connect"}));
    EXPECT_EQ(analyzeFeaturedPillLabels(pair.allPassages()), QStringList({"John 3:16", QStringLiteral("1 John 4:9\u201310")}));

    const FeaturedVerse four = cardTextVerse(FeaturedAnalysisKind::multiReference,
        {cardTextPassage("romans", "Romans", 5, 8), cardTextPassage("1-john", "1 John", 4, 9),
            cardTextPassage("genesis", "Genesis", 22, 8)},
        {});
    EXPECT_EQ(analyzeFeaturedAction(four), (AnalyzeFeaturedAction{"auto_awesome", "Compare all 4 passages"}));
    // Pills use short book names, so Romans becomes Rom and Genesis becomes Gen, while John and 1
    // John stay as they are.
    EXPECT_EQ(analyzeFeaturedPillLabels(four.allPassages()), QStringList({"John 3:16", "Rom 5:8", "1 John 4:9", "Gen 22:8"}));

    // Topic chips: four at most, the more chip counting the total beyond them.
    for (const auto &[listed, total, chips, more] :
        {std::tuple{1, 1, 1, 0}, std::tuple{4, 4, 4, 0}, std::tuple{6, 9, 4, 5}, std::tuple{2, 3, 2, 1}}) {
        // Of six listed and nine in total, four chips are shown and 9 - 4 = 5 remain. With two
        // listed of three, the remainder is counted from the two chips shown, not from the limit
        // of four, and is 1.
        EXPECT_EQ(analyzeTopicChipCount(cardTextTopics(listed, total)), chips) << listed << " of " << total;
        EXPECT_EQ(analyzeTopicMoreCount(cardTextTopics(listed, total)), more) << listed << " of " << total;
    }
    // One topic takes the singular, so the noun has to follow the number.
    EXPECT_EQ(analyzeTopicReadyText(1), QStringLiteral("1 topic grounded in this verse \u00B7 nothing to set up"));
    EXPECT_EQ(analyzeTopicReadyText(3), QStringLiteral("3 topics grounded in this verse \u00B7 nothing to set up"));
}

TEST(AnalyzeCardTexts, ListRowsCarryTheirItemAndLabels)
{
    EXPECT_EQ(analyzeThemeCountText(1), QStringLiteral("1 analysis"));
    EXPECT_EQ(analyzeThemeCountText(2), QStringLiteral("2 analyses"));
    EXPECT_EQ(analyzeHeavyVerseKicker(kBrowseTopicGroups().front().verses.front()), QStringLiteral("PROVIDENCE \u00B7 61%"));

    const QList<AnalyzeSeeAllRowData> pairs = analyzeSeeAllRows(kClassicPairsPool());
    // The list of all pairs is not cut as the rail is: each pair of the pool gets a row.
    ASSERT_EQ(pairs.size(), 24);
    EXPECT_EQ(pairs.front().kicker, QStringLiteral("SAME PERSON"));
    EXPECT_EQ(pairs.front().title, kClassicPairsPool().front().title());
    EXPECT_EQ(pairs.front().hues, (QList<AnalyzeHue>{AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::sky}));
    // The row's item can hold more than one type, and std::get throws if it holds another than the
    // one asked for. Rows keep the pool's order, so the same index finds the same pair.
    EXPECT_EQ(std::get<AnalysisPair>(pairs.at(6).item), kClassicPairsPool().at(6));
    EXPECT_EQ(pairs.at(2).kicker, QStringLiteral("TYPOLOGY"));

    FeaturedVerse verse = cardTextVerse(FeaturedAnalysisKind::verse, {}, {});
    verse.passage = cardTextPassage("romans", "Romans", 8, 28);
    verse.kindLabel = QStringLiteral("Interpretive Analysis");
    const AnalyzeSeeAllRowData row = analyzeSeeAllRows(QList<FeaturedVerse>{verse}).front();
    // The kicker of a verse row is its own kindLabel in capitals, where a pair's comes from its
    // type.
    EXPECT_EQ(row.kicker, QStringLiteral("INTERPRETIVE ANALYSIS"));
    EXPECT_EQ(row.title, QStringLiteral("Rom 8:28"));
    EXPECT_TRUE(row.hues.isEmpty());
}
