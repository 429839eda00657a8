// The letter collections the build generates for the local backend from the early-church
// letters of the shared data: nine catalogue rows and 676 letters read through the app's
// own collection reader, each letter's paragraphs as its input gives them, the scripture
// references of the editors' footnotes per collection as the data's own account counts
// them, Basil's letter to Amphilochius with its recipient and year, and a second run that
// repeats itself byte for byte. Then the footnote table's bad input, on small folders of
// its own.

#include "asset_writer.h"
#include "letter_collections.h"
#include "letter_footnotes.h"

#include "models/letters/letter_collection_entries.h"
#include "models/letters/letter_library.h"
#include "services/downloads/gunzip.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Throws on a file that can't be opened, so a missing output fails the test by name and is not
// parsed as empty input.
QByteArray readGeneratedLettersFile(const QString &root, const QString &relative)
{
    QFile file(root + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing file " + relative.toStdString());
    }
    return file.readAll();
}

// The seed file stands for the whole step: if it is absent the test is skipped, but if it is
// there, a missing pack is a failure.
#define REQUIRE_GENERATED_LETTERS()                                                                                                        \
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/letters.json"))) {                                        \
        GTEST_SKIP() << "the letter collections were not generated (no asset generator or no shared data)";                                \
    }

// Every output of the step below `root`, by relative path.
QMap<QString, QByteArray> generatedLettersOutput(const QString &root)
{
    // Keys are relative to the root, so two runs in different folders can be compared. QMap sorts
    // them, so the order in which the directory lists its files does not matter.
    QMap<QString, QByteArray> found;
    QDirIterator it(root + QStringLiteral("/packs/letters"), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(QDir(root).relativeFilePath(path), readGeneratedLettersFile(root, QDir(root).relativeFilePath(path)));
    }
    for (const QString &file : {QStringLiteral("seed/letters.json"), QStringLiteral("assets/letters/generated-manifest.json")}) {
        // An absent file is left out and does not throw, so the rerun test reports it as a
        // difference in size or keys.
        if (QFile::exists(root + QLatin1Char('/') + file)) {
            found.insert(file, readGeneratedLettersFile(root, file));
        }
    }
    return found;
}

// Per collection, as the data's SOURCE.md counts them: references, letters with one,
// paragraphs with one.
struct GeneratedLetterReferenceCounts
{
    int references = 0;
    int letters = 0;
    int paragraphs = 0;

    // EXPECT_EQ on the whole struct needs this operator.
    bool operator==(const GeneratedLetterReferenceCounts &) const = default;
};

