// A verse's provenance bar and legend: which links get their own segment, how the rest
// merges, the groups and their "+N more".

#include "features/insights/presentation/widgets/topic_provenance_views.h"

#include "shared/state/app_colors.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

QList<VerseTopicLink> provenanceLinks(const char *topic, const char *code, int times)
{
    return QList<VerseTopicLink>(times, VerseTopicLink{QString::fromLatin1(topic), QString::fromLatin1(code)});
}

} // namespace

TEST(TopicProvenanceBar, GivesHeavyLinksTheirOwnSegmentAndMergesTheRest)
{
    // One confessional link among 100 inferred: 1.0 of 31.0 is its own, the rest merges.
    const QList<VerseTopicLink> mixed = provenanceLinks("grace", "c", 1) + provenanceLinks("sin", "l", 100);
    const QList<ProvenanceBarSegment> segments = provenanceBarSegments(mixed, {});
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments.at(0).flex, 1000);
    EXPECT_EQ(segments.at(0).opacity, 1.0);
    EXPECT_FALSE(segments.at(0).rest);
    EXPECT_TRUE(segments.at(1).rest);
    EXPECT_EQ(segments.at(1).flex, 30000);
    EXPECT_EQ(segments.at(1).color, AppColors::textMuted());
    EXPECT_EQ(segments.at(1).opacity, 0.25);

    // Links that each reach 1.2 % leave no rest; a citation shows at 70 %.
    const QList<ProvenanceBarSegment> even = provenanceBarSegments(provenanceLinks("faith", "r", 3), {});
    ASSERT_EQ(even.size(), 3);
    EXPECT_EQ(even.at(0).flex, 700);
    EXPECT_EQ(even.at(0).opacity, 0.7);
    EXPECT_TRUE(provenanceBarSegments({}, {}).isEmpty());

    TopicProvenanceBar bar(mixed, {});
    bar.resize(201, TopicProvenanceBar::kHeight);
    const QList<QRectF> rects = bar.segmentRects();
    // 200 pixels shared 1 : 30 after the own segment's 1-pixel gap.
    EXPECT_NEAR(rects.at(0).width(), 200.0 / 31, 1e-9);
    EXPECT_NEAR(rects.at(1).left(), 200.0 / 31 + 1, 1e-9);
    TopicProvenanceBar none({}, {});
    EXPECT_EQ(none.height(), 0);
}

TEST(TopicProvenanceLegend, GroupsLinksByProvenanceAndCountsEveryLink)
{
    const QList<VerseTopicLink> links = provenanceLinks("ai-topic", "l", 5) + provenanceLinks("grace", "c", 2);
    TopicProvenanceLegend few(links, {}, 3);
    EXPECT_EQ(few.texts(),
        (QStringList{"Confessional proof-texts · 2", "Grace", "Grace", "AI-suggested · 5", "Ai Topic", "Ai Topic", "Ai Topic", "+2 more"}));
    TopicProvenanceLegend all(links, {}, 8);
    EXPECT_FALSE(all.texts().contains("+2 more"));
    EXPECT_EQ(all.texts().size(), 9);
    EXPECT_TRUE(TopicProvenanceLegend({}, {}, 3).texts().isEmpty());
}
