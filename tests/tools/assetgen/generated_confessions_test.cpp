// The confession documents the build generates: the 25 built-in documents with a text
// under the built-in table's asset names, read through the application's codec; what each
// text holds, counted against the shared data's SOURCE.md; proofs with known books; the local backend's catalogue and proof index over the
// same documents; a generator run that repeats itself byte for byte; and an install of a
// hosted gzip copy through the confession storage.

#include "constants/bible_books.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_storage_service.h"
#include "services/downloads/gunzip.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/json.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using TestSupport::runTask;

namespace {

// The rows of the built-in table that have a text here: id, asset, title, kind, version.
struct GeneratedConfessionRow
{
    // The key for all lookups here: the decoded documents are mapped by it, the manifest and
    // catalogue rows carry it, and the hosted copy is named after it, as in
    // "westminster-confession.json.gz". The asset name beside it is spelled separately, with
    // underscores, so neither can be derived from the other by adding a suffix.
    const char *id;
    const char *asset;
    const char *title;
    const char *kind;
    // Compared both with the version inside the decoded document and with the one in the catalogue
    // row, so a raised version has to change in all three places together.
    int version;
};

// The order of the rows matters. The catalogue test pairs row i with catalogue entry i, and the
// install test expects the fetched ids in this order and takes entry 2 as the Shorter Catechism. A
// new row also needs one in the table of counts, which must have the same length, and changes the
// totals of 25 written into the tests.
const GeneratedConfessionRow kGeneratedConfessionRows[] = {
    {"westminster-confession", "westminster_confession.json", "Westminster Confession of Faith", "confession", 2},
    {"westminster-larger-catechism", "westminster_larger_catechism.json", "Westminster Larger Catechism", "catechism", 2},
    {"westminster-shorter-catechism", "westminster_shorter_catechism.json", "Westminster Shorter Catechism", "catechism", 3},
    {"apostles-creed", "apostles_creed.json", "Apostles' Creed", "creed", 1},
    {"nicene-creed", "nicene_creed.json", "Nicene Creed", "creed", 1},
    {"athanasian-creed", "athanasian_creed.json", "Athanasian Creed", "creed", 1},
    {"chalcedonian-definition", "chalcedonian_definition.json", "Definition of Chalcedon", "creed", 1},
    {"luthers-small-catechism", "luthers_small_catechism.json", "Luther's Small Catechism", "catechism", 1},
    {"thirty-nine-articles", "thirty_nine_articles.json", "Thirty-Nine Articles of Religion", "articles", 1},
    {"augsburg-confession", "augsburg_confession.json", "Augsburg Confession", "confession", 1},
    {"second-london-baptist-confession", "second_london_baptist_confession.json", "Second London Baptist Confession (1689)",
        "confession", 1},
    {"first-helvetic-confession", "first_helvetic_confession.json", "First Helvetic Confession", "confession", 1},
    {"heidelberg-catechism", "heidelberg_catechism.json", "Heidelberg Catechism", "catechism", 1},
    {"belgic-confession", "belgic_confession.json", "Belgic Confession", "confession", 1},
    {"canons-of-dort", "canons_of_dort.json", "Canons of Dort", "canon", 1},
    {"consensus-tigurinus", "consensus_tigurinus.json", "Consensus Tigurinus", "agreement", 1},
    {"directory-public-worship", "directory_public_worship.json", "Directory for the Publick Worship of God", "directory", 1},
    {"form-presbyterial-government", "form_presbyterial_government.json", "Form of Presbyterial Church-Government", "polity", 1},
    {"french-confession", "french_confession.json", "French Confession of Faith", "confession", 1},
    {"irish-articles", "irish_articles.json", "Irish Articles of Religion", "articles", 1},
    {"savoy-declaration", "savoy_declaration.json", "Savoy Declaration", "confession", 1},
    {"scots-confession", "scots_confession.json", "Scots Confession of Faith", "confession", 1},
    {"zwingli-67-articles", "zwingli_67_articles.json", "Sixty-Seven Articles", "articles", 1},
    {"bcp-1662", "bcp_1662.json", "The Book of Common Prayer", "liturgy", 1},
    {"bcp-1662-collects", "bcp_1662_collects.json", "The Collects of the Book of Common Prayer", "liturgy", 1},
};

// Paths are relative to the root of the generator's output, which holds three trees used here:
// "assets" for the plain documents, "packs" for the gzip copies and "seed" for the backend tables.
QString generatedConfessionPath(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

// A file that can't be opened throws instead of returning empty bytes, because an empty result
// would surface later as a confusing parse or comparison failure. The exception carries the
// relative path, and GoogleTest reports it as a failure of the running test.
QByteArray readGeneratedConfessionFile(const QString &relative)
{
    QFile file(generatedConfessionPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated file " + relative.toStdString());
    }
    return file.readAll();
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would run on. It looks for the seed file alone, so
// once that exists a missing document is a failure and not a skip. It has to come before the first
// use of the readers above.
#define REQUIRE_CONFESSIONS()                                                                                                              \
    if (!QFile::exists(generatedConfessionPath(QStringLiteral("seed/confessions.json")))) {                                                \
        GTEST_SKIP() << "the confessions were not generated (no asset generator or no shared data)";                                       \
    }

// The documents, each decoded once through the application's codec.
const QMap<QString, ConfessionDocument> &generatedConfessions()
{
    // Filled on the first call and shared by the tests of this process. If a read throws, the
    // static stays uninitialised and the next call tries again. QMap iterates in key order, so a
    // loop over this map runs alphabetically by id; code that needs the table's order has to loop
    // over the rows instead.
    static const QMap<QString, ConfessionDocument> documents = [] {
        QMap<QString, ConfessionDocument> map;
        for (const GeneratedConfessionRow &row : kGeneratedConfessionRows) {
            const QString text
                = QString::fromUtf8(readGeneratedConfessionFile(QStringLiteral("assets/confessions/") + QLatin1String(row.asset)));
            map.insert(QLatin1String(row.id), runTask(decodeConfessionDocument(text)));
        }
        return map;
    }();
    return documents;
}

const Json &generatedConfessionSeed()
{
    // Keeps just the "tables" object, so callers index it by table name: "confession_catalog" or
    // "confession_proof_index". Parsed once, since several tests go through the same rows.
    static const Json seed = parseJsonObject(readGeneratedConfessionFile(QStringLiteral("seed/confessions.json")))["tables"];
    return seed;
}

const Json &generatedConfessionManifest()
{
    // The manifest lies in the same folder as the documents it describes, which is why the
    // directory listing in the first test has to expect it as one file more.
    static const Json manifest = parseJsonObject(readGeneratedConfessionFile(QStringLiteral("assets/confessions/generated-manifest.json")));
    return manifest;
}

// Counts proof entries, not sections or distinct verses: a section with three proofs adds 3, and a
// proof whose book was not recognised counts as well. The manifest's "proofs" and the catalogue's
// "proof_text_count" are held to this same number.
int generatedProofCount(const ConfessionDocument &document)
{
    int count = 0;
    for (const ConfessionSection &section : document.sections()) {
        count += int(section.proofTexts.size());
    }
    return count;
}

// Checks both directions: each table row must decode to a document with the row's metadata, and
// the folder must hold nothing beyond those assets and the manifest. The manifest's list of rows
// without a text is then compared with the files that are absent.
TEST(GeneratedConfessions, TwentyFiveDocumentsDecodeUnderTheBuiltInTablesNames)
{
    REQUIRE_CONFESSIONS();
    // Lists plain files at this level without descending, so a subfolder beside the documents
    // doesn't disturb the comparison.
    QStringList files = QDir(generatedConfessionPath(QStringLiteral("assets/confessions"))).entryList(QDir::Files, QDir::Name);
    QStringList expectedFiles{QStringLiteral("generated-manifest.json")};
    for (const GeneratedConfessionRow &row : kGeneratedConfessionRows) {
        expectedFiles << QLatin1String(row.asset);
        // Indexing a const QMap returns a copy, whose life the reference extends to the end of its
        // scope. An id that isn't in the map gives a default-constructed document, which the
        // checks on the id and the title then report.
        const ConfessionDocument &document = generatedConfessions()[QLatin1String(row.id)];
        const ConfessionMeta &meta = document.meta;
        EXPECT_EQ(meta.id, QLatin1String(row.id));
        EXPECT_EQ(meta.title, QLatin1String(row.title)) << row.id;
        EXPECT_EQ(meta.kind, QLatin1String(row.kind)) << row.id;
        EXPECT_EQ(meta.version, row.version) << row.id;
        EXPECT_FALSE(meta.abbreviation.isEmpty()) << row.id;
        EXPECT_FALSE(meta.source.isEmpty()) << row.id;
        EXPECT_TRUE(meta.modernSource.isEmpty()) << row.id;
        // The traditional wording only: no modern text anywhere.
        EXPECT_FALSE(document.hasModernText()) << row.id;
        // Starts empty for each document: section ids must be unique within a document, which is
        // what looking one up by id relies on. Nothing here compares ids across documents.
        QSet<QString> ids;
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                EXPECT_FALSE(ids.contains(section.id)) << row.id << " " << ss(section.id);
                ids.insert(section.id);
                // A section repeats the number of the chapter that holds it, so a section taken
                // out of the flat list still tells where it belongs. The two must not drift apart.
                EXPECT_EQ(section.chapter, chapter.number) << ss(section.id);
                EXPECT_FALSE(section.text.trimmed().isEmpty()) << ss(section.id);
                EXPECT_FALSE(section.modernText.has_value()) << ss(section.id);
                // Every section has a heading for the daily and devotional surfaces.
                EXPECT_FALSE(document.headingFor(section).isEmpty()) << ss(section.id);
            }
        }
        EXPECT_FALSE(ids.isEmpty()) << row.id;
    }
    // The listing is sorted by name while the table is not alphabetical, so the expected names
    // need the same order before the lists can be compared.
    expectedFiles.sort();
    // The 3 rows without a public-domain text here have no asset: no placeholder is written.
    EXPECT_EQ(files, expectedFiles);
    QStringList without;
    // The order of the manifest's rows is part of the check, because the ids are compared as a
    // list. A row also has to give a reason, and the asset name it would have used must not exist
    // on disk.
    for (const Json &row : generatedConfessionManifest()["without_text"]["rows"]) {
        without << qs(row["id"].get<std::string>());
        EXPECT_FALSE(qs(row["why"].get<std::string>()).isEmpty());
        EXPECT_FALSE(QFile::exists(generatedConfessionPath(QStringLiteral("assets/confessions/") + qs(row["asset"].get<std::string>()))));
    }
    EXPECT_EQ(without,
        QStringList({QStringLiteral("first-london-baptist-confession"), QStringLiteral("geneva-catechism"),
            QStringLiteral("second-helvetic-confession")}));
}

// Pins the shape of each document by number, then samples labels, ids and wording. The counts
// catch a chapter or section lost or split in parsing; the samples catch text that is attached to
// the wrong place.
TEST(GeneratedConfessions, EachTextKeepsItsOwnStructureAndOnlyTheProofListsGiveProofs)
{
    REQUIRE_CONFESSIONS();
    const auto &documents = generatedConfessions();
    // The counts SOURCE.md gives for each input: chapters, sections, and the sections that
    // carry proof texts.
    const struct
    {
        const char *id;
        int chapters;
        int sections;
        // Counts sections that have at least one proof, not the proofs themselves. Zero states
        // that the text has no proof list, so a verse quoted in the running text must not turn
        // into a proof.
        int sectionsWithProofs;
    } counts[] = {
        {"westminster-confession", 33, 172, 172},
        {"westminster-larger-catechism", 1, 196, 194},
        // 107 answers, 106 with the compendium's proofs (Q. 8 has none).
        {"westminster-shorter-catechism", 1, 107, 106},
        {"apostles-creed", 1, 1, 0},
        {"nicene-creed", 1, 5, 0},
        {"athanasian-creed", 1, 2, 0},
        {"chalcedonian-definition", 1, 1, 0},
        // The six chief parts, 33 items; the verse links of the items that cite Scripture.
        {"luthers-small-catechism", 6, 33, 6},
        {"thirty-nine-articles", 39, 39, 0},
        // The preface, Articles I to XXVIII, the conclusion.
        {"augsburg-confession", 30, 30, 0},
        // 32 chapters, 160 paragraphs, all with proofs.
        {"second-london-baptist-confession", 32, 160, 160},
        // Articles 1 to 19 of the 27.
        {"first-helvetic-confession", 19, 19, 0},
        // One chapter: the input has no Lord's Day grouping.
        {"heidelberg-catechism", 1, 129, 121},
        {"belgic-confession", 37, 37, 0},
        {"canons-of-dort", 4, 93, 0},
        {"consensus-tigurinus", 26, 26, 0},
        // The preface, fourteen directories and the appendix.
        {"directory-public-worship", 16, 16, 0},
        {"form-presbyterial-government", 21, 21, 16},
        // "To the King", the heading, Articles 1 to 40.
        {"french-confession", 42, 42, 0},
        // 104 articles under their 19 headings.
        {"irish-articles", 19, 104, 0},
        // 32 chapters, 159 sections, 139 with lettered proofs.
        {"savoy-declaration", 32, 159, 139},
        {"scots-confession", 25, 25, 0},
        // The introduction, Articles 1 to 67, the conclusion.
        {"zwingli-67-articles", 69, 69, 0},
        // The 21 services staged.
        {"bcp-1662", 21, 238, 0},
        // The Thursday before Easter has no collect in the source.
        {"bcp-1662-collects", 1, 85, 0},
    };
    // Lengths alone are compared, so this catches a document added to one table and forgotten in
    // the other. An id misspelt below would fetch an empty document and fail on its counts.
    ASSERT_EQ(std::size(counts), std::size(kGeneratedConfessionRows));
    for (const auto &[id, chapters, sections, sectionsWithProofs] : counts) {
        const ConfessionDocument &document = documents[QLatin1String(id)];
        EXPECT_EQ(document.chapters.size(), chapters) << id;
        EXPECT_EQ(document.sections().size(), sections) << id;
        // Held in a variable so that the begin and end iterators passed to count_if belong to one
        // and the same list.
        const QList<ConfessionSection> all = document.sections();
        EXPECT_EQ(std::count_if(all.cbegin(), all.cend(), [](const ConfessionSection &section) { return !section.proofTexts.isEmpty(); }),
            sectionsWithProofs)
            << id;
    }

    // Catechisms: "Q. n", the question as title, the answer as text.
    for (const char *id : {"westminster-shorter-catechism", "westminster-larger-catechism", "heidelberg-catechism"}) {
        const QList<ConfessionSection> sections = documents[QLatin1String(id)].sections();
        for (qsizetype i = 0; i < sections.size(); ++i) {
            // The label is derived from the position, so a dropped, doubled or swapped question
            // shifts the ones after it and fails. Index 0 must be "Q. 1", and for the Heidelberg
            // Catechism with its 129 sections the last must be "Q. 129".
            EXPECT_EQ(sections[i].label, QStringLiteral("Q. %1").arg(i + 1)) << id;
            EXPECT_FALSE(sections[i].title.isEmpty()) << id << " " << i;
        }
    }
    const std::optional<ConfessionSection> first = documents["westminster-shorter-catechism"].sectionById(QStringLiteral("wsc-1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, QStringLiteral("What is the chief end of man?"));
    EXPECT_EQ(first->text, QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."));
    const std::optional<ConfessionSection> comfort = documents["heidelberg-catechism"].sectionById(QStringLiteral("hc-1"));
    ASSERT_TRUE(comfort);
    EXPECT_EQ(comfort->title, QStringLiteral("What is thy only comfort in life and death?"));
    EXPECT_EQ(comfort->proofTexts.first().citation, QStringLiteral("Romans 14:7"));

    // The sections other surfaces link to by id.
    const ConfessionDocument &confession = documents["westminster-confession"];
    const std::optional<ConfessionSection> sabbath = confession.sectionById(QStringLiteral("wcf-21.8"));
    ASSERT_TRUE(sabbath);
    EXPECT_TRUE(sabbath->text.startsWith(QStringLiteral("This Sabbath is then kept holy unto the Lord"))) << ss(sabbath->text);
    EXPECT_EQ(confession.headingFor(*sabbath), QStringLiteral("Of Religious Worship and the Sabbath Day"));
    const ConfessionDocument &collects = documents["bcp-1662-collects"];
    for (const char *id : {"collect-advent-1", "collect-christmas", "collect-easter", "collect-ascension", "collect-trinity",
             "collect-trinity-25", "collect-all-saints"}) {
        const std::optional<ConfessionSection> collect = collects.sectionById(QLatin1String(id));
        ASSERT_TRUE(collect) << id;
        const QList<ConfessionLine> lines = collect->lines(false);
        // Stops here on an empty list, because first() and last() below need at least one element.
        ASSERT_FALSE(lines.isEmpty()) << id;
        EXPECT_EQ(lines.first().role, ConfessionLineRole::said) << id;
        EXPECT_TRUE(lines.last().text.startsWith(QStringLiteral("The Gospel: "))) << id;
    }
    EXPECT_FALSE(isQuizzableConfessionKind(collects.meta.kind));

    // The Canons' heads, the fifth no longer numbered as the fourth.
    QStringList heads;
    for (const ConfessionChapter &chapter : documents["canons-of-dort"].chapters) {
        // The number counts positions while the roman numeral and label come from the text, and
        // the two part ways at the combined head: chapter 3 is "III/IV", so chapter 4 is "V".
        // Passing both strings in one arg() call fills %2 and %3 in a single pass, so a percent
        // sign in the first can't be taken for a marker.
        heads << QStringLiteral("%1 %2 %3").arg(chapter.number).arg(chapter.roman, chapter.label);
    }
    EXPECT_EQ(heads,
        QStringList({QStringLiteral("1 I First Head of Doctrine"), QStringLiteral("2 II Second Head of Doctrine"),
            QStringLiteral("3 III/IV Third and Fourth Heads of Doctrine"), QStringLiteral("5 V Fifth Head of Doctrine")}));
}

// Compares short, telling passages with the wording of the edition a document claims as its
// source. A passage was chosen where another edition, a parsing slip or a damaged character would
// show.
TEST(GeneratedConfessions, TheAddedTextsReadAsTheirEditionsPrintThemUnderTheirSourceLines)
{
    REQUIRE_CONFESSIONS();
    const auto &documents = generatedConfessions();
    // The lambda returns a value, so it can't use ASSERT, which returns without one. A missing
    // section is recorded as a failure and an empty section is handed back, letting the remaining
    // checks run without dereferencing an empty optional.
    const auto section = [&documents](const char *document, const char *id) {
        const std::optional<ConfessionSection> found = documents[QLatin1String(document)].sectionById(QLatin1String(id));
        EXPECT_TRUE(found) << document << " " << id;
        return found.value_or(ConfessionSection());
    };
    // Each source line names the edition the text is taken from.
    const struct
    {
        const char *id;
        // A fragment that must occur somewhere in the source line, so the rest of that line can
        // change freely. The list covers 15 of the 25 documents.
        const char *edition;
    } editions[] = {
        {"apostles-creed", "BCP 1662"},
        {"luthers-small-catechism", "Concordia Triglotta (Bente and Dau, 1921)"},
        {"augsburg-confession", "Concordia Triglotta (Bente and Dau, 1921)"},
        {"thirty-nine-articles", "printed with the Book of Common Prayer"},
        {"second-london-baptist-confession", "reformed standards compendium (Apache-2.0)"},
        {"first-helvetic-confession", "George Wishart"},
        {"consensus-tigurinus", "Beveridge"},
        {"directory-public-worship", "reformed standards compendium (Apache-2.0)"},
        {"form-presbyterial-government", "reformed standards compendium (Apache-2.0)"},
        {"french-confession", "Schaff"},
        {"irish-articles", "Schaff"},
        {"savoy-declaration", "reformed standards compendium (Apache-2.0)"},
        {"zwingli-67-articles", "Jackson"},
        {"bcp-1662", "BCP 1662"},
        {"westminster-shorter-catechism", "the Scripture proofs from the reformed standards compendium"},
    };
    for (const auto &[id, edition] : editions) {
        const ConfessionMeta &meta = documents[QLatin1String(id)].meta;
        EXPECT_TRUE(meta.source.contains(QLatin1String(edition))) << id << ": " << ss(meta.source);
        EXPECT_TRUE(meta.sourceUrl.startsWith(QStringLiteral("https://github.com/"))) << id;
    }
    EXPECT_TRUE(documents["luthers-small-catechism"].meta.description.contains(
        QStringLiteral("The preface, the daily prayers and the table of duties are not included.")));
    EXPECT_TRUE(documents["first-helvetic-confession"].meta.description.contains(QStringLiteral("articles 1 to 19 of its 27")));
    EXPECT_TRUE(documents["savoy-declaration"].meta.description.contains(QStringLiteral("preface and its platform of church order")));

    // The creed in Morning Prayer's wording.
    EXPECT_TRUE(section("apostles-creed", "apc-1").text.contains(QStringLiteral("He descended into hell")));
    EXPECT_TRUE(section("apostles-creed", "apc-1").text.contains(QStringLiteral("The holy Catholick Church")));

    // The Shorter Catechism's proofs, joined by number: Q. 1's two groups; Q. 8 has none.
    const ConfessionSection chiefEnd = section("westminster-shorter-catechism", "wsc-1");
    QStringList citations;
    for (const ConfessionProofText &proof : chiefEnd.proofTexts) {
        citations << proof.citation;
    }
    // Compared as an ordered list, so the proofs must stay in the sequence of their groups.
    // "Psalms" is the form the book table uses, and the proof test below requires citations to
    // begin with that name.
    EXPECT_EQ(citations,
        QStringList({QStringLiteral("1 Corinthians 10:31"), QStringLiteral("Romans 11:36"), QStringLiteral("Psalms 73:25-28")}));
    // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping and
    // would split the macro's arguments at the comma between 1 and 2.
    EXPECT_EQ(chiefEnd.proofNoteIds, (QList<int>{1, 2}));
    EXPECT_TRUE(section("westminster-shorter-catechism", "wsc-8").proofTexts.isEmpty());

    // The Augsburg Confession: articles I to XXVIII between the preface and the conclusion,
    // without the margin numbers or the page's broken dashes.
    const ConfessionDocument &augsburg = documents["augsburg-confession"];
    EXPECT_EQ(augsburg.chapters.first().sections.first().id, QStringLiteral("aug-preface"));
    EXPECT_EQ(augsburg.chapters.last().sections.first().id, QStringLiteral("aug-conclusion"));
    // The preface takes index 0, so here a chapter's index equals its article number: chapters[1]
    // is "Article I" with section "aug-1", chapters[28] is the last article, and the conclusion
    // follows at index 29.
    for (int article = 1; article <= 28; ++article) {
        EXPECT_EQ(augsburg.chapters[article].label, QStringLiteral("Article ") + augsburg.chapters[article].roman);
        EXPECT_EQ(augsburg.chapters[article].sections.first().id, QStringLiteral("aug-%1").arg(article));
    }
    EXPECT_TRUE(section("augsburg-confession", "aug-1")
                    .text.startsWith(QStringLiteral("Our Churches, with common consent, do teach that the decree of the Council of Nicaea")));
    for (const ConfessionSection &part : augsburg.sections()) {
        // A UTF-8 dash begins with the byte E2. When its bytes are read one at a time as single
        // characters, that byte becomes U+00E2, so finding this character in the English text
        // means the dashes were decoded wrongly.
        EXPECT_FALSE(part.text.contains(QChar(0x00E2))) << ss(part.id);
        // A margin number cut out of the middle of a sentence would leave the spaces on both sides
        // of it next to each other.
        EXPECT_FALSE(part.text.contains(QStringLiteral("  "))) << ss(part.id);
    }

    // The Small Catechism: the First Commandment and its explanation as the Triglotta gives them.
    const ConfessionSection first = section("luthers-small-catechism", "lsc-1-1");
    EXPECT_EQ(first.title, QStringLiteral("Thou shalt have no other gods."));
    EXPECT_EQ(first.text, QStringLiteral("What does this mean?\nWe should fear, love, and trust in God above all things."));

    // The Thirty-nine Articles as printed with the prayer book, not the American revision.
    EXPECT_TRUE(section("thirty-nine-articles", "39a-8").text.contains(QStringLiteral("Athanasius")));
    // There is no preface chapter in this document, so the index is one less than the article
    // number: index 20 is Article 21.
    EXPECT_EQ(documents["thirty-nine-articles"].chapters[20].title, QStringLiteral("Of the Authority of General Councils"));

    // The Irish Articles numbered 1 to 104 across their headings.
    const QList<ConfessionSection> irish = documents["irish-articles"].sections();
    // Runs over the flat list of sections, so the numbering must carry on from one heading to the
    // next and not begin again at 1 under each of the 19.
    for (qsizetype i = 0; i < irish.size(); ++i) {
        EXPECT_EQ(irish[i].label, QStringLiteral("Article %1").arg(i + 1));
    }
    EXPECT_EQ(documents["zwingli-67-articles"].chapters.first().sections.first().id, QStringLiteral("zwingli-introduction"));
    EXPECT_EQ(documents["zwingli-67-articles"].chapters.last().sections.first().id, QStringLiteral("zwingli-conclusion"));
    EXPECT_EQ(documents["french-confession"].chapters.first().title, QStringLiteral("To the King"));

    // The prayer book's services in the book's order, their rubrics and speakers as lines.
    const ConfessionDocument &prayerBook = documents["bcp-1662"];
    // Indexes 0, 3 and 20 sample the start, the early part and the end of the 21 services; a
    // service missing or out of order in between would move the later titles.
    EXPECT_EQ(prayerBook.chapters[0].title, QStringLiteral("The Preface"));
    EXPECT_EQ(prayerBook.chapters[3].title, QStringLiteral("The Order for Morning Prayer, daily throughout the Year"));
    EXPECT_EQ(prayerBook.chapters[20].title, QStringLiteral("The Form of Ordaining or Consecrating of an Archbishop or Bishop"));
    const ConfessionSection confession = section("bcp-1662", "bcp-morning-prayer-3");
    EXPECT_EQ(confession.title, QStringLiteral("The General Confession"));
    const QList<ConfessionLine> lines = confession.lines(false);
    // Two lines are needed before at(1) is read: the rubric comes first, and the prayer itself
    // follows as a line of its own.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first().role, ConfessionLineRole::rubric);
    EXPECT_TRUE(lines.at(1).text.startsWith(QStringLiteral("Almighty and most merciful Father"))) << ss(lines.at(1).text);
    EXPECT_FALSE(isQuizzableConfessionKind(prayerBook.meta.kind));
}

// Proofs come in two kinds: those resolved to a book of the table, whose names and chapter are
// checked, and those kept as a bare citation. The manifest must agree on the number of both, so a
// citation that stops being recognised can't slip by unnoticed.
TEST(GeneratedConfessions, EveryProofNamesABookOfTheBookTableAndTheManifestCountsThem)
{
    REQUIRE_CONFESSIONS();
    QMap<QString, Json> manifestById;
    for (const Json &entry : generatedConfessionManifest()["documents"]) {
        manifestById.insert(qs(entry["id"].get<std::string>()), entry);
    }
    // Inserting an id twice replaces the earlier entry, so this size counts distinct ids; a
    // manifest with 25 entries and one repeated id would give 24.
    ASSERT_EQ(manifestById.size(), 25);
    for (auto it = generatedConfessions().cbegin(); it != generatedConfessions().cend(); ++it) {
        const Json &entry = manifestById.value(it.key());
        int citationOnly = 0;
        for (const ConfessionSection &section : it.value().sections()) {
            for (const ConfessionProofText &proof : section.proofTexts) {
                EXPECT_FALSE(proof.citation.isEmpty()) << ss(section.id);
                // An empty book id marks a citation that was kept as text without being resolved.
                // It's no failure in itself, but the total has to match the manifest's
                // "unparsed_citations" for the document.
                if (proof.bookId.isEmpty()) {
                    ++citationOnly;
                    continue;
                }
                const BibleBookEntry *book = bibleBookEntry(proof.bookId);
                // Ends the test when the book is unknown, since the lines below read through this
                // pointer.
                ASSERT_NE(book, nullptr) << ss(section.id) << " " << ss(proof.bookId);
                EXPECT_EQ(proof.book, book->englishName);
                EXPECT_GE(proof.chapterStart, 1) << ss(proof.citation);
                // The space after the name keeps a short book name from matching the beginning of
                // a longer word. "Romans 14:7" passes for the book named "Romans".
                EXPECT_TRUE(proof.citation.startsWith(book->englishName + QLatin1Char(' '))) << ss(proof.citation);
            }
        }
        EXPECT_EQ(citationOnly, int(entry["unparsed_citations"].size())) << ss(it.key());
        EXPECT_EQ(generatedProofCount(it.value()), entry["proofs"].get<int>()) << ss(it.key());
        EXPECT_EQ(int(it.value().sections().size()), entry["sections"].get<int>()) << ss(it.key());
    }
}

// Proves that the index and the documents hold the same verses by going both ways: each row must
// be covered by a proof of its section, and each verse in a proof's range must have a row. One
// direction alone would miss either stale rows or gaps.
TEST(GeneratedConfessions, ProofIndexRowsAgreeWithTheDocumentsProofs)
{
    REQUIRE_CONFESSIONS();
    const Json &rows = generatedConfessionSeed()["confession_proof_index"];
    ASSERT_GT(rows.size(), 0u);
    const auto &documents = generatedConfessions();
    QSet<QString> indexed;
    // The sort order falls by one from the number of rows down to 1, without gaps: three rows
    // would carry 3, 2, 1. The decrement sits inside the check below, which evaluates its
    // arguments once.
    qint64 expectedOrder = qint64(rows.size());
    for (const Json &row : rows) {
        const QString documentId = qs(row["document_id"].get<std::string>());
        const QString sectionId = qs(row["section_id"].get<std::string>());
        const QString bookId = qs(row["book_id"].get<std::string>());
        const int chapter = row["chapter"].get<int>();
        const int verse = row["verse"].get<int>();
        EXPECT_EQ(row["sort_order"].get<qint64>(), expectedOrder--);
        // Has to come before the lookup, because indexing the const map with an unknown id yields
        // an empty document and would hide that the id itself is wrong.
        ASSERT_TRUE(documents.contains(documentId)) << ss(documentId);
        const std::optional<ConfessionSection> section = documents[documentId].sectionById(sectionId);
        ASSERT_TRUE(section) << ss(documentId) << " " << ss(sectionId);
        const bool cited = std::any_of(section->proofTexts.cbegin(), section->proofTexts.cend(),
            [&](const ConfessionProofText &proof) { return proof.matchesVerse(bookId, chapter, verse); });
        EXPECT_TRUE(cited) << ss(sectionId) << " " << ss(bookId) << " " << chapter << ":" << verse;
        const QString key = QStringLiteral("%1/%2/%3 %4:%5").arg(documentId, sectionId, bookId).arg(chapter).arg(verse);
        // When two proofs of one section cover the same verse, the index must still hold a single
        // row for it. The key joins document, section, book, chapter and verse, and the second
        // loop builds it in the same form to look the verses up.
        EXPECT_FALSE(indexed.contains(key)) << ss(key);
        indexed.insert(key);
    }
    // And the other way round: every verse a proof names is in the index, so the index
    // and a scan of the documents find the same sections.
    for (auto it = documents.cbegin(); it != documents.cend(); ++it) {
        for (const ConfessionSection &section : it.value().sections()) {
            for (const ConfessionProofText &proof : section.proofTexts) {
                // A proof without a starting verse names no single verse, so there is no key to
                // look for. This also passes over citations that carry no verse at all.
                if (!proof.verseStart) {
                    continue;
                }
                // A range is spread out into one row for each verse, and a proof without an end
                // verse counts as a range of one. "Psalms 73:25-28" needs four rows, 73:25 up to
                // 73:28.
                for (int verse = *proof.verseStart; verse <= proof.verseEnd.value_or(*proof.verseStart); ++verse) {
                    const QString key
                        = QStringLiteral("%1/%2/%3 %4:%5").arg(it.key(), section.id, proof.bookId).arg(proof.chapterStart).arg(verse);
                    EXPECT_TRUE(indexed.contains(key)) << ss(key);
                }
            }
        }
    }
    QStringList john316;
    for (const Json &row : rows) {
        if (row["book_id"] == "john" && row["chapter"] == 3 && row["verse"] == 16) {
            john316 << qs(row["document_id"].get<std::string>());
        }
    }
    EXPECT_TRUE(john316.contains(QStringLiteral("heidelberg-catechism"))) << ss(john316.join(' '));
    // The Canons quote John 3:16 in an article's text only.
    EXPECT_FALSE(john316.contains(QStringLiteral("canons-of-dort")));
}

// Holds each catalogue row against the table, the decoded document and the hosted file, so the
// figures shown before a download are those of the document that arrives.
TEST(GeneratedConfessions, CatalogueRowsListTheDocumentsInTableOrderWithTheirHostedCopies)
{
    REQUIRE_CONFESSIONS();
    const Json &catalog = generatedConfessionSeed()["confession_catalog"];
    // Must hold before the loop, which uses the same index for the catalogue and for the table.
    ASSERT_EQ(catalog.size(), std::size(kGeneratedConfessionRows));
    const std::vector<std::string> columns = {"id", "title", "abbreviation", "kind", "tradition", "period", "source", "source_url",
        "description", "data_url", "chapter_count", "audio_size_bytes", "section_count", "proof_text_count", "sort_order", "version"};
    // Starts at the largest value so that the first row passes. After it the sort order must fall
    // strictly, so two equal values fail, but gaps are allowed, unlike in the proof index.
    qint64 previousOrder = std::numeric_limits<qint64>::max();
    for (size_t i = 0; i < catalog.size(); ++i) {
        const Json &row = catalog[i];
        const GeneratedConfessionRow &table = kGeneratedConfessionRows[i];
        std::vector<std::string> keys;
        for (const auto &[key, value] : row.items()) {
            keys.push_back(key);
        }
        // The keys are compared as a list that isn't alphabetical, so the order in which the
        // columns are written counts, as well as a missing or an extra one.
        EXPECT_EQ(keys, columns);
        EXPECT_EQ(row["id"], table.id);
        const ConfessionDocument &document = generatedConfessions()[QLatin1String(table.id)];
        EXPECT_EQ(row["title"], table.title);
        EXPECT_EQ(row["kind"], table.kind);
        EXPECT_EQ(row["version"], table.version);
        // No document has clips of its own here: its narration is none, not unknown, so the
        // catalogue's narration chip and the reader's "Listen" show that there is none.
        EXPECT_EQ(row["audio_size_bytes"], 0) << table.id;
        EXPECT_EQ(row["chapter_count"].get<qint64>(), document.chapters.size()) << table.id;
        EXPECT_EQ(row["section_count"].get<qint64>(), document.sections().size()) << table.id;
        EXPECT_EQ(row["proof_text_count"].get<int>(), generatedProofCount(document)) << table.id;
        EXPECT_LT(row["sort_order"].get<qint64>(), previousOrder);
        previousOrder = row["sort_order"].get<qint64>();

        const QString file = QLatin1String(table.id) + QStringLiteral(".json.gz");
        // The URL keeps a literal marker in place of the host, because the address of the local
        // backend isn't known when the files are generated; onThisEmulator() below fills it in
        // before the rows are seeded.
        EXPECT_EQ(qs(row["data_url"].get<std::string>()), QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/confessions/") + file);
        const QByteArray gz = readGeneratedConfessionFile(QStringLiteral("packs/confessions/") + file);
        // A gzip header has ten fixed bytes, and the checks below read from it: byte 3 holds the
        // flags, where 0x08 announces a file name, and bytes 4 to 7 hold the modification time.
        ASSERT_GE(gz.size(), 10);
        // No time stamp and no file name in the header, so that a rebuild gives the same bytes.
        EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0')) << table.id;
        EXPECT_EQ(gz.at(3) & 0x08, 0) << table.id;
        // The hosted copy must unpack to exactly the bytes of the built-in asset, so an installed
        // document and the bundled one can't differ even in white space.
        EXPECT_EQ(gunzip(gz), readGeneratedConfessionFile(QStringLiteral("assets/confessions/") + QLatin1String(table.asset))) << table.id;
    }
}

// One more run, into a folder of its own, writes the very bytes the build wrote.
TEST(GeneratedConfessions, ASecondRunWritesTheSameBytes)
{
    REQUIRE_CONFESSIONS();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // The arguments go to the process as a list without a shell, so a path with spaces needs no
    // quoting. The output goes to a temporary folder, which is removed when the test ends, and the
    // build's own files are left alone.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("confessions"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    // Allows two minutes. The wait also returns false when the program couldn't be started, so
    // this has to pass before the exit code means anything.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();

    // Collects contents by path relative to the given root, which makes the two runs comparable
    // although they lie in different folders. It returns a value, so a file that can't be opened
    // is noted with EXPECT and not ASSERT.
    auto files = [](const QString &root) {
        QMap<QString, QByteArray> found;
        for (const QString &folder : {QStringLiteral("assets/confessions"), QStringLiteral("packs/confessions")}) {
            QDirIterator it(root + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = QDir(root).relativeFilePath(path);
                // The emblems beside the documents and the councils' documents in the
                // same bucket are other steps' output.
                if (relative.startsWith(QLatin1String("assets/confessions/emblems/"))
                    || relative.startsWith(QLatin1String("packs/confessions/councils/"))) {
                    continue;
                }
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ss(path);
                found.insert(relative, file.readAll());
            }
        }
        QFile seed(root + QStringLiteral("/seed/confessions.json"));
        EXPECT_TRUE(seed.open(QIODevice::ReadOnly)) << ss(root);
        found.insert(QStringLiteral("seed/confessions.json"), seed.readAll());
        return found;
    };
    const QMap<QString, QByteArray> built = files(TestSupport::generatedAssetRoot());
    const QMap<QString, QByteArray> again = files(out.path());
    // 52 files: 25 documents, 25 gzip copies, the manifest and the seed. Without a fixed total,
    // two runs that both left out the same file would still agree with each other.
    EXPECT_EQ(again.size(), 25 + 25 + 2);
    // QMap returns its keys sorted, so the order in which the directories were walked has no
    // influence.
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        // Compared inside EXPECT_TRUE so that a failure prints the file's name instead of dumping
        // both files in full.
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}

// What a user of the local backend gets: the catalogue lists the 25 in the table's
// order, a document installs from its gzip copy and reads back as the built-in text, and
// the proof index answers a verse with the sections citing it.
class GeneratedConfessionInstalls : public BackendTest
{
protected:
    // Takes the bytes by value because replace() changes them in place; the caller's copy keeps
    // the marker. All occurrences are replaced, so one call does for the whole catalogue.
    QByteArray onThisEmulator(QByteArray bytes) const { return bytes.replace("{{EMU_BASE_URL}}", emulator.baseUrl().toUtf8()); }

    // Puts in place what the services will ask for, so it has to run before the first fetch: the
    // gzip files as stored objects, and the two tables as rows.
    void serveGeneratedConfessions()
    {
        const QString bucket = generatedConfessionPath(QStringLiteral("packs/confessions"));
        for (const QString &name : QDir(bucket).entryList(QDir::Files)) {
            emulator.putObject(
                QStringLiteral("confessions"), name, readGeneratedConfessionFile(QStringLiteral("packs/confessions/") + name));
        }
        const Json &seed = generatedConfessionSeed();
        // The rows are turned back into text, given this backend's address and parsed again,
        // because the marker sits inside the URL strings. The proof index goes in as it is.
        emulator.seed(QStringLiteral("confession_catalog"), parseJson(onThisEmulator(toJsonBytes(seed["confession_catalog"]))));
        emulator.seed(QStringLiteral("confession_proof_index"), seed["confession_proof_index"]);
    }
};

// Follows one document along the user's path: the catalogue is fetched, an entry is installed from
// its URL, the stored copy is loaded, and last a verse is looked up in the index.
TEST_F(GeneratedConfessionInstalls, TheCatalogueInstallsAHostedCopyAndItsIndexFindsTheHeidelbergCatechism)
{
    REQUIRE_CONFESSIONS();
    serveGeneratedConfessions();
    signInAsServiceClient();
    MemoryPreferenceStore prefs;
    LibrarySyncService sync(client.get());
    ConfessionCatalogService catalog(ConfessionCatalogDeps{BackendReader{client.get(), &scheduler}});
    // The storage service is handed plain pointers to the preferences, the sync service and the
    // clock. The first two are declared before it in this test, so they are destroyed after it.
    ConfessionStorageDeps deps;
    deps.prefs = &prefs;
    deps.librarySync = &sync;
    deps.clock = &clock;
    ConfessionStorageService storage(deps);

    const QList<ConfessionCatalogEntry> entries = runTask(catalog.fetchCatalog());
    QStringList ids;
    for (const ConfessionCatalogEntry &entry : entries) {
        ids << entry.id;
    }
    QStringList tableIds;
    for (const GeneratedConfessionRow &row : kGeneratedConfessionRows) {
        tableIds << QLatin1String(row.id);
    }
    // Ends the test on a mismatch, because the next step picks an entry by its position.
    ASSERT_EQ(ids, tableIds);

    const ConfessionCatalogEntry &shorter = entries[2];
    ASSERT_EQ(shorter.id, QStringLiteral("westminster-shorter-catechism"));
    EXPECT_EQ(shorter.sectionCount, 107);
    runTask(storage.downloadAndInstall(shorter));
    const std::optional<ConfessionDocument> installed = runTask(storage.loadInstalledDocument(shorter.id));
    ASSERT_TRUE(installed);
    // Compares the chapters in full with the built-in document, so the way through download,
    // unpacking, decoding and storing must lose nothing.
    EXPECT_EQ(installed->chapters, generatedConfessions()[shorter.id].chapters);
    EXPECT_EQ(installed->meta.title, QStringLiteral("Westminster Shorter Catechism"));

    const QList<ConfessionIndexedSections> found = runTask(catalog.findSectionIdsForVerse(QStringLiteral("john"), 3, 16));
    QStringList documents;
    for (const ConfessionIndexedSections &sections : found) {
        documents << sections.documentId;
        for (const QString &sectionId : sections.sectionIds) {
            // The index answers with bare ids, so each one has to lead to a section that really
            // exists in the document it is listed under.
            EXPECT_TRUE(generatedConfessions()[sections.documentId].sectionById(sectionId)) << ss(sectionId);
        }
    }
    // In the order of the table, each document once.
    EXPECT_EQ(documents,
        QStringList({QStringLiteral("westminster-confession"), QStringLiteral("westminster-larger-catechism"),
            QStringLiteral("second-london-baptist-confession"), QStringLiteral("heidelberg-catechism"),
            QStringLiteral("savoy-declaration")}));
}

} // namespace
