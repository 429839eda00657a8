// The Greek New Testament as the build generates it: the tagged books TAGNT read through
// the tagged-text service, the reading pack "sblgnt" installed on the device and served
// from the backend's bucket, and the generator's refusal of missing or bad input.

#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/lexicon/application/morphology_decoder.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/remote_bible_service.h"
#include "services/bible/tagged_text_service.h"
#include "utils/json.h"

#include "backend_emulator.h"
#include "folder_copy.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

using TestSupport::runTask;
using TestSupport::u;

namespace {

// Checks the generated Greek New Testament at each stage of its use. The tagged books are
// recounted token by token and compared with the manifest, and their glosses with the lexicon; the
// tagged-text service then has to answer from them without calling the backend. The reading pack
// is read from a device copy and also downloaded from an emulated bucket. Last, the generator
// itself is run on bad input and must fail without touching earlier output. The helpers throw on a
// missing file, so absent output fails these tests and does not skip them.
QString generatedPack()
{
    return TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/sblgnt");
}

// An exception that leaves a test body is reported by GoogleTest as a failure, so callers need no
// check of their own.
Json readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated file " + path.toStdString());
    }
    return parseJsonObject(file.readAll());
}

Json manifestSection()
{
    // The section is copied into the return value before the parsed document, a temporary, is
    // destroyed.
    return readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/bible/generated-manifest.json")).at("greekNewTestament");
}

// The ids keep the order of the pack's index. The tests build the TAGNT file names from them, so a
// book in the pack without a tagged file makes readFile throw.
QStringList packBookIds()
{
    QStringList ids;
    const Json index = readFile(generatedPack() + QStringLiteral("/index.json"));
    for (const Json &book : index.at("books")) {
        ids << qs(book.at("id").get<std::string>());
    }
    return ids;
}

// Walks the tagged books once to count chapters, verses, tokens and numbered tokens, then holds
// these counts against fixed totals and against the generator's own report.
TEST(GeneratedGreekNewTestament, TaggedBooksHoldTheWholeEditionInKjvNumbering)
{
    const QStringList books = packBookIds();
    ASSERT_EQ(books.size(), 27);
    // At least four digits are required, so G0025 passes and G25 does not.
    const QRegularExpression strongForm(QStringLiteral("^G[0-9]{4,}$"));
    const QRegularExpression apparatus(QStringLiteral("[\\x{2E00}-\\x{2E05}]"));
    int chapters = 0;
    int verses = 0;
    int tokens = 0;
    int numbered = 0;
    for (const QString &book : books) {
        const Json tagged = readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAGNT_") + book + ".json");
        chapters += int(tagged.size());
        for (const auto &[chapter, chapterVerses] : tagged.items()) {
            // Verses are the keys of the chapter object, so a verse the edition omits adds nothing
            // to the total.
            verses += int(chapterVerses.size());
            for (const auto &[verse, list] : chapterVerses.items()) {
                for (const Json &token : list) {
                    // Raw word, number, code, gloss, transliteration, editions.
                    ASSERT_EQ(token.size(), 6u) << ss(book) << ' ' << chapter << ':' << verse;
                    ASSERT_FALSE(token[0].get<std::string>().empty());
                    ++tokens;
                    // A null number is legal and only lowers the numbered share checked after the
                    // loop.
                    if (!token[1].is_null()) {
                        ++numbered;
                        EXPECT_TRUE(strongForm.match(qs(token[1].get<std::string>())).hasMatch()) << token.dump();
                    }
                    EXPECT_FALSE(token[2].get<std::string>().empty()) << token.dump();
                    EXPECT_TRUE(token[3].is_string() && token[4].is_string()) << token.dump();
                    EXPECT_EQ(token[5], 511) << token.dump();
                    // The edition's text-critical marks are in neither form nor punctuation.
                    EXPECT_FALSE(apparatus.match(qs(token[0].get<std::string>())).hasMatch()) << token.dump();
                }
            }
        }
    }
    EXPECT_EQ(chapters, 260);
    EXPECT_EQ(verses, 7927);
    EXPECT_EQ(tokens, 137554);
    // The cast avoids integer division, which would give 0. With 137554 tokens, at most 4126 may
    // lack a number.
    EXPECT_GE(double(numbered) / tokens, 0.97);

    const Json report = manifestSection();
    // The report has to match the recount, so a count that drifts from the written files is
    // caught.
    EXPECT_EQ(report.at("tokens"), tokens);
    EXPECT_EQ(report.at("numbered"), numbered);
    // The verses the KJV has and the edition does not print are listed, not written empty.
    const Json omitted = report.at("omitted");
    for (const char *verse : {"matthew 17:21", "acts 8:37", "john 8:1", "romans 16:25"}) {
        EXPECT_NE(std::find(omitted.begin(), omitted.end(), verse), omitted.end()) << verse;
    }
    const Json matthew = readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAGNT_matthew.json"));
    // An omitted verse leaves a gap: 17:22 keeps its number although 17:21 is absent.
    EXPECT_FALSE(matthew.at("17").contains("21"));
    EXPECT_TRUE(matthew.at("17").contains("22"));
    // Every differently divided verse is a written-down decision.
    EXPECT_EQ(std::count_if(report.at("decisions").begin(), report.at("decisions").end(),
                  [](const Json &line) { return line.get<std::string>().find(" is KJV ") != std::string::npos; }),
        5);
    // The lemmas left without a number account for every unnumbered token, most frequent first.
    int unmapped = 0;
    // Starting from the largest int lets the first entry pass whatever its count.
    int previous = std::numeric_limits<int>::max();
    for (const Json &entry : report.at("unmapped")) {
        const int count = entry.at("tokens").get<int>();
        EXPECT_LE(count, previous);
        previous = count;
        unmapped += count;
    }
    // Each unnumbered token must be covered by exactly one entry; a lemma left out or counted
    // twice breaks the sum.
    EXPECT_EQ(unmapped, tokens - numbered);
    // τις (indefinite) and τίς (interrogative) share a key and the edition writes the
    // indefinite one unaccented: no number is guessed.
    const Json &first = report.at("unmapped").at(0);
    EXPECT_EQ(first.at("lemma"), "τις");
    EXPECT_EQ(first.at("reason"), "several numbers");
}

