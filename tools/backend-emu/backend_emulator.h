#pragma once

// A local stand-in for the hosted backend (auth, tables, remote procedures, edge
// functions, public storage) speaking its HTTP API on 127.0.0.1. Tests create one
// in-process on port 0 and steer it through this class, or through its control API under
// /__emu/, which is there only when a control token is set; `vellumar-backend-emu` runs
// one for local use of the app.

#include "emu_auth.h"
#include "emu_http.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// One request as the emulator saw it. Secrets are masked: the Authorization and apikey
// headers, the `token` query parameter and the access_token, refresh_token, password,
// code_verifier and token fields of the body. The body is otherwise byte for byte as sent.
struct EmuRequestRecord
{
    int seq = 0;
    QString method;
    QString path;
    QString query; // raw query text (token masked)
    EmuHeaderList headers;
    QString authKind; // "none", "publishable", "user", "expired", "invalid"
    QString userId; // for "user"
    QByteArray body;
    int status = 0; // 0 when no head was sent (hang, drop before head)
    QString fault; // the fault action applied, if any
    qint64 atMs = 0; // emulator clock

    QByteArray header(const QByteArray &name) const;
    Json bodyJson() const; // ordered as sent; null when the body is not JSON
    Json toJson() const;
};

class EmuAdminBilling;
class EmuFunctions;
struct EmuSchema;
class EmuStorage;
class EmuRest;
class EmuDatabase;
class EmuJwt;
class EmuPersistence;

class BackendEmulator : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        quint16 port = 0; // 0: any free port (tests); never 8484
        QString publishableKey; // random "sb_publishable_…" when empty
        QByteArray jwtSecret; // random when empty
        // The token of the control API under /__emu/; empty: no control API (it answers
        // as any unknown address does).
        QString controlToken;
        // Whether requests are kept for requestLog() and the control API (the newest 20,000).
        bool keepRequestLog = true;
        const Clock *clock = nullptr; // time base (system clock when null); advanceClock moves on top
        const EmuSchema *schema = nullptr; // tables and the rest (EmuSchema::standard() when null); must outlive the emulator
        // The work each password hash costs (Argon2id): the interactive limits unless a test
        // program that never keeps its accounts asks for the least.
        EmuPasswordHashing passwordHashing = EmuPasswordHashing::Interactive;
        // Empty: everything in memory (tests). Otherwise accounts, sessions, the rows of the
        // users' own tables and objects put after the start are kept in this folder
        // (EmuPersistence) and read back at the next start; the token signing secret too,
        // unless one is given.
        QString dataDir;
    };

    // A signed-in user as a sign-in answers it.
    struct Account
    {
        QString id;
        QString email;
        QString accessToken;
        QString refreshToken;
        qint64 expiresAt = 0; // epoch seconds
        Json session; // the whole session JSON
    };

    BackendEmulator();
    explicit BackendEmulator(Options options, QObject *parent = nullptr);
    ~BackendEmulator() override;

    // Binds 127.0.0.1. Throws StateError when the port is taken (or is 8484).
    void start();
    // Set when the saved data could not be read and was moved aside: the sentence to tell
    // the user. Empty otherwise.
    QString recoveryNotice() const;
    // While loading, requests wait unanswered, so that nobody reads a catalogue before its
    // rows are in; finishLoading() answers them.
    void beginLoading();
    void finishLoading();
    bool isLoading() const { return m_loading; }
    void stop();
    bool isRunning() const;
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString publishableKey() const { return m_options.publishableKey; }
    QString controlToken() const { return m_options.controlToken; }
    QByteArray jwtSecret() const { return m_options.jwtSecret; }

    // ---- Auth ----
    // Creates a confirmed e-mail user and signs it in. `options` as the control API's
    // /__emu/users ({"confirmed":false} leaves it unconfirmed and the tokens empty).
    Account createUser(const QString &email, const QString &password, const Json &options = Json::object());
    // Signs an existing user in with the password; throws StateError when refused.
    Account signIn(const QString &email, const QString &password);
    // A token for the user that expires `ttl` from now (negative: already expired).
    QString accessToken(const QString &userId, std::chrono::seconds ttl = std::chrono::hours(1));
    QList<EmuMail> outbox(const QString &email = {}) const;
    // The newest one-time code mailed to the address, empty when none.
    QString lastCode(const QString &email) const;
    void setNextOAuth(const Json &outcome);
    EmuAuth::Config &authConfig();
    Json user(const QString &userId) const; // the user JSON, null when unknown
    void revokeSessions(const QString &userId);
    // The account, its rows and every object below a folder named by its id.
    bool deleteUser(const QString &userId);

    // ---- Tables and storage ----
    // Adds or replaces rows (an object or a list), bypassing policies and column types:
    // values are stored as given, so tests can plant rows no client could write. Throws
    // ArgumentError for an unknown table or column.
    void seed(const QString &table, const Json &rows);
    // As seed, but a row of the users' own tables whose key is there already (a row
    // somebody wrote and the emulator kept) stays as it is.
    void seedBesideSaved(const QString &table, const Json &rows);
    Json rows(const QString &table) const; // every row, every column
    void clearTable(const QString &table);
    void putObject(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType = {});
    // An object served from a file, read at each request (a build's packs). Not kept by
    // --keep-data: the next start names the file again.
    void putObjectFile(const QString &bucket, const QString &path, const QString &filePath);
    // The object's bytes, none when the bucket holds no such object.
    std::optional<QByteArray> object(const QString &bucket, const QString &path) const;
    void setMaxRows(int maxRows);
    // The largest row a write may store, as its JSON text (a hosted project's 1 MB by default).
    void setMaxRowBytes(int maxRowBytes);
    // Refuse (400 "EMU001") reads of per-user tables that lack user_id=eq.<caller>.
    void setStrictOwnerFilter(bool strict);
    // Conformance warnings seen so far: [{"seq","method","path","kind","detail"}], kinds
    // "missing_apikey", "not_json_content_type", "unfiltered_owner_read", "read_capped",
    // "unknown_procedure".
    Json violations() const { return m_violations; }
    // Remote procedure calls received: [{"name","params","auth_kind","user_id","at_ms"}].
    Json rpcCalls(const QString &name = {}) const;

    // ---- Functions and faults ----
    // The accounts "admin-billing" serves, by e-mail address (compared in lower case);
    // empty, the default: nobody. Resets keep it. Also the control API's /__emu/admins.
    void setAdmins(const QStringList &emails);
    QStringList admins() const;
    // Reply scripts: {"match":{"body":{…},"auth":"user"|"anon-key"|"none","<field>_re":"…",
    // "<field>_count":N (a list of N elements)},
    // "times":1 (0: always), "reply":{"mode":"json"|"sse"|"raw", "status", "body", "events",
    // "raw_before", "interval_ms", "delay_ms", "then":"end"|"drop"|"stall"|"stall_ms:N", …}}
    // or {"replies":[…]}. First match wins.
    void scriptFunction(const QString &name, const Json &script);
    void clearFunctionScripts(const QString &name = {});
    // Answers the requests of a function that no script matches from their body (a reply
    // description, or none for the 501); `reset` keeps it. Only the local run installs one.
    void setFunctionResponder(const QString &name, std::function<std::optional<Json>(const Json &body)> responder);
    // Fault rules: {"match":{"method","path_re","query":{…}},"times":N (absent: always),
    // "every":N (only each N-th matching request; the others pass to later rules),
    // "action":{"type":"status"|"delay_head_ms"|"hang"|"drop_before_head"|"drop_after_bytes"|
    // "stall_after_bytes"|"stall_after_events"|"invalid_utf8"|"expired_jwt"|"rate_limit"|"pgrst", …}}.
    void injectFault(const Json &rule);
    void clearFaults();

    // ---- Clock ----
    QDateTime now() const;
    qint64 nowMs() const;
    void advanceClock(std::chrono::milliseconds by);
    void setNow(const QDateTime &moment);

    // ---- Request log ----
    QList<EmuRequestRecord> requestLog() const { return m_log; }
    // Requests whose method matches (empty: any) and whose path starts with `pathPrefix`.
    QList<EmuRequestRecord> requests(const QString &method, const QString &pathPrefix = {}) const;
    int requestCount(const QString &method, const QString &pathPrefix = {}) const;
    void clearRequestLog();

    // Clears users, sessions, rows, objects, scripts, faults, logs and the clock offset.
    void reset();

    // The HTTP handler; public so tests can call it without sockets.
    HttpResponse handle(const HttpRequest &request);