// Each triple is references, letters, paragraphs, in the order of the struct's fields. The columns
// add up to the manifest totals checked below: 2315 references, 248 letters and 845 paragraphs, so
// a change to one row must go with a change there. An id not listed here gives the same zeros as
// john-chrysostom.
const QHash<QString, GeneratedLetterReferenceCounts> kGeneratedLetterReferenceCounts = {
    {QStringLiteral("clement-of-rome"), {149, 1, 52}},
    {QStringLiteral("polycarp-of-smyrna"), {66, 1, 12}},
    {QStringLiteral("cyprian-of-carthage"), {433, 56, 194}},
    {QStringLiteral("athanasius-of-alexandria"), {712, 37, 165}},
    {QStringLiteral("basil-of-caesarea"), {528, 95, 197}},
    {QStringLiteral("gregory-of-nyssa"), {17, 7, 11}},
    {QStringLiteral("ambrose-of-milan"), {215, 8, 115}},
    {QStringLiteral("john-chrysostom"), {0, 0, 0}},
    {QStringLiteral("leo-the-great"), {195, 43, 99}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a mismatch would be printed as raw bytes.
void PrintTo(const GeneratedLetterReferenceCounts &counts, std::ostream *out)
{
    *out << counts.references << " references, " << counts.letters << " letters, " << counts.paragraphs << " paragraphs";
}

TEST(GeneratedLetters, NineCollectionsHoldTheInputsLettersAndParagraphsInOrder)
{
    REQUIRE_GENERATED_LETTERS();
    const QString root = TestSupport::generatedAssetRoot();
    const Json seed = parseJsonObject(readGeneratedLettersFile(root, QStringLiteral("seed/letters.json")));
    const Json &rows = seed["tables"]["letter_collection_catalog"];
    ASSERT_EQ(rows.size(), 9u);

    const QDir input(TestSupport::sharedDataDir() + QStringLiteral("/letters_early_church/collections"));
    int letters = 0;
    // A start value above every expected sort order. As the comparison below is strict, two
    // collections with the same order also fail.
    int lastSortOrder = 1000;
    for (const Json &row : rows) {
        const LetterCollectionCatalogEntry entry = LetterCollectionCatalogEntry::fromJson(row);
        SCOPED_TRACE(ss(entry.id));
        // Listed by the writer's year, the earliest highest.
        EXPECT_LT(row["sort_order"].get<int>(), lastSortOrder);
        lastSortOrder = row["sort_order"].get<int>();
        EXPECT_EQ(entry.tradition, QStringLiteral("Patristic"));
        EXPECT_FALSE(entry.portraitUrl);
        EXPECT_FALSE(entry.description);
        EXPECT_FALSE(entry.audioSizeBytes);
        EXPECT_EQ(
            entry.dataUrl, QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/letters/") + entry.id + QStringLiteral(".json.gz"));

        const QByteArray gz = readGeneratedLettersFile(root, QStringLiteral("packs/letters/") + entry.id + QStringLiteral(".json.gz"));
        // The catalogue gives the size of the compressed pack, not of the JSON inside it.
        EXPECT_EQ(entry.fileSizeBytes, qint64(gz.size()));
        const Json document = parseJsonObject(gunzip(gz));
        LetterLibrary library;
        QHash<QString, LetterBody> bodies;
        // Fills the letters and references into the library and the texts into bodies, keyed by
        // letter id. Both are declared inside the loop, so nothing carries over from one
        // collection to the next.
        parseLetterPayloadInto(document, library, std::nullopt, &bodies);
        EXPECT_EQ(entry.letterCount, library.letters.size());
        EXPECT_TRUE(library.topicsByLetter.isEmpty());

        // Every reference names the letter it stands in and a paragraph that letter has.
        GeneratedLetterReferenceCounts counts;
        // Sets, because several references can share a letter or a paragraph: two references in
        // one paragraph add 2 to the references but 1 to the paragraphs.
        QSet<QString> citing;
        QSet<QString> paragraphs;
        for (const LetterScriptureRef &ref : std::as_const(library.scriptureRefs)) {
            ++counts.references;
            citing.insert(ref.letterId);
            // Both are optional and are dereferenced right below, so the test has to stop here if
            // either is missing.
            ASSERT_TRUE(ref.sectionId && ref.paragraph) << ss(ref.letterId);
            // Paragraph numbers start again in each section, so the key needs the section too;
            // otherwise paragraph 0 of two sections would count once.
            paragraphs.insert(ref.letterId + QLatin1Char('/') + *ref.sectionId + QLatin1Char('/') + QString::number(*ref.paragraph));
            // For a letter id that has no body, operator[] inserts an empty one. The search then
            // ends at cend() and the assertion below names the letter.
            const auto section = std::find_if(bodies[ref.letterId].sections.cbegin(), bodies[ref.letterId].sections.cend(),
                [&](const LetterSection &candidate) { return candidate.id == *ref.sectionId; });
            ASSERT_NE(section, bodies[ref.letterId].sections.cend()) << ss(ref.letterId);
            // Paragraphs are counted from zero: a section with 2 paragraphs accepts 0 and 1.
            EXPECT_LT(*ref.paragraph, section->paragraphs.size()) << ss(ref.letterId);
            EXPECT_GE(*ref.verseStart, 1) << ss(ref.letterId);
        }
        counts.letters = int(citing.size());
        counts.paragraphs = int(paragraphs.size());
        EXPECT_EQ(counts, kGeneratedLetterReferenceCounts.value(entry.id));

        const Json source = parseJsonObject(readGeneratedLettersFile(input.path(), entry.id + QStringLiteral(".json")));
        const Json &sourceLetters = source["letters"];
        // Letters are paired with their input by position below, so the counts must agree before
        // indexing; the same holds for the sections of each letter.
        ASSERT_EQ(qsizetype(sourceLetters.size()), library.letters.size());
        for (qsizetype i = 0; i < library.letters.size(); ++i) {
            const Json &expected = sourceLetters[size_t(i)];
            const Letter &letter = library.letters[i];
            ASSERT_EQ(letter.id, qs(expected["id"].get<std::string>()));
            EXPECT_EQ(letter.title, qs(expected["title"].get<std::string>()));
            // The input file is not asked for the author here: each letter must carry the one of
            // its catalogue row.
            EXPECT_EQ(letter.author, entry.author);
            EXPECT_TRUE(letter.isPublicDomain);
            const LetterBody &body = bodies[letter.id];
            ASSERT_EQ(body.sections.size(), qsizetype(expected["sections"].size())) << ss(letter.id);
            for (qsizetype s = 0; s < body.sections.size(); ++s) {
                const Json &section = expected["sections"][size_t(s)];
                // The input's label can be null, so it is compared as an optional. The paragraphs
                // must match as a list, in text and in order.
                EXPECT_EQ(body.sections[s].label, JsonRead::optionalString(section, "label"));
                EXPECT_EQ(body.sections[s].paragraphs, JsonRead::requiredStringList(section, "paragraphs")) << ss(letter.id);
            }
        }
        letters += int(library.letters.size());

        if (entry.id == QLatin1String("basil-of-caesarea")) {
            // Searched by title, so the check does not depend on where the letter stands in the
            // collection.
            const auto found = std::find_if(library.letters.cbegin(), library.letters.cend(),
                [](const Letter &letter) { return letter.title == QLatin1String("Letter CXC"); });
            ASSERT_NE(found, library.letters.cend());
            EXPECT_EQ(found->recipient, QStringLiteral("Amphilochius, bishop of Iconium"));
            EXPECT_EQ(found->yearWritten, 374);
            EXPECT_EQ(found->yearWrittenQualifier, QStringLiteral("c."));
            // The qualifier is kept as "c." and capitalised only in the formatted year.
            EXPECT_EQ(found->formattedYear(), QStringLiteral("C. 374"));
            EXPECT_EQ(found->source, QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"));
            EXPECT_EQ(entry.source, QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"));
        }
        if (entry.id == QLatin1String("athanasius-of-alexandria")) {
            // The Easter letters cite the Passover of 1 Corinthians 5:7, the verse sheet's
            // "Letters" for that verse.
            int cited = 0;
            for (const LetterScriptureRef &ref : std::as_const(library.scriptureRefs)) {
                // Counts references, not letters: a letter that cites the verse in two footnotes
                // adds 2.
                cited += ref.covers(QStringLiteral("1-corinthians"), 5, 7) ? 1 : 0;
            }
            EXPECT_EQ(cited, 11);
        }
        if (entry.id == QLatin1String("john-chrysostom")) {
            // No dated letter: no period.
            EXPECT_FALSE(entry.period);
            EXPECT_EQ(entry.source, QStringLiteral("Nicene and Post-Nicene Fathers, Series I, Vol. 9"));
        }
    }
    EXPECT_EQ(letters, 676);
    const Json manifest = parseJsonObject(readGeneratedLettersFile(root, QStringLiteral("assets/letters/generated-manifest.json")));
    // The counts in this test belong to this revision of the input data. When the data moves to
    // another revision, this value and the counts have to be looked at together.
    EXPECT_EQ(manifest["upstream"]["commit"], "9f0c3eba4f01134f390dccaf3982e242bdfe7d53");
    EXPECT_EQ(manifest["totals"]["letters"], 676);
    EXPECT_EQ(manifest["totals"]["paragraphs"], 3176);
    EXPECT_EQ(manifest["totals"]["scripture_refs"], 2315);
    EXPECT_EQ(manifest["totals"]["letters_with_refs"], 248);
    EXPECT_EQ(manifest["totals"]["paragraphs_with_refs"], 845);
    // Higher than the number of references because a footnote without any scripture reference is
    // counted as well, as with "See above." in the test of dropped references.
    EXPECT_EQ(manifest["footnotes"]["notes"], 4167);
}

TEST(GeneratedLetters, ASecondRunWritesTheSameBytes)
{
    REQUIRE_GENERATED_LETTERS();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // Runs only the letters command, into an empty temporary folder and from the same shared data
    // as the build.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("letters"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    // Fails both when two minutes pass and when the program does not start, so the exit code below
    // belongs to a finished run.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    const QMap<QString, QByteArray> built = generatedLettersOutput(TestSupport::generatedAssetRoot());
    const QMap<QString, QByteArray> again = generatedLettersOutput(out.path());
    // Nine packs, the seed and the manifest. This is checked before the keys, since two outputs
    // lacking the same file would still have equal keys.
    EXPECT_EQ(again.size(), 9 + 2);
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        // The file name is printed in place of the compressed bytes, which would be unreadable in
        // a failure message.
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}

// A data folder of one collection: a letter of two paragraphs in one section, the
// footnote table given, and a numbering in which 1 Corinthians 5 has eight verses.
struct LetterFootnoteFolder
{
    // Lays out the input tree before run() is called. The notes are appended to the header as they
    // are, so each row has to bring its own tabs and final newline; a malformed row reaches the
    // generator unchanged.
    explicit LetterFootnoteFolder(const QByteArray &notes)
    {
        const QString letters = dir.path() + QStringLiteral("/letters_early_church");
        QDir().mkpath(letters + QStringLiteral("/collections"));
        QDir().mkpath(dir.path() + QStringLiteral("/bsb"));
        write(letters + QStringLiteral("/collections.json"),
            R"({"upstream":"u","commit":"c","collections":[{"id":"fx","author":"Athanasius of Alexandria","author_year":373,)"
            R"("tradition":"Patristic","collection":"Festal Letters","file":"collections/fx.json"}]})");
        write(letters + QStringLiteral("/collections/fx.json"),
            R"({"letters":[{"id":"fx--letter-1","title":"Letter I","sections":[{"id":"s1","label":null,)"
            R"("paragraphs":["Christ our Passover is sacrificed.","Let us keep the feast."]}]}]})");
        // Six columns, and the last may hold several references separated by commas or none at
        // all.
        write(letters + QStringLiteral("/paragraph_notes.tsv"), "letter_id\tsection_id\tparagraph\tnote\tnote_text\trefs\n" + notes);
        QByteArray verses = "book\tbook_name\tchapter\tverse\ttext\n";
        // Only this one chapter exists in the numbering, so 1Cor.5.7 and 1Cor.5.8 are found, while
        // 1Cor.5.9 and every verse of Sirach are not.
        for (int verse = 1; verse <= 8; ++verse) {
            verses += "1CO\t1 Corinthians\t5\t" + QByteArray::number(verse) + "\tText.\n";
        }
        write(dir.path() + QStringLiteral("/bsb/bsb_verses.tsv"), verses);
    }

    // A void function of its own because ASSERT_TRUE returns from where it stands and can't be
    // used in a constructor. A failed open is recorded, but the constructor goes on. The file is
    // closed on return, so its bytes are on disk before the generator reads them.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the step into a folder of its own; the printed lines are kept.
    Json run()
    {
        // Output goes to a second temporary folder, apart from the inputs.
        AssetWriter writer(out.path());
        LetterCollectionInputs inputs;
        inputs.data = dir.path();
        // The callback holds a pointer to this folder, which is fine as the inputs live only as
        // long as this call.
        inputs.print = [this](const QString &line) { printed << line; };
        generateLetterCollections(inputs, writer);
        // Reads the pack back from disk, so the tests see what was really written. If the
        // generator throws, this is not reached and the exception goes to the test.
        return parseJsonObject(gunzip(readGeneratedLettersFile(out.path(), QStringLiteral("packs/letters/fx.json.gz"))));
    }

    QTemporaryDir dir;
    QTemporaryDir out;
    QStringList printed;
};

TEST(GeneratedLetters, AReferenceTheNumberingLacksIsDroppedAndCounted)
{
    // The three rows name 3, 1 and 0 references. Two of the first row's are not in the numbering,
    // so 2 of 4 remain, one on each paragraph. The third row adds nothing but still counts as a
    // footnote.
    LetterFootnoteFolder folder("fx--letter-1\ts1\t0\t1\t1 Cor. v. 7; v. 9; Ecclus. ii. 1.\t1Cor.5.7,1Cor.5.9,Sir.2.1\n"
                                "fx--letter-1\ts1\t1\t2\t1 Cor. v. 7, 8.\t1Cor.5.7-1Cor.5.8\n"
                                "fx--letter-1\ts1\t1\t3\tSee above.\t\n");
    const Json document = folder.run();
    LetterLibrary library;
    parseLetterPayloadInto(document, library, std::nullopt);
    ASSERT_EQ(library.scriptureRefs.size(), 2);
    const LetterScriptureRef &verse = library.scriptureRefs[0];
    EXPECT_EQ(verse.letterId, QStringLiteral("fx--letter-1"));
    EXPECT_EQ(verse.sectionId, QStringLiteral("s1"));
    EXPECT_EQ(verse.paragraph, 0);
    EXPECT_EQ(verse.bookId, QStringLiteral("1-corinthians"));
    EXPECT_EQ(verse.chapterStart, 5);
    EXPECT_EQ(verse.verseStart, 7);
    // A single verse leaves the end empty; it is not repeated as 7. The range in the second row
    // fills both chapterEnd and verseEnd.
    EXPECT_FALSE(verse.verseEnd);
    const LetterScriptureRef &range = library.scriptureRefs[1];
    EXPECT_EQ(range.paragraph, 1);
    EXPECT_EQ(range.chapterEnd, 5);
    EXPECT_EQ(range.verseEnd, 8);
    // The footnote stays with the reference it gave.
    EXPECT_EQ(document["letters"][0]["scripture_refs"][0]["source"], "1 Cor. v. 7; v. 9; Ecclus. ii. 1.");
    EXPECT_EQ(document["letters"][0]["scripture_refs"][0]["ref_type"], "footnote");
    // value(0) gives an empty string when no line mentions footnotes, so the checks below fail in
    // the normal way and do not index an empty list.
    const QString line = folder.printed.filter(QStringLiteral("footnotes")).value(0);
    EXPECT_TRUE(line.contains(QStringLiteral("3 footnotes, 2 scripture references on 2 paragraphs of 1 letters"))) << ss(line);
    EXPECT_TRUE(line.contains(QStringLiteral("dropped for a verse the English numbering lacks: 2 (1Cor.5.9, Sir.2.1)"))) << ss(line);
}

TEST(GeneratedLetters, BadFootnoteRowsStopTheRunWithTheLetterId)
{
    // In order: a paragraph past the last (2, where 0 and 1 exist), an unknown section, an unknown
    // letter, a paragraph that is not a number, a reference left in the footnote's own notation, a
    // range running into the next chapter, and a row with five fields where the header has six.
    const struct
    {
        const char *row;
        // Part of the expected error text. The first two cases fix the wording of the reason; the
        // others ask only that the letter is named.
        const char *message;
    } cases[] = {
        {"fx--letter-1\ts1\t2\t1\t1 Cor. v. 7.\t1Cor.5.7\n", "letter fx--letter-1, section s1 has 2 paragraphs"},
        {"fx--letter-1\ts4\t0\t1\t1 Cor. v. 7.\t1Cor.5.7\n", "letter fx--letter-1 has no section s4"},
        {"fx--letter-9\ts1\t0\t1\t1 Cor. v. 7.\t1Cor.5.7\n", "fx--letter-9"},
        {"fx--letter-1\ts1\tx\t1\t1 Cor. v. 7.\t1Cor.5.7\n", "letter fx--letter-1"},
        {"fx--letter-1\ts1\t0\t1\tMatt. v. 3.\tMatt. v. 3\n", "letter fx--letter-1"},
        {"fx--letter-1\ts1\t0\t1\tRom. viii. 28.\tRom.8.28-Rom.9.2\n", "letter fx--letter-1"},
        {"fx--letter-1\ts1\t0\t1\tthree fields\n", "letter fx--letter-1"},
    };
    for (const auto &c : cases) {
        // A new folder for each case, so no output of an earlier case can be read as the result of
        // this one.
        LetterFootnoteFolder folder(c.row);
        try {
            folder.run();
            // Reached only if the bad row went through without an exception. ADD_FAILURE does not
            // leave the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.row;
        } catch (const std::runtime_error &error) {
            // The text matters as well as the type: a pack that was never written also raises a
            // runtime_error in run(), but that message names only the file and so fails here.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message))) << error.what();
        }
    }
}

} // namespace
