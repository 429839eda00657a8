// The hosted backend's edge functions (backend/functions/) under Deno, against a
// throwaway PostgreSQL cluster with the migrations applied: the Deno suite in
// tests/edge_functions/ runs as one test here, its own report passed through. It is
// skipped, with one line saying why, where Deno or PostgreSQL is missing.

#include "backend/postgres_cluster_fixture.h"

#include "emu_admin_billing.h"
#include "test_support.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// VELLUMAR_DENO, else the one `make setup` installs, else one on the PATH.
QString denoBinary()
{
    // A path given here is returned as it stands, even if nothing is there; denoRuns() finds out
    // whether it works.
    const QString given = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VELLUMAR_DENO"));
    if (!given.isEmpty()) {
        return given;
    }
    const QString installed = TestSupport::sourceRoot() + QStringLiteral("/tools/deno/node_modules/.bin/deno");
    if (QFileInfo(installed).isExecutable()) {
        return installed;
    }
    QProcess which;
    // `command -v` is built into the shell, so it has to go through sh. It prints nothing when
    // there is no deno, and the empty answer makes denoRuns() say no.
    which.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v deno")});
    which.waitForFinished(10000);
    return QString::fromUtf8(which.readAllStandardOutput()).trimmed();
}

bool denoRuns(const QString &deno)
{
    if (deno.isEmpty()) {
        return false;
    }
    QProcess version;
    version.start(deno, {QStringLiteral("--version")});
    // waitForFinished() is false both when the program could not start and when 30 seconds pass,
    // so a broken or hanging binary counts as absent.
    return version.waitForFinished(30000) && version.exitStatus() == QProcess::NormalExit && version.exitCode() == 0;
}

// What the local backend's dashboard reports make of the usage rows of
// tests/edge_functions/fixtures/admin_usage.json, one reply per request named there: the
// figures the hosted function must answer for the same rows.
Json localBackendReplies(const Json &fixture)
{
    EmuAdminData data;
    for (const Json &account : fixture.at("accounts")) {
        // Someone who has not signed in has no lastSignInMs in the fixture and gets 0.
        data.accounts.push_back({account.at("id").get<std::string>(), account.at("email").get<std::string>(),
            account.at("createdMs").get<qint64>(), account.value("lastSignInMs", qint64(0))});
    }
    for (const Json &device : fixture.at("devices")) {
        data.devices.push_back({device.at("id").get<std::string>(), device.at("userId").get<std::string>(),
            device.at("platform").get<std::string>(), device.at("createdMs").get<qint64>(), device.at("lastSeenMs").get<qint64>()});
    }
    for (const Json &call : fixture.at("telemetry")) {
        const Json &params = call.at("params");
        // The address handed over is that of the params object inside `fixture`, so the fixture
        // must stay alive and unchanged while `data` is used.
        data.telemetry.push_back({call.at("procedure").get<std::string>(), &params,
            call.at("user").is_string() ? call.at("user").get<std::string>() : std::string(), params.at("p_device_id").get<std::string>(),
            params.value("p_day", std::string()), params.value("p_platform", std::string()), call.at("atMs").get<qint64>()});
    }
    for (const Json &call : fixture.at("aiCalls")) {
        data.aiCalls.push_back({call.at("kind").get<std::string>(), call.at("user").get<std::string>(), call.at("status").get<int>(),
            call.at("atMs").get<qint64>()});
    }
    std::set<std::string> admins;
    for (const Json &admin : fixture.at("admins")) {
        admins.insert(admin.get<std::string>());
    }
    Json replies = Json::object();
    for (const auto &[name, request] : fixture.at("requests").items()) {
        EmuAdminWindow window;
        // The time comes from the fixture and not from the clock, so both backends count back from
        // the same moment and the figures stay the same on each run.
        window.nowMs = fixture.at("nowMs").get<qint64>();
        window.hours = request.at("hours").get<int>();
        const std::string action = request.value("action", std::string());
        // The action chooses the report: none gives the whole snapshot, "evals" needs only the
        // window, and any other names one section.
        if (action.empty()) {
            replies[name] = EmuAdminReports::snapshot(data, window);
        } else if (action == "evals") {
            replies[name] = EmuAdminReports::evals(window);
        } else {
            // Admins are left out only if the request carries the flag and it is false; without
            // the flag their rows count.
            const bool leaveOutAdmins = request.contains("includeAdminRuns") && !request.at("includeAdminRuns").get<bool>();
            replies[name] = EmuAdminReports::section(leaveOutAdmins ? data.withoutUsers(admins) : data, window, action);
        }
    }
    return replies;
}

} // namespace

