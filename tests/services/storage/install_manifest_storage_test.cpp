// The manifests of confessions, letters and hymnals survive a moved documents folder:
// their paths are moved onto the current one at start-up and saved once.

#include "services/storage/install_manifest_storage.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(InstallManifestStorage, PathsUnderAnEarlierDocumentsFolderAreMovedAndSaved)
{
    TestSupport::ScopedAppPaths paths;
    const QString folder = paths.root() + QStringLiteral("/documents/confessions/westminster");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/document.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RecordingPreferenceStore prefs;
    prefs.setString(QStringLiteral("confession_manifest"),
        QStringLiteral(R"([{"id":"westminster","path":"/old/home/Documents/confessions/westminster/document.json"},)"
                       R"({"id":"gone","path":"/old/home/Documents/confessions/gone/document.json"}])"));
    prefs.writes.clear();

    ConfessionStorageService storage(&prefs);
    TestSupport::runTask(storage.initialize());
    ASSERT_EQ(storage.entries().size(), 1);
    EXPECT_EQ(qs(storage.entries()[0]["path"].get<std::string>()), file.fileName());
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set confession_manifest")});
    EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("confession_manifest")))[0]["path"], ss(file.fileName()));
}

} // namespace
