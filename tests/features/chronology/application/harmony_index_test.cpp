/*
 * Checks the index of parallel passages, which is read from one asset and keyed by a passage's
 * exact span, such as "matthew 8:1-8:4". Loading drops targets it cannot use and stores only
 * entries that keep at least one. A wrong type in some places fails the load as a whole instead.
 * The stored targets are then looked up in the chronology to give the passages also told
 * elsewhere, so that step needs both indexes loaded.
 */
#include "features/chronology/application/meanwhile_fixture.h"

#include <gtest/gtest.h>

namespace {

struct HarmonyLoadCase
{
    // Forms the end of the test's name, so it must be unique and fit for a name: letters, digits
    // and underscores.
    const char *name;
    // The asset's text; empty for a missing asset.
    std::string text;
    // True needs at least one stored entry: a well-formed asset whose entries have no usable
    // target counts as not loaded.
    bool loaded;
    // The keys expected to be stored, each with its number of targets.
    std::vector<std::pair<QString, int>> stored;
};

class HarmonyLoadTest : public ::testing::TestWithParam<HarmonyLoadCase>
{ };

Json entries(Json list)
{
    return Json{{"entries", std::move(list)}};
}

const Json kMarkTarget = harmonyTarget("mark", 1, 40, 1, 45);

} // namespace

TEST_P(HarmonyLoadTest, LoadsWholeOrNotAtAll)
{
    const HarmonyLoadCase &c = GetParam();
    HarmonyFixture harmony;
    // An empty text adds no asset, so this case tests a missing asset and not an empty one.
    if (!c.text.empty()) {
        harmony.assets.add(HarmonyIndex::kAsset, QByteArray::fromStdString(c.text));
    }
    TestSupport::runTask(harmony.index.ensureLoaded());
    EXPECT_EQ(harmony.index.isLoaded(), c.loaded);
    for (const auto &[key, count] : c.stored) {
        EXPECT_EQ(harmony.index.targetsOf(key).size(), count) << key.toStdString();
    }
    // Asks for a key that several of the failing assets do contain, to show that no entry read
    // before the failure is kept.
    if (!c.loaded) {
        EXPECT_TRUE(harmony.index.targetsOf("matthew 8:1-8:4").isEmpty());
    }
}

