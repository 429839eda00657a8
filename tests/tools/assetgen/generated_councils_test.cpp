// The council index and council documents the build generates from the shared data's
// ecumenical_councils/ set, checked against that set: seven councils in order of year, the
// canons and epitomes of canons.json, one document per row of documents.tsv, each one
// hosted for the local backend, catalogued and read back through the app's codec, the
// full canons of Nicaea in the reader's document, the Leo letters that the letter
// collections hold, and the Greek of the pages as the edition's line copy prints it.

#include "features/councils/application/council_index.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_service.h"
#include "services/downloads/gunzip.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Reads two sets of files, the shared set and the assets generated from it, and checks that the
// second says what the first does. Small helpers turn paths into bytes, table rows, decoded
// documents or runs of Greek, and the three tests call them directly, sharing no state, so each
// test loads what it needs and can run alone. A generated document goes from gzip to JSON to the
// app's own document type, so a break in any of those steps shows up here too. The last test
// matches Greek by bare letters first and only then compares accents.
QByteArray generatedCouncilsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Throwing keeps a missing file from passing as empty bytes, which would otherwise surface
        // later as a puzzling parse or count failure.
        throw std::runtime_error("missing file " + path.toStdString());
    }
    return file.readAll();
}

QByteArray generatedCouncilsAsset(const QString &relative)
{
    return generatedCouncilsFile(TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative);
}

QByteArray councilSetFile(const QString &relative)
{
    return generatedCouncilsFile(TestSupport::sharedDataDir() + QStringLiteral("/ecumenical_councils/") + relative);
}

struct CouncilSetRow
{
    QString council;
    QString file;
};

// Gives the rows of documents.tsv in file order. A row with fewer cells than expected yields empty
// strings, because value() answers a default where at() would assert.
QList<CouncilSetRow> councilSetRows()
{
    QList<CouncilSetRow> rows;
    const QStringList lines = QString::fromUtf8(councilSetFile(QStringLiteral("documents.tsv"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to pass over the first line, the column heads. Empty lines were dropped by the
    // split, so a closing newline adds no row to the counts compared later.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        rows.append({cells.value(0), cells.value(1)});
    }
    return rows;
}

ConfessionDocument generatedCouncilDocument(const QString &id)
{
    return confessionDocumentFromJson(
        parseJsonObject(gunzip(generatedCouncilsAsset(QStringLiteral("packs/confessions/councils/") + id + QStringLiteral(".json.gz")))));
}

// The Greek runs of a text, and their letters without breathings and accents.
QStringList councilGreekRuns(const QString &text)
{
    // A run begins and ends on a character of the two Greek blocks and may hold spaces and
    // combining marks between, so it spans several words, breaks at a comma or a Latin letter, and
    // never ends in a space. A single Greek character standing alone is no run, since the pattern
    // needs two.
    static const QRegularExpression run(
        QStringLiteral("[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}][\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}\\x{0300}-\\x{036F} ]*[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"));
    QStringList runs;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        runs.append(it.next().captured(0));
    }
    return runs;
}

// Builds the key under which two spellings of the same words meet: decomposition splits each
// accent from its letter, the marks are dropped and the rest is lowercased. Θεότοκος and Θεοτόκος
// both become θεοτοκος. Spaces stay, so runs with different word breaks do not meet.
QString councilGreekLetters(const QString &greek)
{
    QString letters;
    for (const QChar c : greek.normalized(QString::NormalizationForm_D)) {
        if (!c.isMark()) {
            letters.append(c.toLower());
        }
    }
    return letters;
}

} // namespace

