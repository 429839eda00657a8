/*
 * Builds style assets from small made-up tagged books and checks the word classes, rates,
 * vocabulary figures and neighbours that come out. The helpers at the top generate book JSON from
 * a compact description, so every expected number can be worked out by hand from verse and word
 * counts. The first test exercises the code classifiers alone; the others call the builder on the
 * same fixture and look its results up by file path. Book lengths sit on or just under the
 * 1000-word threshold on purpose, so changing a span in the fixture shifts expectations in several
 * tests at once.
 */
#include "book_style_assets.h"

#include "services/insights/book_style.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// A run of verses in one chapter: each verse `words` long, the words' codes taken in turn
// from `codes`, their numbers cycling through `lemmas` numbers counted over the whole book.
struct StyleFixtureSpan
{
    // Verses in the span; numbering carries on from the span before it in the same chapter.
    int verses = 0;
    int words = 0;
    // Must hold at least one entry, since the word index is taken modulo its size. An empty string
    // is a valid entry and gives a word without a code.
    QStringList codes;
    // Starts at 1 because it is a divisor. A value above the book's word count means no number
    // ever repeats.
    int lemmas = 1;
};

// Returns the JSON bytes of one book, nested as chapter, verse, then a list of words. Chapter and
// verse keys are strings counted from 1, and the word counter is never reset, so the numbers run
// on across verses and chapters.
QByteArray styleFixtureBook(const QString &prefix, const QList<QList<StyleFixtureSpan>> &chapters)
{
    Json book = Json::object();
    int counter = 0;
    for (qsizetype c = 0; c < chapters.size(); ++c) {
        Json chapter = Json::object();
        int verse = 0;
        for (const StyleFixtureSpan &span : chapters[c]) {
            for (int v = 0; v < span.verses; ++v) {
                Json words = Json::array();
                for (int w = 0; w < span.words; ++w) {
                    // With 100 lemmas the counter values 0, 99 and 100 give 0001, 0100 and again
                    // 0001 after the prefix.
                    const QString strong = prefix + QString::number(1 + counter % span.lemmas).rightJustified(4, QLatin1Char('0'));
                    // The code index restarts with each verse, so the mix depends on the verse
                    // length. Leviticus has 20 words over three codes: the verb falls on words 0,
                    // 3, 6 and so on to 18, which is 7 verbs and 13 nouns, or 650 nouns per 1000
                    // words. The gloss and the last two entries are constant filler here.
                    words.push_back(Json::array({"w", ss(strong), ss(span.codes[w % span.codes.size()]), "gloss", "t", 511}));
                    ++counter;
                }
                chapter[std::to_string(++verse)] = std::move(words);
            }
        }
        book[std::to_string(c + 1)] = std::move(chapter);
    }
    return toJsonBytes(book);
}

// Four Old Testament books long enough to compare, one too short (with codes the table
// does not know), and on the Greek side two comparable books and a short one.
QList<LexemeIndexBuilder::TaggedBook> styleFixtureBooks()
{
    // Lengths are verses times words, summed over the spans: genesis 1400, exodus 1200, leviticus
    // 1100, numbers 1000, ruth 999, mark 1000, luke 1500, john 1200, philemon 300. Ruth and
    // philemon therefore fall below the threshold of 1000.
    return {
        {"TAHOT", "genesis",
            styleFixtureBook("H", {{{30, 20, {"HNcmsa"}, 100}}, {{25, 20, {"AVqp3ms"}, 100}}, {{15, 20, {"HR/Ncfsc"}, 100}}})},
        {"TAHOT", "exodus", styleFixtureBook("H", {{{30, 20, {"HNcmsa"}, 5000}}, {{30, 20, {"HNcmsa"}, 5000}}})},
        {"TAHOT", "leviticus", styleFixtureBook("H", {{{55, 20, {"HVqp3ms", "HNcmsa", "HNcmsa"}, 300}}})},
        {"TAHOT", "numbers", styleFixtureBook("H", {{{50, 20, {"HC/Vqw3ms", "HNp"}, 40}}})},
        {"TAHOT", "ruth", styleFixtureBook("H", {{{9, 111, {"HTd/Ncmsa", "HXq", ""}, 7}}})},
        {"TAGNT", "mark", styleFixtureBook("G", {{{50, 20, {"N-NSM", "V-AAI-3S", "T-NSM", "PREP"}, 60}}})},
        {"TAGNT", "luke", styleFixtureBook("G", {{{50, 30, {"CONJ", "N-GSM-P", "P-1NS"}, 90}}})},
        {"TAGNT", "john", styleFixtureBook("G", {{{40, 30, {"V-PAI-3S", "ADV", "N-NSM"}, 200}}})},
        {"TAGNT", "philemon", styleFixtureBook("G", {{{10, 30, {"ADV", "PRT-N"}, 90}}})},
    };
}

