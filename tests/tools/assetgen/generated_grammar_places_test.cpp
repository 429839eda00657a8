// The rule places as the build generates them: the app's own grammar rules run over the
// generated tagged text. The checks hold for whichever rules have matchers: a rule without
// places is passed over by name.

#include "constants/bible_books.h"
#include "features/lexicon/application/grammar/grammar_example_places.h"
#include "features/lexicon/application/grammar/grammar_place_reading.h"
#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the generated index of grammar rule places against the app's own rules, examples and
// reader. The tests load the same index through one helper, skip when it is absent, and pick the
// lens for a rule by whether it is a Hebrew one. One test looks for the known example of each
// rule, another reruns the reader on those examples and compares match counts, and the last checks
// the order of places and their separation by lens.
const QString kGeneratedPlacesPath = QStringLiteral("assets/lexicons/grammar_places.json");

// Nothing is returned when the file cannot be opened, which the tests turn into a skip and not a
// failure.
std::optional<GrammarPlaces> generatedGrammarPlaces()
{
    QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + kGeneratedPlacesPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return parseGrammarPlaces(file.readAll());
}

// Hebrew rules are looked up under lens 0 and the others under lens 1; the last test also tries 64
// and 128 for the Greek rules.
int generatedPlacesLens(const QString &ruleId)
{
    return grammarRuleIsHebrew(ruleId) ? 0 : 1;
}

// Example places the rules cannot find in this text, and why.
const QHash<QString, const char *> &generatedPlacesMisses()
{
    // Keyed by rule id, with the reason as value. An entry reverses the check: the example must
    // then be absent, so an outdated entry fails the test. While the table is empty, each rule
    // that has places must list its example.
    static const QHash<QString, const char *> misses{};
    return misses;
}

} // namespace

TEST(GeneratedGrammarPlaces, EveryExampleStandsAmongItsRulesPlaces)
{
    const std::optional<GrammarPlaces> index = generatedGrammarPlaces();
    if (!index) {
        GTEST_SKIP() << "the places asset was not generated";
    }
    ASSERT_FALSE(index->isEmpty());
    QStringList withoutPlaces;
    int found = 0;
    // The two iterators come from separate calls, which relies on the function returning the same
    // container each time.
    for (auto example = grammarExamplePlaces().cbegin(); example != grammarExamplePlaces().cend(); ++example) {
        const QList<GrammarPlace> places = index->placesOf(example.key(), generatedPlacesLens(example.key()));
        // A rule with no places is noted and passed over; the minimum count after the loop keeps
        // the test from passing when too many rules are empty.
        if (places.isEmpty()) {
            withoutPlaces.append(example.key());
            continue;
        }
        if (generatedPlacesMisses().contains(example.key())) {
            EXPECT_FALSE(places.contains(*example)) << example.key().toStdString() << ": found now; drop it from the misses";
            continue;
        }
        EXPECT_TRUE(places.contains(*example)) << example.key().toStdString();
        ++found;
    }
    // The one-article and Hebrew families are written: their examples at least are found.
    EXPECT_GE(found, 30);
    // Sorting makes the printed list independent of the order in which the examples are kept.
    withoutPlaces.sort();
    std::printf("[ generated ] rules without places: %s\n", qPrintable(withoutPlaces.join(QStringLiteral(", "))));
}

TEST(GeneratedGrammarPlaces, AVerseStandsOnceForEachMatchTheReaderFindsThere)
{
    const std::optional<GrammarPlaces> index = generatedGrammarPlaces();
    if (!index) {
        GTEST_SKIP() << "the places asset was not generated";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // Nothing changes the packs during the test, so the subscription ignores its callback and
    // returns an empty connection.
    const auto noPackChanges = [](std::function<void()>) { return QMetaObject::Connection(); };
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, noPackChanges});
    GrammarStructureStore structure(GrammarAssetDeps{&assets, noPackChanges});
    for (auto example = grammarExamplePlaces().cbegin(); example != grammarExamplePlaces().cend(); ++example) {
        const int lens = generatedPlacesLens(example.key());
        const std::optional<GrammarPlaceReading> reading
            = TestSupport::runTask(readGrammarPlace(example.key(), *example, lens, GrammarPlaceSources{&books, &structure}));
        ASSERT_TRUE(reading) << example.key().toStdString();
        // Repeats carry meaning here: a verse with two matches has to be listed twice, and a rule
        // without places must give no matches for its example.
        EXPECT_EQ(index->placesOf(example.key(), lens).count(*example), reading->matches.size()) << example.key().toStdString();
    }
}

TEST(GeneratedGrammarPlaces, ListsBooksInCanonicalOrderAndTheGreekLensesAlike)
{
    const std::optional<GrammarPlaces> index = generatedGrammarPlaces();
    if (!index) {
        GTEST_SKIP() << "the places asset was not generated";
    }
    for (const auto *table : {&kHebrewGrammarRules(), &kGreekGrammarRules()}) {
        for (const GrammarRuleDef &def : *table) {
            const QString &id = def.rule.id;
            const int lens = generatedPlacesLens(id);
            const QList<GrammarPlace> places = index->placesOf(id, lens);
            // Starting at 1 compares each place with the one before it, so lists of no or one
            // place pass.
            for (qsizetype i = 1; i < places.size(); ++i) {
                const GrammarPlace &a = places.at(i - 1);
                const GrammarPlace &b = places.at(i);
                const int orderA = bibleBookEntry(a.book)->order;
                const int orderB = bibleBookEntry(b.book)->order;
                // Equal neighbours are allowed because a verse is repeated for each match. Within
                // a book, 3:16 may be followed by 3:16 or 4:1, but 4:1 may not be followed by
                // 3:16.
                ASSERT_TRUE(orderA < orderB || (orderA == orderB && std::pair(a.chapter, a.verse) <= std::pair(b.chapter, b.verse)))
                    << id.toStdString() << " at " << i;
            }
            // Each testament's rules stand under its own lenses only.
            EXPECT_TRUE(index->placesOf(id, lens == 0 ? 1 : 0).isEmpty()) << id.toStdString();
            // Hebrew rules stop here. For the Greek ones the whole lists are compared, including
            // order and repeats.
            if (lens != 0) {
                // Every Greek row carries every edition, so each edition reads the same words.
                EXPECT_EQ(index->placesOf(id, 64), places) << id.toStdString();
                EXPECT_EQ(index->placesOf(id, 128), places) << id.toStdString();
            }
        }
    }
}