TEST(GeneratedCouncils, TheIndexHoldsTheSevenCouncilsWithTheSetsCanonsAndDocuments)
{
    REQUIRE_OPEN_DATA_ASSET("seed/councils.json");
    const CouncilIndex index = CouncilIndex::fromJson(parseJsonObject(generatedCouncilsAsset(CouncilIndex::kAssetPath)));
    const Json canons = parseJsonObject(councilSetFile(QStringLiteral("canons.json")));
    const QList<CouncilSetRow> rows = councilSetRows();

    EXPECT_EQ(index.title(), QStringLiteral("The Seven Councils"));
    EXPECT_TRUE(index.source().startsWith(QLatin1String("The Seven Ecumenical Councils, ed. H. R. Percival, NPNF II vol. 14, 1900")));
    const QList<Council> councils = index.councils();
    QStringList ids;
    for (const Council &council : councils) {
        ids.append(council.id);
    }
    // Comparing whole lists checks the order and the number of councils as well as their ids.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("nicaea-325"), QStringLiteral("constantinople-381"), QStringLiteral("ephesus-431"),
                       QStringLiteral("chalcedon-451"), QStringLiteral("constantinople-553"), QStringLiteral("constantinople-681"),
                       QStringLiteral("nicaea-787")}));
    EXPECT_EQ(index.yearRangeLabel(), QStringLiteral("325 – 787"));

    // Canons: the count of each council and its epitomes as canons.json has them.
    int canonTotal = 0;
    for (const Council &council : councils) {
        SCOPED_TRACE(ss(council.id));
        canonTotal += council.canons;
        // Ordinals count from one: ordinal 4 reads index 3, "IV". An ordinal out of range gives an
        // empty string and so a failed comparison, not a crash.
        EXPECT_EQ(council.numeral, QStringList({"I", "II", "III", "IV", "V", "VI", "VII"}).value(council.ordinal - 1));
        // Points into canons, which outlives the loop and is not changed, so the pointer stays
        // good for the rest of this pass.
        const Json *listed = nullptr;
        for (const Json &entry : canons["councils"]) {
            if (qs(entry["id"].get<std::string>()) == council.id) {
                listed = &entry;
            }
        }
        // A council that canons.json does not list must show no canons and no highlights. The
        // continue also keeps the null pointer from being read below.
        if (!listed) {
            EXPECT_EQ(council.canons, 0);
            EXPECT_TRUE(council.canonHighlights.isEmpty());
            continue;
        }
        EXPECT_EQ(council.name, qs((*listed)["name"].get<std::string>()));
        EXPECT_EQ(council.year, (*listed)["year"].get<int>());
        EXPECT_EQ(council.canons, (*listed)["canon_count"].get<int>());
        QList<QPair<int, QString>> epitomes;
        for (const Json &canon : (*listed)["canons"]) {
            // A canon whose epitome is not a string is passed over here but still belongs to
            // canon_count, so a council may have fewer highlights than canons.
            if (canon["epitome"].is_string()) {
                epitomes.append({canon["number"].get<int>(), qs(canon["epitome"].get<std::string>())});
            }
        }
        QList<QPair<int, QString>> highlights;
        for (const CouncilCanon &canon : council.canonHighlights) {
            highlights.append({canon.number, canon.epitome});
            EXPECT_TRUE(canon.why.isEmpty());
        }
        // Number and wording are compared pair by pair in order, so a highlight moved out of its
        // place fails as well as a changed one.
        EXPECT_EQ(highlights, epitomes);
    }
    // With the 20 of Nicaea and the 28 of Chalcedon checked below, 37 are left for the other
    // councils together.
    EXPECT_EQ(canonTotal, 85);
    EXPECT_EQ(index.byId(QStringLiteral("nicaea-325"))->canons, 20);
    EXPECT_EQ(index.byId(QStringLiteral("chalcedon-451"))->canons, 28);

    // Documents: one per row of documents.tsv, each resolving to a generated document of
    // the confessions library and its catalogue row; no id twice.
    const Json seed = parseJsonObject(generatedCouncilsAsset(QStringLiteral("seed/councils.json")));
    QHash<QString, Json> catalogue;
    for (const Json &row : seed["tables"]["confession_catalog"]) {
        catalogue.insert(qs(row["id"].get<std::string>()), row);
    }
    // Kept across all the councils, so an id used by two different councils is caught as well as
    // one repeated within a council.
    QSet<QString> documentIds;
    QStringList letterIds;
    for (const Council &council : councils) {
        SCOPED_TRACE(ss(council.id));
        const qsizetype councilRows = std::count_if(rows.cbegin(), rows.cend(), [&](const CouncilSetRow &row) { return row.council == council.id; });
        qsizetype withDocument = 0;
        for (const CouncilDocument &document : council.documents) {
            EXPECT_TRUE(document.isAvailable());
            EXPECT_FALSE(document.title.isEmpty());
            EXPECT_FALSE(document.by.isEmpty());
            EXPECT_FALSE(document.source.isEmpty());
            // An entry that points to a letter has no generated document to open, and it is left
            // out of withDocument, which is held against the rows of documents.tsv.
            if (document.letterId) {
                letterIds.append(*document.letterId);
                continue;
            }
            // Fatal, because the id is dereferenced just below.
            ASSERT_TRUE(document.documentId);
            ++withDocument;
            const QString id = *document.documentId;
            EXPECT_FALSE(documentIds.contains(id)) << ss(id);
            documentIds.insert(id);
            EXPECT_TRUE(ConfessionLibraryService::isCouncilDocument(id)) << ss(id);
            const ConfessionDocument read = generatedCouncilDocument(id);
            EXPECT_EQ(read.meta.id, id);
            EXPECT_EQ(read.meta.title, document.title);
            EXPECT_FALSE(read.sections().isEmpty()) << ss(id);
            // Fatal, because operator[] on this hash would insert an empty entry for an absent id,
            // which would then throw on reading.
            ASSERT_TRUE(catalogue.contains(id)) << ss(id);
            // The placeholder is compared as literal text; the catalogue row must carry it
            // unexpanded.
            EXPECT_EQ(qs(catalogue[id]["data_url"].get<std::string>()),
                QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/confessions/councils/") + id + QStringLiteral(".json.gz"));
            EXPECT_EQ(catalogue[id]["section_count"].get<qint64>(), read.sections().size());
        }
        EXPECT_EQ(withDocument, councilRows);
    }
    EXPECT_EQ(documentIds.size(), 77);
    // Each document id was found in the catalogue above, so equal sizes also mean that no
    // catalogue row is without a council's document.
    EXPECT_EQ(catalogue.size(), 77);
    for (const char *id : {"nicaea-i-creed", "nicaea-i-canons", "constantinople-i-canons", "ephesus-canons", "chalcedon-canons",
             "constantinople-ii-capitula", "constantinople-iii-definition", "nicaea-ii-decree", "nicaea-ii-canons"}) {
        EXPECT_TRUE(documentIds.contains(QLatin1String(id))) << id;
    }
    // The Leo letters, as the letter collections hold them.
    if (TestSupport::generatedAssetExists("packs/letters/leo-the-great.json.gz")) {
        const Json collection = parseJsonObject(gunzip(generatedCouncilsAsset(QStringLiteral("packs/letters/leo-the-great.json.gz"))));
        QSet<QString> held;
        for (const Json &letter : collection["letters"]) {
            held.insert(qs(letter["id"].get<std::string>()));
        }
        EXPECT_EQ(letterIds.size(), 4);
        for (const QString &id : letterIds) {
            EXPECT_TRUE(held.contains(id)) << ss(id);
        }
        EXPECT_EQ(index.councilsOfLetter(QStringLiteral("leo-the-great--letter-93-to-the-synod-of-chalcedon")).size(), 1);
    }

    // What the edition states fills the dossier: Nicaea's convener and bishops.
    const Council nicaea = *index.byId(QStringLiteral("nicaea-325"));
    EXPECT_EQ(nicaea.convener, QStringLiteral("Constantine"));
    EXPECT_EQ(nicaea.bishops, QStringLiteral("318"));
    EXPECT_EQ(nicaea.condemned, QStringList{QStringLiteral("Arius")});
    EXPECT_TRUE(nicaea.canonsSuppliedNote);
    EXPECT_TRUE(nicaea.question.isEmpty());
    EXPECT_EQ(nicaea.receptionStance, CouncilReceptionStance::partial);
}