// The article and the personal pronouns, which the edition files under ὁ, ἐγώ and σύ
// while Strong numbers each case apart: every form's glosses come from its own entry's
// KJV renderings in the lexicon, case and all ("I", not "i"), and the article's is "the".
TEST(GeneratedGreekNewTestament, ArticleAndPronounFormsAreGlossedAsTheLexiconRendersThem)
{
    const Json lexicon = readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/lexicons/greek-backup.json"));
    const struct
    {
        const char *form;
        // The number the tokens carry. It can differ from the entry number: ἡμῶν is tagged G1473,
        // but its renderings are looked up under G2257.
        const char *lemma;
        const char *entry; // the form's own number in the lexicon
        const char *commonest;
    } cases[] = {
        {"ὁ", "G3588", "G3588", "the"},
        {"τοῦ", "G3588", "G3588", "the"},
        {"τὸν", "G3588", "G3588", "the"},
        {"τῆς", "G3588", "G3588", "the"},
        {"ἡμῶν", "G1473", "G2257", "our"},
        {"ἡμῖν", "G1473", "G2254", "us"},
        {"μου", "G1473", "G3450", "my"},
        {"με", "G1473", "G3165", "me"},
        {"σου", "G4771", "G4675", "thy"},
        {"ὑμῖν", "G4771", "G5213", "you"},
        {"ἐγὼ", "G1473", "G1473", "I"},
    };
    std::map<std::string, std::map<std::string, int>> glosses; // form|lemma -> gloss -> count
    for (const QString &book : packBookIds()) {
        const Json tagged = readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAGNT_") + book + ".json");
        for (const auto &[chapter, verses] : tagged.items()) {
            for (const auto &[verse, list] : verses.items()) {
                for (const Json &token : list) {
                    // Unnumbered tokens are passed over, since the key needs a number and reading
                    // null as a string would throw.
                    if (!token[1].is_null()) {
                        const std::string raw = token[0].get<std::string>();
                        // The form is the part before the backslash. With no backslash, find
                        // returns npos and substr keeps the whole string.
                        glosses[raw.substr(0, raw.find('\\')) + '|' + token[1].get<std::string>()][token[3].get<std::string>()] += 1;
                    }
                }
            }
        }
    }
    // Only runs of letters are kept, so brackets and commas in a definition separate words: "mine
    // (own), my" would give mine, own and my.
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const QString kjvDef = qs(lexicon.at(c.entry).at("metadata").at("kjv_def").get<std::string>());
        QSet<QString> listed;
        for (auto it = letters.globalMatch(kjvDef); it.hasNext();) {
            listed.insert(it.next().captured(0));
        }
        // A form and number pair that never occurred gives an empty map here, and the check on the
        // total below then fails.
        const auto &counts = glosses[std::string(c.form) + '|' + c.lemma];
        int total = 0;
        int fromLexicon = 0;
        // The count starts at 0, so the first gloss is taken. Glosses are visited in sorted order
        // and only a larger count replaces the current one, so the earlier of two tied glosses
        // stays.
        std::pair<std::string, int> commonest;
        for (const auto &[gloss, count] : counts) {
            total += count;
            const QStringList words = qs(gloss).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A gloss of several words counts only if each of them is listed, with case respected.
            // The empty check is needed because all_of is true for an empty list.
            if (!words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString &w) { return listed.contains(w); })) {
                fromLexicon += count;
            }
            if (count > commonest.second) {
                commonest = {gloss, count};
            }
        }
        // Demands enough occurrences for the share to mean something, and rules out a division by
        // zero below.
        ASSERT_GT(total, 100);
        EXPECT_EQ(commonest.first, c.commonest);
        EXPECT_GE(double(fromLexicon) / total, 0.95) << fromLexicon << " of " << total;
    }
    // Romans 8:32, "he that spared not his own Son, but delivered him up for us all".
    const Json romans = readFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAGNT_romans.json"));
    const Json &verse = romans.at("8").at("32");
    // Both indexes start at 0: at(2) is the third word of the verse, and within a token 0 is the
    // form and 3 the gloss.
    EXPECT_EQ(verse.at(2).at(0), "τοῦ");
    EXPECT_EQ(verse.at(2).at(3), "the");
    EXPECT_EQ(verse.at(9).at(0), "ἡμῶν");
    // The same form is expected to be "our" most often in the table above, so the gloss cannot be
    // a fixed one for each form.
    EXPECT_EQ(verse.at(9).at(3), "us");
    EXPECT_EQ(verse.at(20).at(3), "us");
}

