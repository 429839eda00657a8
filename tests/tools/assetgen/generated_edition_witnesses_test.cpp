// The witness comparison over the generated editions, readings and Hebrew versification,
// with the reading packs on the device and no network: Ruth 3's Qere verses, Malachi 4:1
// read from the codex's 3:19, and John 1 against the Textus Receptus for KJV readers.

#include "features/insights/application/edition_witnesses_service.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/remote_bible_service.h"
#include "services/connectivity/connectivity_service.h"

#include "folder_copy.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Copies generated reading packs to the device's pack folder, wires a comparison service to them
// with the network reported as offline, and checks its rows for Ruth 3, Malachi 4:1 and John 1.
// The fixture owns the pack service, the text source and the dependency bundle, so it has to
// outlive the service built from that bundle. Readings and the Hebrew verse map are loaded as
// whole files through one helper, which gives an empty string for a file it cannot open; the test
// relies on that to decide whether to skip.
QString generatedWitnessFile(const QString &path)
{
    QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct GeneratedWitnesses
{
    // The member initialisers have run by now, so the scoped paths are already in force when
    // packDir is asked where each pack goes.
    GeneratedWitnesses()
    {
        // Only these three packs reach the device, which is why the test expects the miqra and byz
        // rows to be unavailable.
        for (const char *pack : {"wlc", "sblgnt", "tr"}) {
            copyFolder(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/") + QLatin1String(pack),
                RemoteBibleService::packDir(QString::fromLatin1(pack)));
        }
        // The bundle points at a member and a lambda below captures this, so a copied or moved
        // fixture would still refer to the old object.
        deps.text = &source;
        deps.networkType = [] { return NetworkType::offline; };
        deps.isDownloaded = [this](QString id) { return packs.isDownloaded(std::move(id)); };
        deps.readings = [](QString bookId) -> Task<BookReadings> {
            co_return BookReadings::parse(generatedWitnessFile(BookReadings::assetPath(bookId)));
        };
        deps.hebrewMap
            = []() -> Task<OtVersification> { co_return OtVersification::parse(generatedWitnessFile(OtVersification::kAssetPath)); };
        // The Greek map, the coverage and the text-basis notes are left empty, so the comparison
        // gets data only from the packs, the readings and the Hebrew map.
        deps.greekMap = []() -> Task<LxxVersification> { co_return LxxVersification(); };
        deps.coverage = []() -> Task<DssCoverage> { co_return DssCoverage(); };
        deps.textBasisNotes = []() -> Task<QList<BsbTextBasis>> { co_return QList<BsbTextBasis>(); };
    }

    // Declaration order matters from here down: the pack service is built once the paths are set,
    // the JSON service takes the addresses of the two members above it, and the text source takes
    // the JSON service.
    TestSupport::ScopedAppPaths paths;
    // No backend: every read comes from the device copies.
    RemoteBibleService packs{RemoteBibleService::Deps{nullptr, nullptr, QStringLiteral("http://127.0.0.1:9")}};
    FakeAssetSource assets;
    BibleJsonService text{BibleJsonService::Deps{&assets, &packs}};
    BibleJsonTextSource source{text};
    EditionWitnessesDeps deps;
};

// The result points into the given witnesses and lives only as long as they do; it is null when no
// row has the id.
const EditionWitness *generatedRow(const EditionWitnesses &witnesses, const char *id)
{
    for (const EditionWitness &row : witnesses.rows) {
        if (row.id == QLatin1String(id)) {
            return &row;
        }
    }
    return nullptr;
}

TEST(GeneratedEditionWitnesses, ComparesRuthMalachiAndJohnFromTheGeneratedPacks)
{
    if (generatedWitnessFile(OtVersification::kAssetPath).isEmpty()
        || !QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/tr/index.json"))) {
        GTEST_SKIP() << "the readings or the reading packs are not generated";
    }
    GeneratedWitnesses g;
    EditionWitnessesService service(g.deps);

    QList<int> ruthVerses;
    for (int verse = 1; verse <= 18; ++verse) {
        ruthVerses << verse;
    }
    const EditionWitnesses ruth
        = runTask(service.compare(QStringLiteral("ruth"), 3, QStringLiteral("kjv"), ruthVerses), std::chrono::seconds(30));
    // These stop the test before the loop below dereferences the two rows.
    ASSERT_NE(generatedRow(ruth, "wlc"), nullptr);
    ASSERT_NE(generatedRow(ruth, "qere"), nullptr);
    QList<int> qere;
    for (const int verse : ruthVerses) {
        EXPECT_EQ(generatedRow(ruth, "wlc")->readingOf(verse), WitnessReading::agrees) << verse;
        EXPECT_EQ(generatedRow(ruth, "miqra")->readingOf(verse), WitnessReading::unavailable) << verse;
        if (generatedRow(ruth, "qere")->readingOf(verse) == WitnessReading::differs) {
            qere << verse;
        }
    }
    EXPECT_EQ(qere, (QList<int>{3, 4, 5, 12, 14, 17}));
    // The contested verses are exactly the Qere's, so a row that is unavailable, as miqra is
    // throughout, must not count as a difference.
    EXPECT_EQ(ruth.contestedVerses(), (QList<int>{3, 4, 5, 12, 14, 17}));

    // The codex numbers Malachi 4:1 as 3:19.
    const EditionWitnesses malachi
        = runTask(service.compare(QStringLiteral("malachi"), 4, QStringLiteral("kjv"), {1}), std::chrono::seconds(30));
    // The pack is read by the codex's own chapter number, 3, while the comparison was asked for
    // chapter 4, so a match proves that the verse map was applied.
    const QList<BibleVerseData> codex = runTask(g.text.getChapterVerses(QStringLiteral("malachi"), 3, QStringLiteral("wlc")));
    const auto nineteen = std::find_if(codex.cbegin(), codex.cend(), [](const BibleVerseData &verse) { return verse.number == 19; });
    ASSERT_NE(nineteen, codex.cend());
    // Texts are keyed by the verse the reader asked for, 1, and not by the codex's 19.
    EXPECT_EQ(generatedRow(malachi, "wlc")->texts.value(1), nineteen->text);
    // Without this, two empty strings would satisfy the equality above.
    EXPECT_FALSE(nineteen->text.isEmpty());

    const EditionWitnesses john
        = runTask(service.compare(QStringLiteral("john"), 1, QStringLiteral("kjv"), {1, 2, 3}), std::chrono::seconds(30));
    EXPECT_EQ(john.baseEdition, QStringLiteral("tr"));
    EXPECT_EQ(generatedRow(john, "tr")->readingOf(1), WitnessReading::agrees);
    // John 1:1 reads alike once accents and punctuation are folded away.
    EXPECT_EQ(generatedRow(john, "sblgnt")->readingOf(1), WitnessReading::agrees);
    // An edition whose pack is absent still has a row, marked unavailable.
    EXPECT_EQ(generatedRow(john, "byz")->readingOf(1), WitnessReading::unavailable);
}

} // namespace
