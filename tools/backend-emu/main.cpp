// Runs the backend emulator for local use of the app: `make run` starts it beside the app
// (scripts/run.sh), `make backend` on its own.
//
// It listens first and loads its start-up data (seed files, bucket folders) afterwards, on
// workers, so the app it was started for need not wait: requests that arrive meanwhile are
// answered once the data is in. With --keep-data (or --data-dir) what users write is kept
// in SQLite and read back at the next start. With --export-csv it serves nothing and
// writes the catalogue rows of its seed files for a hosted project instead.

#include "backend_emulator.h"
#include "emu_analysis_replies.h"
#include "emu_catalogue_export.h"
#include "emu_jwt.h"
#include "emu_lexeme_insight_replies.h"
#include "emu_local_run_storage.h"

#include "utils/async.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/freed_memory.h"
#include "utils/json.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

#include <QCoroTimer>

#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

// Rows handed to the emulator at once; between two such slices the event loop answers
// whatever came in (the app's first requests).
constexpr size_t kSeedSlice = 2000;

struct StartupFile
{
    QString path;
    QByteArray bytes; // a manifest whose addresses were filled in
    QString filePath; // otherwise served from here
};

Json readSeedFile(const QString &path, const QByteArray &baseUrl)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StateError(QStringLiteral("cannot read %1").arg(file.fileName()));
    }
    // Seed rows may name files the emulator serves; their address is known only now.
    QByteArray text = file.readAll();
    text.replace("{{EMU_BASE_URL}}", baseUrl);
    return parseJsonObject(text);
}

// A pack's files are served from the folder as they are, except its manifests (a chunked
// commentary's chunk list), which name files beside them by the emulator's address.
QList<StartupFile> readBucketFolder(const QString &folderPath, const QByteArray &baseUrl)
{
    const QDir folder(folderPath);
    QList<StartupFile> files;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString filePath = it.next();
        StartupFile entry{folder.relativeFilePath(filePath), {}, filePath};
        if (filePath.endsWith(QLatin1String(".json"))) {
            QFile file(filePath);
            if (!file.open(QIODevice::ReadOnly)) {
                throw StateError(QStringLiteral("cannot read %1").arg(file.fileName()));
            }
            QByteArray bytes = file.readAll();
            if (bytes.contains("{{EMU_BASE_URL}}")) {
                bytes.replace("{{EMU_BASE_URL}}", baseUrl);
                entry.bytes = bytes;
                entry.filePath.clear();
            }
        }
        files.append(entry);
    }
    return files;
}

Task<> applySeed(BackendEmulator *emulator, Json seed)
{
    Json none = Json::object();
    Json &tables = seed.contains("tables") ? seed["tables"] : none;
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QString table = qs(it.key());
        Json &rows = it.value();
        if (!rows.is_array() || rows.size() <= kSeedSlice) {
            emulator->seedBesideSaved(table, rows);
            continue;
        }
        for (size_t from = 0; from < rows.size(); from += kSeedSlice) {
            Json slice = Json::array();
            for (size_t i = from; i < std::min(rows.size(), from + kSeedSlice); ++i) {
                slice.push_back(std::move(rows[i]));
            }
            emulator->seedBesideSaved(table, slice);
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        }
    }
    // Reply scripts of functions by name (canned AI replies of a local run).
    const Json &functions = seed.contains("functions") ? seed["functions"] : none;
    for (const auto &[function, script] : functions.items()) {
        emulator->scriptFunction(qs(function), script);
    }
    const Json &storage = seed.contains("storage") ? seed["storage"] : none;
    for (const auto &[bucket, objects] : storage.items()) {
        for (const auto &[path, object] : objects.items()) {
            const QByteArray bytes = object.contains("base64")
                ? QByteArray::fromBase64(QByteArray::fromStdString(object["base64"].get<std::string>()))
                : QByteArray::fromStdString(object.value("text", std::string()));
            emulator->putObject(qs(bucket), qs(path), bytes);
        }
    }
}