// The severity depends on the fault. A target whose book is a number or whose start is too short
// is skipped and its neighbour kept, while a text in place of a verse or chapter number fails the
// load. A null source is accepted like a missing one, but a number is not. When two entries have
// the same span the later one replaces the earlier, so Matthew ends with 1 target, not 2 or 3.
INSTANTIATE_TEST_SUITE_P(Assets, HarmonyLoadTest,
    ::testing::Values(HarmonyLoadCase{"valid", leperHarmony().dump(), true, {{"matthew 8:1-8:4", 2}, {"mark 1:40-1:45", 2}}},
        HarmonyLoadCase{"missing", "", false, {}}, HarmonyLoadCase{"notJson", "{entries:", false, {}},
        HarmonyLoadCase{"sourceNotText", Json{{"source", 3}, {"entries", leperHarmony()["entries"]}}.dump(), false, {}},
        HarmonyLoadCase{
            "sourceNull", Json{{"source", nullptr}, {"entries", leperHarmony()["entries"]}}.dump(), true, {{"matthew 8:1-8:4", 2}}},
        HarmonyLoadCase{"entriesNotList", Json{{"entries", "many"}}.dump(), false, {}},
        HarmonyLoadCase{"noValidTargets",
            entries(Json::array({harmonyEntry("matthew", {8, 1}, {8, 4}, Json::array({Json{{"book", 7}}, "mark"})),
                        harmonyEntry("luke", {5, 12}, {5, 16}, Json::array())}))
                .dump(),
            false, {}},
        // A span that is one number fails the load only where the entry would be stored.
        HarmonyLoadCase{"singleStartWithTarget",
            entries(Json::array({leperHarmony()["entries"][0], harmonyEntry("mark", 1, {1, 45}, Json::array({kMarkTarget}))})).dump(),
            false, {}},
        HarmonyLoadCase{"singleStartWithoutTarget",
            entries(Json::array({leperHarmony()["entries"][0], harmonyEntry("mark", 1, {1, 45}, Json::array())})).dump(), true,
            {{"matthew 8:1-8:4", 2}}},
        HarmonyLoadCase{"numericTargetBookSkipped",
            entries(Json::array({harmonyEntry(
                        "matthew", {8, 1}, {8, 4}, Json::array({Json{{"book", 41}, {"start", {1, 40}}, {"end", {1, 45}}}, kMarkTarget}))}))
                .dump(),
            true, {{"matthew 8:1-8:4", 1}}},
        HarmonyLoadCase{"nonNumberInTarget",
            entries(Json::array({harmonyEntry(
                        "matthew", {8, 1}, {8, 4}, Json::array({Json{{"book", "mark"}, {"start", {"one", 40}}, {"end", {1, 45}}}}))}))
                .dump(),
            false, {}},
        HarmonyLoadCase{"shortTargetSkipped",
            entries(Json::array({harmonyEntry(
                        "matthew", {8, 1}, {8, 4}, Json::array({Json{{"book", "mark"}, {"start", {1}}, {"end", {1, 45}}}, kMarkTarget}))}))
                .dump(),
            true, {{"matthew 8:1-8:4", 1}}},
        HarmonyLoadCase{"laterEntryReplaces",
            entries(Json::array({leperHarmony()["entries"][0], harmonyEntry("matthew", {8, 1}, {8, 4}, Json::array({kMarkTarget}))}))
                .dump(),
            true, {{"matthew 8:1-8:4", 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HarmonyIndexTest, AnUnloadedIndexReadsTheAssetAgainOnTheNextLoad)
{
    HarmonyFixture harmony;
    // The only target has a number for its book, so nothing is stored and the index stays
    // unloaded, which leaves the next call free to read again.
    harmony.serve(entries(Json::array({harmonyEntry("matthew", {8, 1}, {8, 4}, Json::array({Json{{"book", 7}}}))})));
    TestSupport::runTask(harmony.index.ensureLoaded());
    EXPECT_FALSE(harmony.index.isLoaded());
    harmony.serve(leperHarmony());
    TestSupport::runTask(harmony.index.ensureLoaded());
    EXPECT_TRUE(harmony.index.isLoaded());
    EXPECT_EQ(harmony.assets.readCount(HarmonyIndex::kAsset), 2);
    // Loaded: never read again.
    TestSupport::runTask(harmony.index.ensureLoaded());
    EXPECT_EQ(harmony.assets.readCount(HarmonyIndex::kAsset), 2);
}

TEST(HarmonyIndexTest, FindsTheParallelsOfTheExactSpanInTheChronology)
{
    ChronologyFixture chronology;
    useDatedChronology(chronology);
    const ChronologyIndex &index = chronology.loaded();
    HarmonyFixture harmony;
    harmony.loaded(leperHarmony());

    // Takes the passage from the fixture's own data, so that its span is the one the harmony entry
    // names.
    const Pericope matthew = *Pericope::fromJson(chronology.pericopes[13]);
    EXPECT_EQ(HarmonyIndex::keyOf(matthew), "matthew 8:1-8:4");
    const QList<Pericope> also = harmony.index.alsoToldIn(matthew, index);
    ASSERT_EQ(also.size(), 2);
    EXPECT_EQ(also[0].book, "mark");
    EXPECT_EQ(also[1].book, "luke");

    // One verse off: nothing.
    Pericope shorter = matthew;
    // Changes the key to "matthew 8:1-8:3". A span that only overlaps an entry is not enough.
    shorter.endVerse = 3;
    EXPECT_TRUE(harmony.index.alsoToldIn(shorter, index).isEmpty());

    // A target the chronology does not hold adds nothing; one named twice is listed twice,
    // the second time with its numbers truncated.
    HarmonyFixture twice;
    // Four targets give two rows. Mark 2:1–12 and Nahum have no passage of that span in the
    // chronology, and the other two both resolve to Mark 1:40–45.
    twice.loaded(entries(Json::array({harmonyEntry("matthew", {8, 1}, {8, 4},
        Json::array({harmonyTarget("mark", 2, 1, 2, 12), kMarkTarget, harmonyTarget("nahum", 1, 1, 1, 15),
            Json{{"book", "mark"}, {"start", {1.9, 40.5}}, {"end", {1, 45.99}}}}))})));
    const QList<Pericope> repeated = twice.index.alsoToldIn(matthew, index);
    ASSERT_EQ(repeated.size(), 2);
    // Cutting off 1.9, 40.5 and 45.99 gives 1, 40 and 45, the same span as the plain target.
    // Rounding would give 2, 41 and 46 and find nothing.
    EXPECT_EQ(repeated[0], repeated[1]);
}