signals:
    // As soon as a request's reply (or its fault) has been decided, before any byte is sent.
    void requestLogged(int seq);

private:
    struct FaultRule
    {
        QString method;
        QString pathPattern;
        Json query;
        int remaining = -1;
        int every = 0; // 0 or 1: every matching request
        int matched = 0;
        Json action;
    };

    HttpResponse answer(const HttpRequest &request);
    HttpResponse route(const HttpRequest &request, const EmuCaller &caller, const QString &surface);
    void restoreSaved();
    void saveChanges();
    // Reads the saved usage calls in, the first time anything may read or write them.
    void loadUsageLog() const;
    HttpResponse control(const HttpRequest &request);
    EmuCaller classify(const HttpRequest &request) const;
    const FaultRule *takeFault(const HttpRequest &request);
    HttpResponse faultResponse(const Json &action, const QString &surface, bool &handled);
    void warn(const std::string &kind, const std::string &detail);
    void applyAfterFault(const Json &action, HttpResponse &response);
    qint64 nowUs() const;
    // Keeps an object put after the start for the next start (with a data folder).
    void keepObjectWrite(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType);
    void forgetObjectWrite(const QString &bucket, const QString &path);
    // Deletes the account, its rows and every object below its folders.
    bool forgetUser(const std::string &userId);

    Options m_options;
    std::unique_ptr<EmuPersistence> m_persistence;
    bool m_loading = false;
    mutable bool m_usageLogPending = false;
    // Accounts, tokens or sessions may differ from what was saved last (an auth request,
    // a control call, the test API), so the next save compares them.
    bool m_authMayHaveChanged = true;
    std::map<std::string, QByteArray> m_objectWrites; // objects put after the start, as saved records
    bool m_objectWritesChanged = false;
    std::unique_ptr<EmuJwt> m_jwt;
    std::unique_ptr<EmuDatabase> m_database;
    std::unique_ptr<EmuRest> m_rest;
    std::unique_ptr<EmuAuth> m_auth;
    std::unique_ptr<EmuAdminBilling> m_adminBilling;
    std::unique_ptr<EmuFunctions> m_functions;
    std::unique_ptr<EmuStorage> m_storage;
    EmuHttpServer *m_server = nullptr;
    QList<FaultRule> m_faults;
    QList<EmuRequestRecord> m_log;
    Json m_violations = Json::array();
    const HttpRequest *m_current = nullptr;
    int m_currentSeq = 0;
    int m_nextSeq = 1;
    qint64 m_clockOffsetMs = 0;
};