// Runs the service with the generated folder as its assets and a recording backend, then checks
// numbers by verse and by single word.
TEST(GeneratedGreekNewTestament, TaggedTextServiceAnswersOfflineFromTheGeneratedBooks)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineTaggedText::Deps offlineDeps;
    // The lambda holds a reference to the asset source, which therefore has to outlive the offline
    // reader.
    offlineDeps.loadAsset = [&assets](QString path) { return assets.loadString(path); };
    OfflineTaggedText offline(std::move(offlineDeps));
    QStringList backendCalls;
    TaggedTextService::Deps deps;
    deps.offline = &offline;
    deps.backendRows = [&backendCalls](QString source, QString bookId, int chapter) -> Task<QList<TaggedRow>> {
        // The outer lambda is not a coroutine, so a call is recorded as soon as it is made, even
        // if the task is never awaited.
        backendCalls << source + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
        // The inner coroutine lambda captures nothing, so its task does not depend on the
        // temporary lambda object that started it.
        return []() -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }();
    };
    TaggedTextService service(std::move(deps));
    // A translation without a tagged source turns into an empty string, which the assertion below
    // rejects.
    const QString source = TaggedTextService::sourceForTranslation(QStringLiteral("sblgnt")).value_or(QString());
    ASSERT_EQ(source, QStringLiteral("TAGNT"));

    const auto rows = runTask(offline.rows(QStringLiteral("john"), 1, source));
    ASSERT_TRUE(rows.has_value());
    QHash<QString, QString> john11;
    for (const TaggedRow &row : *rows) {
        if (row.verse == 1) {
            // Accents are kept in these keys, so θεόν and θεὸς are separate entries. A form that
            // occurs again overwrites its earlier entry, which is harmless while the number is the
            // same.
            john11.insert(WordParseLookup::displayForm(row.form), row.strong);
        }
    }
    EXPECT_EQ(john11.value(u("λόγος")), QStringLiteral("G3056"));
    EXPECT_EQ(john11.value(u("θεόν")), QStringLiteral("G2316"));
    EXPECT_EQ(john11.value(u("θεὸς")), QStringLiteral("G2316"));

    // John 3:16: every word's form with its number.
    const QHash<QString, QString> map = runTask(service.verseStrongMap(QStringLiteral("john"), 3, source, QStringLiteral("sblgnt"), 16));
    int words = 0;
    // Held in a local: a range over a member of the returned temporary would dangle.
    const auto john3 = runTask(offline.rows(QStringLiteral("john"), 3, source));
    ASSERT_TRUE(john3.has_value());
    for (const TaggedRow &row : *john3) {
        words += row.verse == 16 ? 1 : 0;
    }
    EXPECT_EQ(words, 25);
    // Keys join the folded word and its occurrence, as in "εσταθη|0" below, so repeated words do
    // not collapse and 25 rows give 25 entries.
    EXPECT_EQ(map.size(), 25);
    const struct
    {
        // Words are given in folded form: lower case, no accents, and σ in place of the final ς.
        const char *word;
        // Counted from 0 within the verse, so τον with 2 asks for the third τὸν, the one before
        // μονογενῆ.
        int occurrence;
        const char *strong;
    } cases[] = {
        {"ηγαπησεν", 0, "G0025"}, {"θεοσ", 0, "G2316"}, {"κοσμον", 0, "G2889"}, {"τον", 2, "G3588"}, {"μονογενη", 0, "G3439"},
        {"εισ", 0, "G1519"}, // the key also names εἷς "one"; the accented lemma settles it
        {"αυτον", 0, "G0846"}, // the lexicon's entry lists further numbers on rows of their own
        {"ζωην", 4, "G2222"}, // a later occurrence than the verse has falls back to the first
    };
    for (const auto &c : cases) {
        EXPECT_EQ(runTask(service.strongForWord(QStringLiteral("john"), 3, u(c.word), c.occurrence, source, QStringLiteral("sblgnt"), 16)),
            std::optional<QString>(QString::fromLatin1(c.strong)))
            << c.word;
    }
    // A verse the KJV begins earlier than the edition: Revelation 13:1 opens with 12:18.
    const QHash<QString, QString> rev131
        = runTask(service.verseStrongMap(QStringLiteral("revelation"), 13, source, QStringLiteral("sblgnt"), 1));
    EXPECT_EQ(rev131.value(QStringLiteral("εσταθη|0")), QStringLiteral("G2476"));
    EXPECT_EQ(rev131.value(QStringLiteral("θηριον|0")), QStringLiteral("G2342"));
    // Checked last, so it covers each of the service's answers above.
    EXPECT_TRUE(backendCalls.isEmpty()) << ss(backendCalls.join(QLatin1Char(',')));
}

