// The narration half of "Browse Letters" over a memory store, fixture collection files and
// scripted views.

#include "features/letters/application/letter_collection_audio_half.h"

#include "services/letters/downloaded_letter_audio_store.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/json.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Each id becomes one letter whose body carries the same id and no sections, so a file made from
// c1 to c5 holds five bodies. The QFile closes when it goes out of scope, so the content is
// written out before a caller opens the path.
QString writeBodies(const QTemporaryDir &dir, const QString &name, const QStringList &bodyIds)
{
    Json letters = Json::array();
    for (const QString &id : bodyIds) {
        letters.push_back({{"id", id.toStdString()},
            {"body", {{"id", id.toStdString()}, {"title", "Epistle"}, {"author", "Cyprian"}, {"sections", Json::array()}}}});
    }
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(Json({{"letters", letters}}).dump()));
    return path;
}

// Reports half the progress before failing, so there is something to clear afterwards. The
// co_return is never reached but makes this a coroutine; without it the exception would leave the
// plain call instead of passing through the task.
Task<qint64> failingBundle(QString, std::function<void(double)> onProgress)
{
    onProgress(0.5);
    throw std::runtime_error("no connection");
    co_return qint64(0);
}

// Strings are taken by value because a coroutine may still run after its caller's arguments are
// gone; asked stays a pointer and must outlive the task. Each question adds two entries, the name
// and then the message.
Task<bool> answer(bool confirmed, QStringList *asked, QString name, QString message)
{
    *asked << name << message;
    co_return confirmed;
}

// The removal callable is a by-value parameter, so it lives in this coroutine's frame until the
// awaited task has ended.
Task<> runIt(QStringList *labels, QString label, std::function<Task<>()> removal)
{
    *labels << label;
    auto removing = removal();
    co_await removing;
}

Task<> recordRemoval(QStringList *removed, QString path)
{
    *removed << path;
    co_return;
}

// The callbacks built here capture this, so a rig must stay in place and outlive the halves made
// from it. records is declared after prefs because it is constructed with the address of prefs.
struct AudioHalfRig
{
    AudioHalfRig()
    {
        runTask(records.initialize());
        LetterCollectionManifestEntry cyprian;
        cyprian.id = QStringLiteral("cyprian");
        cyprian.author = QStringLiteral("Cyprian of Carthage");
        cyprian.dataPath = writeBodies(dir, QStringLiteral("cyprian.json"), {"c1", "c2", "c3", "c4", "c5"});
        // Same author as the first entry but a path that is never written, which gives a manifest
        // entry without a readable file.
        LetterCollectionManifestEntry gone = cyprian;
        gone.id = QStringLiteral("gone");
        gone.dataPath = dir.filePath(QStringLiteral("missing.json"));
        manifest = {cyprian, gone};
    }

    // The manifest, records and showSnack in deps are replaced whatever the caller set, while
    // removeAudio is filled in only when empty. Members such as bundle or confirmRemoval pass
    // through as given.
    LetterCollectionAudioHalf half(LetterCollectionAudioHalfDeps deps = {})
    {
        using namespace std::placeholders;
        deps.manifest = [this] { return manifest; };
        deps.records = &records;
        deps.showSnack = [this](const QString &text) { snacks << text; };
        if (!deps.removeAudio) {
            deps.removeAudio = std::bind(recordRemoval, &removed, _1);
        }
        return LetterCollectionAudioHalf(
            deps, [this] { return mounted; }, [this] { ++rebuilds; });
    }

    QTemporaryDir dir;
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore records{&prefs};
    QList<LetterCollectionManifestEntry> manifest;
    QStringList snacks;
    QStringList removed;
    bool mounted = true;
    int rebuilds = 0;
};

DownloadedLetterAudio recordOf(const QString &id)
{
    DownloadedLetterAudio record;
    record.id = id;
    record.clipCount = 3;
    record.sizeBytes = 100;
    return record;
}

} // namespace

