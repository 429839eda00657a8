// The letter collections the build generates for the local backend from the early-church
// letters of the shared data: nine catalogue rows and 676 letters read through the app's
// own collection reader, each letter's paragraphs as its input gives them, Basil's letter
// to Amphilochius with its recipient and year, and a second run that repeats itself byte
// for byte.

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
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readGeneratedLettersFile(const QString &root, const QString &relative)
{
    QFile file(root + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing file " + relative.toStdString());
    }
    return file.readAll();
}

#define REQUIRE_GENERATED_LETTERS()                                                                                                        \
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/letters.json"))) {                                        \
        GTEST_SKIP() << "the letter collections were not generated (no asset generator or no shared data)";                                \
    }

// Every output of the step below `root`, by relative path.
QMap<QString, QByteArray> generatedLettersOutput(const QString &root)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(root + QStringLiteral("/packs/letters"), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(QDir(root).relativeFilePath(path), readGeneratedLettersFile(root, QDir(root).relativeFilePath(path)));
    }
    for (const QString &file : {QStringLiteral("seed/letters.json"), QStringLiteral("assets/letters/generated-manifest.json")}) {
        if (QFile::exists(root + QLatin1Char('/') + file)) {
            found.insert(file, readGeneratedLettersFile(root, file));
        }
    }
    return found;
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
        EXPECT_EQ(entry.fileSizeBytes, qint64(gz.size()));
        const Json document = parseJsonObject(gunzip(gz));
        LetterLibrary library;
        QHash<QString, LetterBody> bodies;
        parseLetterPayloadInto(document, library, std::nullopt, &bodies);
        EXPECT_EQ(entry.letterCount, library.letters.size());
        EXPECT_TRUE(library.topicsByLetter.isEmpty());
        EXPECT_TRUE(library.scriptureRefs.isEmpty());

        const Json source = parseJsonObject(readGeneratedLettersFile(input.path(), entry.id + QStringLiteral(".json")));
        const Json &sourceLetters = source["letters"];
        ASSERT_EQ(qsizetype(sourceLetters.size()), library.letters.size());
        for (qsizetype i = 0; i < library.letters.size(); ++i) {
            const Json &expected = sourceLetters[size_t(i)];
            const Letter &letter = library.letters[i];
            ASSERT_EQ(letter.id, qs(expected["id"].get<std::string>()));
            EXPECT_EQ(letter.title, qs(expected["title"].get<std::string>()));
            EXPECT_EQ(letter.author, entry.author);
            EXPECT_TRUE(letter.isPublicDomain);
            const LetterBody &body = bodies[letter.id];
            ASSERT_EQ(body.sections.size(), qsizetype(expected["sections"].size())) << ss(letter.id);
            for (qsizetype s = 0; s < body.sections.size(); ++s) {
                const Json &section = expected["sections"][size_t(s)];
                EXPECT_EQ(body.sections[s].label, JsonRead::optionalString(section, "label"));
                EXPECT_EQ(body.sections[s].paragraphs, JsonRead::requiredStringList(section, "paragraphs")) << ss(letter.id);
            }
        }
        letters += int(library.letters.size());

        if (entry.id == QLatin1String("basil-of-caesarea")) {
            const auto found = std::find_if(library.letters.cbegin(), library.letters.cend(),
                [](const Letter &letter) { return letter.title == QLatin1String("Letter CXC"); });
            ASSERT_NE(found, library.letters.cend());
            EXPECT_EQ(found->recipient, QStringLiteral("Amphilochius, bishop of Iconium"));
            EXPECT_EQ(found->yearWritten, 374);
            EXPECT_EQ(found->yearWrittenQualifier, QStringLiteral("c."));
            EXPECT_EQ(found->formattedYear(), QStringLiteral("C. 374"));
            EXPECT_EQ(found->source, QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"));
            EXPECT_EQ(entry.source, QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"));
        }
        if (entry.id == QLatin1String("john-chrysostom")) {
            // No dated letter: no period.
            EXPECT_FALSE(entry.period);
            EXPECT_EQ(entry.source, QStringLiteral("Nicene and Post-Nicene Fathers, Series I, Vol. 9"));
        }
    }
    EXPECT_EQ(letters, 676);
    const Json manifest = parseJsonObject(readGeneratedLettersFile(root, QStringLiteral("assets/letters/generated-manifest.json")));
    EXPECT_EQ(manifest["upstream"]["commit"], "9f0c3eba4f01134f390dccaf3982e242bdfe7d53");
    EXPECT_EQ(manifest["totals"]["letters"], 676);
    EXPECT_EQ(manifest["totals"]["paragraphs"], 3176);
}

TEST(GeneratedLetters, ASecondRunWritesTheSameBytes)
{
    REQUIRE_GENERATED_LETTERS();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("letters"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    const QMap<QString, QByteArray> built = generatedLettersOutput(TestSupport::generatedAssetRoot());
    const QMap<QString, QByteArray> again = generatedLettersOutput(out.path());
    EXPECT_EQ(again.size(), 9 + 2);
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}

} // namespace