// Exodus 2:1-20 is set as poetry.
bool styleFixturePoetry(const QString &bookId, int chapter, int verse)
{
    return bookId == QLatin1String("exodus") && chapter == 2 && verse <= 20;
}

// Looks a written file up by its exact path. A missing file records a failure without ending the
// test and yields an empty object, so a following at() on it throws instead of passing quietly.
Json styleFile(const BookStyleAssets::Output &out, const QString &path)
{
    for (const auto &[filePath, bytes] : out.files) {
        if (filePath == path) {
            return parseJsonObject(bytes);
        }
    }
    ADD_FAILURE() << "no file " << path.toStdString();
    return Json::object();
}

Json styleBookFile(const BookStyleAssets::Output &out, const QString &bookId)
{
    return styleFile(out, QStringLiteral("assets/insights/style/") + bookId + QStringLiteral(".json"));
}

// at() throws on an absent class, so a check for a rate of 0.0 also proves that the class is
// listed in the profile.
double styleRateOf(const Json &rates, const char *classId)
{
    return rates.at(classId).get<double>();
}

} // namespace

// Runs a table of codes through the two classifiers. A code can give classes and still count as
// unknown, so both results are checked for each row.
TEST(BookStyleAssets, SortsGreekAndHebrewCodesIntoWordClasses)
{
    // Turns class indexes into their ids, in the order the classifier returned them. The
    // comparison is therefore sensitive to morpheme order, and a failure prints readable names.
    const auto ids = [](const BookStyleAssets::CodeClasses &classes) {
        QStringList list;
        for (int index : classes.classes) {
            list.append(BookStyleAssets::wordClasses()[index].id);
        }
        return list;
    };
    struct Case
    {
        const char *code;
        bool hebrew;
        QStringList classes;
        bool unknown;
    };
    // Several rows differ in a single part that decides the class: N-GSM-P is a name but N-NPM-T a
    // noun, Td is an article but To a particle, Sp3ms a pronoun but Sd a particle. HNcmsa/Xq keeps
    // its noun although the second morpheme is unknown, while Ncmsa without a language letter
    // gives no class at all.
    const QList<Case> cases = {
        {"N-NSM", false, {"noun"}, false},
        {"N-GSM-P", false, {"name"}, false},
        {"N-DSF-L", false, {"name"}, false},
        {"N-NPM-T", false, {"noun"}, false},
        {"V-AAI-3S", false, {"verb"}, false},
        {"A-NSM", false, {"adjective"}, false},
        {"ADV", false, {"adverb"}, false},
        {"T-NSM", false, {"article"}, false},
        {"PREP", false, {"preposition"}, false},
        {"CONJ", false, {"conjunction"}, false},
        {"COND", false, {"conjunction"}, false},
        {"PRT-N", false, {"particle"}, false},
        {"INJ", false, {"particle"}, false},
        {"P-1NS", false, {"pronoun"}, false},
        {"R-NSM", false, {"pronoun"}, false},
        {"X-NSN", false, {"pronoun"}, false},
        {"ZZ-Q", false, {}, true},
        // A Hebrew word counts once per morpheme; the language letter leads only the first.
        {"HR/Ncfsc", true, {"preposition", "noun"}, false},
        {"HNp", true, {"name"}, false},
        {"AVqp3ms", true, {"verb"}, false},
        {"HC/Vqw3ms/Sp3ms", true, {"conjunction", "verb", "pronoun"}, false},
        {"HTd/Ncmpa", true, {"article", "noun"}, false},
        {"HTo/Sp3ms", true, {"particle", "pronoun"}, false},
        {"HNcfsc/Sd", true, {"noun", "particle"}, false},
        {"HAcmsa", true, {"adjective"}, false},
        {"HD", true, {"adverb"}, false},
        {"HPp3ms", true, {"pronoun"}, false},
        {"HNcmsa/Xq", true, {"noun"}, true},
        {"", true, {}, true},
        {"Ncmsa", true, {}, true},
    };
    for (const Case &c : cases) {
        const BookStyleAssets::CodeClasses got = c.hebrew ? BookStyleAssets::hebrewClasses(c.code) : BookStyleAssets::greekClasses(c.code);
        EXPECT_EQ(ids(got), c.classes) << c.code;
        EXPECT_EQ(!got.unknown.isEmpty(), c.unknown) << c.code;
    }
}

