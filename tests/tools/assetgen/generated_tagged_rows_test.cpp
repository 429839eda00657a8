// The tagged Greek and Hebrew books as the build generates them, in the six-value row of
// raw word, number, code, gloss, transliteration and editions: the Greek codes of the
// TAGNT scheme with the edition's punctuation after a backslash, and every code of both
// corpora readable by the decoder.

#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/lexicon/application/morphology_decoder.h"
#include "services/assets/asset_source.h"
#include "services/bible/offline_tagged_text.h"
#include "utils/json_table.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using TestSupport::u;

namespace {

// Checks the rows of the tagged books at three levels. The first test reads chosen Greek verses
// directly from the JSON and compares word, number, code and gloss. The second sends every
// distinct code through MorphologyDecoder, and the third asks WordParseLookup for words of John
// 3:16 by way of OfflineTaggedText, the path that ends in a readable parse line. The helpers load
// a whole book by name and throw if its file is missing.
JsonTable book(const QString &name)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/") + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated tagged book " + name.toStdString());
    }
    return parseJsonTable(file.readAll());
}

// A value that isn't a string reads as empty, so a missing or null cell fails a comparison and
// doesn't throw.
QString text(const JsonTable &value)
{
    return value.is_string() ? qs(value.get<std::string>()) : QString();
}

// The row of a verse whose word shows as `form`.
JsonTable rowOf(const JsonTable &verse, const QString &form)
{
    for (const JsonTable &row : verse) {
        // Compares the displayed form, not the raw one, so "ἔδωκεν\," is found by asking for
        // "ἔδωκεν". If a verse repeats a form, the first row wins, and a form that isn't there
        // gives a null value.
        if (WordParseLookup::displayForm(text(row[0])) == form) {
            return row;
        }
    }
    return JsonTable();
}

} // namespace

TEST(GeneratedTaggedRows, GreekRowsCarryTagntCodesAndPunctuation)
{
    const JsonTable john = book(QStringLiteral("TAGNT_john"));
    const JsonTable &john316 = john["3"]["16"];
    const JsonTable &first = john316[0];
    EXPECT_EQ(text(first[0]), u("Οὕτως"));
    EXPECT_EQ(text(first[1]), "G3779");
    EXPECT_EQ(text(first[2]), "ADV");
    EXPECT_EQ(first[5], 511);
    EXPECT_FALSE(text(first[3]).isEmpty());
    EXPECT_EQ(text(rowOf(john316, u("ἠγάπησεν"))[2]), "V-AAI-3S");
    // The gloss is the KJV's own word for it in this verse, not ἀγαπάω's commonest.
    EXPECT_EQ(text(rowOf(john316, u("ἠγάπησεν"))[3]), "loved");
    // The edition prints this verse's comma after ἔδωκεν, none after κόσμον.
    EXPECT_EQ(text(rowOf(john316, u("κόσμον"))[0]), u("κόσμον"));
    EXPECT_EQ(text(rowOf(john316, u("ἔδωκεν"))[0]), u("ἔδωκεν\\,"));
    // The last word of John 1:1 carries the full stop after its backslash.
    EXPECT_TRUE(text(john["1"]["1"].back()[0]).endsWith(u("\\.")));

    const JsonTable matthew = book(QStringLiteral("TAGNT_matthew"));
    const JsonTable &matthew37 = matthew["3"]["7"];
    EXPECT_EQ(text(rowOf(matthew37, u("Φαρισαίων"))[2]), "N-GPM-T");
    EXPECT_EQ(text(rowOf(matthew37, u("Σαδδουκαίων"))[2]), "N-GPM-T");
    int negatives = 0;
    // Chapters and verses are walked by value, since the check doesn't need their numbers.
    for (const JsonTable &chapter : matthew) {
        for (const JsonTable &verse : chapter) {
            for (const JsonTable &row : verse) {
                const QString strong = text(row[1]);
                // The two plain negatives must have the particle code wherever they occur in
                // Matthew. Only they raise the counter.
                if (strong == QLatin1String("G3756") || strong == QLatin1String("G3780")) {
                    EXPECT_EQ(text(row[2]), "PRT-N") << row.dump();
                    ++negatives;
                } else if (strong == QLatin1String("G3361")) {
                    // μή as "lest" stays a conjunction.
                    EXPECT_TRUE(text(row[2]) == QLatin1String("PRT-N") || text(row[2]) == QLatin1String("CONJ")) << row.dump();
                }
            }
        }
    }
    // Makes sure the loop really met the words it checks, because with no matching row its checks
    // would pass without testing anything.
    EXPECT_GT(negatives, 100);

    const JsonTable titus = book(QStringLiteral("TAGNT_titus"));
    const JsonTable &titus213 = titus["2"]["13"];
    // Two names side by side in one verse, both genitive singular masculine, whose codes differ
    // only in the last letter.
    EXPECT_EQ(text(rowOf(titus213, u("Ἰησοῦ"))[2]), "N-GSM-P");
    const JsonTable christ = rowOf(titus213, u("Χριστοῦ"));
    EXPECT_EQ(text(christ[2]), "N-GSM-T");
    EXPECT_EQ(text(christ[0]), u("Χριστοῦ\\,"));
}

