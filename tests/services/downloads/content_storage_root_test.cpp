// The documents folder's shared layout: rebasing stored paths after the folder moved, and
// fetching one catalogue file (decoded when gzip) against the local backend.

#include "services/downloads/binary_download_client.h"
#include "services/downloads/content_storage_root.h"

#include "services/network/network_errors.h"

#include "backend_emulator.h"
#include "test_support.h"
#include "tiny_http_server_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Stands for the current documents folder in the table below, where paths are compared as text.
const QString kRebaseDocuments = QStringLiteral("/home/u/Documents");

TEST(ContentStorageRoot, RebaseMovesAbsolutePathsBelowTheMarker)
{
    // Each row gives the JSON before, the JSON after and whether a change is reported. An absolute
    // path is cut at the last marker segment, and the documents folder goes in front of the rest:
    // "/a/commentaries/b/commentaries/c.json" keeps "/commentaries/c.json". URLs, relative paths,
    // backslash paths and object keys stay as they are.
    const struct
    {
        const char *name;
        const char *value;
        const char *expected;
        // False also for a path that has the marker but already lies below the current folder: the
        // flag tells of a difference, not of a match.
        bool changed;
    } cases[] = {
        {"absolute path", R"([{"dataPath":"/a/b/commentaries/x/y.json"}])", R"([{"dataPath":"/home/u/Documents/commentaries/x/y.json"}])",
            true},
        {"already current", R"([{"dataPath":"/home/u/Documents/commentaries/x/y.json"}])",
            R"([{"dataPath":"/home/u/Documents/commentaries/x/y.json"}])", false},
        {"URL", R"([{"portraitPath":"https://host/commentaries/p.png"}])", R"([{"portraitPath":"https://host/commentaries/p.png"}])",
            false},
        {"relative path", R"(["commentaries/x.json"])", R"(["commentaries/x.json"])", false},
        {"other values", R"([{"n":3,"b":true,"z":null,"l":[1.5]}])", R"([{"n":3,"b":true,"z":null,"l":[1.5]}])", false},
        {"backslash path", R"(["C:\\old\\commentaries\\x"])", R"(["C:\\old\\commentaries\\x"])", false},
        {"drive letter", R"(["C:/old/commentaries/x"])", R"(["/home/u/Documents/commentaries/x"])", true},
        {"segment twice", R"(["/a/commentaries/b/commentaries/c.json"])", R"(["/home/u/Documents/commentaries/c.json"])", true},
        {"no segment", R"(["/a/hymnals/c.json"])", R"(["/a/hymnals/c.json"])", false},
        {"nested, keys kept", R"({"/a/commentaries/k":{"deep":[["/x/commentaries/d"]]}})",
            R"({"/a/commentaries/k":{"deep":[["/home/u/Documents/commentaries/d"]]}})", true},
    };
    for (const auto &c : cases) {
        // The value is edited in place, so each row parses its own copy.
        Json value = Json::parse(c.value);
        EXPECT_EQ(rebaseManifestPaths(value, kRebaseDocuments, QStringLiteral("commentaries")), c.changed) << c.name;
        // Both sides are compared as parsed JSON, so spacing in the text plays no part.
        EXPECT_EQ(value, Json::parse(c.expected)) << c.name;
    }

    // A second pass over a rebased manifest has nothing left to move.
    Json manifest = Json::parse(R"([{"dataPath":"/a/b/commentaries/x/y.json"}])");
    ASSERT_TRUE(rebaseManifestPaths(manifest, kRebaseDocuments, QStringLiteral("commentaries")));
    EXPECT_FALSE(rebaseManifestPaths(manifest, kRebaseDocuments, QStringLiteral("commentaries")));
}

TEST(ContentStorageRoot, StoredManifestMovesOntoTheCurrentDocumentsFolder)
{
    // Must exist before the documents folder is asked for, so that the lookup lands in the test's
    // own paths.
    TestSupport::ScopedAppPaths paths;
    const std::optional<QString> documents = runTask(currentDocumentsDir());
    // The folder is optional, and the assertion guards the dereference further down.
    ASSERT_TRUE(documents);
    Json manifest = Json::parse(R"([{"dataPath":"/old/Documents/letters/a/b.json"}])");
    // This variant looks up the documents folder by itself; the caller passes the manifest and the
    // marker.
    EXPECT_TRUE(runTask(rebaseStoredManifest(manifest, QStringLiteral("letters"))));
    EXPECT_EQ(qs(manifest[0]["dataPath"].get<std::string>()), *documents + QStringLiteral("/letters/a/b.json"));
}