Task<> loadStartupData(BackendEmulator *emulator, QStringList seedFiles, QStringList bucketDirs)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray baseUrl = emulator->baseUrl().toUtf8();
    try {
        QList<std::pair<QString, QString>> buckets;
        for (const QString &pair : bucketDirs) {
            const QString bucket = pair.section(QLatin1Char('='), 0, 0);
            const QString folder = QFileInfo(pair.section(QLatin1Char('='), 1)).absoluteFilePath();
            if (bucket.isEmpty() || !QDir(folder).exists()) {
                throw StateError(QStringLiteral("--bucket-dir %1: expected <bucket>=<existing folder>").arg(pair));
            }
            buckets.append({bucket, folder});
        }
        // Every file is read and parsed on a worker of its own; they are applied in the
        // order given, so a later seed file still wins over an earlier one.
        std::vector<Task<Json>> seeds;
        for (const QString &path : seedFiles) {
            std::function<Json()> work = [path, baseUrl] { return readSeedFile(path, baseUrl); };
            seeds.push_back(runInBackground(std::move(work)));
        }
        std::vector<Task<QList<StartupFile>>> folders;
        for (const auto &[bucket, folder] : buckets) {
            std::function<QList<StartupFile>()> work = [folder, baseUrl] { return readBucketFolder(folder, baseUrl); };
            folders.push_back(runInBackground(std::move(work)));
        }
        // The lexicon's sample comparison and word history. Scripts answer in the order
        // they were added, so these go before any seed's reply for the whole kind.
        emulator->scriptFunction(QStringLiteral("ai-generate"), EmuLexemeInsight::localRunScripts());
        // The passage analyses that no script answers get an output made from the request
        // itself, so that their views can be watched without a model.
        emulator->setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
        // Before the bucket folders, which may bring a manifest of their own.
        EmuLocalRunStorage::seed(*emulator);
        for (auto &task : seeds) {
            Json seed = co_await task;
            auto apply = applySeed(emulator, std::move(seed));
            co_await apply;
        }
        for (size_t i = 0; i < folders.size(); ++i) {
            const QList<StartupFile> files = co_await folders[i];
            for (const StartupFile &file : files) {
                // Both refuse paths that climb out of the bucket.
                if (file.filePath.isEmpty()) {
                    emulator->putObject(buckets[qsizetype(i)].first, file.path, file.bytes);
                } else {
                    emulator->putObjectFile(buckets[qsizetype(i)].first, file.path, file.filePath);
                }
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vellumar-backend-emu: %s\n", error.what());
        QCoreApplication::exit(1);
        co_return;
    }
    emulator->finishLoading();
    // The parse trees are gone; give their memory back.
    FreedMemory::releaseSoon();
    std::printf("Backend emulator loaded its start-up data in %lld ms\n", static_cast<long long>(timer.elapsed()));
    std::fflush(stdout);
}

// Writes the file whole or not at all (a reader may take it as soon as it is there),
// readable by the owner only from its first byte.
bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes)
{
    const mode_t previous = ::umask(0077);
    QFile file(path + QStringLiteral(".part"));
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ::umask(previous);
    ok = ok && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.write(bytes) == bytes.size();
    file.close();
    if (ok) {
        QFile::remove(path);
        ok = file.rename(path);
    }
    if (!ok) {
        file.remove();
    }
    return ok;
}

// The token signing secret from a file of the owner's alone (as ssh keys are checked): a
// secret given as an argument would be in the process list for everybody to read. Empty
// with the reason in `problem` when the file cannot serve.
QByteArray readJwtSecretFile(const QString &path, QString *problem)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *problem = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *problem = QStringLiteral("%1 may be read by others; make it the owner's alone (chmod 600)").arg(path);
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    const QByteArray secret = file.readAll().trimmed();
    if (secret.isEmpty()) {
        *problem = QStringLiteral("%1 holds no secret").arg(path);
    }
    return secret;
}