// Installs the pack by plain copy and reads it through the same services the app uses, checking
// the index, one full verse and the places where verse divisions matter.
TEST(GeneratedGreekNewTestament, ReadingPackCopiedToTheDeviceReadsAsTheEdition)
{
    TestSupport::ScopedAppPaths paths;
    // The scoped paths must exist before packDir is called, or the copy would land outside them.
    copyFolder(generatedPack(), RemoteBibleService::packDir(QStringLiteral("sblgnt")));
    // No backend: every read must come from the device copy.
    RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, QStringLiteral("http://127.0.0.1:9")});
    FakeAssetSource assets;
    BibleJsonService text(BibleJsonService::Deps{&assets, &packs});
    EXPECT_TRUE(runTask(packs.isDownloaded(QStringLiteral("sblgnt"))));
    // The id is loaded in capitals and read back in lower case below, so the two spellings must
    // reach the same data.
    runTask(text.loadBibleData(QStringLiteral("SBLGNT")));

    const BibleIndex index = text.getBibleIndex(QStringLiteral("sblgnt"));
    // Stops here on a wrong count, since first and last must not be called on an empty list.
    ASSERT_EQ(index.books.size(), 27);
    EXPECT_EQ(index.books.first().id, QStringLiteral("matthew"));
    EXPECT_EQ(index.books.last().id, QStringLiteral("revelation"));

    const QString john11 = runTask(text.getVerse(QStringLiteral("john"), 1, 1, QStringLiteral("sblgnt")));
    EXPECT_EQ(john11, u("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος."));
    // Fails if the text holds letters with separate combining accents where composed ones exist.
    EXPECT_EQ(john11, john11.normalized(QString::NormalizationForm_C));

    const struct
    {
        const char *book;
        int chapter;
        int verse;
        const char *begins; // empty: the verse is not there
    } cases[] = {
        {"matthew", 17, 21, ""},
        {"matthew", 17, 22, "Συστρεφομένων"},
        {"acts", 19, 41, "καὶ ταῦτα εἰπὼν"},
        {"2-corinthians", 13, 13, "ἀσπάζονται ὑμᾶς"},
        {"2-corinthians", 13, 14, "ἡ χάρις"},
        {"3-john", 1, 15, ""},
        {"revelation", 12, 18, ""},
        {"revelation", 13, 1, "καὶ ἐστάθη ἐπὶ τὴν ἄμμον"},
        {"romans", 8, 28, "Οἴδαμεν δὲ ὅτι"},
    };
    for (const auto &c : cases) {
        const QList<BibleVerseData> chapter = runTask(text.getChapterVerses(u(c.book), c.chapter, QStringLiteral("sblgnt")));
        // Verses are found by number and not by position: with 17:21 absent, verse 22 of Matthew
        // 17 stands at index 20.
        const auto verse = std::find_if(chapter.begin(), chapter.end(), [&](const BibleVerseData &v) { return v.number == c.verse; });
        if (*c.begins == '\0') {
            EXPECT_EQ(verse, chapter.end()) << c.book << ' ' << c.chapter << ':' << c.verse;
        } else {
            ASSERT_NE(verse, chapter.end()) << c.book << ' ' << c.chapter << ':' << c.verse;
            EXPECT_TRUE(verse->text.startsWith(u(c.begins))) << ss(verse->text);
            // The edition's apparatus signs are not part of the reading text.
            EXPECT_FALSE(verse->text.contains(QRegularExpression(QStringLiteral("[\\x{2E00}-\\x{2E05}0-9]")))) << ss(verse->text);
        }
    }
    // The letter ends at verse 14 in this numbering, in line with the empty case for 1:15 above.
    EXPECT_EQ(runTask(text.getChapterVerses(QStringLiteral("3-john"), 1, QStringLiteral("sblgnt"))).size(), 14);
}

