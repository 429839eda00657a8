// The word-study assets as the build generates them: the sources read back as the book
// texts, every number has the padded form and a lexicon entry, the aggregates agree with
// the sources, and the lexicon definitions keep to the markup the views render.

#include "lexicon_markup.h"
#include "strongs_number.h"
#include "word_study_text.h"

#include "models/bible_models.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

QString root()
{
    return TestSupport::generatedAssetRoot();
}

// Throws when the file can't be opened, which ends the running test with the path in the message.
// Assets that may be absent are therefore asked for with wordStudyGenerated first.
QByteArray readAsset(const QString &path)
{
    QFile file(root() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated asset " + path.toStdString());
    }
    return file.readAll();
}

// Answers for folders as well as files: the tests pass it both a source folder, such as
// "assets/bible/sources/kjv", and single asset paths.
bool wordStudyGenerated(const QString &path)
{
    return QFile::exists(root() + QLatin1Char('/') + path);
}

// One verse of a source together with what its file name tells: the app's book id, and the
// testament, by which the aggregate test splits its counts.
struct SourceVerse
{
    QString bookId;
    WordStudyText::Verse verse;
    bool oldTestament = false;
};

// A word-study source parsed the way the app parses it, read once per run.
const QList<SourceVerse> &source(const QString &id)
{
    // Lives for the whole process, so the tests share one parse of each source. References into a
    // std::map stay valid when other ids are added, which lets callers keep the returned list. The
    // checks made while reading are reported only in the test that asks for the source first.
    static std::map<QString, QList<SourceVerse>> cache;
    auto [it, fresh] = cache.try_emplace(id);
    if (!fresh) {
        return it->second;
    }
    const Json canon = parseJsonObject(readAsset(QStringLiteral("assets/bible/translations/%1/index.json").arg(id)));
    QHash<QString, QPair<QString, bool>> byCode; // usfm code -> book id, testament
    const QDir dir(root() + QStringLiteral("/assets/bible/sources/") + id);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        // A file whose name gives no book code fails the test and is left out, so the remaining
        // books are still read.
        const auto code = WordStudyText::bookCodeOfFileName(name);
        EXPECT_TRUE(code.has_value()) << ss(name);
        if (!code) {
            continue;
        }
        const QString text = QString::fromUtf8(readAsset(QStringLiteral("assets/bible/sources/%1/%2").arg(id, name)));
        // The first line of the file, which has to be the \id marker with the same book code as
        // the file name.
        const QString bookLine = text.section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(bookLine.startsWith(QStringLiteral("\\id ") + *code)) << ss(name);
        QString bookId;
        bool old = false;
        for (const Json &book : canon["books"]) {
            const int order = book["order"].get<int>();
            // Turns the canon order into the number that starts the file name. Old Testament books
            // move up by one and the later ones by thirty: order 1 gives 02, 39 gives 40, 40 gives
            // 70, and John with order 43 gives 73, as in "73-JHNeng-kjv2006.usfm".
            const int number = order <= 39 ? order + 1 : order + 30;
            // Padded to two digits, so that number 2 is looked for as "02-".
            if (name.startsWith(QStringLiteral("%1-").arg(number, 2, 10, QLatin1Char('0')))) {
                bookId = QString::fromStdString(book["id"].get<std::string>());
                old = book["testament"] == "OT";
            }
        }
        // A file whose number fits no book of the index would put its verses under an empty id,
        // where no book text could match them.
        EXPECT_FALSE(bookId.isEmpty()) << ss(name);
        for (WordStudyText::Verse &verse : WordStudyText::parse(text)) {
            it->second.append({bookId, std::move(verse), old});
        }
    }
    return it->second;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body. The id is joined to its neighbours as a string literal, so a variable
// can't be passed.
#define REQUIRE_SOURCE(id)                                                                                                                 \
    if (!wordStudyGenerated(QStringLiteral("assets/bible/sources/" id))) {                                                                 \
        GTEST_SKIP() << "the " id " source was not wordStudyGenerated (its input is absent)";                                              \
    }

const QStringList kSources = {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("bsb")};

