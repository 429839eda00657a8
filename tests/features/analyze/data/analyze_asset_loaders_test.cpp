// The hub's two built-in assets read strictly: defaults for what may be left out, the
// whole load refused for what may not, and every load following the asset as it is now.

#include "features/analyze/data/analyze_asset_loaders.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Holds assets in memory under their paths. The table is public so that a test can replace or
// remove an asset between two loads of the same loader.
class AnalyzeFixtureAssets final : public AssetSource
{
public:
    QHash<QString, QByteArray> files;
    std::optional<QByteArray> read(const QString &path) const override
    {
        const auto found = files.constFind(path);
        // A path that isn't there gives no value, which keeps a missing asset distinct from one
        // with empty content.
        return found == files.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
    }
    bool exists(const QString &path) const override { return files.contains(path); }
};

} // namespace

TEST(AnalyzeAssetLoaders, ReadVersesAndClustersWithTheirDefaults)
{
    AnalyzeFixtureAssets assets;
    assets.files.insert(ClassicVersesLoader::kAssetPath, R"({"verses":[
        {"bookId":"isaiah","book":"Isaiah","chapter":53,"verseStart":4,"verseEnd":6,"kindLabel":"Topic Analysis","hook":"Wounded",
         "distribution":[{"name":"Substitution","hue":"amber","percent":55.9},{"name":"Covenant","hue":"Amber","percent":45}]},
        {"bookId":"john","book":"John","chapter":3.0,"verseStart":16,"verseEnd":16}]})");
    // The loader is a temporary that lives until the end of the full expression, so it outlasts
    // the task that runTask finishes here.
    const QList<FeaturedVerse> verses = TestSupport::runTask(ClassicVersesLoader(ClassicVersesLoader::kAssetPath, &assets).load());
    ASSERT_EQ(verses.size(), 2);
    EXPECT_EQ(verses[0].passage.label(), QStringLiteral("Isaiah 53:4\u20136"));
    EXPECT_EQ(verses[0].kindLabel, QStringLiteral("Topic Analysis"));
    // Percentages are cut and not rounded, 55.9 giving 55. Hue names match by exact case, so
    // "Amber" is unknown and falls back to sky.
    EXPECT_EQ(verses[0].distribution,
        (QList<ThemeShare>{{QStringLiteral("Substitution"), AnalyzeHue::amber, 55}, {QStringLiteral("Covenant"), AnalyzeHue::sky, 45}}));
    // A chapter written as 3.0 is read as 3, and an end equal to the start is shown as a single
    // verse.
    EXPECT_EQ(verses[1].passage.label(), QStringLiteral("John 3:16"));
    EXPECT_EQ(verses[1].kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(verses[1].hook, QString());
    EXPECT_TRUE(verses[1].distribution.isEmpty());
    for (const FeaturedVerse &verse : verses) {
        EXPECT_EQ(verse.kind, FeaturedAnalysisKind::verse);
        EXPECT_TRUE(verse.companions.isEmpty());
    }

    // The bytes go straight to parse, so this part needs no asset source.
    const QList<StarterCluster> clusters = StarterClustersLoader::parse(R"({"clusters":[
        {"theme":" THE BAPTISM OF JESUS ","hook":"This is my beloved Son","hues":["sky","teal","crimson"],
         "refs":[{"bookId":"matthew","book":"Matthew","chapter":3,"verseStart":13,"verseEnd":17},
                 {"bookId":"mark","book":"Mark","chapter":1,"verseStart":9.9,"verseEnd":11}]},
        {"theme":"Empty"}]})");
    ASSERT_EQ(clusters.size(), 2);
    // The spaces around the theme are removed, and the number of references is added to it.
    EXPECT_EQ(clusters[0].label, QStringLiteral("THE BAPTISM OF JESUS \u00B7 2 TEXTS"));
    // Verse numbers are cut like percentages: 9.9 becomes 9.
    EXPECT_EQ(clusters[0].refs[1].verseStart, 9);
    // The unknown "crimson" becomes sky and is not dropped, so the list keeps its three places.
    EXPECT_EQ(clusters[0].hues, (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::teal, AnalyzeHue::sky}));
    // The title is built from short book names, Matthew becoming Matt, and joins the references
    // with a plus sign.
    EXPECT_EQ(clusters[0].title(), QStringLiteral("Matt 3:13\u201317 + Mark 1:9\u201311"));
    // References and hues may both be left out; the count then reads 0.
    EXPECT_EQ(clusters[1].label, QStringLiteral("Empty \u00B7 0 TEXTS"));
    EXPECT_TRUE(clusters[1].hues.isEmpty());

    // A missing top-level key means an empty list. The same key with a value that is no array is
    // an error, as the next test shows.
    EXPECT_TRUE(ClassicVersesLoader::parse("{}").isEmpty());
    EXPECT_TRUE(StarterClustersLoader::parse(R"({"verses":[]})").isEmpty());
}

