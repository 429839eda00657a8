// The narrow cloud's card: the hint without a selection; the relation box only with a
// linked previous step (either side's list), with its summary and verse chips that open
// their verse; a blank description left out; link chips that focus and are never shown
// visited; Open topic; grabs of the generated cloud at a phone width in both palettes.

#include "features/topics/presentation/widgets/topics_cloud_card.h"

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// grace lists faith (two example verses) and mercy (none); hope is linked only in its
// own list to grace; peace stands alone.
std::shared_ptr<const TopicCloud> cardCloud()
{
    // In each topic n is the verse total and g the part cited by theologians, so grace reads 30 of
    // 40, or 75%. An nb entry holds the linked id, the shared verses, the cited ones among them,
    // and examples written as book index, chapter and verse.
    const Json topics = Json::array({
        Json{{"id", "grace"}, {"n", 40}, {"g", 30}, {"p", {0, 0, 0}},
            {"nb", Json::array({Json{"faith", 12, 12, Json::array({"0:3:24", "1:2:8"})}, Json{"mercy", 4, 4, Json::array()}})}},
        Json{{"id", "faith"}, {"n", 30}, {"g", 30}, {"p", {1, 0, 0}}, {"nb", Json::array()}},
        Json{{"id", "mercy"}, {"n", 3}, {"g", 1}, {"p", {2, 0, 0}}, {"nb", Json::array()}},
        Json{{"id", "hope"}, {"n", 8}, {"g", 2}, {"p", {3, 0, 0}}, {"nb", Json::array({Json{"grace", 5, 5, Json::array({"1:5:2"})}})}},
        Json{{"id", "peace"}, {"n", 0}, {"g", 0}, {"p", {4, 0, 0}}, {"nb", Json::array()}},
    });
    // The position in this list is what an example's first number refers to: "1:2:8" is book 1,
    // Ephesians, 2:8. Json::array is spelled out for the pairs because a plain braced list of
    // string pairs would become an object, as it does for the topics above.
    const Json books = Json::array({Json::array({"romans", "Romans"}), Json::array({"ephesians", "Ephesians"})});
    // Display names come from this map and not from the topic entries, so every id used above
    // needs a name here.
    return TopicCloud::fromJson(Json{{"topics", topics}, {"books", books}},
        {{"grace", "Grace"}, {"faith", "Faith"}, {"mercy", "Mercy"}, {"hope", "Hope"}, {"peace", "Peace"}});
}

// The callbacks write into these lists instead of navigating. Googletest builds a new fixture for
// each test, so the lists start empty every time.
class TopicsCloudCardTest : public ::testing::Test
{
protected:
    // The callbacks capture the fixture, so a card must not outlive it; the tests keep their cards
    // as locals. The description is the same whichever topic is selected.
    TopicsCloudCard::Inputs inputs(std::optional<QString> selected, std::optional<QString> previous = std::nullopt)
    {
        TopicsCloudCard::Inputs in;
        in.cloud = cloud;
        in.selectedId = std::move(selected);
        in.previousId = std::move(previous);
        // The padding is deliberate: the card has to show this text trimmed.
        in.description = QStringLiteral("  God's favour to the undeserving.  ");
        in.focus = [this](const QString &id) { focused.append(id); };
        in.openTopic = [this](const QString &id) { opened.append(id); };
        in.openVerse = [this](const TopicCloudVerse &verse) { verses.append(verse); };
        return in;
    }

    std::shared_ptr<const TopicCloud> cloud = cardCloud();
    QStringList focused;
    QStringList opened;
    QList<TopicCloudVerse> verses;
};

TEST_F(TopicsCloudCardTest, WithoutASelectionOnlyTheHintShows)
{
    // No selection and an id that the cloud does not hold must end in the same state, so the
    // second case goes through setInputs on the same card.
    TopicsCloudCard card(inputs(std::nullopt));
    EXPECT_EQ(card.texts(), QStringList{"Tap a sphere to see the topics that share the most Scripture with it."});
    EXPECT_EQ(card.relation(), nullptr);
    EXPECT_EQ(card.openButton(), nullptr);
    // A selection that left the cloud reads the same.
    card.setInputs(inputs(QStringLiteral("gone")));
    EXPECT_EQ(card.texts().size(), 1);
}

TEST_F(TopicsCloudCardTest, TheSelectedTopicsLinesChipsAndOpenTopic)
{
    TopicsCloudCard card(inputs(QStringLiteral("grace")));
    // The card gets a size and is shown before the clicks, because QTest aims at the middle of
    // each child and the children need their places first.
    card.resize(400, 600);
    card.show();
    EXPECT_EQ(card.relation(), nullptr);
    EXPECT_EQ(card.texts(),
        QStringList({"TOPIC · 40 VERSES", "Grace", "God's favour to the undeserving.",
            "75% of its verses are cited by theologians; the rest are AI-tagged.", "CONNECTS TO",
            "Numbers are shared verses. A filled dot means at least a quarter of them are cited by theologians."}));
    // Chips come from the topic's own list only. Hope links to grace in its own list, yet it gets
    // no chip here, unlike in the relation box, which looks at both lists.
    const auto chips = card.chips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->name(), "Faith");
    EXPECT_EQ(chips[1]->name(), "Mercy");
    EXPECT_FALSE(chips[0]->visited());
    QTest::mouseClick(chips[1], Qt::LeftButton);
    // The click hands over the id, not the shown name. The card does not select mercy by itself:
    // its inputs are unchanged, so Open topic below still opens grace.
    EXPECT_EQ(focused, QStringList{"mercy"});
    QTest::mouseClick(card.openButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"grace"});

    // A blank description is left out; no verses read 0 %.
    auto in = inputs(QStringLiteral("peace"));
    in.description = QStringLiteral("   ");
    card.setInputs(in);
    // With the description gone, the percentage moves up to third place. Peace has 0 of 0 verses,
    // so the share must come out as 0 and not as a division by zero.
    EXPECT_EQ(card.texts().mid(0, 3),
        QStringList({"TOPIC · 0 VERSES", "Peace", "0% of its verses are cited by theologians; the rest are AI-tagged."}));
    EXPECT_TRUE(card.chips().isEmpty());
}