TEST(GeneratedCouncils, TheCanonsOfNicaeaReadInFullAndTheLibraryNeverListsTheCouncilsTexts)
{
    REQUIRE_OPEN_DATA_ASSET("seed/councils.json");
    const Json canons = parseJsonObject(councilSetFile(QStringLiteral("canons.json")));
    const ConfessionDocument document = generatedCouncilDocument(QStringLiteral("nicaea-i-canons"));
    QStringList canonTitles;
    QHash<QString, QString> firstText;
    for (const ConfessionChapter &chapter : document.chapters) {
        // The space after "Canon" keeps out a chapter whose title begins with "Canons".
        if (chapter.title.startsWith(QLatin1String("Canon "))) {
            canonTitles.append(chapter.title);
            // A chapter without sections gives an empty text here, which fails the comparisons
            // below for the canons they look at.
            firstText.insert(chapter.title, chapter.sections.value(0).text);
        }
    }
    // Fatal, since first() and last() need a list that is not empty.
    ASSERT_EQ(canonTitles.size(), 20);
    EXPECT_EQ(canonTitles.first(), QStringLiteral("Canon I"));
    EXPECT_EQ(canonTitles.last(), QStringLiteral("Canon XX"));
    // Canon I from the page, the others from the line copy: each as canons.json gives it.
    const Json &nicaea = canons["councils"][0];
    EXPECT_EQ(nicaea["id"], "nicaea-325");
    EXPECT_EQ(firstText.value(QStringLiteral("Canon V")), qs(nicaea["canons"][4]["text"][0].get<std::string>()));
    EXPECT_EQ(firstText.value(QStringLiteral("Canon XX")), qs(nicaea["canons"][19]["text"][0].get<std::string>()));
    EXPECT_TRUE(firstText.value(QStringLiteral("Canon I")).startsWith(QLatin1String("If any one in sickness")));

    // No council text among the library's own listings.
    EXPECT_FALSE(ConfessionLibraryService::isCouncilDocument(QStringLiteral("nicene-creed")));
    EXPECT_FALSE(ConfessionLibraryService::isCouncilDocument(QStringLiteral("chalcedonian-definition")));
}

