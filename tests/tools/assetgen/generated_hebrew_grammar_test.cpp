// The Hebrew clauses and sentence structure as the build generates them from the ETCBC4
// database, over the tagged Hebrew text's positions, and the words' own glosses in that
// text.

#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using TestSupport::u;

namespace {

// Parses an asset on its first request and serves later calls from a static hash keyed by the
// relative path, so the many row lookups of one book read its file once. The reference handed out
// points into that hash, whose entries are never removed. A file that cannot be opened throws,
// which GoogleTest reports as a failure of the running test.
const Json &hebrewGrammarAsset(const QString &path)
{
    static QHash<QString, Json> cache;
    if (!cache.contains(path)) {
        QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("missing generated asset " + path.toStdString());
        }
        cache.insert(path, parseJsonObject(file.readAll()));
    }
    return cache[path];
}

const Json &hebrewGrammarClauses()
{
    return hebrewGrammarAsset(QStringLiteral("assets/lexicons/grammar_clauses.json"))["books"];
}

const Json &hebrewGrammarStructure()
{
    return hebrewGrammarAsset(QStringLiteral("assets/lexicons/grammar_structure.json"))["books"];
}

// The tagged text is one file per book, with chapter and verse as string keys, hence to_string on
// both numbers. A row's index in the returned array is the word position that the clause and
// structure data refer to. In a row, column 0 is the written form and column 3 the gloss.
const Json &hebrewGrammarRows(const QString &bookId, int chapter, int verse)
{
    return hebrewGrammarAsset(
        QStringLiteral("assets/tagged_text/TAHOT_%1.json").arg(bookId))[std::to_string(chapter)][std::to_string(verse)];
}

// A pointed word without its accents and meteg, its marks in canonical order, as a
// reader names the word.
QString hebrewGrammarPointed(QString text)
{
    // The range ends before the vowel points, which start at U+05B0, so vowels and dagesh stay.
    // The meteg sits among those points at U+05BD and has to be named on its own.
    text.remove(QRegularExpression(QStringLiteral("[\\x{0591}-\\x{05AF}\\x{05BD}]")));
    // Normalizing puts combining marks into one fixed order: a dagesh typed before a sheva comes
    // out after it. Both the asset's form and the literal a test expects must pass through here,
    // or two words that look alike could compare as different.
    return text.normalized(QString::NormalizationForm_C);
}

// Sends the raw form through the application's displayForm before stripping the accents, so the
// comparison is made on the form that function yields and not on the stored column.
QString hebrewGrammarForm(const Json &rows, int position)
{
    return hebrewGrammarPointed(WordParseLookup::displayForm(qs(rows.at(position).at(0).get<std::string>())));
}

// Joins the words in the order the positions are given, so callers list them in reading order: {2,
// 3} gives the third word of the verse, a space and the fourth.
QString hebrewGrammarWords(const Json &rows, const QList<int> &positions)
{
    QStringList words;
    for (const int position : positions) {
        words.append(hebrewGrammarForm(rows, position));
    }
    return words.join(QLatin1Char(' '));
}

QList<int> hebrewGrammarPositions(const Json &list)
{
    QList<int> positions;
    for (const Json &position : list) {
        positions.append(position.get<int>());
    }
    return positions;
}

// The positions an item of the clause notation names ("s=0-2,5" or "&3").
QList<int> hebrewGrammarItemPositions(const QString &list)
{
    QList<int> positions;
    // For "0-2,5" the pieces are "0-2", which adds 0, 1 and 2, and "5", which has no hyphen and so
    // ends where it starts. The result is 0, 1, 2, 5. An empty list text gives no pieces and an
    // empty result.
    for (const QString &piece : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int from = piece.section(QLatin1Char('-'), 0, 0).toInt();
        const int to = piece.contains(QLatin1Char('-')) ? piece.section(QLatin1Char('-'), 1).toInt() : from;
        // Both ends belong to the range. A range whose end is below its start adds nothing.
        for (int position = from; position <= to; ++position) {
            positions.append(position);
        }
    }
    return positions;
}

} // namespace

