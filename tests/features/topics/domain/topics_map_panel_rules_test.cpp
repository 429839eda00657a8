// The topic map panel's rules: mostly cited links, the cited share from the cloud, the
// swatch of a study colour, the grounded bar with its fallbacks and gaps, and the texts of
// key verses, the corpus line, chips and the footer.

#include "features/topics/domain/topics_map_panel_rules.h"

#include <gtest/gtest.h>

namespace {

// Only the two counts are set, since the rule and the label read the link's share from them.
TopicCloudLink panelRulesLink(int shared, int cited)
{
    TopicCloudLink link;
    link.sharedVerses = shared;
    link.citedVerses = cited;
    return link;
}

// The cloud node holds just a total and a cited part; what is tagged by AI alone has to be worked
// out as the difference.
TopicCloudNode panelRulesNode(int verses, int cited)
{
    TopicCloudNode node;
    node.verseCount = verses;
    node.citedCount = cited;
    return node;
}

} // namespace

TEST(TopicsMapPanelRules, LinksAreMostlyCitedFromAQuarterAndChipsSaySo)
{
    // The limit is a quarter and includes it: 3 of 10 and exactly 2 of 8 pass, while 2 of 10 is 20
    // % and does not.
    EXPECT_TRUE(topicCloudLinkMostlyCited(panelRulesLink(10, 3)));
    EXPECT_FALSE(topicCloudLinkMostlyCited(panelRulesLink(10, 2)));
    EXPECT_TRUE(topicCloudLinkMostlyCited(panelRulesLink(8, 2)));
    // 3 of 1234 is far below a quarter. The count is written without a thousands separator here,
    // unlike in the corpus line.
    EXPECT_EQ(topicCloudLinkChipAccessibleLabel(QStringLiteral("Faith"), panelRulesLink(1234, 3)),
        QStringLiteral("Faith, 1234 shared verses, mostly AI-tagged"));
    EXPECT_EQ(topicCloudLinkChipAccessibleLabel(QStringLiteral("Faith"), panelRulesLink(12, 12)),
        QStringLiteral("Faith, 12 shared verses, mostly cited"));
}

TEST(TopicsMapPanelRules, CitedPercentComesFromTheCloudWithHalvesUp)
{
    // A node without verses gives 0 instead of a division by zero. 1 of 8 is 12.5 and rounds up to
    // 13, 1 of 200 is 0.5 and becomes 1, and 1 of 3 goes down to 33.
    const std::vector<std::tuple<int, int, int>> cases = {{0, 0, 0}, {8, 1, 13}, {200, 1, 1}, {3, 1, 33}, {10, 10, 100}};
    for (const auto &[verses, cited, percent] : cases) {
        EXPECT_EQ(topicsMapCitedPercent(panelRulesNode(verses, cited)), percent) << verses << "/" << cited;
    }
}

TEST(TopicsMapPanelRules, TheGroundedHeadingSharesWhatItsKeysCount)
{
    // The counts are confession, cited and AI only, and the share is cited over the sum of all
    // three. So 30 of 40 gives 75 %, 1 of 8 gives 12.5 and rounds to 13 %, and 116 confessions
    // with nothing cited give a real 0 %.
    const std::vector<std::pair<TopicsMapGroundedCounts, QString>> cases = {
        // Justification on the built-in data: proof texts only, none cited by a theologian.
        {{116, 0, 0}, QStringLiteral("How it's grounded · 0% cited by theologians")},
        {{0, 30, 10}, QStringLiteral("How it's grounded · 75% cited by theologians")},
        {{1, 1, 6}, QStringLiteral("How it's grounded · 13% cited by theologians")},
        {{0, 5, 0}, QStringLiteral("How it's grounded · 100% cited by theologians")},
        // A topic without detail: nothing counted, no share claimed.
        {{0, 0, 0}, QStringLiteral("How it's grounded")},
    };
    for (const auto &[counts, heading] : cases) {
        EXPECT_EQ(topicsMapGroundedHeading(counts), heading) << counts.confession << "/" << counts.cited << "/" << counts.aiOnly;
    }
}

