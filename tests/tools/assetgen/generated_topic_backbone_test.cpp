// The built-in topic details the build generates from the confessions' proof texts: what a
// doctrine holds, how many of the quiz's topics can be quizzed, that the app's own decoder
// reads them as proof texts, and a generator run that repeats itself byte for byte.

#include "data/default_topics.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the proof texts generated for each topic, as raw JSON rows and as the app's decoder sees
// them. The tests read a topic's rows through one helper and cover a single doctrine in detail,
// then the number of quiz topics with enough verses, which must match the manifest. The last test
// runs the generator into a temporary folder and compares its detail files and manifest with the
// built ones. Tests skip when the file for justification is absent, which stands in for the whole
// set.
QString generatedBackbonePath(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

#define REQUIRE_TOPIC_BACKBONE()                                                                                                           \
    if (!QFile::exists(generatedBackbonePath(QStringLiteral("assets/topics/detail/justification.json")))) {                                \
        GTEST_SKIP() << "the topic details were not generated (no asset generator or no shared data)";                                     \
    }

// A topic without a file gives an empty list and no failure, so the quiz count below treats it as
// having no verses.
QList<Json> generatedBackboneRows(const QString &topicId)
{
    QFile file(generatedBackbonePath(QStringLiteral("assets/topics/detail/") + topicId + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const Json detail = parseJsonObject(file.readAll());
    return QList<Json>(detail["scripture"].begin(), detail["scripture"].end());
}

// Maps file name to content, with the manifest added under its own name, so one comparison covers
// both. The map is sorted by key, so two runs can be compared whatever order the files were
// written in.
QMap<QString, QByteArray> generatedBackboneFiles(const QString &root)
{
    QMap<QString, QByteArray> files;
    const QDir folder(root + QStringLiteral("/assets/topics/detail"));
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // Not fatal, because ASSERT can't be used in a function that returns a value. An
        // unreadable file fails the test and goes in as empty.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ss(name);
        files.insert(name, file.readAll());
    }
    QFile manifest(root + QStringLiteral("/assets/topics/backbone-manifest.json"));
    EXPECT_TRUE(manifest.open(QIODevice::ReadOnly)) << ss(root);
    files.insert(QStringLiteral("backbone-manifest.json"), manifest.readAll());
    return files;
}

} // namespace

TEST(GeneratedTopicBackbone, JustificationHoldsItsConfessionalProofTexts)
{
    REQUIRE_TOPIC_BACKBONE();
    const QList<Json> rows = generatedBackboneRows(QStringLiteral("justification"));
    const bool romans324 = std::any_of(
        rows.begin(), rows.end(), [](const Json &row) { return row["book_id"] == "romans" && row["chapter"] == 3 && row["verse"] == 24; });
    EXPECT_TRUE(romans324) << "Westminster Confession 11.1 cites Romans 3:24";
    for (const Json &row : rows) {
        EXPECT_EQ(row["source"], "confessional");
        EXPECT_GE(row["confession_count"].get<int>(), 1);
    }

    // The app's decoder reads every row as a proof text.
    const TopicScriptureSources sources = parseTopicScriptureRows(rows);
    // A row marked confessional must not end up in either of the decoder's other two lists.
    EXPECT_TRUE(sources.citations.isEmpty());
    EXPECT_TRUE(sources.suggested.isEmpty());
    QSet<QString> decoded;
    for (const TopicVerseRef &ref : sources.confessional) {
        // Both sides are put in the same form, such as "romans 3:24", so decoded references and
        // raw rows can be compared as sets.
        decoded.insert(QStringLiteral("%1 %2:%3").arg(ref.bookId).arg(ref.chapter).arg(ref.verse));
    }
    QSet<QString> written;
    for (const Json &row : rows) {
        written.insert(QStringLiteral("%1 %2:%3")
                           .arg(qs(row["book_id"].get<std::string>()))
                           .arg(row["chapter"].get<int>())
                           .arg(row["verse"].get<int>()));
    }
    // The sets drop repeats, so the sizes are compared too. Otherwise a decoder that lost one of
    // two equal rows would go unnoticed.
    EXPECT_EQ(sources.confessional.size(), rows.size());
    EXPECT_EQ(decoded, written);
}

TEST(GeneratedTopicBackbone, MostQuizTopicsHaveEnoughProofTexts)
{
    REQUIRE_TOPIC_BACKBONE();
    int quizzable = 0;
    QStringList without;
    for (const QString &slug : topicQuizSlugs()) {
        // Three verses is the least a topic needs to count as quizzable here. The others are
        // collected by name for the failure message.
        if (generatedBackboneRows(slug).size() >= 3) {
            ++quizzable;
        } else {
            without.append(slug);
        }
    }
    EXPECT_EQ(topicQuizSlugs().size(), 45);
    // Of the 45 topics, up to ten may fall short before this fails.
    EXPECT_GE(quizzable, 35) << ss(without.join(QStringLiteral(", ")));

    QFile file(generatedBackbonePath(QStringLiteral("assets/topics/backbone-manifest.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json manifest = parseJsonObject(file.readAll());
    // The generator's own count must equal the one just worked out from the files, so the two have
    // to use the same threshold.
    EXPECT_EQ(manifest["counts"]["quiz_topics_quizzable"], quizzable);
    // Each detail file counts as one topic with rows, so a stray file in that folder would break
    // this.
    EXPECT_EQ(manifest["counts"]["topics_with_rows"],
        QDir(generatedBackbonePath(QStringLiteral("assets/topics/detail"))).entryList(QDir::Files).size());
}

TEST(GeneratedTopicBackbone, ASecondRunWritesTheSameBytes)
{
    REQUIRE_TOPIC_BACKBONE();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // The second run gets the same shared data but an empty output folder, so nothing from the
    // build can be left over in it.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("topic-backbone"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    ASSERT_TRUE(generator.waitForFinished(60000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    const QMap<QString, QByteArray> built = generatedBackboneFiles(TestSupport::generatedAssetRoot());
    const QMap<QString, QByteArray> again = generatedBackboneFiles(out.path());
    // Finds a file that only the second run wrote. The loop below walks the built files and
    // wouldn't see it.
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}
