// The topic cloud as the process keeps it: one asset read, a parse only when the user's
// topic names change, and the asset's faults as the provider's error.

#include "features/topic_orbit/application/topic_cloud_provider.h"

#include "memory_study_repository.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The names go through fromLatin1, so they have to stay within Latin-1.
Topic providerTopic(const char *id, const char *name)
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    topic.color = QStringLiteral("#112233");
    return topic;
}

// Three topics, of which the harness's store knows only faith and hope. The cloud keeps those two,
// which is why the first test expects 2 nodes.
const QByteArray kProviderAsset = R"({"topics": [
    {"id": "faith", "name": "Faith", "n": 10, "g": 10, "p": [1, 2, 3], "nb": [["hope", 4, 4, ["0:1:1"]]]},
    {"id": "hope", "name": "Hope", "n": 5, "g": 5, "p": [-1, 2, 3], "nb": []},
    {"id": "absent", "name": "Absent", "n": 5, "g": 5, "p": [0, 0, 0], "nb": []}],
  "books": [["genesis", "Genesis"]], "verses": 14})";

// The provider holds raw pointers to the store and the assets, and the store to the repository and
// the preferences. Members are destroyed in reverse order, so each user must stay declared after
// what it points to.
struct ProviderHarness
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    FakeAssetSource assets;
    std::unique_ptr<TopicCloudProvider> provider;

    // Passing nullopt leaves the asset out of the fake source, which stands for a missing file;
    // passing nothing gives the good asset.
    explicit ProviderHarness(std::optional<QByteArray> asset = kProviderAsset)
    {
        repository.stored.topics = {providerTopic("faith", "Faith"), providerTopic("hope", "Hope")};
        store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
        runTask(store->initialize());
        if (asset) {
            assets.add(kTopicCloudAsset, *asset);
        }
        provider = std::make_unique<TopicCloudProvider>(TopicCloudProviderDeps{store.get(), &assets});
    }

    // The first value() call asks for the cloud, the pumped events let the pending load finish,
    // and the second call returns the outcome, be it a cloud or an error.
    const TopicCloudValue &settled()
    {
        provider->value();
        TestSupport::pumpEvents();
        return provider->value();
    }
};

TEST(TopicCloudProviderTest, ParsesAgainOnlyWhenATopicNameOrIdChanges)
{
    ProviderHarness h;
    const TopicCloudValue &value = h.settled();
    ASSERT_TRUE(value.cloud);
    EXPECT_EQ(value.cloud->nodes().size(), 2u);
    EXPECT_EQ(h.provider->parseCount(), 1);
    // Copied, because value is a reference and the provider's value changes later in the test.
    const auto first = value.cloud;

    // Notes and topic assignments change the store but no topic's id or name, so the count stays
    // at 1 and the same cloud is handed out.
    runTask(h.store->saveOrCreatePassageNote(QStringLiteral("A note"), QStringLiteral("john_3_16")));
    runTask(h.store->assignTopicToPassage(QStringLiteral("john_3_16"), QStringLiteral("faith")));
    runTask(h.store->saveOrCreateVerseNote(QStringLiteral("john"), 3, 16, QStringLiteral("text"), QStringLiteral("title")));
    EXPECT_EQ(h.provider->parseCount(), 1);
    EXPECT_EQ(h.provider->value().cloud, first);

    int changes = 0;
    // Connected after the first load, so only the rename is counted.
    QObject::connect(h.provider.get(), &TopicCloudProvider::changed, [&] { ++changes; });
    runTask(h.store->updateTopic(QStringLiteral("faith"), BibleStudyStore::TopicEdit{QStringLiteral("Trust"), {}, {}}));
    // The count is read before value() is called again, so the new parse must be done when the
    // rename's task ends.
    EXPECT_EQ(h.provider->parseCount(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(h.provider->value().cloud, first);
    // The asset still says "Faith"; the new name comes from the store.
    EXPECT_EQ(h.provider->value().cloud->byId("faith")->name, "Trust");

    runTask(h.store->addTopic(QStringLiteral("Absent"), QStringLiteral("#000000")));
    EXPECT_EQ(h.provider->parseCount(), 3);
    // The asset is read once for the life of the provider.
    EXPECT_EQ(h.assets.readCount(kTopicCloudAsset), 1);
}

// Every fault must end in both an absent cloud and a message that is not empty. The last case uses
// the id faith because the store knows it, so the entry is not simply dropped.
TEST(TopicCloudProviderTest, TheAssetsFaultsBecomeTheError)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> asset;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"not JSON", QByteArray("{\"topics\": [")},
        {"not an object", QByteArray("[1, 2]")},
        {"a kept topic without n", QByteArray(R"({"topics": [{"id": "faith", "g": 1, "p": [0, 0, 0], "nb": []}]})")},
    };
    for (const Case &c : cases) {
        ProviderHarness h(c.asset);
        const TopicCloudValue &value = h.settled();
        EXPECT_FALSE(value.cloud) << c.what;
        EXPECT_TRUE(value.error && !value.error->isEmpty()) << c.what;
    }
}

TEST(TopicCloudProviderTest, TopicNamesCompareByTheirHashAndCount)
{
    const TopicNames a = TopicNames::of({providerTopic("a", "bc"), providerTopic("d", "e")});
    EXPECT_EQ(a, TopicNames::of({providerTopic("a", "bc"), providerTopic("d", "e")}));
    // Both lists join to "abcde", so the hash must keep the border between id and name.
    EXPECT_FALSE(a == TopicNames::of({providerTopic("ab", "c"), providerTopic("d", "e")}));
    // The same topics in another order count as different names.
    EXPECT_FALSE(a == TopicNames::of({providerTopic("d", "e"), providerTopic("a", "bc")}));
    // A repeated id: the later name wins, one entry.
    const TopicNames repeated = TopicNames::of({providerTopic("a", "one"), providerTopic("a", "two")});
    EXPECT_EQ(repeated.names.size(), 1);
    EXPECT_EQ(repeated.names.value("a"), "two");
}

} // namespace