// Pins one verse in full. In the notation a semicolon parts the clauses and a bar parts the items
// of a clause; here the three clauses cover positions 0-3, 4-7 and 8-13. The words at those
// positions are compared too, because the string alone would still match if the tagged text's rows
// had shifted.
TEST(GeneratedHebrewGrammar, GenesisOneTwoHasItsThreeClauses)
{
    EXPECT_EQ(hebrewGrammarClauses()["genesis"]["1:2"], "s=0|vc=1|p=2-3;s=4|p=5-7;s=8-9|p=10|adv=11-13");
    const Json &rows = hebrewGrammarRows(QStringLiteral("genesis"), 1, 2);
    EXPECT_EQ(hebrewGrammarWords(rows, {0}), hebrewGrammarPointed(u("וְהָאָרֶץ")));
    EXPECT_EQ(hebrewGrammarWords(rows, {1}), hebrewGrammarPointed(u("הָיְתָה")));
    EXPECT_EQ(hebrewGrammarWords(rows, {2, 3}), hebrewGrammarPointed(u("תֹהוּ וָבֹהוּ")));
    EXPECT_EQ(hebrewGrammarWords(rows, {4}), hebrewGrammarPointed(u("וְחֹשֶׁךְ")));
    EXPECT_EQ(hebrewGrammarWords(rows, {5, 6, 7}), hebrewGrammarPointed(u("עַל פְּנֵי תְהוֹם")));
    EXPECT_EQ(hebrewGrammarWords(rows, {8, 9}), hebrewGrammarPointed(u("וְרוּחַ אֱלֹהִים")));
    EXPECT_EQ(hebrewGrammarWords(rows, {10}), hebrewGrammarPointed(u("מְרַחֶפֶת")));
    EXPECT_EQ(hebrewGrammarWords(rows, {11, 12, 13}), hebrewGrammarPointed(u("עַל פְּנֵי הַמָּיִם")));
    // The nominal clause is the second one, its subject first.
    EXPECT_EQ(hebrewGrammarStructure()["genesis"]["1:2"]["z"], Json::parse(R"js([[[4], [5, 6, 7], "S-P"]])js"));
}

TEST(GeneratedHebrewGrammar, StructureFactsOfTheDoneVerses)
{
    const Json &noah = hebrewGrammarStructure()["genesis"]["6:8"]["f"];
    // The size is asserted before entry 0 is read, since indexing an empty list would not be a
    // clean test failure. In an "f" entry index 1 lists the phrase's positions and index 2 its
    // function code.
    ASSERT_EQ(noah.size(), 1u);
    EXPECT_EQ(noah[0][2], "s");
    EXPECT_EQ(hebrewGrammarWords(hebrewGrammarRows(QStringLiteral("genesis"), 6, 8), hebrewGrammarPositions(noah[0][1])),
        hebrewGrammarPointed(u("וְנֹחַ")));

    EXPECT_FALSE(hebrewGrammarStructure()["deuteronomy"]["6:4"]["z"].empty());

    // In an "o" entry index 0 is the verb's position and index 2 that of its object from the same
    // root: "dreamed" and "dream" in this verse.
    const Json &dream = hebrewGrammarStructure()["genesis"]["37:5"]["o"];
    ASSERT_EQ(dream.size(), 1u);
    const Json &rows = hebrewGrammarRows(QStringLiteral("genesis"), 37, 5);
    EXPECT_EQ(hebrewGrammarForm(rows, dream[0][0].get<int>()), hebrewGrammarPointed(u("וַיַּחֲלֹם")));
    EXPECT_EQ(hebrewGrammarForm(rows, dream[0][2].get<int>()), hebrewGrammarPointed(u("חֲלוֹם")));

    EXPECT_EQ(hebrewGrammarRows(QStringLiteral("genesis"), 1, 1)[0][3], "in/beginning");
    EXPECT_EQ(hebrewGrammarRows(QStringLiteral("genesis"), 1, 1)[3][3], "<object marker>");
}