// Follows the fixture through the book files and the manifest, with each expected figure derived
// from the span sizes.
TEST(BookStyleAssets, CountsEachBookAndItsChaptersAgainstItsTestament)
{
    const BookStyleAssets::Output out = BookStyleAssets::build(styleFixtureBooks(), styleFixturePoetry);

    // Genesis: 600 nouns, 500 Aramaic verbs, 300 words of preposition and noun.
    const Json genesis = styleBookFile(out, "genesis");
    EXPECT_EQ(genesis.at("name"), "Genesis");
    EXPECT_EQ(genesis.at("testament"), "ot");
    EXPECT_EQ(genesis.at("tokens"), 1400);
    EXPECT_EQ(genesis.at("verses"), 70);
    // 1400 words over 70 verses.
    EXPECT_EQ(genesis.at("wordsPerVerse"), 20.0);
    EXPECT_TRUE(genesis.at("eligible").get<bool>());
    EXPECT_EQ(genesis.at("minTokens"), 1000);
    EXPECT_EQ(genesis.at("classes").size(), 10u);
    // Rates are per 1000 words, rounded to four decimals: 900 of 1400 words hold a noun, giving
    // 642.8571. The last chapter's words count under both preposition and noun, so a profile's
    // rates can add up to more than 1000.
    EXPECT_DOUBLE_EQ(styleRateOf(genesis.at("profile"), "noun"), 642.8571);
    EXPECT_DOUBLE_EQ(styleRateOf(genesis.at("profile"), "verb"), 357.1429);
    EXPECT_DOUBLE_EQ(styleRateOf(genesis.at("profile"), "preposition"), 214.2857);
    const Json &chapters = genesis.at("chapters");
    // Stops the test here if the count is off, because the lines below index into the list.
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[1].at("n"), 2);
    EXPECT_EQ(chapters[1].at("tokens"), 500);
    EXPECT_EQ(chapters[1].at("verses"), 25);
    // The share of words whose code opens with the letter A; chapter 2 uses nothing but AVqp3ms.
    EXPECT_EQ(chapters[1].at("aramaic"), 1.0);
    EXPECT_EQ(chapters[0].at("aramaic"), 0.0);
    EXPECT_DOUBLE_EQ(styleRateOf(chapters[2].at("profile"), "noun"), 1000.0);
    EXPECT_DOUBLE_EQ(styleRateOf(chapters[2].at("profile"), "preposition"), 1000.0);
    // The all-verb chapter moves furthest from the book.
    EXPECT_GT(chapters[1].at("shift").get<double>(), chapters[0].at("shift").get<double>());
    // Chapter 1 is all nouns against the book's 642.8571, so it differs from the book as well,
    // though less than chapter 2 does.
    EXPECT_GT(chapters[0].at("shift").get<double>(), 0.0);
    // 100 numbers, each used 14 times; the one whole window holds all of them.
    EXPECT_EQ(
        genesis.at("vocabulary"), Json::parse(R"({"lemmas": 100, "hapax": 0, "hapaxShare": 0.0, "windows": 1, "lemmasPer1000": 100.0})"));

    // Median and highest rate over the four eligible books: nouns 0, 642.8571, 650, 1000.
    EXPECT_DOUBLE_EQ(styleRateOf(genesis.at("median"), "noun"), 646.4286);
    // The median above is the mean of the two middle values, 642.8571 and 650. The highest rate
    // comes from exodus, where every word is a noun.
    EXPECT_DOUBLE_EQ(styleRateOf(genesis.at("max"), "noun"), 1000.0);
    // A book too short to be compared still carries its testament's median, to which it does not
    // itself contribute.
    EXPECT_EQ(styleBookFile(out, "ruth").at("median"), genesis.at("median"));

    const Json exodus = styleBookFile(out, "exodus");
    // 20 of the chapter's 30 verses are poetry.
    EXPECT_EQ(exodus.at("chapters")[1].at("poetry"), 0.6667);
    EXPECT_EQ(exodus.at("chapters")[0].at("poetry"), 0.0);
    // 1200 words drawn from a cycle of 5000 numbers never repeat one, so each number occurs once.
    EXPECT_EQ(exodus.at("vocabulary").at("hapax"), 1200);
    EXPECT_EQ(exodus.at("vocabulary").at("hapaxShare"), 1.0);
    EXPECT_EQ(exodus.at("vocabulary").at("lemmasPer1000"), 1000.0);
    // A one-chapter book's chapter is the book itself.
    EXPECT_EQ(styleBookFile(out, "numbers").at("chapters")[0].at("shift"), 0.0);

    // Exactly the threshold is enough; one word short is not, and gets no neighbours.
    EXPECT_TRUE(styleBookFile(out, "numbers").at("eligible").get<bool>());
    const Json ruth = styleBookFile(out, "ruth");
    EXPECT_EQ(ruth.at("tokens"), 999);
    EXPECT_FALSE(ruth.at("eligible").get<bool>());
    EXPECT_TRUE(ruth.at("nearest").empty());
    EXPECT_TRUE(ruth.at("farthest").is_null());
    // 999 words do not fill one window, so the figure is left out rather than written as zero.
    EXPECT_FALSE(ruth.at("vocabulary").contains("lemmasPer1000"));
    // Of "HTd/Ncmsa", "HXq" and "": a third of the words are article and noun, the rest in no class.
    EXPECT_DOUBLE_EQ(styleRateOf(ruth.at("profile"), "article"), 333.3333);
    EXPECT_DOUBLE_EQ(styleRateOf(ruth.at("profile"), "particle"), 0.0);
    // Keys join the source, a space and the code, so the empty code leaves a key ending in a
    // space. Each verse of 111 words gives every code 37 times, and nine verses make 333.
    EXPECT_EQ(out.manifest.at("unknown_codes"), Json::parse(R"({"TAHOT ": 333, "TAHOT HXq": 333})"));

    // Integers where the format says integer, reals elsewhere.
    for (const char *key : {"tokens", "verses", "minTokens"}) {
        // The equality checks above cannot tell 20 from 20.0, because JSON numbers of different
        // kinds compare by value. The stored kind has to be asked for separately.
        EXPECT_TRUE(genesis.at(key).is_number_integer()) << key;
    }
    for (const char *key : {"lemmas", "hapax", "windows"}) {
        EXPECT_TRUE(genesis.at("vocabulary").at(key).is_number_integer()) << key;
    }
    for (const char *key : {"n", "tokens", "verses"}) {
        EXPECT_TRUE(chapters[0].at(key).is_number_integer()) << key;
    }
    for (const char *key : {"shift", "aramaic", "poetry"}) {
        EXPECT_TRUE(chapters[0].at(key).is_number_float()) << key;
    }
    EXPECT_TRUE(genesis.at("wordsPerVerse").is_number_float());

    // The Greek side: no Aramaic, and only its own books as neighbours.
    const Json mark = styleBookFile(out, "mark");
    EXPECT_EQ(mark.at("testament"), "nt");
    EXPECT_EQ(mark.at("chapters")[0].at("aramaic"), 0.0);
    EXPECT_DOUBLE_EQ(styleRateOf(mark.at("profile"), "article"), 250.0);
    // Luke and john; philemon has too few words to be a neighbour.
    ASSERT_EQ(mark.at("nearest").size(), 2u);
    for (const Json &neighbour : mark.at("nearest")) {
        EXPECT_TRUE(neighbour.at("book") == "luke" || neighbour.at("book") == "john");
    }
    EXPECT_EQ(mark.at("nearest")[0].at("name"), mark.at("nearest")[0].at("book") == "luke" ? "Luke" : "John");

    // A book of the canon without tagged text: its file, not eligible, no profile.
    const Json deuteronomy = styleBookFile(out, "deuteronomy");
    // A canon book absent from the input still gets a file, so a reader finds one for every book.
    EXPECT_EQ(deuteronomy.at("tokens"), 0);
    EXPECT_TRUE(deuteronomy.at("chapters").empty());
    EXPECT_TRUE(deuteronomy.at("profile").empty());
    EXPECT_FALSE(deuteronomy.at("eligible").get<bool>());
    EXPECT_TRUE(JsonRead::requiredStringList(out.manifest, "without_tagged_text").contains("deuteronomy"));

    // Every file reads through the app's own decoders.
    EXPECT_EQ(out.files.size(), 67);
    for (const auto &[path, bytes] : out.files) {
        if (path == BookStyleAssets::kIndexPath) {
            EXPECT_NO_THROW(StyleIndex::fromJson(parseJsonObject(bytes)));
        } else {
            EXPECT_NO_THROW(BookStyle::fromJson(parseJsonObject(bytes))) << path.toStdString();
        }
    }
}

