/*
 * Checks how JSON of verse places becomes an index by lens, rule and book, and how the store loads
 * that index and holds it. The parsing tests hand literal JSON to parseGrammarPlaces and compare
 * the result as text through placesText, so order and repeats count. The store test uses an asset
 * source that counts reads and a listener it fires itself. Its steps build on each other: the
 * empty index must be held first, or the pack change would have nothing to replace.
 */
#include "features/lexicon/application/grammar/grammar_places.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// "john 3:16" per place, in order.
QStringList placesText(const QList<GrammarPlace> &places)
{
    QStringList texts;
    for (const GrammarPlace &place : places) {
        texts.append(QStringLiteral("%1 %2:%3").arg(place.book).arg(place.chapter).arg(place.verse));
    }
    return texts;
}

// A listener for asset-pack changes that the test fires itself.
struct PlacesPackChanges
{
    std::function<void()> callback;

    GrammarAssetDeps deps(const AssetSource *assets)
    {
        // The lambda keeps this, so the struct has to stay in place for as long as the store may
        // register. A second registration would replace the first listener, so one instance serves
        // one store.
        return GrammarAssetDeps{assets, [this](std::function<void()> listener) {
                                    callback = std::move(listener);
                                    return QMetaObject::Connection();
                                }};
    }
};

struct PlacesParseCase
{
    const char *name;
    const char *json;
    const char *rule;
    // The asset spells the lens as a text key, and the lookup takes the integer: key "1" is lens
    // 1.
    int lens;
    QStringList places;
};

} // namespace

TEST(GrammarPlaces, ParsesWhatIsWellFormedAndSkipsTheRestOneByOne)
{
    // A place is one integer: 2013 divides into chapter 2 and verse 13, while 15000 leaves verse 0
    // and is dropped. 9999999999 goes too, being more than a 32-bit int can hold. An empty
    // expected list means the lookup has to come back without places.
    const QList<PlacesParseCase> cases{
        {"chapter times 1000 plus verse, books and integers in the asset's order",
            R"({"lenses": {"1": {"greek.sharp": {"titus": [2013, 1001], "acts": [3016]}}}})", "greek.sharp", 1,
            {"titus 2:13", "titus 1:1", "acts 3:16"}},
        {"a lens key that is no number is skipped, the other lens loads",
            R"({"lenses": {"one": {"greek.hina": {"john": [1001]}}, "1x": {"greek.hina": {"john": [1002]}},
                "1": {"greek.hina": {"john": [3016]}}}})",
            "greek.hina", 1, {"john 3:16"}},
        {"a rule whose value is an array is skipped, the next rule loads",
            R"({"lenses": {"1": {"greek.sharp": [2013], "greek.hina": {"john": [3016]}}}})", "greek.hina", 1, {"john 3:16"}},
        {"the skipped rule itself has no places", R"({"lenses": {"1": {"greek.sharp": [2013], "greek.hina": {"john": [3016]}}}})",
            "greek.sharp", 1, {}},
        {"a string, a fraction, null and a nested array among the integers go alone",
            R"({"lenses": {"0": {"hebrew.az": {"exodus": [15001, "15002", 15.5, null, [15003, [15004]], {"a": 15005}, 15006]}}}})",
            "hebrew.az", 0, {"exodus 15:1", "exodus 15:6"}},
        {"a number that is not positive or has no verse part names no place",
            R"({"lenses": {"0": {"hebrew.az": {"exodus": [-15001, 0, 15000, 9999999999, 1001]}}}})", "hebrew.az", 0, {"exodus 1:1"}},
        {"a lens absent from the asset has no places", R"({"lenses": {"1": {"greek.hina": {"john": [3016]}}}})", "greek.hina", 64, {}},
        {"a book that is no array and a lens that is no object are skipped",
            R"({"lenses": {"64": [1], "1": {"greek.hina": {"mark": 1001, "john": [3016]}}}})", "greek.hina", 1, {"john 3:16"}},
        {"a book id that is no plain path segment is skipped",
            R"({"lenses": {"1": {"greek.hina": {"../john": [1001], "a/b": [1002], "": [1003], "john": [3016]}}}})", "greek.hina", 1,
            {"john 3:16"}},
        {"keys beside \"lenses\" are ignored", R"({"version": 2, "lenses": {"1": {"greek.hina": {"john": [3016]}}}, "x": []})",
            "greek.hina", 1, {"john 3:16"}},
    };
    for (const PlacesParseCase &c : cases) {
        const GrammarPlaces index = parseGrammarPlaces(QByteArray(c.json));
        EXPECT_EQ(placesText(index.placesOf(QString::fromUtf8(c.rule), c.lens)), c.places) << c.name;
    }
}

