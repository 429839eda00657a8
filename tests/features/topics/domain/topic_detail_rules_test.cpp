// A topic page's section rules: tab rows by width, the grid's columns and rows, the hero
// buttons' colours on light and dark surfaces, the card lines, the AI tag's texts and the
// encoded addresses.

#include "features/topics/domain/topic_detail_rules.h"

#include <gtest/gtest.h>

namespace {

using T = TopicRelatedTab;

// Calls the page's rules as plain functions of widths, colours and summaries, with no widget
// involved. Widths are tried on both sides of each switch, colours on one light and one dark
// surface, and the card texts on a summary that is filled in step by step, so each optional part
// is seen both absent and present.
TEST(TopicDetailRulesTest, TabRowsAndGridColumnsByWidth)
{
    EXPECT_EQ(topicRelatedTabRows(560), (QList<QList<T>>{{T::letters, T::hymns, T::scripture, T::notes, T::connections}}));
    // One unit below 560 the five tabs break into pairs, leaving the fifth alone in the last row.
    EXPECT_EQ(topicRelatedTabRows(559), (QList<QList<T>>{{T::letters, T::hymns}, {T::scripture, T::notes}, {T::connections}}));
    // The label is not the enumerator's name: notes are shown as "Studies".
    EXPECT_EQ(topicRelatedTabLabel(T::notes), "Studies");
    for (const auto &[width, columns] : {std::pair{719.0, 1}, {720.0, 2}, {1099.0, 2}, {1100.0, 3}}) {
        EXPECT_EQ(topicRelatedGridColumns(width), columns) << width;
    }
    // Rows hold item indices, and the last is left short instead of padded: five items in three
    // columns give 0 to 2, then 3 and 4.
    EXPECT_EQ(topicRelatedGridRows(5, 3), (QList<QList<int>>{{0, 1, 2}, {3, 4}}));
    EXPECT_TRUE(topicRelatedGridRows(0, 3).isEmpty());
}

TEST(TopicDetailRulesTest, HeroButtonColoursFollowTheSurfacesLuminance)
{
    const Color topic = Color::rgb(0x3B7BC0);
    const TopicHeroButtonColours light = topicHeroButtonColours(topic, Color::rgb(0xFFFFFF));
    // The expected colours come from the same mixing helpers, so this pins the fractions and
    // opacities. On a light surface icon and border are mixed towards black.
    EXPECT_EQ(light.icon, lerpColor(topic, Color::rgb(0), 0.45));
    EXPECT_EQ(light.border, lerpColor(topic, Color::rgb(0), 0.35).withOpacity(0.55));
    EXPECT_EQ(light.fill, topic.withOpacity(0.30));
    const TopicHeroButtonColours dark = topicHeroButtonColours(topic, Color::rgb(0x1A2430));
    // On a dark surface the icon is mixed towards white instead, while border and fill keep the
    // topic's own colour and differ only in opacity.
    EXPECT_EQ(dark.icon, lerpColor(topic, Color::rgb(0xFFFFFF), 0.55));
    EXPECT_EQ(dark.border, topic.withOpacity(0.45));
    EXPECT_EQ(dark.fill, topic.withOpacity(0.22));
}

TEST(TopicDetailRulesTest, CardLinesTagTextsAndAddresses)
{
    TopicHymnSummary hymn;
    hymn.id = QStringLiteral("a b&c");
    hymn.title = QStringLiteral("Amazing Grace");
    // With only a title set the detail is empty: missing parts leave no stray separators, and the
    // title is not repeated.
    EXPECT_EQ(topicHymnCardDetail(hymn), "");
    hymn.author = QStringLiteral("John Newton");
    hymn.hymnalShortCode = QStringLiteral("OH");
    EXPECT_EQ(topicHymnCardDetail(hymn), "John Newton · OH");
    hymn.kind = QStringLiteral("psalm");
    EXPECT_EQ(topicHymnCardDetail(hymn), "John Newton · OH · psalm");
    // The space and the ampersand must be encoded; a bare ampersand would end the play parameter
    // after "a b".
    EXPECT_EQ(topicHymnPlayerLocation(hymn.id), "/now-playing?play=a%20b%26c");

    TopicLetterSummary letter;
    letter.id = QStringLiteral("calvin/1");
    letter.title = QStringLiteral("To the King of France");
    // The full title stands in until a short title is set.
    EXPECT_EQ(topicLetterCardTitle(letter), "To the King of France");
    EXPECT_EQ(topicLetterCardDetail(letter), "");
    letter.shortTitle = QStringLiteral("To Francis");
    letter.author = QStringLiteral("John Calvin");
    letter.yearWritten = 1536;
    letter.tradition = QStringLiteral("Reformed");
    EXPECT_EQ(topicLetterCardTitle(letter), "To Francis");
    EXPECT_EQ(topicLetterCardDetail(letter), "John Calvin · 1536 · Reformed");
    // An unencoded slash in the id would split it into two path segments.
    EXPECT_EQ(topicLetterLocation(letter.id), "/letters/calvin%2F1");
    EXPECT_EQ(topicBookInsightsLocation(QStringLiteral("1-john"), QStringLiteral("a&b")), "/insights/1-john?topic=a%26b");

    EXPECT_EQ(topicAiMatchedText(QStringLiteral("word")), "Matched by AI · uses the word");
    EXPECT_EQ(topicAiMatchedText(QStringLiteral("definition")), "Matched by AI · teaches the idea");
    // An unknown kind reads the same as none: the plain text without a reason.
    EXPECT_EQ(topicAiMatchedText(QStringLiteral("other")), "Matched by AI");
    EXPECT_EQ(topicAiMatchedText(std::nullopt), "Matched by AI");
}

} // namespace