TEST(EdgeFunctions, DenoSuitePassesAgainstTheMigratedDatabase)
{
    const QString deno = denoBinary();
    // Asked before PostgreSQL, so no cluster is started where the suite could not run anyway.
    if (!denoRuns(deno)) {
        GTEST_SKIP() << "Deno is not installed (tools/deno/node_modules/.bin/deno); `make setup` installs it";
    }
    if (const QString reason = PgCluster::unavailableReason(); !reason.isEmpty()) {
        GTEST_SKIP() << reason.toStdString();
    }
    PgCluster cluster;
    QString failure;
    ASSERT_TRUE(cluster.start(&failure)) << failure.toStdString();
    ASSERT_TRUE(cluster.applyMigrations(TestSupport::sourceRoot() + QStringLiteral("/backend/migrations"), &failure))
        << failure.toStdString();

    const QString root = TestSupport::sourceRoot();
    QFile fixtureFile(root + QStringLiteral("/tests/edge_functions/fixtures/admin_usage.json"));
    ASSERT_TRUE(fixtureFile.open(QIODevice::ReadOnly));
    const Json fixture = parseJson(fixtureFile.readAll());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString expectedPath = scratch.filePath(QStringLiteral("admin_usage_expected.json"));
    QFile expected(expectedPath);
    ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
    expected.write(toJsonBytes(localBackendReplies(fixture)));
    // Closing writes out what is still buffered before Deno reads the file by its path.
    expected.close();
    // Built on the current environment, so PATH and the like still reach the child processes.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELLUMAR_TEST_DB_URL"), cluster.connectionUrl());
    env.insert(QStringLiteral("VELLUMAR_TEST_ADMIN_EXPECTED"), expectedPath);
    // Type-checked modules are cached beside the build, not in the home folder.
    env.insert(QStringLiteral("DENO_DIR"), QFileInfo(TestSupport::appBinary()).absolutePath() + QStringLiteral("/../deno-cache"));
    env.insert(QStringLiteral("DENO_NO_UPDATE_CHECK"), QStringLiteral("1"));
    env.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
    // Each function's entry point type-checks as `supabase functions deploy` will bundle it.
    QStringList entries = {QStringLiteral("check"), QStringLiteral("--quiet")};
    // Folders without an index.ts are passed over: they are not entry points, though files in them
    // may be checked when an entry point imports them.
    for (const QString &name : QDir(root + QStringLiteral("/backend/functions")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(root + QStringLiteral("/backend/functions/%1/index.ts").arg(name))) {
            entries.append(root + QStringLiteral("/backend/functions/%1/index.ts").arg(name));
        }
    }
    // The list starts with two arguments, "check" and "--quiet", so more than two means that at
    // least one entry point was found.
    ASSERT_GT(entries.size(), 2);
    QProcess check;
    check.setProcessEnvironment(env);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(deno, entries);
    ASSERT_TRUE(check.waitForFinished(120000));
    // With the channels merged, readAll() holds the error output too, so a failure shows the
    // checker's own messages.
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
    QProcess lint;
    lint.setProcessEnvironment(env);
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(deno,
        {QStringLiteral("lint"), QStringLiteral("--quiet"), root + QStringLiteral("/backend/functions"),
            root + QStringLiteral("/tests/edge_functions")});
    ASSERT_TRUE(lint.waitForFinished(120000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAll().toStdString();

    QProcess suite;
    suite.setProcessEnvironment(env);
    suite.setWorkingDirectory(root);
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // Loopback and the cluster's socket only: a function that reached any other address
    // would fail here.
    suite.start(deno,
        {QStringLiteral("test"), QStringLiteral("--quiet"), QStringLiteral("--no-prompt"),
            QStringLiteral("--allow-net=127.0.0.1,unix:%1").arg(cluster.socketFile()), QStringLiteral("--allow-env"),
            QStringLiteral("--allow-read=%1,%2,%3").arg(root, cluster.socketFile(), expectedPath),
            QStringLiteral("--allow-write=%1").arg(cluster.socketFile()), root + QStringLiteral("/tests/edge_functions/")});
    // Tells a process that could not start from a suite that ran and failed.
    ASSERT_TRUE(suite.waitForStarted(10000));
    QByteArray output;
    // Output is collected about once a second while the suite runs. waitForFinished() is also
    // false for a process that is already over, so the state is looked at to leave the loop in
    // that case.
    while (!suite.waitForFinished(1000)) {
        output += suite.readAll();
        if (suite.state() == QProcess::NotRunning) {
            break;
        }
    }
    // Picks up what arrived between the last round and the end of the process.
    output += suite.readAll();
    // Written as raw bytes with their length, so the report passes through unchanged, and flushed
    // so that it stands above the messages of the checks below.
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
    // A crash is told apart from an ordinary failing exit, since an exit code means nothing after
    // a crash.
    EXPECT_EQ(suite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(suite.exitCode(), 0) << "the Deno suite failed; its report is above";
}
