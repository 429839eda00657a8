// A study store killed while it saves leaves a whole snapshot behind: a child process
// saves snapshots of N passages and their N notes through the preference store the app
// builds, and is killed at random moments.

#include "data/local_bible_study_repository.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/seeded_random.h"


#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The number of the last "saved <n>" line, or 0.
int lastPrintedSave(const QByteArray &output)
{
    // The newline is part of the pattern, so a last line cut off by the kill, whose number may
    // lack digits, is not counted.
    static const QRegularExpression saved(QStringLiteral("saved (\\d+)\\n"));
    int last = 0;
    for (const QRegularExpressionMatch &match : saved.globalMatch(QString::fromLatin1(output))) {
        last = match.captured(1).toInt();
    }
    return last;
}

} // namespace

TEST(BibleStudyStoreCrashTest, AKilledSaveLeavesTheLastSnapshotOrALaterOneWhole)
{
    UserSession::setFromSupabaseUserId(std::nullopt);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    // The fixed seed repeats the same row of delays in each run, though where the kill lands in a
    // save still depends on timing.
    SeededRandom random(61);
    // All rounds share one file, so each child starts from what the previous kill left behind.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(TestSupport::testHelperBinary(), {QStringLiteral("study-save"), path});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        // Waits for a first reported save, so that there is a snapshot to find. Ten seconds
        // without output end the loop, and the check after it then fails.
        while (!output.contains("saved") && child.waitForReadyRead(10000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("saved")) << output.toStdString();
        // Up to 60 ms, as usleep() takes microseconds.
        QThread::usleep(static_cast<unsigned long>(random.nextDouble() * 60000));
        child.kill();
        child.waitForFinished(10000);
        // Collects what was still in the pipe, so that saves reported just before the kill count
        // too.
        output += child.readAllStandardOutput();
        const int printed = lastPrintedSave(output);

        LazyPreferenceStore prefs(LazyPreferenceStore::sqliteFile(path));
        LocalBibleStudyRepository repository(&prefs);
        BibleStudySnapshot stored;
        ASSERT_NO_THROW(stored = repository.loadNow());
        ASSERT_FALSE(stored.passages.isEmpty());
        // Cuts off "save ", so "save 42" gives 42, and the size check below then expects 1 + 42 %
        // 37 = 6 passages.
        const int number = stored.passages.first().text.mid(5).toInt();
        // A save may have reached the file before its line was printed, so the stored number may
        // be ahead. Being behind would mean that a reported save was lost.
        EXPECT_GE(number, printed);
        EXPECT_EQ(stored.passages.size(), 1 + number % 37);
        QSet<QString> passageIds;
        for (const BiblePassage &passage : stored.passages) {
            EXPECT_EQ(passage.text, QStringLiteral("save %1").arg(number)) << "one snapshot, not two mixed";
            passageIds.insert(passage.id);
        }
        QSet<QString> notePassages;
        for (const StudyNote &note : stored.notes) {
            EXPECT_TRUE(note.content.startsWith(QStringLiteral("save %1 ").arg(number)));
            notePassages.insert(note.passageId);
        }
        // Equal id sets rule out notes without a passage and passages without a note; with equal
        // counts as well, no passage has two.
        EXPECT_EQ(notePassages, passageIds);
        EXPECT_EQ(stored.notes.size(), stored.passages.size());
    }
}