TEST(AnalyzeAssetLoaders, AMalformedOrMissingAssetFailsTheWholeLoad)
{
    // Each text has one fault: no bookId, a chapter given as a string, an entry that is no object,
    // a share without a percentage, an object in place of the array, and no JSON at all. In the
    // third the valid first verse is not returned either.
    for (const char *json : {R"({"verses":[{"book":"John","chapter":3,"verseStart":16}]})",
             R"({"verses":[{"bookId":"john","book":"John","chapter":"3","verseStart":16}]})",
             R"({"verses":[{"bookId":"john","book":"John","chapter":3,"verseStart":16},"x"]})",
             R"({"verses":[{"bookId":"john","book":"John","chapter":3,"verseStart":16,"distribution":[{"name":"A","hue":"sky"}]}]})",
             R"({"verses":{}})", "not json"}) {
        EXPECT_ANY_THROW(ClassicVersesLoader::parse(json)) << json;
    }
    // The same strictness one level deeper: a reference without verseStart, a reference and a
    // cluster that are numbers, and hues that are no array.
    for (const char *json : {R"({"clusters":[{"refs":[{"bookId":"john","book":"John","chapter":3}]}]})", R"({"clusters":[{"refs":[5]}]})",
             R"({"clusters":[7]})", R"({"clusters":[{"hues":"sky"}]})"}) {
        EXPECT_ANY_THROW(StarterClustersLoader::parse(json)) << json;
    }
    // The source holds nothing, so load has to fail with a StateError and not answer an empty
    // list.
    AnalyzeFixtureAssets none;
    EXPECT_THROW(TestSupport::runTask(StarterClustersLoader(StarterClustersLoader::kAssetPath, &none).load()), StateError);
}

TEST(AnalyzeAssetLoaders, EveryLoadFollowsTheAssetAsItIsNow)
{
    // One asset read over and over, changed in between: each load gives what the bytes say
    // at that moment, a malformed one still fails, and a good one after it reads again.
    AnalyzeFixtureAssets assets;
    // A single loader serves all the loads below, so a result kept from an earlier load would show
    // up as a wrong list.
    const StarterClustersLoader loader(StarterClustersLoader::kAssetPath, &assets);
    // Starts a new load at each call and lets its exceptions through to the checks.
    const auto themes = [&] {
        QStringList labels;
        for (const StarterCluster &cluster : TestSupport::runTask(loader.load())) {
            labels << cluster.label;
        }
        return labels;
    };
    const QByteArray one = R"({"clusters":[{"theme":"Light"}]})";
    assets.files.insert(StarterClustersLoader::kAssetPath, one);
    EXPECT_EQ(themes(), QStringList{QStringLiteral("Light \u00B7 0 TEXTS")});
    EXPECT_EQ(themes(), QStringList{QStringLiteral("Light \u00B7 0 TEXTS")});
    // Inserting under an existing path replaces the bytes, so the next load must give Water and
    // Bread, with Light gone.
    assets.files.insert(StarterClustersLoader::kAssetPath, R"({"clusters":[{"theme":"Water"},{"theme":"Bread"}]})");
    EXPECT_EQ(themes(), (QStringList{QStringLiteral("Water \u00B7 0 TEXTS"), QStringLiteral("Bread \u00B7 0 TEXTS")}));
    assets.files.insert(StarterClustersLoader::kAssetPath, R"({"clusters":[7]})");
    EXPECT_ANY_THROW(themes());
    // The bytes of the first load return after a failed one: a failure must not stick to the
    // loader.
    assets.files.insert(StarterClustersLoader::kAssetPath, one);
    EXPECT_EQ(themes(), QStringList{QStringLiteral("Light \u00B7 0 TEXTS")});
    // Once the asset is gone the load fails, even though the same loader has read it before.
    assets.files.remove(StarterClustersLoader::kAssetPath);
    EXPECT_THROW(themes(), StateError);

    AnalyzeFixtureAssets verses;
    const ClassicVersesLoader versesLoader(ClassicVersesLoader::kAssetPath, &verses);
    // The verse has no verseEnd, which is allowed, unlike a missing bookId.
    verses.files.insert(ClassicVersesLoader::kAssetPath, R"({"verses":[{"bookId":"john","book":"John","chapter":3,"verseStart":16}]})");
    EXPECT_EQ(TestSupport::runTask(versesLoader.load()).size(), 1);
    verses.files.insert(ClassicVersesLoader::kAssetPath, R"({"verses":[]})");
    EXPECT_TRUE(TestSupport::runTask(versesLoader.load()).isEmpty());
}
