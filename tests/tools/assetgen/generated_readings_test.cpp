// The Old Testament readings and the Hebrew versification as the build generates them
// from the Open Scriptures Hebrew Bible, read through the app's own loaders, and made
// again from the package to the same bytes.

#include "oshb_text.h"
#include "readings_assets.h"

#include "features/insights/data/book_readings.h"
#include "features/insights/data/versification_maps.h"
#include "features/insights/domain/variant_readings.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads the generated variant readings and verse numbering through the app's parsers, then
// rebuilds both from the Hebrew package and compares bytes. The first two tests look at content:
// how a Ketiv/Qere note becomes a unit with a base and one alternative, and which Hebrew place an
// English verse maps to. The last test calls the generator's own functions in process, book by
// book, and builds the versification after the loop because it needs the KJV verses gathered from
// the books. Tests skip when versification.json doesn't exist.
QString generatedReadingsPath(const QString &name)
{
    return TestSupport::generatedAssetRoot() + QStringLiteral("/assets/readings/") + name;
}

// Gives empty bytes for a file that can't be opened, so a missing file shows up as a failed
// comparison or an empty parse and not as an exception.
QByteArray generatedReadingsBytes(const QString &name)
{
    QFile file(generatedReadingsPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would go on.
#define REQUIRE_GENERATED_READINGS()                                                                                                       \
    if (!QFile::exists(generatedReadingsPath(QStringLiteral("versification.json")))) {                                                     \
        GTEST_SKIP() << "the readings assets are not generated";                                                                           \
    }

TEST(GeneratedReadings, EveryKetivQereNoteIsAUnitWithTheQereAsBase)
{
    REQUIRE_GENERATED_READINGS();
    int units = 0;
    // An empty name makes the path the readings folder itself.
    for (const QString &name : QDir(generatedReadingsPath(QString())).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // These two files sit in the same folder but don't hold one book's readings, so parsing
        // them as such would fail the checks below.
        if (name == QLatin1String("versification.json") || name == QLatin1String("bsb_text_basis.json")) {
            continue;
        }
        const BookReadings readings = BookReadings::parse(QString::fromUtf8(generatedReadingsBytes(name)));
        EXPECT_EQ(readings.source(), QStringLiteral("oshb")) << ss(name);
        EXPECT_FALSE(readings.isEmpty()) << ss(name);
        // Units are nested by chapter, then verse, then a list, since one verse can hold several
        // notes.
        for (const auto &verses : readings.units()) {
            for (const QList<VariationUnit> &list : verses) {
                for (const VariationUnit &unit : list) {
                    ++units;
                    EXPECT_EQ(unit.witnesses, QStringList{QStringLiteral("Qere")});
                    ASSERT_EQ(unit.alts.size(), 1);
                    EXPECT_EQ(unit.alts[0].witnesses, QStringList{QStringLiteral("Ketiv")});
                }
            }
        }
    }
    // An exact total over the books, so a note lost or counted twice in one of them is noticed
    // even when each remaining unit has the right shape.
    EXPECT_EQ(units, 1260);

    const BookReadings ruth = BookReadings::parse(QString::fromUtf8(generatedReadingsBytes(QStringLiteral("ruth.json"))));
    QStringList places;
    for (auto verse = ruth.units().value(3).cbegin(); verse != ruth.units().value(3).cend(); ++verse) {
        // Each entry is chapter:verse×units, so "3:3×2" says that Ruth 3:3 has two notes.
        places << QStringLiteral("3:%1×%2").arg(verse.key()).arg(verse->size());
    }
    EXPECT_EQ(places, (QStringList{"3:3×2", "3:4×1", "3:5×1", "3:12×1", "3:14×2", "3:17×1"}));
    // A lone dash stands for no word. In 3:5 the Ketiv lacks a word that the Qere reads, so the
    // alternative is the dash and counts as an omission. In 3:12 it is the other way round: the
    // base is the dash, and the written word comes as an addition with a leading plus sign.
    EXPECT_EQ(ruth.unitsFor(3, 5)[0].alts[0].text, QStringLiteral("–"));
    EXPECT_TRUE(ruth.unitsFor(3, 5)[0].alts[0].isOmission());
    EXPECT_EQ(ruth.unitsFor(3, 12)[0].base, QStringLiteral("–"));
    EXPECT_TRUE(ruth.unitsFor(3, 12)[0].alts[0].text.startsWith(QLatin1Char('+')));

    const BookReadings genesis = BookReadings::parse(QString::fromUtf8(generatedReadingsBytes(QStringLiteral("genesis.json"))));
    ASSERT_EQ(genesis.unitsFor(8, 17).size(), 1);
    const VariationUnit &unit = genesis.unitsFor(8, 17)[0];
    EXPECT_EQ(classifyReading(unit.alts[0].text, unit.base), ReadingKind::spelling);
}

TEST(GeneratedReadings, TheVersificationMapsEnglishVersesToTheCodexNumbers)
{
    REQUIRE_GENERATED_READINGS();
    const OtVersification map = OtVersification::parse(QString::fromUtf8(generatedReadingsBytes(QStringLiteral("versification.json"))));
    // A case with no expected pair must have no entry in the map. The Psalms shift because the
    // Hebrew counts the title as verses: the title of Psalm 51 takes two, so English 51:1 is 51:3.
    const struct
    {
        const char *book;
        const char *key;
        std::optional<std::pair<int, int>> expected;
    } cases[] = {
        {"malachi", "4:1", std::pair(3, 19)},
        {"joel", "2:28", std::pair(3, 1)},
        {"psalms", "51:1", std::pair(51, 3)},
        {"genesis", "31:55", std::pair(32, 1)},
        {"isaiah", "64:1", std::pair(63, 19)},
        {"psalms", "13:5", std::pair(13, 6)},
        {"genesis", "1:1", std::nullopt},
        {"1-kings", "18:33", std::nullopt},
    };
    for (const auto &testCase : cases) {
        const auto book = map.books().value(QString::fromLatin1(testCase.book));
        const auto found = book.constFind(QString::fromLatin1(testCase.key));
        // An absent key becomes nullopt, so mapped and unmapped cases go through the same
        // comparison. A book missing from the map reads as empty and fails only the cases that
        // expect a pair.
        const std::optional<std::pair<int, int>> actual = found == book.constEnd() ? std::nullopt : std::optional(*found);
        EXPECT_EQ(actual, testCase.expected) << testCase.book << " " << testCase.key;
    }
}

// The package read again the way the generator reads it gives the very bytes the build wrote.
TEST(GeneratedReadings, ASecondRunWritesTheSameBytes)
{
    REQUIRE_GENERATED_READINGS();
    const QString wlc = TestSupport::sourceRoot() + QStringLiteral("/tools/data-packages/node_modules/morphhb/wlc");
    QFile verseMapFile(wlc + QStringLiteral("/VerseMap.xml"));
    ASSERT_TRUE(verseMapFile.open(QIODevice::ReadOnly));
    const QByteArray verseMapXml = verseMapFile.readAll();
    const OshbVerseMap map = OshbText::parseVerseMap(verseMapXml);
    QSet<QString> kjvVerses;
    QStringList names = QDir(wlc).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // The verse map lies among the book files but isn't a book, and has already been read above.
    names.removeAll(QStringLiteral("VerseMap.xml"));
    for (const QString &name : names) {
        QFile file(wlc + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const OshbBook book = OshbText::parseBook(file.readAll());
        const KjvLayout layout = OshbText::kjvLayout(book, map);
        for (const QList<KjvToken> &tokens : layout) {
            for (const KjvToken &token : tokens) {
                // Keys look like "genesis:31:55", with the chapter and verse of the KJV layout and
                // not the codex. Many tokens share a verse, and the set keeps it once.
                kjvVerses.insert(QStringLiteral("%1:%2:%3").arg(book.bookId).arg(token.place.chapter).arg(token.place.verse));
            }
        }
        const ReadingsAssets::BookOutput readings = ReadingsAssets::bookReadings(book, layout);
        // If the build wrote no file for a book, the right side is empty, and the check passes
        // only when the rebuilt output is empty too.
        EXPECT_EQ(readings.json, generatedReadingsBytes(book.bookId + QStringLiteral(".json"))) << ss(book.bookId);
    }
    // The same XML is read in a second form here: the layout above used the parsed map, while this
    // step takes the map's lines together with the verses of all the books just read.
    EXPECT_EQ(ReadingsAssets::versification(OshbText::parseVerseMapLines(verseMapXml), kjvVerses).json,
        generatedReadingsBytes(QStringLiteral("versification.json")));
}

} // namespace
