// The library history the generator writes from the open data: the credit reader, the
// names in reading order, and the three shelf files as the app reads them.

#include "commentary_generator.h"
#include "confession_documents.h"
#include "library_history.h"

#include "features/library/domain/library_history.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A missing file and an empty one both come back as empty bytes, so callers that must tell a real
// file apart have to check for emptiness themselves.
QByteArray historyGeneratedFile(const QString &root, const QString &relative)
{
    QFile file(root + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave only the helper and the test would run on. Both the generated shelf and
// the shared hymn metadata are needed, since the tests compare one with the other.
#define REQUIRE_GENERATED_HISTORY()                                                                                                        \
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/history/people.json"))                                  \
        || !QFile::exists(TestSupport::sharedDataDir() + QStringLiteral("/hymns_openhymnal/openhymnal_hymns.json"))) {                     \
        GTEST_SKIP() << "the library history was not generated from the shared data";                                                      \
    }

// The manifest is held to the same bytes as the shelves, so nothing that changes from run to run,
// such as a time of writing, can go into it.
const QStringList kHistoryFiles = {QStringLiteral("assets/history/people.json"), QStringLiteral("assets/history/creeds.json"),
    QStringLiteral("assets/history/hymns.json"), QStringLiteral("assets/history/generated-manifest.json")};

} // namespace

TEST(LibraryHistoryGenerator, ReadsDatedCreditsAndNamesThemInReadingOrder)
{
    struct Case
    {
        const char *credit;
        // No value means the credit must be refused. The anchor is the year the person turned
        // forty, or the death year if that came first: 1483 + 40 = 1523 for Luther, while 1800 +
        // 40 = 1840 lies past 1830 and gives 1830.
        std::optional<std::tuple<const char *, const char *, int, int, bool, bool, int>> read; // name, period, born, died, circas, anchor
    };
    // A "circa" before the range marks both years as uncertain. A double year such as 1181/1182
    // keeps its first year as the number, marks only the birth as uncertain and stays whole in the
    // period text. "Jr." ends up last wherever the credit put it. Credits lacking a plain birth or
    // death year are refused.
    const Case cases[] = {
        {"Luther, Martin (1483-1546)", {{"Martin Luther", "1483–1546", 1483, 1546, false, false, 1523}}},
        {"Dachstein, Wolfgang Egenolf (circa 1487-1553)",
            {{"Wolfgang Egenolf Dachstein", "circa 1487–1553", 1487, 1553, true, true, 1527}}},
        {"Francis of Assisi (1181/1182-1226)", {{"Francis of Assisi", "1181/1182–1226", 1181, 1226, true, false, 1221}}},
        {"Bickersteth, Edward Henry Jr. (1825-1906)", {{"Edward Henry Bickersteth Jr.", "1825–1906", 1825, 1906, false, false, 1865}}},
        {"Oatman, Jr., Johnson (1856-1922)", {{"Johnson Oatman Jr.", "1856–1922", 1856, 1922, false, false, 1896}}},
        // Died before forty: the anchor is the death year.
        {"Young, Short (1800-1830)", {{"Short Young", "1800–1830", 1800, 1830, false, false, 1830}}},
        {"Thomas of Celano (13th Century)", std::nullopt},
        {"Adams, Richard W. (1952-)", std::nullopt},
        {"Bianco of Siena (?-1434)", std::nullopt},
        {"ben Judah, Daniel (circa 1400)", std::nullopt},
        {"unknown", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<LibraryHistoryAssets::DatedCredit> read = LibraryHistoryAssets::readDatedCredit(QString::fromUtf8(c.credit));
        // This has to stop the test on a mismatch: past it, an empty result means the case is
        // empty too, and a filled one means the case can be dereferenced below.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.credit;
        if (!read) {
            continue;
        }
        const auto &[name, period, born, died, bornCirca, diedCirca, anchor] = *c.read;
        EXPECT_EQ(read->name, QString::fromUtf8(name)) << c.credit;
        EXPECT_EQ(read->period, QString::fromUtf8(period)) << c.credit;
        EXPECT_EQ(read->born, born) << c.credit;
        EXPECT_EQ(read->died, died) << c.credit;
        EXPECT_EQ(read->bornCirca, bornCirca) << c.credit;
        EXPECT_EQ(read->diedCirca, diedCirca) << c.credit;
        EXPECT_EQ(read->anchor(), anchor) << c.credit;
    }
    EXPECT_EQ(LibraryHistoryAssets::readingOrder(QStringLiteral("Francis of Assisi")), "Francis of Assisi");
    // The dot and space together become one hyphen, and no hyphen is left at the ends.
    EXPECT_EQ(LibraryHistoryAssets::personId(QStringLiteral("C. H. Spurgeon")), "c-h-spurgeon");
}

TEST(LibraryHistoryGenerator, TheGeneratedShelvesHoldTheDatedPersonsTheCreedsAndTheHymnsOfTheHymnal)
{
    REQUIRE_GENERATED_HISTORY();
    const QString root = TestSupport::generatedAssetRoot();
    const QList<HistoryEntry> people
        = parseHistory(HistoryKind::person, QString::fromUtf8(historyGeneratedFile(root, QStringLiteral("assets/history/people.json"))));
    const QList<HistoryEntry> creeds
        = parseHistory(HistoryKind::creed, QString::fromUtf8(historyGeneratedFile(root, QStringLiteral("assets/history/creeds.json"))));
    const QList<HistoryEntry> hymns
        = parseHistory(HistoryKind::hymn, QString::fromUtf8(historyGeneratedFile(root, QStringLiteral("assets/history/hymns.json"))));

    // The persons of the metadata with a birth and a death year, counted here by the raw text.
    const Json metadata
        = parseJson(historyGeneratedFile(TestSupport::sharedDataDir(), QStringLiteral("hymns_openhymnal/openhymnal_hymns.json")));
    // Digits are required on both sides of the hyphen, so "(1952-)", "(?-1434)" and "(13th
    // Century)" do not count. The first group is the name without its years, which means a name
    // credited twice with different dates is still counted once.
    static const QRegularExpression dated(QStringLiteral("^(.*\\S)\\s*\\((?:circa |c\\. )?\\d+(?:/\\d+)?-\\d+\\)$"));
    QSet<QString> datedCredits;
    for (const Json &record : metadata) {
        for (const char *key : {"author", "translator", "composer"}) {
            // One field can hold several credits parted by semicolons. An absent field reads as an
            // empty string, whose single empty piece does not match.
            for (const QString &credit : qs(record.value(key, std::string())).split(QLatin1Char(';'))) {
                const QRegularExpressionMatch match = dated.match(credit.trimmed());
                if (match.hasMatch()) {
                    datedCredits.insert(match.captured(1));
                }
            }
        }
    }
    const Json collections
        = parseJsonObject(historyGeneratedFile(TestSupport::sharedDataDir(), QStringLiteral("letters_early_church/collections.json")));
    int letterWritersAdded = 0;
    QSet<QString> names;
    for (const HistoryEntry &person : people) {
        names.insert(person.name);
    }
    for (const Json &collection : collections["collections"]) {
        const QString author = qs(collection["author"].get<std::string>());
        const auto writer = std::find_if(people.begin(), people.end(), [&](const HistoryEntry &p) { return p.lettersAuthor == author; });
        ASSERT_NE(writer, people.end()) << ss(author);
        // A writer with hymn events or a commentary is already in one of the other two counts, so
        // only those present for their letters alone add one here. The count goes up per
        // collection, so it fits the list only while such a writer has a single collection.
        letterWritersAdded += writer->events.isEmpty() && !writer->commentary;
    }
    // The sum treats dated credits and commentators as separate groups. A commentator who also had
    // a dated hymn credit and was merged into one entry would make the expected number one too
    // high.
    EXPECT_EQ(people.size(), datedCredits.size() + commentarySpecs().size() + letterWritersAdded);
    EXPECT_EQ(names.size(), people.size()) << "one entry per name";
    // The total alone could hide one commentator missing and another entry too many, so each
    // commentary is also looked up by its id.
    for (const CommentarySpec &spec : commentarySpecs()) {
        EXPECT_TRUE(std::any_of(people.begin(), people.end(), [&](const HistoryEntry &p) { return p.commentary == spec.id; }))
            << ss(spec.id);
    }
    const auto luther = std::find_if(people.begin(), people.end(), [](const HistoryEntry &p) { return p.name == "Martin Luther"; });
    ASSERT_NE(luther, people.end());
    EXPECT_EQ(luther->period, "1483–1546");
    EXPECT_EQ(luther->anchor, 1523);
    EXPECT_TRUE(luther->isPerson);

    // Every creed is a confession document of the app, anchored at its file's Year.
    ASSERT_FALSE(creeds.isEmpty());
    for (const HistoryEntry &creed : creeds) {
        // Iterators from separate calls to specs() are compared with each other here, so it must
        // hand out the same lasting list each time, not a fresh copy.
        const auto spec = std::find_if(ConfessionDocuments::specs().begin(), ConfessionDocuments::specs().end(),
            [&](const ConfessionDocumentSpec &s) { return s.id == creed.id; });
        ASSERT_NE(spec, ConfessionDocuments::specs().end()) << ss(creed.id);
        const Json document = parseJson(historyGeneratedFile(TestSupport::sharedDataDir(), spec->input));
        // Year is stored as text, and toInt gives 0 unless the whole text is a number: "1530"
        // gives 1530, but "1530-31" would give 0.
        EXPECT_EQ(creed.anchor, qs(document["Metadata"]["Year"].get<std::string>()).toInt()) << ss(creed.id);
        EXPECT_EQ(creed.docKind, spec->kind);
        EXPECT_EQ(creed.abbreviation, spec->abbreviation);
    }

    // Every hymn is a hymn of the generated hymnal.
    const Json catalog = parseJsonObject(historyGeneratedFile(root, QStringLiteral("seed/hymn_catalog.json")));
    // Hymn ids are gathered from the seed catalogue first, so that an entry on the hymn shelf
    // pointing to a hymn the catalogue lacks is caught.
    QSet<QString> hymnIds;
    for (const Json &row : catalog["tables"]["hymn_catalog"]) {
        hymnIds.insert(qs(row["id"].get<std::string>()));
    }
    ASSERT_FALSE(hymns.isEmpty());
    for (const HistoryEntry &hymn : hymns) {
        EXPECT_TRUE(hymnIds.contains(hymn.id)) << ss(hymn.id);
        EXPECT_FALSE(hymn.period.isEmpty()) << ss(hymn.id);
    }
    // On this data nothing has enough events to be featured.
    LibraryHistory history{people, creeds, hymns};
    EXPECT_TRUE(featuredPool(history).isEmpty());
}

// The generator runs again as its own process into a temporary folder, and its files are compared
// with those the build left in the asset root. Shelves built from older shared data or by an older
// generator therefore fail here too.
TEST(LibraryHistoryGenerator, ASecondRunWritesTheSameBytes)
{
    REQUIRE_GENERATED_HISTORY();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("history"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    // The limit is two minutes. A generator that could not be started also gives false here, and
    // the exit code is only meaningful once the process has ended.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    for (const QString &file : kHistoryFiles) {
        const QByteArray built = historyGeneratedFile(TestSupport::generatedAssetRoot(), file);
        // Without this check, a file missing from both folders would pass, because two empty
        // results compare equal.
        EXPECT_FALSE(built.isEmpty()) << ss(file);
        // Comparing inside EXPECT_TRUE keeps the contents of whole files out of the failure
        // message; the file's name is printed instead.
        EXPECT_TRUE(built == historyGeneratedFile(out.path(), file)) << ss(file);
    }
#endif
}