// Reads the index through the app's decoder and checks, per testament, the coordinates and the
// ranked neighbours.
TEST(BookStyleAssets, PlacesOnlyEligibleBooksAndNamesNeighboursOfTheSameTestament)
{
    const BookStyleAssets::Output out = BookStyleAssets::build(styleFixtureBooks(), styleFixturePoetry);
    const StyleIndex index = StyleIndex::fromJson(styleFile(out, BookStyleAssets::kIndexPath));
    EXPECT_EQ(index.minTokens, 1000);
    ASSERT_EQ(index.testaments.size(), 2);
    EXPECT_EQ(index.testaments[0].key, "ot");
    EXPECT_EQ(index.testaments[1].key, "nt");
    EXPECT_EQ(index.groups.size(), 8);
    EXPECT_EQ(index.groups.first(), (QPair<QString, QString>("pentateuch", "Pentateuch")));
    EXPECT_EQ(index.testaments[0].books.size(), 39);
    EXPECT_EQ(index.testaments[1].books.size(), 27);
    // Grouping does not depend on length: ruth has a group although it gets no place.
    EXPECT_EQ(index.testaments[0].byId("ruth")->group, "historical");

    for (const StyleTestament &testament : index.testaments) {
        // Collected in a pass of its own, because a book's neighbours may stand later in the list
        // than the book.
        QSet<QString> eligible;
        for (const StyleBookPoint &book : testament.books) {
            if (book.eligible) {
                eligible.insert(book.id);
            }
        }
        double widestX = 0;
        double widestY = 0;
        for (const StyleBookPoint &book : testament.books) {
            EXPECT_EQ(book.placed(), book.eligible) << book.id.toStdString();
            // Leaves before the coordinates are read, since a book that is not eligible has none
            // to dereference.
            if (!book.eligible) {
                EXPECT_TRUE(book.nearest.isEmpty());
                continue;
            }
            // The list ranks all other eligible books: three for each of the four in the first
            // testament, two for each of the three in the second.
            EXPECT_EQ(book.nearest.size(), eligible.size() - 1) << book.id.toStdString();
            for (const QString &neighbour : book.nearest) {
                EXPECT_TRUE(eligible.contains(neighbour) && neighbour != book.id) << neighbour.toStdString();
            }
            EXPECT_LE(std::abs(*book.x), 1.0);
            EXPECT_LE(std::abs(*book.y), 1.0);
            widestX = std::max(widestX, std::abs(*book.x));
            widestY = std::max(widestY, std::abs(*book.y));
        }
        // Each axis is scaled on its own, so its widest book lands exactly on 1 or -1. Together
        // with the upper bound above, this rules out both overshoot and a shrunken plot.
        EXPECT_EQ(widestX, 1.0) << testament.key.toStdString();
        EXPECT_EQ(widestY, 1.0) << testament.key.toStdString();
        // Each axis turned so the first eligible book is not negative.
        const StyleBookPoint first = testament.placed().first();
        EXPECT_GE(*first.x, 0.0);
        EXPECT_GE(*first.y, 0.0);
    }
    EXPECT_EQ(index.testaments[0].placed().size(), 4);
    EXPECT_EQ(index.testaments[1].byId("philemon")->eligible, false);

    // A book file's neighbours agree with the index, nearest first.
    const Json genesis = styleBookFile(out, "genesis");
    QStringList nearest;
    // Starting at zero also checks that the first distance is not negative.
    double previous = 0;
    for (const Json &neighbour : genesis.at("nearest")) {
        nearest.append(qs(neighbour.at("book").get<std::string>()));
        EXPECT_GE(neighbour.at("delta").get<double>(), previous);
        previous = neighbour.at("delta").get<double>();
    }
    EXPECT_EQ(nearest, index.testaments[0].byId("genesis")->nearest);
    EXPECT_EQ(genesis.at("farthest").at("book"), genesis.at("nearest").back().at("book"));
}

// Output must depend on the input alone, including the order of the files, and malformed books
// must end the build with an exception.
TEST(BookStyleAssets, WritesTheSameBytesTwiceAndStopsOnWhatIsNotTaggedText)
{
    const BookStyleAssets::Output first = BookStyleAssets::build(styleFixtureBooks(), styleFixturePoetry);
    const BookStyleAssets::Output second = BookStyleAssets::build(styleFixtureBooks(), styleFixturePoetry);
    EXPECT_EQ(first.files, second.files);
    EXPECT_EQ(first.manifest, second.manifest);

    // The chapter key here is a word instead of a number; in the next case a verse holds a number
    // where a list of words belongs.
    EXPECT_THROW(BookStyleAssets::build({{"TAGNT", "mark", R"({"one": {"1": []}})"}}, {}), std::runtime_error);
    EXPECT_THROW(BookStyleAssets::build({{"TAGNT", "mark", R"({"1": {"1": 7}})"}}, {}), std::runtime_error);
}
