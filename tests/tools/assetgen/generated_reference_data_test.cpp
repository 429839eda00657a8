// The generated tagged Hebrew text, the "wlc" pack, the dictionary and encyclopedia
// indexes, the topic counts, the empty grammar structure and the seed rows of the local
// backend: shapes the services read, keys that agree with each other, and tables the
// emulator accepts.

#include "strongs_number.h"

#include "backend_emulator.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Checks the generated reference files for the shape their readers need and for agreement between
// files. The first test walks the tagged Hebrew books and the "wlc" pack made for plain reading,
// and the second reads the topic counts and word indexes. The last loads every seed file into a
// BackendEmulator, keeps the rows by table name, and then follows ids from one table to another
// and from the encyclopedia index into its rows. Tests read through one helper that throws on a
// missing file, so inputs that may be absent are guarded by REQUIRE_FILE first.
QString path(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

// Throws when the file can't be opened, which fails the calling test. Use REQUIRE_FILE beforehand
// where absence should only skip it.
Json readReferenceData(const QString &relative)
{
    QFile file(path(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated file " + relative.toStdString());
    }
    return parseJsonObject(file.readAll());
}

// Takes a string literal only, because the argument is pasted into QStringLiteral. The skip
// returns from the test at that point, so checks placed earlier have already run.
#define REQUIRE_FILE(relative)                                                                                                             \
    if (!QFile::exists(path(QStringLiteral(relative)))) {                                                                                  \
        GTEST_SKIP() << relative << " was not generated (its input is absent)";                                                            \
    }

TEST(GeneratedReferenceData, TaggedHebrewAndTheWlcPack)
{
    REQUIRE_FILE("assets/tagged_text/TAHOT_genesis.json");
    const Json genesis = readReferenceData(QStringLiteral("assets/tagged_text/TAHOT_genesis.json"));
    // Bet, dagesh, sheva, "/", resh, tsere, alef, shin, shin dot, hiriq, tipcha, yod, tav.
    EXPECT_EQ(genesis["1"]["1"][0][0], "\u05D1\u05BC\u05B0/\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u0596\u05D9\u05EA");
    EXPECT_EQ(genesis["1"]["1"][0][1], "H7225");
    // The tagged text is keyed by KJV numbers: chapter 31 ends at 54 in the codex and gains a
    // verse from the next chapter.
    EXPECT_EQ(genesis["31"].size(), 55u) << "Genesis 32:1 of the codex is the KJV's 31:55";

    const QStringList files = QDir(path(QStringLiteral("assets/tagged_text"))).entryList({QStringLiteral("TAHOT_*.json")}, QDir::Files);
    EXPECT_EQ(files.size(), 39);
    int maqafPairs = 0;
    for (const QString &file : files) {
        const Json book = readReferenceData(QStringLiteral("assets/tagged_text/") + file);
        for (const auto &[chapter, verses] : book.items()) {
            for (const auto &[verse, tokens] : verses.items()) {
                for (const Json &token : tokens) {
                    // Fatal, since the string reads below would throw on a token of another shape.
                    // A token may have more than these two values.
                    ASSERT_TRUE(token.is_array() && token.size() >= 2 && token[0].is_string() && token[1].is_string()) << ss(file);
                    const QString strong = QString::fromStdString(token[1].get<std::string>());
                    // A word may go without a number, but a number that is present must be in
                    // padded form.
                    EXPECT_TRUE(strong.isEmpty() || StrongsNumber::isPadded(strong)) << ss(file) << " " << ss(strong);
                    // Counts raw words that end in a backslash and a maqaf, the hyphen that joins
                    // a Hebrew word to the next. The backslash sets the mark off from the word.
                    maqafPairs += QString::fromStdString(token[0].get<std::string>()).endsWith(QStringLiteral("\\\u05BE")) ? 1 : 0;
                }
            }
        }
    }
    // A lower bound, enough to show that the joining marks came through across the books, without
    // fixing an exact count.
    EXPECT_GT(maqafPairs, 20000);

    REQUIRE_FILE("packs/bibles/translations/wlc/index.json");
    const Json index = readReferenceData(QStringLiteral("packs/bibles/translations/wlc/index.json"));
    EXPECT_EQ(index["id"], "wlc");
    EXPECT_EQ(index["books"].size(), 39u);
    for (const Json &book : index["books"]) {
        EXPECT_TRUE(QFile::exists(path(
            QStringLiteral("packs/bibles/translations/wlc/books/%1.json").arg(QString::fromStdString(book["id"].get<std::string>())))));
    }
    const QString first = QString::fromStdString(
        readReferenceData(QStringLiteral("packs/bibles/translations/wlc/books/genesis.json"))["chapters"][0]["verses"][0]["text"]
            .get<std::string>());
    // The tagged form of this word has a slash after its first letter and points. The pack must
    // give the same word without the slash, followed by the space before the next word.
    EXPECT_TRUE(first.startsWith(QStringLiteral("\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u0596\u05D9\u05EA ")))
        << "logical order, points and accents kept, no morpheme marks";
    EXPECT_FALSE(first.contains(QLatin1Char('/')));
}

TEST(GeneratedReferenceData, IndexesAndTopicCounts)
{
    const Json topics = readReferenceData(QStringLiteral("assets/topics/counts.json"));
    // No letter topics are packaged; the hymns' maps come from the Open Hymnal's topic
    // index (their contents are held to it by the hymn catalogue's tests).
    for (const char *key : {"letterCounts", "hymnCounts", "letterTopicIds", "hymnTopicIds"}) {
        ASSERT_TRUE(topics.contains(key) && topics[key].is_object()) << key;
    }
    // With the four keys found above, a size of four means there is no fifth.
    EXPECT_EQ(topics.size(), 4u);
    EXPECT_TRUE(topics["letterCounts"].empty());
    EXPECT_TRUE(topics["letterTopicIds"].empty());
    // The two hymn maps must be filled together or empty together, whichever the build's input led
    // to.
    EXPECT_EQ(topics["hymnCounts"].empty(), topics["hymnTopicIds"].empty());

    const Json isbe = readReferenceData(QStringLiteral("assets/isbe/headwords.json"));
    ASSERT_TRUE(isbe["words"].is_object());
    // An index without words is accepted. Only a filled one is held to its source and entries,
    // where a headword such as "angels" lists the ids of its articles, here just "angel".
    if (!isbe["words"].empty()) {
        EXPECT_EQ(isbe["source"], "Easton's Bible Dictionary (1897)");
        EXPECT_EQ(isbe["words"]["angels"], Json::array({"angel"}));
        EXPECT_EQ(isbe["words"]["jerusalem"][0], "jerusalem");
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("assets/dictionary/es.json")))) << "no Spanish definitions are packaged";
    REQUIRE_FILE("assets/dictionary/en.json");
    const Json words = readReferenceData(QStringLiteral("assets/dictionary/en.json"))["words"];
    QSet<QString> set;
    for (const Json &word : words) {
        ASSERT_TRUE(word.is_string());
        set.insert(QString::fromStdString(word.get<std::string>()));
    }
    // Inflected forms such as "went" and "children" must be listed as they stand, and so must the
    // British spelling "saviour".
    for (const char *word : {"love", "went", "mercy", "children", "saviour"}) {
        EXPECT_TRUE(set.contains(QLatin1String(word))) << word;
    }
    // The list holds single words, so a two-word entry must not get in.
    EXPECT_FALSE(set.contains(QStringLiteral("ice cream")));
}