QString defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vellumar/backend");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellumar-backend-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the hosted backend, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Loopback port (0: any free port)."), QStringLiteral("port"), QStringLiteral("54321"));
    const QCommandLineOption anyPortOption(
        QStringLiteral("or-any-port"), QStringLiteral("When --port is taken, listen on any free port instead of failing."));
    const QCommandLineOption keyOption(
        QStringLiteral("publishable-key"), QStringLiteral("Publishable key clients must send."), QStringLiteral("key"));
    const QCommandLineOption secretFileOption(QStringLiteral("jwt-secret-file"),
        QStringLiteral("Read the HS256 secret for access tokens from this file, readable by the owner only (or env "
                       "VELLUMAR_EMU_JWT_SECRET; random by default, kept with --keep-data)."),
        QStringLiteral("file"));
    // Refused with a pointer to the file: a secret on the command line is in the process list.
    QCommandLineOption secretOption(QStringLiteral("jwt-secret"), QString(), QStringLiteral("secret"));
    secretOption.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption controlOption(QStringLiteral("control-token-file"),
        QStringLiteral("Open the /__emu control API (scripted replies, faults, the request log; for tests) with a random token "
                       "written to this file, readable by the owner only. Without it the control API is off."),
        QStringLiteral("file"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("JSON file in the shape of POST /__emu/seed (\"tables\", \"storage\", \"functions\"), loaded at start "
                       "(repeatable); {{EMU_BASE_URL}} in it becomes the emulator's address. Rows of the users' own tables "
                       "never replace kept ones."),
        QStringLiteral("file"));
    const QCommandLineOption readyOption(QStringLiteral("ready-file"),
        QStringLiteral("Write the ready JSON (url, key, notice) to this file once listening."), QStringLiteral("file"));
    const QCommandLineOption bucketDirOption(QStringLiteral("bucket-dir"),
        QStringLiteral("Serve every file below <folder> from <bucket> at its relative path (repeatable); {{EMU_BASE_URL}} in "
                       "its .json files becomes the emulator's address."),
        QStringLiteral("bucket=folder"));
    const QCommandLineOption autoconfirmOption(
        QStringLiteral("autoconfirm"), QStringLiteral("Sign-ups get a session at once, without a confirmation code."));
    const QCommandLineOption keepDataOption(QStringLiteral("keep-data"),
        QStringLiteral("Keep accounts, sessions and the users' rows in the user's data folder (%1) across restarts.")
            .arg(defaultDataFolder()));
    const QCommandLineOption dataDirOption(
        QStringLiteral("data-dir"), QStringLiteral("As --keep-data, in this folder."), QStringLiteral("folder"));
    const QCommandLineOption adminOption(QStringLiteral("admin"),
        QStringLiteral("Serve the admin dashboard to the account of this e-mail address (repeatable); nobody is an admin "
                       "without it."),
        QStringLiteral("email"));
    const QCommandLineOption exportOption(QStringLiteral("export-csv"),
        QStringLiteral("Do not serve: write the catalogue rows of the --seed files as one CSV file per table into <folder>, with "
                       "load.psql, which loads them into a hosted project (psql -f load.psql, from that folder)."),
        QStringLiteral("folder"));
    const QCommandLineOption projectUrlOption(QStringLiteral("project-url"),
        QStringLiteral("With --export-csv: the hosted project's address (https://<project>.supabase.co), which the exported rows "
                       "name where they name the local backend's files."),
        QStringLiteral("url"));
    parser.addOptions({portOption, anyPortOption, keyOption, secretFileOption, secretOption, controlOption, seedOption, bucketDirOption, readyOption,
        autoconfirmOption, keepDataOption, dataDirOption, exportOption, projectUrlOption, adminOption});
    parser.process(app);

    if (parser.isSet(exportOption)) {
        if (!parser.isSet(projectUrlOption)) {
            std::fprintf(stderr, "vellumar-backend-emu: --export-csv needs --project-url\n");
            return 2;
        }
        try {
            const auto counts
                = EmuCatalogueExport::write(parser.values(seedOption), parser.value(projectUrlOption), parser.value(exportOption));
            size_t total = 0;
            for (const auto &[table, count] : counts) {
                std::printf("%s: %zu rows\n", table.c_str(), count);
                total += count;
            }
            std::printf("Wrote %zu rows of %zu tables to %s; load them with: cd %s && psql \"$DATABASE_URL\" -v ON_ERROR_STOP=1 -f %s\n",
                total, counts.size(), parser.value(exportOption).toLocal8Bit().constData(),
                parser.value(exportOption).toLocal8Bit().constData(), EmuCatalogueExport::kLoadScriptName.toLocal8Bit().constData());
        } catch (const std::exception &error) {
            std::fprintf(stderr, "vellumar-backend-emu: %s\n", error.what());
            return 1;
        }
        return 0;
    }

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    BackendEmulator::Options options;
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    options.port = quint16(port);
    // The publishable key is public by design; a fixed default lets the app be built once.
    options.publishableKey = parser.isSet(keyOption)
        ? parser.value(keyOption)
        : env.value(QStringLiteral("VELLUMAR_EMU_PUBLISHABLE_KEY"), QStringLiteral("sb_publishable_emu_local"));
    if (parser.isSet(secretOption)) {
        std::fprintf(stderr, "vellumar-backend-emu: --jwt-secret would show the secret in the process list; write it to a file "
                             "readable by you alone and pass --jwt-secret-file=FILE\n");
        return 2;
    }
    if (parser.isSet(secretFileOption)) {
        QString problem;
        options.jwtSecret = readJwtSecretFile(parser.value(secretFileOption), &problem);
        if (options.jwtSecret.isEmpty()) {
            std::fprintf(stderr, "vellumar-backend-emu: %s\n", problem.toLocal8Bit().constData());
            return 2;
        }
    } else {
        options.jwtSecret = env.value(QStringLiteral("VELLUMAR_EMU_JWT_SECRET")).toUtf8();
    }
    if (parser.isSet(controlOption)) {
        // A token on the command line or in the environment would be readable by others
        // (the process list) or inherited; a file of the owner's is neither.
        options.controlToken = QString::fromLatin1(randomToken(24));
        if (!writeOwnerOnlyFile(parser.value(controlOption), options.controlToken.toLatin1())) {
            std::fprintf(stderr, "vellumar-backend-emu: cannot write the control token to %s\n",
                parser.value(controlOption).toLocal8Bit().constData());
            return 1;
        }
    }
    // Nobody can read the request log without the control API, so none is kept.
    options.keepRequestLog = parser.isSet(controlOption);
    if (parser.isSet(dataDirOption)) {
        options.dataDir = parser.value(dataDirOption);
    } else if (parser.isSet(keepDataOption)) {
        options.dataDir = defaultDataFolder();
    }

    std::unique_ptr<BackendEmulator> emulator;
    try {
        // Takes the data folder's lock first: a second emulator on one folder stops here.
        emulator = std::make_unique<BackendEmulator>(options);
        emulator->authConfig().autoconfirm = parser.isSet(autoconfirmOption);
        try {
            emulator->start();
        } catch (const StateError &) {
            if (!parser.isSet(anyPortOption) || options.port == 0) {
                throw;
            }
            BackendEmulator::Options anyPort = options;
            anyPort.port = 0;
            emulator.reset();
            emulator = std::make_unique<BackendEmulator>(anyPort);
            emulator->authConfig().autoconfirm = parser.isSet(autoconfirmOption);
            emulator->start();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vellumar-backend-emu: %s\n", error.what());
        return 1;
    }
    emulator->setAdmins(parser.values(adminOption));
    emulator->beginLoading();

    Json ready = {{"url", ss(emulator->baseUrl())}, {"publishable_key", ss(emulator->publishableKey())}};
    if (!emulator->recoveryNotice().isEmpty()) {
        ready["notice"] = ss(emulator->recoveryNotice());
    }
    std::printf("EMU_READY %s\n", toJsonBytes(ready).constData());
    std::printf("Backend emulator on %s\n", emulator->baseUrl().toUtf8().constData());
    if (!options.dataDir.isEmpty()) {
        std::printf("Keeping its data in %s\n", QDir(options.dataDir).absolutePath().toUtf8().constData());
    }
    std::printf("Start the app against it: build/bin/vellumar --supabase-url=%s --supabase-publishable-key=%s\n",
        emulator->baseUrl().toUtf8().constData(), emulator->publishableKey().toUtf8().constData());
    std::fflush(stdout);
    if (parser.isSet(readyOption)) {
        writeOwnerOnlyFile(parser.value(readyOption), toJsonBytes(ready));
    }

    fireAndForget(loadStartupData(emulator.get(), parser.values(seedOption), parser.values(bucketDirOption)),
        QStringLiteral("[backend] start-up data"));
    const int status = app.exec();
    emulator.reset();
    return status;
}
