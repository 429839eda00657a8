#include "features/lexicon/application/lexeme_peer_group.h"

#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/word_study/lexicon_service.h"
#include "test_support.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Chips from the lemma index alone: the lexicons have no entries.
class PeerGroupWorld
{
public:
    explicit PeerGroupWorld(const QStringList &indexed)
        : lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges})
    {
        Json greek = Json::object();
        Json hebrew = Json::object();
        for (const QString &id : indexed) {
            (id.startsWith('H') ? hebrew : greek)[id.toStdString()] = Json{{"b", {{"john", 2}}}};
        }
        index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(toJsonBytes(Json{{"corpora",
            {{"TAGNT", {{"books", {{"john", 100}}}, {"order", {"john"}}, {"lemmas", greek}}},
                {"TAHOT", {{"books", {{"john", 100}}}, {"order", {"john"}}, {"lemmas", hebrew}}}}}})));
        copy = std::make_shared<const LexemeCopy>();
    }

    std::optional<ResolvedThemeSet> resolve(const QString &id, const QString &translation, const char *finderJson = R"({})")
    {
        auto finder = std::make_shared<const LexiconFinderIndex>(parseFinderIndex(finderJson));
        return runTask(LexemePeerGroup::resolve(id, translation, LexemePeerGroupSources{{index, copy, &lexicons}, finder}));
    }

    FakeAssetSource assets;
    AssetPackChanges packChanges;
    LexiconService lexicons;
    std::shared_ptr<const LexemeIndex> index;
    std::shared_ptr<const LexemeCopy> copy;
};

QStringList peerChipIds(const ResolvedThemeSet &set)
{
    QStringList ids;
    for (const LexemeChip &chip : set.chips()) {
        ids.append(chip.strong);
    }
    return ids;
}

// "grace" renders G9001 (the studied word), then seven Hebrew and seven Greek words at 5,
// one Greek word at 2 and the studied word again.
const char *const kPeerFinder = R"({"lemmas": {"G9001": {"e": {"kjv": "grace", "web": ""}}, "G9009": {"e": {"web": "favour"}}},
    "english": {"kjv": {"grace": [["G9001", 50], ["G9002", 2], ["H0001", 5], ["H0002", 5], ["H0003", 5], ["H0004", 5],
        ["H0005", 5], ["H0006", 5], ["H0007", 5], ["G9003", 5], ["G9004", 5], ["G9001", 9], ["G9005", 5], ["G9006", 5],
        ["G9007", 5], ["G9008", 5]]}}})";

} // namespace

TEST(LexemePeerGroup, AFixedGroupListingTheWordWinsWhenTwoOfItsWordsResolve)
{
    PeerGroupWorld world({"H7307", "G4151", "G9001"});
    const std::optional<ResolvedThemeSet> spirit = world.resolve("H7307", "kjv", kPeerFinder);
    ASSERT_TRUE(spirit);
    EXPECT_EQ(spirit->set().id, "bespoke:spirit");
    EXPECT_EQ(spirit->set().title, "Spirit, breath, or wind?");
    EXPECT_EQ(peerChipIds(*spirit), (QStringList{"H7307", "G4151"}));

    // Only the word itself resolves: the group is passed over, and without an English
    // rendering there is no computed one either.
    PeerGroupWorld alone({"H7307"});
    EXPECT_FALSE(alone.resolve("H7307", "kjv", kPeerFinder));
}

TEST(LexemePeerGroup, ComputesTheWordsThatShareItsEnglishWord)
{
    QStringList indexed{"G9001", "G9002"};
    for (int i = 1; i <= 8; ++i) {
        indexed << QString("H%1").arg(i, 4, 10, QChar('0')) << QString("G%1").arg(9000 + i);
    }
    PeerGroupWorld world(indexed);
    // A translation the finder lacks reads the kjv rendering.
    for (const char *translation : {"kjv", "bsb"}) {
        const std::optional<ResolvedThemeSet> grace = world.resolve("G9001", translation, kPeerFinder);
        ASSERT_TRUE(grace) << translation;
        // Six of each language at most, the word itself counted; G9002 is rendered only twice.
        EXPECT_EQ(peerChipIds(*grace),
            (QStringList{"G9001", "H0001", "H0002", "H0003", "H0004", "H0005", "H0006", "G9003", "G9004", "G9005", "G9006", "G9007"}))
            << translation;
        EXPECT_EQ(grace->set().id, "computed:grace");
        EXPECT_EQ(grace->set().title, "Your Bible also calls these “grace”");
        EXPECT_EQ(grace->set().sub, "One English word standing in for several originals");
        EXPECT_EQ(grace->set().blurb,
            "12 originals arrive in your Bible as the one English word \"grace\". What separates them is where and how often each "
            "is actually used.");
        EXPECT_TRUE(grace->set().strongs.isEmpty());
    }

    // An empty rendering, an English word that only the studied word carries, a word unknown
    // to the finder and peers that do not resolve give no group.
    EXPECT_FALSE(world.resolve("G9001", "web", kPeerFinder));
    EXPECT_FALSE(world.resolve("G9009", "web", kPeerFinder));
    EXPECT_FALSE(world.resolve("G9001", "kjv"));
    PeerGroupWorld unresolved({"G9001"});
    EXPECT_FALSE(unresolved.resolve("G9001", "kjv", kPeerFinder));
}