TEST(GeneratedReferenceData, SeedRowsLoadIntoTheLocalBackendAndAgree)
{
    REQUIRE_FILE("seed/dictionary_entries.json");
    BackendEmulator emulator;
    QHash<QString, Json> tables;
    for (const QString &file : QDir(path(QStringLiteral("seed"))).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const Json seed = readReferenceData(QStringLiteral("seed/") + file);
        ASSERT_TRUE(seed.contains("tables") || seed.contains("functions")) << file.toStdString();
        // Copied into a named object because items() only refers to the value it is called on.
        // Called on the temporary directly, it would leave the loop reading a destroyed object.
        const Json seedTables = seed.value("tables", Json::object());
        for (const auto &[table, rows] : seedTables.items()) {
            // Unknown tables or columns throw here.
            emulator.seed(QString::fromStdString(table), rows);
            tables.insert(QString::fromStdString(table), rows);
        }
        // And reply scripts of unknown functions, or without a reply.
        const Json seedFunctions = seed.value("functions", Json::object());
        for (const auto &[function, script] : seedFunctions.items()) {
            emulator.scriptFunction(QString::fromStdString(function), script);
        }
    }

    // Dictionary: aliases point at sense rows; at most six rows per key and kind.
    QSet<std::string> ids;
    QHash<std::string, int> aliasesPerKey;
    for (const Json &row : tables.value(QStringLiteral("dictionary_entries"))) {
        ids.insert(row["id"].get<std::string>());
    }
    for (const Json &row : tables.value(QStringLiteral("dictionary_entries"))) {
        if (row["alias_of"].is_string()) {
            EXPECT_TRUE(ids.contains(row["alias_of"].get<std::string>())) << row.dump();
            // Only alias rows are counted, by lookup key. The count starts at 0 and is raised
            // before the comparison, so the sixth alias of a key gives 6 and passes, and a seventh
            // fails.
            EXPECT_LE(++aliasesPerKey[row["lookup_key"].get<std::string>()], 6);
        } else {
            EXPECT_FALSE(row["body"].get<std::string>().empty()) << row.dump();
            EXPECT_EQ(row["source"], "WordNet 3.0");
        }
    }

    // Encyclopedia: every index id and every redirect has its row.
    if (tables.contains(QStringLiteral("isbe_entries"))) {
        QSet<std::string> articles;
        for (const Json &row : tables.value(QStringLiteral("isbe_entries"))) {
            articles.insert(row["id"].get<std::string>());
        }
        for (const Json &row : tables.value(QStringLiteral("isbe_entries"))) {
            // A redirect that isn't a string means the row points nowhere else, and there is
            // nothing to follow.
            if (row["redirect_to"].is_string()) {
                EXPECT_TRUE(articles.contains(row["redirect_to"].get<std::string>())) << row["id"];
            }
        }
        const Json headwords = readReferenceData(QStringLiteral("assets/isbe/headwords.json"));
        // The index and the seed rows are separate files, so an id found only in the index would
        // lead a reader to an article the backend doesn't have.
        for (const auto &[word, list] : headwords["words"].items()) {
            for (const Json &id : list) {
                EXPECT_TRUE(articles.contains(id.get<std::string>())) << word;
            }
        }
    }

    // Latin: mapped lemmas have lexicon rows; the counts add up.
    if (tables.contains(QStringLiteral("latin_lemma_map"))) {
        // If the lexicon table were absent, this set would stay empty and every mapped lemma below
        // would fail.
        QSet<std::string> lemmas;
        for (const Json &row : tables.value(QStringLiteral("lexicon_latin"))) {
            EXPECT_EQ(row["source_work"], "Whitakers");
            lemmas.insert(row["lemma"].get<std::string>());
        }
        for (const Json &row : tables.value(QStringLiteral("latin_lemma_map"))) {
            EXPECT_TRUE(lemmas.contains(row["lemma"].get<std::string>())) << row.dump();
        }
        bool deus = false;
        for (const Json &row : tables.value(QStringLiteral("latin_lemma_stats"))) {
            // The Old and New Testament verses must add up to verse_count, and refs must hold
            // exactly that many places, one for each verse.
            EXPECT_EQ(row["ot"].get<int>() + row["nt"].get<int>(), row["verse_count"].get<int>()) << row["lemma"];
            EXPECT_EQ(row["refs"].size(), size_t(row["verse_count"].get<int>())) << row["lemma"];
            // Stays true once found. Genesis 1:1 has to come first in the list for "deus", which
            // also pins the form of a reference as book:chapter:verse.
            deus = deus || (row["lemma"] == "deus" && row["refs"][0] == "genesis:1:1");
        }
        EXPECT_TRUE(deus);
    }
}

} // namespace