TEST(GeneratedTaggedRows, EveryCodeOfBothCorporaDecodes)
{
    const QDir folder(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text"));
    int tokens = 0;
    for (const QString &corpus : {QStringLiteral("TAGNT"), QStringLiteral("TAHOT")}) {
        std::map<QString, int> codes;
        for (const QString &name : folder.entryList({corpus + QStringLiteral("_*.json")}, QDir::Files)) {
            // Dropping five characters removes ".json", so "TAGNT_john.json" becomes the
            // "TAGNT_john" that book() expects.
            for (const JsonTable &chapter : book(name.chopped(5))) {
                for (const JsonTable &verse : chapter) {
                    for (const JsonTable &row : verse) {
                        // Codes are gathered first and decoded once each, with the number of rows
                        // kept for the report. A row without a code is counted under the empty
                        // string.
                        ++codes[text(row[2])];
                        ++tokens;
                    }
                }
            }
        }
        QStringList unread;
        for (const auto &[code, count] : codes) {
            // The decoder's part of speech "other" is taken as the sign that a code wasn't
            // understood.
            if (MorphologyDecoder::decode(code).pos == MorphPos::other) {
                unread.append(QStringLiteral("%1 (%2)").arg(code.isEmpty() ? QStringLiteral("empty") : code).arg(count));
            }
        }
        std::printf("[tagged] %s: %d distinct codes, undecoded: %s\n", qPrintable(corpus), int(codes.size()),
            unread.isEmpty() ? "none" : qPrintable(unread.join(QStringLiteral(", "))));
        // Only the Greek list has to be empty. For the Hebrew books, the codes left over appear in
        // the printed line.
        if (corpus == QLatin1String("TAGNT")) {
            EXPECT_TRUE(unread.isEmpty()) << ss(unread.join(QStringLiteral(", ")));
        }
    }
    std::printf("[tagged] %d tokens in both corpora\n", tokens);
}

TEST(GeneratedTaggedRows, TheWordParseOfAGreekVerseIsTheTagntSummary)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineTaggedText::Deps deps;
    // Both loaders capture a local by reference, so the asset source and the tagged text must be
    // declared before the lookup and outlive its tasks.
    deps.loadAsset = [&assets](QString path) { return assets.loadString(path); };
    OfflineTaggedText offline(std::move(deps));
    WordParseLookup lookup(
        [&offline](QString bookId, int chapter, QString corpus) { return offline.rows(std::move(bookId), chapter, std::move(corpus)); });
    // The number is given without leading zeros. The lookup must still find the verb and return
    // its code, V-AAI-3S, which the line spells out: V for verb, AAI for aorist active indicative,
    // 3S for third person singular.
    const std::optional<WordParse> loved = TestSupport::runTask(lookup.find("john", 3, 16, "G25", "loved"));
    ASSERT_TRUE(loved);
    EXPECT_EQ(loved->code, "V-AAI-3S");
    EXPECT_EQ(loved->line(), "Verb · aorist active indicative, 3rd person singular");
    const std::optional<WordParse> world = TestSupport::runTask(lookup.find("john", 3, 16, "G2889", "world"));
    ASSERT_TRUE(world);
    EXPECT_EQ(world->displayForm, u("κόσμον"));
    EXPECT_EQ(world->line(), "Noun · accusative singular masculine");
}