TEST(GeneratedCouncils, ThePagesGreekAgreesWithTheEditionsLineCopyWhereBothPrintIt)
{
    REQUIRE_OPEN_DATA_ASSET("seed/councils.json");
    // Where the two copies type a word differently: the page's reading, the line copy's.
    const QHash<QString, QString> typedApart = {
        {QStringLiteral("καὶ ἐκ τῆς ἐπιστολῆς"), QStringLiteral("καὶ ἐκ τὴς ἐπιστολῆς")},
        {QStringLiteral("Θεότοκος"), QStringLiteral("Θεοτόκος")},
        {QStringLiteral("καθολικής"), QStringLiteral("καθολικῆς")},
        {QStringLiteral("ἤν ποτε ὅτε οὐκ ὴν"), QStringLiteral("ἤν ποτε ὅτε οὐκ ἦν")},
    };
    const CouncilIndex index = CouncilIndex::fromJson(parseJsonObject(generatedCouncilsAsset(CouncilIndex::kAssetPath)));
    // Guards against an empty pass: if no run of the pages met the line copy, every comparison
    // would be skipped and the test would prove nothing.
    int agreeing = 0;
    for (const auto &[council, lines] : {std::pair{"nicaea-325", "nicaea-1.md"}, std::pair{"ephesus-431", "ephesus.md"}}) {
        QHash<QString, QString> lineCopy; // letters → as printed
        for (const QString &run : councilGreekRuns(QString::fromUtf8(councilSetFile(QStringLiteral("scrollmapper/") + QLatin1String(lines))))) {
            // Where the line copy prints the same letters with different accents, the later
            // printing replaces the earlier one.
            lineCopy.insert(councilGreekLetters(run), run.normalized(QString::NormalizationForm_C));
        }
        // The council is held for the loop: byId answers a copy.
        const std::optional<Council> found = index.byId(QLatin1String(council));
        ASSERT_TRUE(found) << council;
        for (const CouncilDocument &document : found->documents) {
            // Letters have no document to load, and the documents marked as line editions are not
            // among the pages compared.
            if (!document.documentId || document.documentId->endsWith(QLatin1String("-line-edition"))) {
                continue;
            }
            for (const ConfessionSection &section : generatedCouncilDocument(*document.documentId).sections()) {
                for (const QString &run : councilGreekRuns(section.text)) {
                    const QString printed = lineCopy.value(councilGreekLetters(run));
                    // The line copy has no run with these letters, so there is nothing to compare;
                    // a run that is longer or shorter on one side ends here too.
                    if (printed.isEmpty()) {
                        continue;
                    }
                    // For the page's Θεότοκος the key θεοτοκος can find the line copy's Θεοτόκος,
                    // and the table lets that pair through. A run not in the table gives an empty
                    // string, which cannot equal printed at this point.
                    if (typedApart.value(run) == printed) {
                        continue;
                    }
                    // The page's run is compared as stored, without normalising, so the page must
                    // already hold composed characters to match.
                    EXPECT_EQ(run, printed) << ss(*document.documentId);
                    ++agreeing;
                }
            }
        }
    }
    // The comparison met the words the two copies share.
    EXPECT_GT(agreeing, 0);
}
