#include "tool_runner.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int cachedResults(const QString &folder)
{
    int count = 0;
    for (QDirIterator it(folder, {QStringLiteral("result.json")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

ToolRunner::Run shellRun(const QString &script, int timeoutMs)
{
    ToolRunner::Run run;
    run.program = QStringLiteral("sh");
    run.version = QStringLiteral("test");
    run.arguments = {QStringLiteral("-c"), script};
    run.timeoutMs = timeoutMs;
    return run;
}

} // namespace

TEST(ToolRunner, KeepsWhatATimelyRunMadeButNotARunCutOffByItsTimeout)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    ToolRunner runner(cache.path());

    // Cut off: reported, and run again next time rather than failed from the cache.
    const ToolRunner::Result late = runner.run(shellRun(QStringLiteral("sleep 5"), 200));
    EXPECT_FALSE(late.finished);
    EXPECT_TRUE(late.error.contains(QStringLiteral("took longer than"))) << late.error.toStdString();
    EXPECT_EQ(cachedResults(cache.path()), 0);

    // In time: kept, and the second run is served from the cache with the same outputs.
    const ToolRunner::Run quick = shellRun(QStringLiteral("echo made > out.txt"), 10000);
    const ToolRunner::Result first = runner.run(quick);
    ASSERT_TRUE(first.finished) << first.error.toStdString();
    EXPECT_EQ(cachedResults(cache.path()), 1);
    const ToolRunner::Result again = runner.run(quick);
    ASSERT_EQ(again.outputs.size(), 1);
    EXPECT_EQ(again.outputs.first().first, QStringLiteral("out.txt"));
    EXPECT_EQ(again.outputs.first().second, QByteArray("made\n"));
}
