/*
 * Runs an external program in a temporary folder and returns its log, exit code and the files it
 * left, or the same from the cache. ToolRunner::run computes the key, tries toolReadCached, and on
 * a miss writes the inputs, runs the program, collects the new files and hands the result to
 * toolStore. The cache folder is the only state that runs share, and entries appear in it by
 * renaming a complete folder.
 */
#include "tool_runner.h"

#include "utils/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace {

// Each part is preceded by its length, so that bytes cannot move from one part to the next
// unnoticed: "ab", "c" is hashed as 2:ab1:c and "a", "bc" as 1:a2:bc. Inputs count in list order,
// and a changed time limit gives a new key too.
QString toolCacheKey(const ToolRunner::Run &run)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&](const QByteArray &bytes) {
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    add(run.program.toUtf8());
    add(run.version.toUtf8());
    add(run.arguments.join(QChar(0)).toUtf8());
    for (const auto &[name, bytes] : run.inputs) {
        add(name.toUtf8());
        add(bytes);
    }
    add(QByteArray::number(run.timeoutMs));
    add(run.extraKey);
    return QString::fromLatin1(hash.result().toHex());
}

bool toolWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Writes are buffered, so the flush is what brings a full disk to light here while it can
    // still be reported.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

std::optional<ToolRunner::Result> toolReadCached(const QString &folder)
{
    QFile record(folder + QStringLiteral("/result.json"));
    if (!record.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // A missing key or a value of the wrong type throws, and an output that cannot be opened ends
    // the read: a damaged entry counts as a miss, never as a partial result.
    try {
        const Json json = parseJsonObject(record.readAll());
        ToolRunner::Result result;
        result.finished = json.at("finished").get<bool>();
        result.exitCode = json.at("exitCode").get<int>();
        result.error = qs(json.at("error").get<std::string>());
        result.log = QByteArray::fromStdString(json.at("log").get<std::string>());
        for (const Json &name : json.at("outputs")) {
            QFile file(folder + QStringLiteral("/out/") + qs(name.get<std::string>()));
            if (!file.open(QIODevice::ReadOnly)) {
                return std::nullopt;
            }
            result.outputs.append({qs(name.get<std::string>()), file.readAll()});
        }
        result.cached = true;
        return result;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Failures are silent, since the caller already holds the result and only the reuse is lost.
void toolStore(const QString &cache, const QString &key, const ToolRunner::Result &result)
{
    const QString final = cache + QLatin1Char('/') + key.left(2) + QLatin1Char('/') + key;
    if (QFileInfo::exists(final)) {
        return;
    }
    // The random suffix keeps two threads that store the same key out of each other's folder.
    // Staging lies beside the final folder, so the rename stays within one file system.
    const QString staging = final + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(staging + QStringLiteral("/out"))) {
        return;
    }
    Json names = Json::array();
    for (const auto &[name, bytes] : result.outputs) {
        if (!toolWriteFile(staging + QStringLiteral("/out/") + name, bytes)) {
            QDir(staging).removeRecursively();
            return;
        }
        names.push_back(ss(name));
    }
    // JSON text has to be valid UTF-8, so other bytes of the log are replaced here.
    const Json record{{"finished", result.finished}, {"exitCode", result.exitCode}, {"error", ss(result.error)},
        {"log", QString::fromUtf8(result.log).toStdString()}, {"outputs", names}};
    if (!toolWriteFile(staging + QStringLiteral("/result.json"), toJsonBytes(record)) || !QDir().rename(staging, final)) {
        QDir(staging).removeRecursively();
    }
}

} // namespace

ToolRunner::ToolRunner(QString cacheFolder)
    : m_cache(std::move(cacheFolder))
{ }

ToolRunner::Result ToolRunner::run(const Run &run) const
{
    const QString key = toolCacheKey(run);
    if (!m_cache.isEmpty()) {
        if (auto cached = toolReadCached(m_cache + QLatin1Char('/') + key.left(2) + QLatin1Char('/') + key)) {
            return *cached;
        }
    }
    Result result;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.error = QStringLiteral("no temporary folder");
        return result;
    }
    // Input names are remembered to tell them from outputs; a program that rewrites an input in
    // place therefore yields no output for it.
    QSet<QString> given;
    for (const auto &[name, bytes] : run.inputs) {
        if (name.contains(QLatin1Char('/')) || !toolWriteFile(folder.filePath(name), bytes)) {
            result.error = QStringLiteral("cannot write ") + name;
            return result;
        }
        given.insert(name);
    }
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty standard input lets a program that asks a question read end of file at once instead
    // of waiting until the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(run.program, run.arguments);
    if (!process.waitForStarted(10000)) {
        result.error = QStringLiteral("cannot start ") + run.program;
        return result;
    }
    if (!process.waitForFinished(run.timeoutMs)) {
        process.kill();
        // Waits for the killed process to go before its output is read and the temporary folder is
        // deleted on return.
        process.waitForFinished(5000);
        result.error = QStringLiteral("%1 took longer than %2 s").arg(run.program).arg(run.timeoutMs / 1000);
        result.log = process.readAll();
        // Not kept: a run cut off by a busy machine would fail every later build from the
        // cache, although the tool would finish the next time.
        return result;
    }
    result.log = process.readAll();
    // A nonzero exit code still counts as finished, with an empty `error`, so callers have to look
    // at exitCode as well. Such runs and crashes are cached; failed starts and timeouts return
    // earlier and are not.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    if (!result.finished) {
        result.error = run.program + QStringLiteral(" crashed");
    }
    // Only files directly in the folder are listed, not those in subfolders. They are read into
    // memory now because the folder vanishes with `folder`.
    QStringList names = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (given.contains(name)) {
            continue;
        }
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            result.outputs.append({name, file.readAll()});
        }
    }
    if (!m_cache.isEmpty()) {
        toolStore(m_cache, key, result);
    }
    return result;
}
