// The letter collections' manifest survives a moved documents folder: its paths are moved
// onto the current one at start-up and saved once.

#include "services/storage/letter_storage_service.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(InstallManifestStorage, PathsUnderAnEarlierDocumentsFolderAreMovedAndSaved)
{
    TestSupport::ScopedAppPaths paths;
    const QString folder = paths.root() + QStringLiteral("/documents/letters/puritan-letters");
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, since only its presence at the moved path matters here.
    QFile file(folder + QStringLiteral("/document.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RecordingPreferenceStore prefs;
    // The part from "letters/" on carries over:
    // "/old/home/Documents/letters/puritan-letters/document.json" becomes the same tail under the
    // current documents folder. The "gone" entry has no file there, so it is dropped.
    prefs.setString(QStringLiteral("letter_collection_manifest"),
        QStringLiteral(R"([{"id":"puritan-letters","path":"/old/home/Documents/letters/puritan-letters/document.json"},)"
                       R"({"id":"gone","path":"/old/home/Documents/letters/gone/document.json"}])"));
    prefs.writes.clear();

    LetterStorageService storage(&prefs);
    TestSupport::runTask(storage.initialize());
    ASSERT_EQ(storage.entries().size(), 1);
    EXPECT_EQ(qs(storage.entries()[0]["path"].get<std::string>()), file.fileName());
    // Moving one path and dropping one entry share a single save.
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set letter_collection_manifest")});
    // Reads the stored text again, so a correction made only in memory would fail.
    EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("letter_collection_manifest")))[0]["path"], ss(file.fileName()));
}

} // namespace