// Gives each test a scratch folder and a running local backend, so the fetches go over real HTTP
// to stored objects.
class StoreCatalogFileTest : public ::testing::Test
{
protected:
    StoreCatalogFileTest() { emulator.start(); }

    QString objectUrl(const QString &path) const
    {
        // The bucket is fixed here, so objects must be put into "commentaries" to be found under
        // this address.
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/commentaries/") + path;
    }
    QString target(const QString &name) const { return paths.root() + QLatin1Char('/') + name; }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives a marker text, which differs from the empty result of
        // an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TestSupport::ScopedAppPaths paths;
    BackendEmulator emulator;
};

TEST_F(StoreCatalogFileTest, GzipIsDecodedAndAFailedFetchLeavesNoFile)
{
    const QByteArray index = QByteArray(R"({"meta":{},"entries":{}})").repeated(200);
    // The ending is in capitals on purpose: the object must be decoded all the same.
    emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("x/index.compact.json.GZ"), TestSupport::gzipped(index));
    QList<double> progress;
    runTask(storeCatalogFile(QUrl(objectUrl(QStringLiteral("x/index.compact.json.GZ"))), target(QStringLiteral("index.json")),
        [&progress](double fraction) { progress.append(fraction); }));
    EXPECT_EQ(fileBytes(target(QStringLiteral("index.json"))), index);
    // Reading the last element needs a list that is not empty, so this check has to stop the test.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 1.0);

    try {
        runTask(storeCatalogFile(QUrl(objectUrl(QStringLiteral("missing.json"))), target(QStringLiteral("missing.json"))));
        ADD_FAILURE() << "a 404 was stored";
    } catch (const HttpStatusException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("HTTP 404"));
    }
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("missing.json"))));
    // The listing shows more than the missing target: no part file or compressed copy may remain
    // from either fetch.
    EXPECT_EQ(QDir(paths.root()).entryList(QDir::Files), QStringList{QStringLiteral("index.json")});

    // A plain file is streamed; its progress runs over the Content-Length.
    emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("p.png"), QByteArray(5000, 'p'));
    // The list still holds the fractions of the gzip fetch and would hide a plain fetch that
    // reports nothing.
    progress.clear();
    runTask(storeCatalogFile(QUrl(objectUrl(QStringLiteral("p.png"))), target(QStringLiteral("portrait.png")),
        [&progress](double fraction) { progress.append(fraction); }));
    EXPECT_EQ(fileBytes(target(QStringLiteral("portrait.png"))), QByteArray(5000, 'p'));
    ASSERT_FALSE(progress.isEmpty());
    // The last report covers all 5000 of 5000 bytes.
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
}

// Without a Content-Length or an expected size, only the gzip branch reports, once, 1.0.
TEST_F(StoreCatalogFileTest, UnknownLengthReportsOnlyTheGzipEnd)
{
    // This server lets the handler leave the length out of the head, which the test depends on.
    TinyHttpServer server;
    const QByteArray body = QByteArray("plain text ").repeated(100);
    server.setHandler([&body](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &exchange) {
        const QByteArray bytes = request.path.endsWith(".gz") ? TestSupport::gzipped(body) : body;
        exchange.head(200);
        exchange.body(bytes);
        // Without a length the close is the one sign that the body is complete.
        exchange.close();
    });
    // Both fetches write to the same target, so the second also has to replace the file of the
    // first.
    for (const char *path : {"/file.txt", "/file.txt.gz"}) {
        QList<double> progress;
        runTask(storeCatalogFile(
            server.url(path), target(QStringLiteral("out.txt")), [&progress](double fraction) { progress.append(fraction); }));
        EXPECT_EQ(fileBytes(target(QStringLiteral("out.txt"))), body) << path;
        // The plain file expects an empty list, since no fraction can be worked out. The gzip file
        // expects the single value 1.0.
        EXPECT_EQ(progress, QByteArray(path).endsWith(".gz") ? QList<double>{1.0} : QList<double>{}) << path;
    }
}

} // namespace
