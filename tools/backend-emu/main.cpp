// Runs the backend emulator for local use of the app: `make backend`, then build the app
// with -DSUPABASE_URL=<printed url> -DSUPABASE_PUBLISHABLE_KEY=<printed key>.

#include "backend_emulator.h"
#include "emu_analysis_replies.h"
#include "emu_lexeme_insight_replies.h"

#include "utils/errors.h"
#include "utils/json.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellumar-backend-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the hosted backend, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Loopback port (0: any free port)."), QStringLiteral("port"), QStringLiteral("54321"));
    const QCommandLineOption keyOption(
        QStringLiteral("publishable-key"), QStringLiteral("Publishable key clients must send."), QStringLiteral("key"));
    const QCommandLineOption secretOption(QStringLiteral("jwt-secret"),
        QStringLiteral("HS256 secret for access tokens (env VELLUMAR_EMU_JWT_SECRET; random by default)."), QStringLiteral("secret"));
    const QCommandLineOption controlOption(QStringLiteral("control-token"),
        QStringLiteral("Token for the /__emu control API (env VELLUMAR_EMU_CONTROL_TOKEN; random by default)."), QStringLiteral("token"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("JSON file in the shape of POST /__emu/seed (\"tables\", \"storage\", \"functions\"), loaded at start "
                       "(repeatable); {{EMU_BASE_URL}} in it becomes the emulator's address."),
        QStringLiteral("file"));
    const QCommandLineOption readyOption(QStringLiteral("ready-file"),
        QStringLiteral("Write the ready JSON (url, key, control token) to this file."), QStringLiteral("file"));
    const QCommandLineOption bucketDirOption(QStringLiteral("bucket-dir"),
        QStringLiteral("Serve every file below <folder> from <bucket> at its relative path (repeatable)."),
        QStringLiteral("bucket=folder"));
    const QCommandLineOption autoconfirmOption(
        QStringLiteral("autoconfirm"), QStringLiteral("Sign-ups get a session at once, without a confirmation code."));
    parser.addOptions({portOption, keyOption, secretOption, controlOption, seedOption, bucketDirOption, readyOption, autoconfirmOption});
    parser.process(app);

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
    options.jwtSecret
        = (parser.isSet(secretOption) ? parser.value(secretOption) : env.value(QStringLiteral("VELLUMAR_EMU_JWT_SECRET"))).toUtf8();
    options.controlToken
        = parser.isSet(controlOption) ? parser.value(controlOption) : env.value(QStringLiteral("VELLUMAR_EMU_CONTROL_TOKEN"));

    BackendEmulator emulator(options);
    emulator.authConfig().autoconfirm = parser.isSet(autoconfirmOption);
    try {
        emulator.start();
        // The lexicon's sample comparison and word history. Scripts answer in the order
        // they were added, so these go before any seed's reply for the whole kind.
        emulator.scriptFunction(QStringLiteral("ai-generate"), EmuLexemeInsight::localRunScripts());
        for (const QString &seedFile : parser.values(seedOption)) {
            QFile file(seedFile);
            if (!file.open(QIODevice::ReadOnly)) {
                throw StateError(QStringLiteral("cannot read %1").arg(file.fileName()));
            }
            // Seed rows may name files the emulator serves; their address is known only now.
            QByteArray text = file.readAll();
            text.replace("{{EMU_BASE_URL}}", emulator.baseUrl().toUtf8());
            const Json seed = parseJsonObject(text);
            // The dictionary seeds hold tens of megabytes: walk them in place, never copy them.
            static const Json noMembers = Json::object();
            const auto member = [&seed](const char *name) -> const Json & {
                const auto found = seed.find(name);
                return found != seed.end() ? *found : noMembers;
            };
            for (const auto &[table, rows] : member("tables").items()) {
                emulator.seed(qs(table), rows);
            }
            // Reply scripts of functions by name (canned AI replies of a local run).
            for (const auto &[function, script] : member("functions").items()) {
                emulator.scriptFunction(qs(function), script);
            }
            for (const auto &[bucket, objects] : member("storage").items()) {
                for (const auto &[path, object] : objects.items()) {
                    const QByteArray bytes = object.contains("base64")
                        ? QByteArray::fromBase64(QByteArray::fromStdString(object["base64"].get<std::string>()))
                        : QByteArray::fromStdString(object.value("text", std::string()));
                    emulator.putObject(qs(bucket), qs(path), bytes);
                }
            }
        }
        // The passage analyses that no script answers get an output made from the request
        // itself, so that their views can be watched without a model.
        emulator.setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
        for (const QString &pair : parser.values(bucketDirOption)) {
            const QString bucket = pair.section(QLatin1Char('='), 0, 0);
            const QDir folder(QFileInfo(pair.section(QLatin1Char('='), 1)).absoluteFilePath());
            if (bucket.isEmpty() || !folder.exists()) {
                throw StateError(QStringLiteral("--bucket-dir %1: expected <bucket>=<existing folder>").arg(pair));
            }
            QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                if (!file.open(QIODevice::ReadOnly)) {
                    throw StateError(QStringLiteral("cannot read %1").arg(file.fileName()));
                }
                // putObject refuses paths that climb out of the bucket.
                emulator.putObject(bucket, folder.relativeFilePath(file.fileName()), file.readAll());
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vellumar-backend-emu: %s\n", error.what());
        return 1;
    }

    const Json ready = {{"url", ss(emulator.baseUrl())}, {"publishable_key", ss(emulator.publishableKey())},
        {"control_token", ss(emulator.controlToken())}};
    std::printf("EMU_READY %s\n", toJsonBytes(ready).constData());
    std::printf("Backend emulator on %s\n", emulator.baseUrl().toUtf8().constData());
    std::printf("Point the app at it: cmake -S . -B build -DSUPABASE_URL=%s -DSUPABASE_PUBLISHABLE_KEY=%s\n",
        emulator.baseUrl().toUtf8().constData(), emulator.publishableKey().toUtf8().constData());
    std::fflush(stdout);
    if (parser.isSet(readyOption)) {
        QFile file(parser.value(readyOption));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.write(toJsonBytes(ready));
        }
    }
    return app.exec();
}