TEST(LetterCollectionAudioHalfTest, StatusIsCountedForInstalledFilesAndReplacedWhole)
{
    AudioHalfRig rig;
    runTask(rig.records.put(recordOf(QStringLiteral("c2"))));
    runTask(rig.records.put(recordOf(QStringLiteral("c4"))));
    LetterCollectionAudioHalf half = rig.half();
    runTask(half.refreshAudioStatus());
    ASSERT_TRUE(half._audioStatus().contains(QStringLiteral("cyprian")));
    EXPECT_EQ(half._audioStatus().value(QStringLiteral("cyprian")), (LetterCollectionAudioStatus{2, 5}));
    // A collection whose file is gone gets no status.
    EXPECT_FALSE(half._audioStatus().contains(QStringLiteral("gone")));
    // With a status present the second argument decides the state; without one, as for gone, even
    // true gives unavailable.
    EXPECT_EQ(half.audioStateFor(QStringLiteral("cyprian"), true), LibraryPartState::available);
    EXPECT_EQ(half.audioStateFor(QStringLiteral("cyprian"), false), LibraryPartState::unavailable);
    EXPECT_EQ(half.audioStateFor(QStringLiteral("gone"), true), LibraryPartState::unavailable);

    // A page gone before the store answered leaves the status alone.
    rig.mounted = false;
    // This third record would raise the count to 3, so a count still at 2 shows that the refresh
    // was dropped.
    runTask(rig.records.put(recordOf(QStringLiteral("c1"))));
    runTask(half.refreshAudioStatus());
    EXPECT_EQ(half._audioStatus().value(QStringLiteral("cyprian")).downloaded, 2);
}

TEST(LetterCollectionAudioHalfTest, AFailedDownloadSaysSoAndClearsItsProgress)
{
    AudioHalfRig rig;
    LetterCollectionAudioHalfDeps deps;
    deps.bundle = failingBundle;
    LetterCollectionAudioHalf half = rig.half(deps);
    runTask(half.downloadCollectionAudio(QStringLiteral("cyprian")));
    EXPECT_EQ(rig.snacks, QStringList({QStringLiteral("Narration download failed: no connection")}));
    EXPECT_FALSE(half._audioProgress().contains(QStringLiteral("cyprian")));
    // Nothing in this test calls refreshAudioStatus, so the 0 of 5 was counted by the half itself.
    EXPECT_EQ(half._audioStatus().value(QStringLiteral("cyprian")), (LetterCollectionAudioStatus{0, 5}));
    // An id not installed does nothing.
    const int rebuilds = rig.rebuilds;
    runTask(half.downloadCollectionAudio(QStringLiteral("basil")));
    EXPECT_EQ(rig.rebuilds, rebuilds);
}

TEST(LetterCollectionAudioHalfTest, RemovalAsksFirstAndCancellingChangesNothing)
{
    using namespace std::placeholders;
    AudioHalfRig rig;
    QStringList asked;
    QStringList labels;
    // asked is cleared on each pass, while labels and rig.removed grow across both, so a removal
    // run on the cancelled pass would show up in the checks after the loop.
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        asked.clear();
        LetterCollectionAudioHalfDeps deps;
        deps.confirmRemoval = std::bind(answer, confirmed, &asked, _1, _2);
        deps.runRemoval = std::bind(runIt, &labels, _1, _2);
        LetterCollectionAudioHalf half = rig.half(deps);
        runTask(half.removeCollectionNarration(QStringLiteral("cyprian"), QStringLiteral("Cyprian of Carthage")));
        EXPECT_EQ(asked,
            QStringList({QStringLiteral("Cyprian of Carthage narration"),
                QStringLiteral("The narration for Cyprian of Carthage will be deleted from this device. The letters themselves stay.")}));
        EXPECT_EQ(rig.removed.size(), confirmed ? 1 : 0);
        EXPECT_TRUE(half._removingAudio().isEmpty());
    }
    EXPECT_EQ(labels, QStringList({QStringLiteral("Cyprian of Carthage narration")}));
    EXPECT_EQ(rig.removed, QStringList({rig.manifest.first().dataPath}));
}