TEST(GeneratedWordStudyAssets, SourcesReadBackAsTheBookTexts)
{
    REQUIRE_SOURCE("kjv");
    // The number of verses in the King James Bible, which catches a source that lost or split
    // verses before any text is compared.
    EXPECT_EQ(source(QStringLiteral("kjv")).size(), 31102);
    EXPECT_TRUE(wordStudyGenerated(QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm")));
    for (const QString &id : kSources) {
        if (!wordStudyGenerated(QStringLiteral("assets/bible/sources/") + id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        QHash<QString, QString> sourceText;
        for (const SourceVerse &v : source(id)) {
            // The key has the form "john 3:16" and is built the same way on the book side below; a
            // change to one format has to be made in both.
            sourceText.insert(QStringLiteral("%1 %2:%3").arg(v.bookId).arg(v.verse.chapter).arg(v.verse.verse),
                WordStudyText::cleanDisplayText(v.verse.text));
        }
        const Json index = parseJsonObject(readAsset(QStringLiteral("assets/bible/translations/%1/index.json").arg(id)));
        int compared = 0;
        int different = 0;
        for (const Json &meta : index["books"]) {
            const QString bookId = QString::fromStdString(meta["id"].get<std::string>());
            const BibleBookData book = BibleBookData::fromJson(
                parseJsonObject(readAsset(QStringLiteral("assets/bible/translations/%1/books/%2.json").arg(id, bookId))));
            for (const BibleChapterData &chapter : book.chapters) {
                for (const BibleVerseData &verse : chapter.verses) {
                    // A verse that the book lists without text is not counted, so it needs no
                    // counterpart in the source.
                    if (verse.text.isEmpty()) {
                        continue;
                    }
                    const QString key = QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter.number).arg(verse.number);
                    ++compared;
                    // Only the text after the superscription is compared, so a heading carried in
                    // the book's verse text doesn't count as a difference.
                    const QString expected = WordStudyService::splitSuperscription(verse.text).text;
                    // The order of the conditions matters: the counter goes up only on a mismatch,
                    // and only the first five are written out. With eight mismatches there are
                    // five messages, and the check after the loops reports the full eight.
                    if (sourceText.value(key) != expected && ++different <= 5) {
                        ADD_FAILURE() << ss(key) << ": source \"" << ss(sourceText.value(key)) << "\" vs book \"" << ss(expected) << "\"";
                    }
                }
            }
        }
        EXPECT_EQ(different, 0);
        // Completes the comparison in the other direction. A book verse missing from the source
        // already differs above, as its lookup gives an empty text; a source verse missing from
        // the books is never looked up and shows only in this count.
        EXPECT_EQ(compared, sourceText.size()) << "every source verse is a book verse";
    }
}

TEST(GeneratedWordStudyAssets, NumbersArePaddedAndDefined)
{
    REQUIRE_SOURCE("kjv");
    const Json greek = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/greek-backup.json")));
    const Json hebrew = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/hebrew-backup.json")));
    for (const QString &id : kSources) {
        if (!wordStudyGenerated(QStringLiteral("assets/bible/sources/") + id)) {
            continue;
        }
        QSet<QString> numbers;
        for (const SourceVerse &v : source(id)) {
            for (const WordStudyText::Token &token : v.verse.tokens) {
                if (!token.strong.isEmpty()) {
                    numbers.insert(token.strong);
                }
            }
        }
        // A floor that fails when the words were read but their number tags were lost; without it
        // the loop below would have little or nothing to check.
        EXPECT_GT(numbers.size(), 5000) << ss(id);
        for (const QString &number : numbers) {
            EXPECT_TRUE(StrongsNumber::isPadded(number)) << ss(id) << " " << ss(number);
            // Only the numbers of the KJV source must have an entry, in either of the two
            // lexicons; those of the other sources are checked for their form alone.
            if (id == QLatin1String("kjv")) {
                EXPECT_TRUE(greek.contains(ss(number)) || hebrew.contains(ss(number))) << ss(number) << " has no Strong's entry";
            }
        }
    }
    for (const char *file :
        {"lexicons/greek-backup.json", "lexicons/hebrew-backup.json", "lexicons/greek-primary.json", "lexicons/hebrew-bdb.json",
            "word_study/strong_index_kjv.json", "word_study/strong_index_web.json", "word_study/strong_index_bsb.json"}) {
        const QString path = QStringLiteral("assets/") + QLatin1String(file);
        if (!wordStudyGenerated(path)) {
            continue;
        }
        Json object = parseJsonObject(readAsset(path));
        // The index files keep their entries under "strongs", while the lexicons have the numbers
        // at the top level. Unwrapping here lets one loop check the keys of both.
        if (object.contains("strongs")) {
            object = object["strongs"];
        }
        for (const auto &[key, value] : object.items()) {
            EXPECT_TRUE(StrongsNumber::isPadded(QString::fromStdString(key))) << file << " " << key;
        }
    }
}

TEST(GeneratedWordStudyAssets, AggregatesAgreeWithTheSources)
{
    REQUIRE_SOURCE("kjv");
    // John 3:16: "loved" carries G0025.
    bool found = false;
    for (const SourceVerse &v : source(QStringLiteral("kjv"))) {
        if (v.bookId == QLatin1String("john") && v.verse.chapter == 3 && v.verse.verse == 16) {
            for (const WordStudyText::Token &token : v.verse.tokens) {
                found = found || (token.surface == QLatin1String("loved") && token.strong == QLatin1String("G0025"));
            }
        }
    }
    EXPECT_TRUE(found);

    for (const QString &id : kSources) {
        const QString path = QStringLiteral("assets/word_study/strong_index_%1.json").arg(id);
        if (!wordStudyGenerated(path)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        const Json strongs = parseJsonObject(readAsset(path))["strongs"];
        // Counted afresh from the source, to be held against the figures that the index file
        // carries.
        QHash<QString, QPair<int, int>> verses; // number -> (old, new) verses carrying it
        for (const SourceVerse &v : source(id)) {
            // A set per verse, so a number that occurs twice in one verse counts as one verse.
            // This is also why the total "t" may be larger than the verse count "v" but never
            // smaller.
            QSet<QString> here;
            for (const WordStudyText::Token &token : v.verse.tokens) {
                if (!token.strong.isEmpty()) {
                    here.insert(token.strong);
                }
            }
            for (const QString &number : here) {
                (v.oldTestament ? verses[number].first : verses[number].second) += 1;
            }
        }
        // The loop below goes over the keys of the index, so a number that is in the source but
        // not in the index would go unseen without this comparison.
        EXPECT_EQ(strongs.size(), size_t(verses.size()));
        for (const auto &[key, entry] : strongs.items()) {
            const auto counts = verses.value(QString::fromStdString(key));
            // The types are asserted first, since the checks below read the values as integers.
            ASSERT_TRUE(entry["t"].is_number_integer() && entry["v"].is_number_integer() && entry["o"].is_number_integer()
                && entry["n"].is_number_integer())
                << key;
            EXPECT_EQ(entry["v"].get<int>(), counts.first + counts.second) << key;
            EXPECT_EQ(entry["o"].get<int>(), counts.first) << key;
            // With "v" and "o" already confirmed from the source, this fixes "n" too: 5 verses
            // with 2 in the Old Testament leave 3 for the New.
            EXPECT_EQ(entry["o"].get<int>() + entry["n"].get<int>(), entry["v"].get<int>()) << key;
            EXPECT_GE(entry["t"].get<int>(), entry["v"].get<int>()) << key;
            ASSERT_TRUE(entry["r"].is_array()) << key;
            int rendered = 0;
            for (const Json &pair : entry["r"]) {
                ASSERT_TRUE(pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_number_integer()) << key;
                // A rendering is a single word, so a space means that a phrase got in.
                EXPECT_EQ(QString::fromStdString(pair[0].get<std::string>()).count(QLatin1Char(' ')), 0) << key;
                rendered += pair[1].get<int>();
            }
            // Each tagged word is one rendering: all of them listed add up to the total.
            if (entry["r"].size() < 8) {
                EXPECT_EQ(rendered, entry["t"].get<int>()) << key;
            } else {
                EXPECT_LE(rendered, entry["t"].get<int>()) << key;
            }
        }
    }
    const Json love = parseJsonObject(readAsset(QStringLiteral("assets/word_study/strong_index_kjv.json")))["strongs"]["G0025"];
    QStringList renderings;
    for (const Json &pair : love["r"]) {
        renderings << QString::fromStdString(pair[0].get<std::string>());
    }
    // "loved" and "love" are both expected, so inflected forms have to stay separate renderings
    // and not be folded into one.
    EXPECT_TRUE(renderings.contains(QStringLiteral("loved"))) << ss(renderings.join(QLatin1Char(',')));
    EXPECT_TRUE(renderings.contains(QStringLiteral("love"))) << ss(renderings.join(QLatin1Char(',')));
}

TEST(GeneratedWordStudyAssets, LexiconsHaveTheirHeadsAndOnlyTheMarkupSubset)
{
    // The brief Greek lexicon stands for the whole bibledit-data output here; when it is present,
    // the other lexicons read below are required as well.
    if (!wordStudyGenerated(QStringLiteral("assets/lexicons/greek-primary.json"))) {
        GTEST_SKIP() << "bibledit-data is not installed";
    }
    const Json primary = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/greek-primary.json")));
    EXPECT_EQ(primary["G0025"]["lemma"], "ἀγαπάω");
    EXPECT_EQ(primary["G0025"]["metadata"]["translit"], "agapáō");
    const Json bdb = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/hebrew-bdb.json")));
    const QString head = QString::fromStdString(bdb["H7225"]["definition"].get<std::string>());
    // The head as the entry writes it: the pointed headword, then the part of speech.
    const QString headword = head.section(QLatin1Char(' '), 0, 0);
    // The headword is written with vowel points, so it is normalised before it is compared with
    // the bare consonants.
    EXPECT_EQ(TaggedTextService::normalizeAncient(headword), QStringLiteral("ראשית")) << ss(head.left(80));
    // Cut at the length of the headword as written, points included, so the rest begins with the
    // space before the part of speech.
    EXPECT_TRUE(head.mid(headword.size()).startsWith(QStringLiteral(" n.f. <b>beginning</b>"))) << ss(head.left(80));
    EXPECT_FALSE(wordStudyGenerated(QStringLiteral("assets/lexicons/hebrew-primary.json"))) << "no brief Hebrew lexicon is packaged";

    for (const char *file : {"greek-backup.json", "hebrew-backup.json", "greek-primary.json", "hebrew-bdb.json"}) {
        const Json rows = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/") + QLatin1String(file)));
        int outside = 0;
        for (const auto &[key, row] : rows.items()) {
            ASSERT_TRUE(row.is_object()) << file << " " << key;
            // Each row repeats its own key. A row without the field reads as an empty string and
            // fails here.
            EXPECT_EQ(row.value("strong_number", std::string()), key) << file;
            EXPECT_FALSE(row.contains("short_gloss")) << file << " " << key;
            const QString definition = QString::fromStdString(row.value("definition", std::string()));
            // Counts every definition outside the subset but prints only the first three, cut to
            // 200 characters; the check after the loop fails with the full number.
            if (!LexiconMarkup::isInSubset(definition) && ++outside <= 3) {
                ADD_FAILURE() << file << " " << key << ": " << ss(definition.left(200));
            }
        }
        EXPECT_EQ(outside, 0) << file;
    }
}

TEST(GeneratedWordStudyAssets, BdbGivesEachNumberTheHomographItMeans)
{
    if (!wordStudyGenerated(QStringLiteral("assets/lexicons/hebrew-bdb.json"))) {
        GTEST_SKIP() << "bibledit-data is not installed";
    }
    const Json bdb = parseJsonObject(readAsset(QStringLiteral("assets/lexicons/hebrew-bdb.json")));
    // One expected entry. The number alone doesn't show that the right homograph was chosen, and
    // neither do the consonants, which homographs share, so the two glosses carry the real check.
    struct Case
    {
        const char *number;
        const char *consonants; // the headword without points
        const char *gloss; // the entry's first gloss
        const char *also; // a further gloss of the same entry
    };
    const Case cases[] = {
        {"H1254", "ברא", "shape", "create"}, // not ברא II "be fat", listed first in the index
        {"H0430", "אלהים", "rulers", "God"}, // BDB begins with the plural senses
        {"H3068", "יהוה", "Yahweh", "Yahweh"},
        {"H0776", "ארץ", "earth", "land"},
        {"H7225", "ראשית", "beginning", "chief"},
        {"H8064", "שמי", "heavens", "sky"},
        {"H1697", "דבר", "speech", "word"},
        {"H1696", "דבר", "speak", "speak"},
        {"H0157", "אהב", "love", "love"},
        {"H2617", "חסד", "goodness", "kindness"}, // not חסד II "shame"
        {"H6944", "קדש", "apartness", "sacredness"},
        // Numbers the index lists under several homographs, BDB's order putting the rare one first.
        {"H1004", "בית", "house", "house"}, // not בֵּית "between"
        {"H6965", "קום", "arise", "stand up"}, // not Leb Qamay
        {"H3581", "כח", "strength", "power"}, // not כֹּחַ "chameleon"
        {"H7462", "רעה", "pasture", "tend"}, // not Beth-eked or רעה "associate with"
        {"H2403", "חטאת", "sin", "sin-offering"}, // not חַטָּאָה "sinful thing"
        {"H5921", "על", "height", "upon"}, // not כִּי עַל כֵּן "forasmuch as"
        {"H5892", "עיר", "city", "town"}, // not עִיר "excitement"
        {"H7453", "רע", "friend", "companion"},
        {"H6635", "צבא", "army", "host"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Asserted before the row is fetched, since indexing a constant Json object with a key it
        // lacks is not allowed.
        ASSERT_TRUE(bdb.contains(c.number));
        const Json &row = bdb[c.number];
        const QString definition = QString::fromStdString(row["definition"].get<std::string>());
        // Shows that the entry has the right spelling, but can't tell homographs apart: H1697 and
        // H1696 both give דבר, and only "speech" against "speak" separates them.
        EXPECT_EQ(
            TaggedTextService::normalizeAncient(QString::fromStdString(row["lemma"].get<std::string>())), QString::fromUtf8(c.consonants))
            << ss(definition.left(80));
        EXPECT_EQ(row.value("gloss", std::string()), c.gloss) << ss(definition.left(80));
        // The further gloss is looked for in bold anywhere in the definition, because it may
        // belong to a later sense. For H1254 the first gloss is "shape", and "create" has to
        // appear as well.
        EXPECT_TRUE(definition.contains(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(c.also)))) << ss(definition.left(200));
    }
}

} // namespace