// Walks both assets and gathers the positions named for a verse, whatever the notation, then
// checks them against that verse's row count. With 14 rows, 0 to 13 pass and 14 fails.
TEST(GeneratedHebrewGrammar, EveryPositionIsAWordOfItsVerseAndNothingIsGreek)
{
    int verses = 0;
    // The pairs carry pointers because an initializer list copies its elements, and these are
    // whole parsed documents.
    for (const auto &[asset, books] : {std::pair{"clauses", &hebrewGrammarClauses()}, std::pair{"structure", &hebrewGrammarStructure()}}) {
        for (const auto &[bookId, book] : books->items()) {
            // A book without a tagged Hebrew file stops the test here with its id, before the row
            // lookup could throw. This is the check behind the "nothing is Greek" part of the
            // name.
            ASSERT_TRUE(
                QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAHOT_%1.json").arg(qs(bookId))))
                << asset << " " << bookId;
            for (const auto &[key, value] : book.items()) {
                ++verses;
                const QString place = qs(key);
                const Json &rows = hebrewGrammarRows(
                    qs(bookId), place.section(QLatin1Char(':'), 0, 0).toInt(), place.section(QLatin1Char(':'), 1).toInt());
                ASSERT_TRUE(rows.is_array()) << bookId << " " << key;
                QList<int> positions;
                // A clause entry is a string in the compact notation and a structure entry an
                // object of lists, so the type of the value decides how its positions are read.
                if (value.is_string()) {
                    for (const QString &clause : qs(value.get<std::string>()).split(QLatin1Char(';'))) {
                        for (const QString &item : clause.split(QLatin1Char('|'))) {
                            // An item such as "&3" has no equals sign and its positions follow the
                            // ampersand, while "p=5-7" has them after the sign. An item of neither
                            // shape adds no positions.
                            if (item.startsWith(QLatin1Char('&'))) {
                                positions.append(hebrewGrammarItemPositions(item.mid(1)));
                            } else if (item.contains(QLatin1Char('='))) {
                                positions.append(hebrewGrammarItemPositions(item.section(QLatin1Char('='), 1)));
                            }
                        }
                    }
                } else {
                    // A verse need not have all three lists, so a missing one is read as an empty
                    // array.
                    for (const Json &entry : value.value("z", Json::array())) {
                        positions.append(hebrewGrammarPositions(entry[0]) + hebrewGrammarPositions(entry[1]));
                    }
                    for (const Json &entry : value.value("f", Json::array())) {
                        positions.append(entry[0].get<int>());
                        positions.append(hebrewGrammarPositions(entry[1]));
                    }
                    for (const Json &entry : value.value("o", Json::array())) {
                        positions.append({entry[0].get<int>(), entry[2].get<int>()});
                    }
                }
                // Without this the range check below would pass for an entry from which no
                // position was read.
                ASSERT_FALSE(positions.isEmpty()) << bookId << " " << key;
                for (const int position : positions) {
                    ASSERT_TRUE(position >= 0 && position < int(rows.size())) << asset << " " << bookId << " " << key << " " << position;
                }
            }
        }
    }
    std::printf("[hebrew grammar] %d verse entries checked\n", verses);
}

TEST(GeneratedHebrewGrammar, TheManifestNamesTheSourceAndTheAlignedShare)
{
    const Json &manifest = hebrewGrammarAsset(QStringLiteral("assets/bible/generated-manifest.json"));
    int found = 0;
    for (const Json &dataset : manifest["wordStudy"]) {
        const std::string id = dataset["dataset"];
        if (id != "grammar clauses" && id != "grammar structure") {
            // Other datasets share the manifest. Since they are passed over, the count of 2 after
            // the loop is what proves that both grammar datasets were there.
            continue;
        }
        ++found;
        const QString source = qs(dataset["source"]);
        EXPECT_TRUE(source.contains("ETCBC4") && source.contains("public domain")) << ss(source);
        EXPECT_TRUE(qs(dataset["notes"].dump()).contains("clause types") || id == "grammar structure");
        std::printf("[hebrew grammar] %s: %s\n", id.c_str(), dataset["details"].dump().c_str());
        if (id == "grammar clauses") {
            const Json &details = dataset["details"];
            // Both counts are read as doubles because an integer division would give 0 for a share
            // below one. The bound is strict: 98 verses of 100 would fail and 99 would pass.
            EXPECT_GT(details["aligned_verses"].get<double>() / details["codex_verses"].get<double>(), 0.98);
            // The listed verses and their stated number must agree, so the manifest cannot leave
            // out a verse without naming it.
            EXPECT_EQ(details["left_out"].size(), details["left_out_kjv_verses"].get<std::size_t>());
        }
    }
    EXPECT_EQ(found, 2);
    EXPECT_TRUE(QFile::exists(TestSupport::sourceRoot() + QStringLiteral("/assets/licenses/etcbc4.txt")));
}

TEST(GeneratedHebrewGrammar, TheStructureStoreLoadsTheGeneratedAsset)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The second dependency takes a callback, drops it and returns an empty connection, so the
    // store gets no notice through it during the test and works from the files as they are.
    GrammarStructureStore store(GrammarAssetDeps{&assets, [](std::function<void()>) { return QMetaObject::Connection(); }});
    EXPECT_TRUE(TestSupport::runTask(store.onDevice()));
    const std::optional<VerseStructure> genesis = TestSupport::runTask(store.forVerse(QStringLiteral("genesis"), 1, 2));
    ASSERT_TRUE(genesis);
    // The store's reading of the raw entry pinned earlier in this file: the order text "S-P" has
    // become true, the subject standing first.
    EXPECT_EQ(genesis->nominalClauses, (QList<NominalClause>{NominalClause{{4}, {5, 6, 7}, true}}));
    EXPECT_EQ(genesis->frontedPhrases, (QList<FrontedPhrase>{FrontedPhrase{1, {0}, QStringLiteral("s")}}));
    const std::optional<VerseStructure> dream = TestSupport::runTask(store.forVerse(QStringLiteral("genesis"), 37, 5));
    ASSERT_TRUE(dream);
    // Only the first and third values of the raw entry reach the object: the verb at position 0
    // and its noun at position 2.
    EXPECT_EQ(dream->cognateObjects, (QList<CognateObject>{CognateObject{0, 2}}));
    EXPECT_FALSE(TestSupport::runTask(store.forVerse(QStringLiteral("john"), 1, 1))) << "nothing Greek is written";
}
