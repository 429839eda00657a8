// Which analyses and topics the chips under a reply offer, and the passages they run on.

#include "features/ai_chat/application/assistant_insight_chips.h"

#include "constants/bible_books.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

class AssistantInsightChipsTest : public ::testing::Test
{
protected:
    // The index names the canonical books and no chapter text is supplied, so the chips have to
    // work from book names alone. It is loaded here because the choice itself is made without
    // waiting for anything.
    AssistantInsightChipsTest()
    {
        Json books = Json::array();
        for (const BibleBookMeta &book : kCanonicalBooks()) {
            books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}});
        }
        assets.add(QStringLiteral("assets/bible/translations/kjv/index.json"),
            toJsonBytes(Json{{"id", "kjv"}, {"translation", "kjv"}, {"books", books}}));
        BibleJsonService::Deps deps;
        deps.assets = &assets;
        texts = std::make_unique<BibleJsonService>(deps);
        runTask(texts->loadBibleData(QStringLiteral("kjv")));
    }

    AssistantInsightChoice choose(const QString &reply, const QList<Topic> &topics = {}) const
    {
        return assistantInsightChoice(reply, topics, *texts);
    }

    static QStringList labelsOf(const AssistantInsightChoice &choice)
    {
        QStringList labels;
        for (const AssistantAnalysisChip &chip : choice.analyses) {
            labels.append(chip.label);
        }
        return labels;
    }

    // Declared before the service that keeps a pointer to it, so that it is destroyed after it.
    FakeAssetSource assets;
    std::unique_ptr<BibleJsonService> texts;
};

} // namespace

TEST_F(AssistantInsightChipsTest, TheNumberOfDistinctReferencesDecidesTheAnalyses)
{
    EXPECT_TRUE(choose(QStringLiteral("Nothing cited here.")).isEmpty());
    // A repeated reference counts once, so two mentions of John 3:16 do not make a comparison.
    EXPECT_EQ(labelsOf(choose(QStringLiteral("See John 3:16, and again John 3:16."))), QStringList{"Interpretive Weight · John 3:16"});

    // Two references keep the analysis of the first one and add a chip for the pair; from three
    // on, a joint analysis follows as the third chip.
    const AssistantInsightChoice two = choose(QStringLiteral("Compare 1 John 4:8 with Romans 5:8."));
    EXPECT_EQ(labelsOf(two), (QStringList{"Interpretive Weight · 1 John 4:8", "Compare 1 John 4:8 ↔ Romans 5:8"}));
    EXPECT_EQ(two.analyses[0].confirmation, QStringLiteral("Interpretive Weight for 1 John 4:8"));
    EXPECT_EQ(two.analyses[1].confirmation, QStringLiteral("Reference Weight: 1 John 4:8 against Romans 5:8"));
    // The book's name is the label up to its last space, so a numbered book keeps its number.
    EXPECT_EQ(two.analyses[1].passages,
        (QList<PassageRef>{
            {QStringLiteral("1-john"), QStringLiteral("1 John"), 4, 8, 8}, {QStringLiteral("romans"), QStringLiteral("Romans"), 5, 8, 8}}));
    EXPECT_EQ(two.analyses[1].passages[0].label(), QStringLiteral("1 John 4:8"));

    // Nine mentions, eight of them distinct. The joint analysis takes the first six in the order
    // of the reply, so Luke 2:11 and John 1:1 drop out and the label says 6. "Psalm" comes back
    // under the index's name, "Psalms".
    const AssistantInsightChoice eight = choose(QStringLiteral(
        "Genesis 1:1, Exodus 3:14, Psalm 23:1, Isaiah 53:5-6, Matthew 5:3, Mark 1:1, Luke 2:11, John 1:1 and Genesis 1:1 again."));
    // An ASSERT, because the third chip is read by index right after it.
    ASSERT_EQ(eight.analyses.size(), 3);
    const AssistantAnalysisChip &all = eight.analyses[2];
    EXPECT_EQ(all.label, QStringLiteral("Analyze all 6 together"));
    EXPECT_EQ(all.detail, QStringLiteral("Genesis 1:1 · Exodus 3:14 · Psalms 23:1 · Isaiah 53:5-6 · Matthew 5:3 · Mark 1:1"));
    EXPECT_EQ(all.confirmation,
        QStringLiteral("Multi-Reference Analysis across: Genesis 1:1, Exodus 3:14, Psalms 23:1, Isaiah 53:5-6, Matthew 5:3, Mark 1:1"));
    ASSERT_EQ(all.passages.size(), 6);
    // A verse range stays one passage, here 5 to 6; a single verse repeats its number as the end,
    // as in 4, 8, 8 above.
    EXPECT_EQ(all.passages[3], (PassageRef{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 53, 5, 6}));
    EXPECT_FALSE(eight.analyses[0].detail);

    const AssistantInsightChoice three = choose(QStringLiteral("John 1:1, John 1:2 and John 1:3."));
    // With value(2) a missing chip gives an empty label and a failed comparison instead of a read
    // past the end. Below the limit of six, the label gives the real count.
    EXPECT_EQ(three.analyses.value(2).label, QStringLiteral("Analyze all 3 together"));
}

TEST_F(AssistantInsightChipsTest, TopicsNamedInTheReplyComeWithOrWithoutReferences)
{
    Topic grace;
    grace.id = QStringLiteral("topic-1");
    grace.name = QStringLiteral("Grace");
    grace.isCustom = true;
    // The reply cites no verse, so the topic's name in the text is what keeps the choice from
    // being empty.
    const AssistantInsightChoice choice = choose(QStringLiteral("Grace abounds."), {grace});
    EXPECT_TRUE(choice.analyses.isEmpty());
    EXPECT_EQ(choice.topics, QList<Topic>{grace});
    EXPECT_FALSE(choice.isEmpty());
}