TEST(GrammarPlaces, TextOfTheWrongShapeIsTheEmptyIndex)
{
    // The text with john 3016 lacks its last closing brace, and nothing of it is salvaged. In the
    // last text the repeated key leaves the later value, 3, in force, which is no object.
    for (const char *json : {"", "not json", "[1, 2]", "7", R"({"lenses": [1]})", R"({"lenses": {}})", R"({"places": {"1": {}}})",
             R"({"lenses": {"1": {"greek.hina": {"john": [3016]}}})", R"({"lenses": {"1": {}}, "lenses": 3})"}) {
        EXPECT_TRUE(parseGrammarPlaces(QByteArray(json)).isEmpty()) << json;
    }
    // A lens without rules is still an index with a lens.
    EXPECT_FALSE(parseGrammarPlaces(R"({"lenses": {"1": {}}})").isEmpty());
}

TEST(GrammarPlaces, VersesKeepEachVerseWhereItFirstStands)
{
    const GrammarPlaces index
        = parseGrammarPlaces(R"({"lenses": {"1": {"greek.genitive": {"john": [3016, 3016, 3017, 3016], "acts": [3016]}}}})");
    EXPECT_EQ(
        placesText(index.placesOf("greek.genitive", 1)), QStringList({"john 3:16", "john 3:16", "john 3:17", "john 3:16", "acts 3:16"}));
    // A verse is told apart by its book as well as its number, so acts 3:16 stays although john
    // 3:16 came before it.
    EXPECT_EQ(placesText(index.versesOf("greek.genitive", 1)), QStringList({"john 3:16", "john 3:17", "acts 3:16"}));
    EXPECT_TRUE(index.versesOf("greek.hina", 1).isEmpty());
}

TEST(GrammarPlacesStore, AMissingAssetIsEmptyUntilAPackBringsItThenTheIndexStays)
{
    const QString path = GrammarPlacesStore::kAssetPath;
    FakeAssetSource assets;
    PlacesPackChanges changes;
    GrammarPlacesStore store(changes.deps(&assets));

    EXPECT_TRUE(TestSupport::runTask(store.load())->isEmpty());
    assets.add(path, R"({"lenses": {"0": {"hebrew.az": {"exodus": [15001]}}}})");
    // The empty index is kept until the packs change.
    EXPECT_TRUE(TestSupport::runTask(store.load())->isEmpty());
    // Two loads made one read: the miss itself was counted, and adding the asset alone brought no
    // second one.
    EXPECT_EQ(assets.readCount(path), 1);

    changes.callback();
    // Two callers before the read ends share it.
    auto first = store.load();
    auto second = store.load();
    const std::shared_ptr<const GrammarPlaces> loaded = TestSupport::runTask(std::move(first));
    // Comparing shared pointers compares addresses, so both callers must get the very same index
    // and not two equal ones.
    EXPECT_EQ(TestSupport::runTask(std::move(second)), loaded);
    EXPECT_EQ(assets.readCount(path), 2);
    EXPECT_EQ(placesText(loaded->placesOf("hebrew.az", 0)), QStringList({"exodus 15:1"}));

    // An index with places is never read again.
    assets.add(path, R"({"lenses": {}})");
    // The asset would now parse to the empty index. A store that read again would hand back
    // another pointer and raise the count to 3.
    changes.callback();
    EXPECT_EQ(TestSupport::runTask(store.load()), loaded);
    EXPECT_EQ(assets.readCount(path), 2);
}
