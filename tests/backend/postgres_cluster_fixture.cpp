/*
 * Runs a throwaway PostgreSQL server in a temporary folder and talks to it by launching
 * command-line tools as child processes. unavailableReason() should return empty before start() is
 * called, and start() must succeed before migrations or queries, since the socket path comes from
 * the folder it creates. Queries and migrations both go through script(), which feeds psql and
 * parses its text output into rows or an error. The destructor stops the server while the folder
 * still exists.
 */
#include "backend/postgres_cluster_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kPgPort = 5432; // names the socket file only: the server listens on no TCP port
const QString kPgDatabase = QStringLiteral("vellumar");
// The ASCII unit separator hardly ever occurs in text, so a value holding psql's default "|" still
// splits into the right columns.
const QChar kPgFieldSeparator(0x1f);

QString pgBinDir()
{
    const QString given = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VELLUMAR_POSTGRES_BIN"));
    return given.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : given;
}

bool pgRunsAsRoot()
{
    // PostgreSQL refuses to run its server as root, so root runs have to switch user.
    return ::geteuid() == 0;
}

// Null when the account does not exist. The result points to storage owned by the C library that
// later lookups may overwrite, so don't free or keep it.
const passwd *pgServerUser()
{
    return ::getpwnam("postgres");
}

struct PgProcessOutput
{
    // Stays -1 when the program cannot start or crashes, so comparing with 0 is enough to detect
    // failure.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

PgProcessOutput pgRunProcess(
    const QString &program, const QStringList &args, const QByteArray &input = {}, const QString &workingDir = {}, int limitMs = 120000)
{
    QProcess process;
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(program, args);
    PgProcessOutput result;
    if (!process.waitForStarted(10000)) {
        result.err = "could not start " + program.toUtf8();
        return result;
    }
    process.write(input);
    // Sends end of input; without it, psql reading its script from stdin would wait for more.
    process.closeWriteChannel();
    process.waitForFinished(limitMs);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

// Doubles each single quote, so it's becomes 'it''s'. Backslashes pass through unchanged, which
// relies on standard_conforming_strings being on, PostgreSQL's default.
QString pgLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString PgCluster::unavailableReason()
{
    const QString initdb = pgBinDir() + QStringLiteral("/initdb");
    if (!QFileInfo(initdb).isExecutable() || !QFileInfo(pgBinDir() + QStringLiteral("/psql")).isExecutable()) {
        return QStringLiteral("PostgreSQL 15 is not installed (no %1); `make setup` installs Debian's postgresql-15").arg(initdb);
    }
    // start() dereferences this account when run as root, so the check has to come first.
    if (pgRunsAsRoot() && !pgServerUser()) {
        return QStringLiteral("running as root, and there is no `postgres` user to run the server as");
    }
    return {};
}

PgCluster::PgCluster() = default;

PgCluster::~PgCluster()
{
    // Set only once pg_ctl has started the server, so a failed start issues no stop. Immediate
    // mode skips the orderly shutdown, which costs nothing because the data folder is discarded.
    if (m_running) {
        QString ignored;
        runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_root->filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"),
                QStringLiteral("stop")},
            &ignored);
    }
}

QString PgCluster::socketDir() const
{
    return m_root->path();
}

// Overwrites *output with stdout followed by stderr, on success as well, so the pointer must not
// be null.
bool PgCluster::runTool(const QString &tool, const QStringList &args, QString *output) const
{
    QString program = pgBinDir() + QLatin1Char('/') + tool;
    QStringList all = args;
    if (pgRunsAsRoot()) {
        // The "--" keeps runuser from taking the tool's own options, such as -D, as its own.
        all = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    const PgProcessOutput result = pgRunProcess(program, all);
    *output = QString::fromUtf8(result.out + result.err);
    return result.exitCode == 0;
}

bool PgCluster::start(QString *failure)
{
    m_root = std::make_unique<QTemporaryDir>();
    if (!m_root->isValid()) {
        *failure = QStringLiteral("no temporary folder");
        return false;
    }
    // The temporary folder is private to its creator, so without this the postgres user could
    // create neither the data directory nor the socket in it.
    if (pgRunsAsRoot() && ::chown(QFile::encodeName(m_root->path()).constData(), pgServerUser()->pw_uid, pgServerUser()->pw_gid) != 0) {
        *failure = QStringLiteral("cannot hand %1 to the postgres user").arg(m_root->path());
        return false;
    }
    const QString data = m_root->filePath(QStringLiteral("data"));
    QString output;
    // The C locale makes sort order independent of the host's settings.
    if (!runTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"),
                QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
            &output)) {
        *failure = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    // The socket in the private folder, and no TCP listener at all.
    const QString serverOptions = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off -c synchronous_commit=off "
                                                 "-c full_page_writes=off")
                                      .arg(socketDir())
                                      .arg(kPgPort);
    // With -w, pg_ctl returns only once the server accepts connections or 60 seconds pass, so the
    // next step can connect at once.
    if (!runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data, QStringLiteral("-l"), m_root->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), serverOptions, QStringLiteral("start")},
            &output)) {
        *failure = QStringLiteral("the server did not start: ") + output;
        return false;
    }
    // Set before the database is created, so the destructor still stops the server if that step
    // fails.
    m_running = true;
    // Connects to the built-in postgres database because the target one does not exist yet.
    const PgResult made
        = script(QStringLiteral("create database %1;").arg(kPgDatabase), {QStringLiteral("-d"), QStringLiteral("postgres")});
    if (!made.ok) {
        *failure = QStringLiteral("cannot create the database: ") + made.error;
        return false;
    }
    return true;
}