TEST_F(TopicsCloudCardTest, TheRelationBoxNeedsALinkedPreviousStepInEitherList)
{
    // One row is a step from previous to selected, with the box expected for it; chips are the
    // short labels in the order of the link's examples.
    struct Case
    {
        const char *previous;
        const char *selected;
        const char *summary; // null: no box
        QStringList chips;
    };
    // Faith's own list is empty, so the first row finds its link in the previous topic's list,
    // while hope's row finds it in the selected topic's. The last two rows fail for different
    // reasons: two known topics without a link, and a previous id that the cloud lacks.
    const Case cases[] = {
        {"grace", "faith", "12 shared verses · 12 cited by theologians", {"Rom 3:24", "Eph 2:8"}},
        // Listed only in hope's own list.
        {"grace", "hope", "5 shared verses · 5 cited by theologians", {"Eph 5:2"}},
        // A link without examples shows the box without chips.
        {"grace", "mercy", "4 shared verses · 4 cited by theologians", {}},
        {"faith", "mercy", nullptr, {}},
        {"gone", "faith", nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.previous) + " -> " + c.selected);
        TopicsCloudCard card(inputs(QString::fromLatin1(c.selected), QString::fromLatin1(c.previous)));
        if (!c.summary) {
            EXPECT_EQ(card.relation(), nullptr);
            continue;
        }
        ASSERT_NE(card.relation(), nullptr);
        // The summary holds a middle dot outside ASCII, so it is read as UTF-8; the ids are plain
        // ASCII and can be read as Latin-1.
        EXPECT_EQ(card.relation()->summary(), QString::fromUtf8(c.summary));
        // The box's line comes before the topic's own lines. byId is dereferenced unchecked, which
        // holds because rows with a summary name a previous topic of the fixture.
        EXPECT_EQ(card.texts().value(0), QStringLiteral("From ") + cloud->byId(QString::fromLatin1(c.previous))->name);
        QStringList labels;
        for (const TopicsCloudVerseChip *chip : card.relation()->chips()) {
            labels.append(chip->label());
        }
        EXPECT_EQ(labels, c.chips);
    }
    TopicsCloudCard card(inputs(QStringLiteral("faith"), QStringLiteral("grace")));
    // value(1) gives null when there is no second chip, so the assertion below can report it
    // instead of the index going out of range.
    TopicsCloudVerseChip *chip = card.relation()->chips().value(1);
    ASSERT_NE(chip, nullptr);
    // The visible label shortens the book to "Eph"; the accessible name spells it out.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name), "Read Ephesians 2:8");
    card.show();
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_EQ(verses.size(), 1);
    EXPECT_EQ(verses[0], (TopicCloudVerse{QStringLiteral("ephesians"), QStringLiteral("Ephesians"), 2, 8}));
}

TEST(TopicsCloudCardGrabs, GeneratedCloudReachedFromALinkedTopicAtAPhoneWidth)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(kTopicCloudAsset)) {
        GTEST_SKIP() << "the topic cloud was not generated";
    }
    QHash<QString, QString> names;
    QHash<QString, QString> descriptions;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
        // A topic without a description gets an empty one, which the card leaves out.
        descriptions.insert(topic.id, topic.description.value_or(QString()));
    }
    const auto cloud = TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
    // The opening topic's strongest link with example verses.
    const TopicCloudNode *from
        = cloud->byId(QStringLiteral("justification")) ? cloud->byId(QStringLiteral("justification")) : &cloud->nodes().front();
    // The first link with examples is kept and later ones are passed over, so this is the
    // strongest only as long as the list runs from strong to weak. The pointer leads into the
    // cloud, which stays alive for the whole test.
    const TopicCloudLink *link = nullptr;
    for (const TopicCloudLink &candidate : from->links) {
        if (!link && !candidate.examples.isEmpty()) {
            link = &candidate;
        }
    }
    ASSERT_NE(link, nullptr);
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The palette is shared by the whole process, so it is set before the widgets are built
        // and put back after the loop.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        TestSupport::PalettePage page;
        page.resize(390, 640);
        TopicsCloudCard::Inputs in;
        in.cloud = cloud;
        in.selectedId = link->targetId;
        // The link was taken from this topic's own list and has examples, so the box and its chips
        // must both be there.
        in.previousId = from->id;
        in.description = descriptions.value(link->targetId);
        auto *card = new TopicsCloudCard(in, &page);
        // No layout places the card on the page, so its geometry is set by hand: 390 less 16 on
        // either side is 358, and the height follows from the wrapped text at that width.
        card->setGeometry(16, 16, 358, card->layout()->totalHeightForWidth(358));
        // The 32 is the 16 px margin above the card and the same below.
        page.resize(390, card->height() + 32);
        page.show();
        TestSupport::pumpFrame();
        ASSERT_NE(card->relation(), nullptr);
        EXPECT_FALSE(card->relation()->chips().isEmpty());
        TestSupport::grabBoth(&page, QStringLiteral("topics-cloud-card-generated-") + palette);
    }
    AppColors::resetToInitial();
}

} // namespace