TEST(TopicsMapPanelRules, SwatchReadsTheHexDigitsElseTheTopicColour)
{
    const Color topic = Color::rgb(0x34C46B);
    // The hash is optional, and eight digits are accepted with the leading FF as alpha. A missing
    // text, a hash with no digits and anything with a letter beyond F fall back to the topic's
    // colour; "#12GG45" has the right length and still fails.
    const std::vector<std::pair<std::optional<QString>, Color>> cases = {
        {QStringLiteral("#1E88E5"), Color::rgb(0x1E88E5)},
        {QStringLiteral("1E88E5"), Color::rgb(0x1E88E5)},
        {QStringLiteral("#FF1E88E5"), Color::rgb(0x1E88E5)},
        {std::nullopt, topic},
        {QStringLiteral("#"), topic},
        {QStringLiteral("blue"), topic},
        {QStringLiteral("#12GG45"), topic},
    };
    for (const auto &[text, colour] : cases) {
        EXPECT_EQ(topicsMapSwatch(text, topic), colour) << text.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST(TopicsMapPanelRules, GroundedCountsFallBackToTheCloud)
{
    // Without detail the confession count is 0 and the AI-only part is the rest of the cloud's
    // verses, 40 - 30 = 10.
    EXPECT_EQ(topicsMapGroundedCounts(panelRulesNode(40, 30), std::nullopt), (TopicsMapGroundedCounts{0, 30, 10}));
    // More cited than total would give -10, so the rest is held at 0 while the cited count stays
    // as it is.
    EXPECT_EQ(topicsMapGroundedCounts(panelRulesNode(40, 50), std::nullopt), (TopicsMapGroundedCounts{0, 50, 0}));
    // Detail replaces the cloud's numbers entirely, even where its cited count is 0 and the cloud
    // says 30.
    EXPECT_EQ(topicsMapGroundedCounts(panelRulesNode(40, 30), TopicsMapGroundedCounts{5, 0, 2}), (TopicsMapGroundedCounts{5, 0, 2}));
}

TEST(TopicsMapPanelRules, GroundedBarLeavesEmptyGroupsOutAndKeepsTheLaterGaps)
{
    using G = TopicsMapGroundedGroup;
    // The segments are turned into tuples so that a whole bar can be compared in one step,
    // including how many segments it has.
    const auto describe = [](const QList<TopicsMapGroundedSegment> &segments) {
        std::vector<std::tuple<G, double, double>> out;
        for (const TopicsMapGroundedSegment &segment : segments) {
            out.emplace_back(segment.group, segment.left, segment.width);
        }
        return out;
    };
    // A drawn cited or AI-only segment has a gap of 2 before it, and the rest of the width is
    // shared by count. For 1, 1 and 2 at width 104 that leaves 100, so the widths are 25, 25 and
    // 50, starting at 0, 27 and 54. Confessions alone need no gap and fill all 104.
    const std::vector<std::tuple<TopicsMapGroundedCounts, std::vector<std::tuple<G, double, double>>>> cases = {
        {{1, 1, 2}, {{G::confession, 0, 25}, {G::cited, 27, 25}, {G::aiOnly, 54, 50}}},
        // Without confessions the cited segment still has its gap.
        {{0, 1, 1}, {{G::cited, 2, 50}, {G::aiOnly, 54, 50}}},
        {{3, 0, 0}, {{G::confession, 0, 104}}},
        {{0, 0, 0}, {}},
    };
    for (const auto &[counts, expected] : cases) {
        EXPECT_EQ(describe(topicsMapGroundedSegments(counts, 104)), expected) << counts.confession << counts.cited << counts.aiOnly;
    }

    const Color topic = Color::rgb(0x34C46B);
    const Color muted = Color::rgb(0x808080);
    const Color background = Color::rgb(0xFFFFFF);
    // The AI-only colour is the muted one moved 45 % towards the background. The cited colour lies
    // halfway between it and the topic's, so the three groups fade in steps.
    const Color aiOnly = lerpColor(muted, background, 0.45);
    EXPECT_EQ(topicsMapGroundedColor(G::confession, topic, muted, background), topic);
    EXPECT_EQ(topicsMapGroundedColor(G::aiOnly, topic, muted, background), aiOnly);
    EXPECT_EQ(topicsMapGroundedColor(G::cited, topic, muted, background), lerpColor(topic, aiOnly, 0.5));
}

TEST(TopicsMapPanelRules, TextsOfKeyVersesCorpusLineAndFooter)
{
    TopicVerseRef ref;
    // The id is a slug with a number in it, which shows that the hyphen becomes a space. The
    // visible reference is in capitals, while the accessible label keeps normal case.
    ref.bookId = QStringLiteral("1-john");
    ref.chapter = 4;
    ref.verse = 8;
    EXPECT_EQ(topicsMapKeyVerseReference(ref), QStringLiteral("1 JOHN 4:8"));
    EXPECT_EQ(topicsMapKeyVerseAccessibleLabel(ref), QStringLiteral("Read 1 John 4:8"));

    // Only a count of exactly 1 takes the singular, so 0 is plural, and numbers from a thousand up
    // get a separator.
    const std::vector<std::tuple<int, int, QString>> lines = {
        {1, 1, QStringLiteral("Also tagged in 1 letter and 1 hymn.")},
        {0, 0, QStringLiteral("Also tagged in 0 letters and 0 hymns.")},
        {1234, 2, QStringLiteral("Also tagged in 1,234 letters and 2 hymns.")},
    };
    for (const auto &[letters, hymns, text] : lines) {
        // The line is built from styled runs, so they are joined into plain text before the
        // wording is compared.
        EXPECT_EQ(topicsMapRunsText(topicsMapCorpusLine(letters, hymns)), text);
    }
    // Joining loses the styling, so the weight of the second run is checked separately.
    EXPECT_TRUE(topicsMapCorpusLine(3, 4).at(1).bold);

    EXPECT_EQ(topicsMapNextLabel(QStringLiteral("Faith")), QStringLiteral("Next: Faith"));
    // Without a next topic the label drops the colon as well as the name.
    EXPECT_EQ(topicsMapNextLabel(std::nullopt), QStringLiteral("Next"));
}