bool PgCluster::applyMigrations(const QString &folder, QString *failure)
{
    // Name order is numeric order thanks to the four-digit prefix: 0002_ runs before 0010_.
    const QStringList files = QDir(folder).entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *failure = QStringLiteral("no migrations in ") + folder;
        return false;
    }
    for (const QString &file : files) {
        // Each file gets its own psql session, so session settings don't carry over. Files applied
        // before a failure stay applied.
        const PgResult applied = script({}, {QStringLiteral("-f"), QDir(folder).filePath(file)});
        if (!applied.ok) {
            *failure = file + QStringLiteral(": ") + applied.error;
            return false;
        }
    }
    return true;
}

PgResult PgCluster::script(const QString &text, const QStringList &extraArgs, const QString &workingDir) const
{
    // -X ignores the user's psqlrc, and -q, -A and -t leave bare rows to parse. ON_ERROR_STOP
    // makes a failing statement end psql with a nonzero code, and verbose errors include the
    // SQLSTATE extracted below.
    QStringList args = {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-F"),
        QString(kPgFieldSeparator), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-v"),
        QStringLiteral("VERBOSITY=verbose"), QStringLiteral("-h"), socketDir(), QStringLiteral("-p"), QString::number(kPgPort),
        QStringLiteral("-U"), QStringLiteral("postgres")};
    if (!extraArgs.contains(QStringLiteral("-d"))) {
        args += {QStringLiteral("-d"), kPgDatabase};
    }
    args += extraArgs;
    // Without a file argument the text is read from stdin. Both defaults look for "-d" and "-f" as
    // separate list entries, so a joined form such as "-dpostgres" would not be recognised.
    if (!extraArgs.contains(QStringLiteral("-f"))) {
        args += {QStringLiteral("-f"), QStringLiteral("-")};
    }
    // The client needs no other user: the socket's folder is open to root, and a non-root
    // run owns it.
    const PgProcessOutput output = pgRunProcess(pgBinDir() + QStringLiteral("/psql"), args, text.toUtf8(), workingDir);
    PgResult result;
    result.ok = output.exitCode == 0;
    for (const QString &line : QString::fromUtf8(output.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // An SQL NULL arrives as an empty field, just like an empty string.
        result.rows.append(line.split(kPgFieldSeparator));
    }
    if (!result.ok) {
        // "ERROR:  23505: duplicate key" gives state 23505 and error "duplicate key". Failures
        // without that shape, such as a refused connection, leave the state empty and report all
        // of stderr.
        static const QRegularExpression error(QStringLiteral(R"(ERROR:\s+([0-9A-Z]{5}):\s*([^\n]*))"));
        const QString errors = QString::fromUtf8(output.err);
        const auto match = error.match(errors);
        result.state = match.hasMatch() ? match.captured(1) : QString();
        result.error = match.hasMatch() ? match.captured(2) : errors.trimmed();
    }
    return result;
}

QString PgCluster::connectionUrl() const
{
    // libpq treats a host beginning with a slash as a socket directory, hence the empty host
    // before the database name.
    return QStringLiteral("postgresql://postgres@/%1?host=%2&port=%3").arg(kPgDatabase, socketDir()).arg(kPgPort);
}

QString PgCluster::socketFile() const
{
    // PostgreSQL's fixed naming scheme, here ending in .s.PGSQL.5432.
    return QStringLiteral("%1/.s.PGSQL.%2").arg(socketDir()).arg(kPgPort);
}

// Wraps the SQL in one transaction: an error ends psql before the commit, and the server rolls
// everything back. An empty role runs as the postgres superuser and ignores the claims.
PgResult PgCluster::run(const QString &sql, const PgCaller &caller) const
{
    QString text = QStringLiteral("begin;\n");
    if (!caller.role.isEmpty()) {
        // As the gateway does for each request: the token's claims, then its role.
        text += QStringLiteral("set local \"request.jwt.claims\" = %1;\n").arg(pgLiteral(QString::fromStdString(caller.claims.dump())));
        // "set local" lasts until the transaction ends. The role is inserted unquoted, so it must
        // be a valid identifier as written.
        text += QStringLiteral("set local role %1;\n").arg(caller.role);
    }
    text += sql + QStringLiteral(";\ncommit;\n");
    return script(text);
}
