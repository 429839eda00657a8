#pragma once

// A throwaway PostgreSQL 15 cluster for the migration suite: initdb into a temporary
// folder, a server that listens on a Unix socket in that folder only (no TCP), and psql
// sessions that act as one of the API's roles with a token's claims, as the API gateway
// does per request. The server refuses to run as root, so under root it runs as the
// `postgres` user the Debian package makes.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// What one psql session answered.
struct PgResult
{
    bool ok = false;
    QString state; // the SQLSTATE of the error ("42501"), empty when it went through
    QString error; // the error's message
    // The rows the session printed, each as its fields' text; a row of one empty field
    // prints nothing and is not among them.
    QList<QStringList> rows;

    // The only field of the only row ("" when there is none).
    QString value() const { return rows.isEmpty() || rows.front().isEmpty() ? QString() : rows.front().front(); }
};

// Who a session acts as: a role of the API and the claims of its token.
struct PgCaller
{
    QString role; // "anon", "authenticated", "service_role"; empty: the superuser itself
    Json claims = Json::object();

    static PgCaller superuser() { return {}; }
    static PgCaller anon() { return {QStringLiteral("anon"), Json{{"role", "anon"}}}; }
    static PgCaller user(const QString &id)
    {
        return {QStringLiteral("authenticated"), Json{{"sub", id.toStdString()}, {"role", "authenticated"}}};
    }
};

class PgCluster
{
public:
    // Why the suite cannot run here (no PostgreSQL 15, root without a postgres user), or empty.
    static QString unavailableReason();

    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Makes the cluster, starts its server and creates the database; false with the
    // reason in `failure` when a step fails.
    bool start(QString *failure);
    // Applies the files of `folder` named NNNN_*.sql in the order of their names; false
    // with the file and psql's error in `failure`.
    bool applyMigrations(const QString &folder, QString *failure);
    // The SQL in one transaction, as `caller`.
    PgResult run(const QString &sql, const PgCaller &caller = PgCaller::superuser()) const;
    // Runs a psql script of the caller's own (meta-commands allowed), as the superuser,
    // from `workingDir` when given (a script's \copy reads files relative to it).
    PgResult script(const QString &text, const QStringList &extraArgs = {}, const QString &workingDir = {}) const;
    // The database as a client outside this program reaches it: a libpq URL of the
    // superuser through the server's socket ("postgresql://postgres@/db?host=…&port=…").
    QString connectionUrl() const;
    // The server's socket file, for a client that must be let reach it by name.
    QString socketFile() const;

private:
    bool runTool(const QString &tool, const QStringList &args, QString *output) const;
    QString socketDir() const;

    std::unique_ptr<QTemporaryDir> m_root;
    bool m_running = false;
};

// `text` as an SQL string literal.
QString pgLiteral(const QString &text);