TEST(GeneratedGreekNewTestament, ReadingPackDownloadsFromTheBucketLayout)
{
    // The folder as the emulator's "bibles" bucket serves it for local runs.
    BackendEmulator emu;
    // The emulator is started before its base URL is handed to the pack service.
    emu.start();
    const QString bucketRoot = TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles");
    QDirIterator files(bucketRoot, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Object names are paths relative to the bibles folder, such as
        // translations/sblgnt/index.json, because fileName returns the full path the file was
        // opened with.
        emu.putObject(QStringLiteral("bibles"), QDir(bucketRoot).relativeFilePath(file.fileName()), file.readAll());
    }
    TestSupport::ScopedAppPaths paths;
    RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, emu.baseUrl()});
    QList<double> progress;
    runTask(packs.download(QStringLiteral("sblgnt"), [&progress](double fraction) { progress << fraction; }));
    EXPECT_TRUE(runTask(packs.isDownloaded(QStringLiteral("sblgnt"))));
    // One progress report more than the 27 books counted on disk below.
    EXPECT_EQ(progress.size(), 28);
    EXPECT_EQ(QDir(RemoteBibleService::packDir(QStringLiteral("sblgnt")) + QStringLiteral("/books")).entryList(QDir::Files).size(), 27);
}

// A bibledit data folder with only the word database, holding the given rows.
void writeMorphGntDatabase(const QString &root, const QList<QVariantList> &rows)
{
    QDir().mkpath(root + QStringLiteral("/databases"));
    {
        // The inner block destroys the query and the database handle before removeDatabase runs;
        // Qt requires that no handle is still using a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("morphgnt-fixture"));
        db.setDatabaseName(root + QStringLiteral("/databases/morphgnt.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // Each lookup table gets a single row, which SQLite gives rowid 1 in a new table. The four
        // trailing 1s in the insert below refer to those rows.
        for (const char *statement : {"CREATE TABLE morphgnt (book int, chapter int, verse int, pos int, parsing int, word int, lemma int)",
                 "CREATE TABLE pos (pos text)", "CREATE TABLE parsing (parsing text)", "CREATE TABLE word (word text)",
                 "CREATE TABLE lemma (lemma text)", "INSERT INTO pos VALUES ('N-')", "INSERT INTO parsing VALUES ('----NSM-')",
                 "INSERT INTO word VALUES ('λόγος')", "INSERT INTO lemma VALUES ('λογοσ')"}) {
            ASSERT_TRUE(query.exec(QString::fromUtf8(statement))) << statement;
        }
        for (const QVariantList &row : rows) {
            query.prepare(QStringLiteral("INSERT INTO morphgnt VALUES (?, ?, ?, 1, 1, 1, 1)"));
            // Values bind by position, so a row must hold exactly book, chapter and verse. SQLite
            // stores text that is no number unchanged in an int column, which lets a case put "x"
            // in as a chapter.
            for (const QVariant &value : row) {
                query.addBindValue(value);
            }
            ASSERT_TRUE(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("morphgnt-fixture"));
}

// Runs the real generator once for each kind of bad input and checks its exit code, its message
// and the state of the output folder.
TEST(GeneratedGreekNewTestament, GeneratorStopsOnMissingPackageOrBadRowsAndLeavesTheOutputAlone)
{
    const struct
    {
        const char *name;
        QList<QVariantList> rows; // empty: no data folder at all
        // Matched as part of the error output. The first row of each database case is valid, so
        // the message has to name row 2.
        const char *message;
    } cases[] = {
        {"missing package", {}, "bibledit-data is not installed"},
        {"unknown book", {{40, 1, 1}, {99, 1, 1}}, "morphgnt.sqlite row 2 (book 99, chapter 1, verse 1): unknown book code"},
        {"chapter not a number", {{40, 1, 1}, {40, QStringLiteral("x"), 2}},
            "morphgnt.sqlite row 2 (book 40, chapter x, verse 2): chapter"},
    };
#ifndef VELLUMAR_HAS_ASSETGEN
    GTEST_SKIP() << "no asset generator in this build";
#else
    for (const auto &c : cases) {
        QTemporaryDir data;
        QTemporaryDir out;
        // A path inside a fresh temporary folder is sure not to exist, unlike a guessed absolute
        // one.
        const QString bibledit = c.rows.isEmpty() ? data.path() + QStringLiteral("/absent") : data.path();
        if (!c.rows.isEmpty()) {
            writeMorphGntDatabase(data.path(), c.rows);
        }
        // What an earlier run left stays as it was.
        const QString earlier = out.path() + QStringLiteral("/assets/tagged_text/TAGNT_john.json");
        // QFile does not create missing folders, so the path has to be made before the file is
        // opened.
        QDir().mkpath(QFileInfo(earlier).absolutePath());
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
        // Closing writes out the buffered bytes before the generator starts.
        file.close();

        QProcess generator;
        generator.start(TestSupport::assetgenBinary(),
            {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--bibledit"), bibledit,
                QStringLiteral("--only"), QStringLiteral("sblgnt")});
        // The limit is in milliseconds, so a generator that hangs fails the case after one minute.
        ASSERT_TRUE(generator.waitForFinished(60000)) << c.name;
        EXPECT_EQ(generator.exitCode(), 1) << c.name;
        const QString error = QString::fromUtf8(generator.readAllStandardError());
        EXPECT_TRUE(error.contains(u(c.message))) << c.name << ": " << ss(error);

        QStringList left;
        // Hidden files are included so that a temporary file with a leading dot is noticed too.
        QDirIterator files(out.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            left << QDir(out.path()).relativeFilePath(files.next());
        }
        EXPECT_EQ(left, QStringList{QStringLiteral("assets/tagged_text/TAGNT_john.json")}) << c.name;
        // The walk above lists only files; this also catches an empty folder left at the top
        // level.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("assets")});
    }
#endif
}

} // namespace
