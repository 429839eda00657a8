/*
 * Runs a local HTTP backend with REST, auth, functions and storage surfaces, plus a token-guarded
 * control API under "/__emu" for tests. A request enters through handle(), which may defer it
 * during loading; answer() then logs it and applies injected faults, and route() checks the key
 * and the caller before passing it to the service for its surface. The services share one database
 * and one adjustable clock. With a data directory, saved state is restored at construction, and
 * changes are written out before the reply to a request other than GET or HEAD is returned.
 */
#include "backend_emulator.h"
#include "emu_persistence.h"

#include "emu_admin_billing.h"
#include "emu_functions.h"
#include "emu_jwt.h"
#include "emu_rest.h"
#include "emu_schema.h"
#include "emu_storage.h"

#include "utils/errors.h"
#include "utils/log.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// The end of the JSON string whose opening quote is at `open` (one past its closing
// quote), or -1 when it does not end.
qsizetype stringEnd(const QByteArray &text, qsizetype open)
{
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == '\\') {
            // Steps over the escaped character too, so that the quote in "a\"b" does not end the
            // string.
            ++i;
        } else if (text.at(i) == '"') {
            return i + 1;
        }
    }
    return -1;
}

// Skips the four characters JSON counts as white space. The result may equal text.size(), so
// callers compare it with the size before they read a byte there.
qsizetype skipBlanks(const QByteArray &text, qsizetype at)
{
    while (at < text.size() && (text.at(at) == ' ' || text.at(at) == '\t' || text.at(at) == '\n' || text.at(at) == '\r')) {
        ++at;
    }
    return at;
}

// The body with the string value of every secret member ("password", tokens) replaced
// by "***", and everything else as sent. A linear scan: a secret of any length is masked.
QByteArray redactBody(const QByteArray &body)
{
    // The names carry their quotes because they are compared with the raw slice of the body,
    // quotes included.
    static const QList<QByteArray> secretKeys = {"\"access_token\"", "\"refresh_token\"", "\"password\"", "\"code_verifier\"", "\"token\""};
    if (!body.contains('"')) {
        return body;
    }
    QByteArray out;
    // Everything before this position has already gone to the output. It moves only when a secret
    // is replaced, so unchanged stretches are copied in one piece.
    qsizetype copied = 0;
    qsizetype at = body.indexOf('"');
    while (at >= 0) {
        const qsizetype keyEnd = stringEnd(body, at);
        if (keyEnd < 0) {
            break;
        }
        const qsizetype colon = skipBlanks(body, keyEnd);
        const bool secret = colon < body.size() && body.at(colon) == ':' && secretKeys.contains(body.mid(at, keyEnd - at));
        // After a string that is no secret key the scan goes on right behind it, so values are
        // looked at as well and nested objects need no extra handling. In
        // {"email":"a","password":"b"} the string "a" is passed over because no colon follows it,
        // and then "password" is found and its value replaced.
        qsizetype next = keyEnd;
        if (secret) {
            const qsizetype value = skipBlanks(body, colon + 1);
            if (value < body.size() && body.at(value) == '"') {
                const qsizetype valueEnd = stringEnd(body, value);
                // A secret value that never closes is masked to the end of the body, so a cut-off
                // request does not leave part of it in the log. A value that is not a string stays
                // as sent.
                const qsizetype stop = valueEnd < 0 ? body.size() : valueEnd;
                out += body.mid(copied, value - copied);
                out += "\"***\"";
                copied = stop;
                next = stop;
            }
        }
        at = next < body.size() ? body.indexOf('"', next) : -1;
    }
    out += body.mid(copied);
    return out;
}

QString redactQuery(const QByteArray &rawQuery)
{
    // The first group ties the name to the start of the query or to an "&", so "mytoken=1" is left
    // alone. Both groups are put back: "a=1&token=x&b=2" becomes "a=1&token=***&b=2".
    static const QRegularExpression secretParam(QStringLiteral(R"((^|&)(token|apikey|access_token|refresh_token)=[^&]*)"));
    QString text = QString::fromLatin1(rawQuery);
    text.replace(secretParam, QStringLiteral("\\1\\2=***"));
    return text;
}

EmuHeaderList redactHeaders(const EmuHeaderList &headers)
{
    EmuHeaderList out;
    for (const auto &[name, value] : headers) {
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0) {
            // The scheme stays readable for whoever checks the log: "Bearer abc" becomes "Bearer
            // ***". A value without a space is masked whole.
            const qsizetype space = value.indexOf(' ');
            out.append({name, (space > 0 ? value.left(space) + " " : QByteArray()) + "***"});
        } else if (name.compare("apikey", Qt::CaseInsensitive) == 0 || name.compare("X-Emu-Token", Qt::CaseInsensitive) == 0) {
            out.append({name, "***"});
        } else {
            out.append({name, value});
        }
    }
    return out;
}

// A blank body counts as an empty object, so control endpoints that need no input can be called
// without one. What parseJson() throws on a malformed body is left to the caller; control()
// answers it with 400.
Json bodyOrEmpty(const HttpRequest &request)
{
    if (request.body.trimmed().isEmpty()) {
        return Json::object();
    }
    return parseJson(request.body);
}

// The keys are tried in the order given and the first one holding a number wins, which lets a
// fault rule use any of several names. A key with a value of another type is passed over, not
// reported.
int intField(const Json &object, std::initializer_list<const char *> keys, int fallback)
{
    for (const char *key : keys) {
        if (object.contains(key) && object[key].is_number()) {
            return object[key].get<int>();
        }
    }
    return fallback;
}

// A token signed here whose `sub` names no user (one deleted since, or minted elsewhere
// with this secret): the hosted project's rows would refuse it at their foreign key to
// the users; here the gateway refuses it before any row is read.
HttpResponse restUnknownUser()
{
    HttpResponse response = EmuRest::error(401, "PGRST301", "JWT names no user", nullptr, "Sign in again.");
    response.setHeader("WWW-Authenticate", R"(Bearer error="invalid_token", error_description="JWT names no user")");
    return response;
}

// Serves both kinds of refused token: with expired false the code and the header speak of a bad
// signature instead. The code and the header text have to agree, so both hang on the same flag.
HttpResponse restExpired(bool expired)
{
    HttpResponse response
        = expired ? EmuRest::error(401, "PGRST303", "JWT expired") : EmuRest::error(401, "PGRST301", "JWSError JWSInvalidSignature");
    response.setHeader("WWW-Authenticate",
        expired ? R"(Bearer error="invalid_token", error_description="JWT expired")"
                : R"(Bearer error="invalid_token", error_description="JWSError JWSInvalidSignature")");
    return response;
}

} // namespace

// Header names are compared without regard to case, the first match wins, and a missing header
// gives an empty value. The values are the ones stored in the record, which answer() has already
// masked.
QByteArray EmuRequestRecord::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// A blank body and one that is not JSON both come back as null, so a test can ask for the body of
// any record without catching an exception.
Json EmuRequestRecord::bodyJson() const
{
    try {
        return body.trimmed().isEmpty() ? Json(nullptr) : parseJson(body);
    } catch (const std::exception &) {
        return nullptr;
    }
}

Json EmuRequestRecord::toJson() const
{
    Json headerList = Json::array();
    for (const auto &[name, value] : headers) {
        headerList.push_back(Json::array({name.toStdString(), value.toStdString()}));
    }
    // The body passes through QString first, which replaces bytes that are not valid UTF-8, so the
    // record can be written out as JSON text.
    return Json{{"seq", seq}, {"method", method.toStdString()}, {"path", path.toStdString()}, {"query", query.toStdString()},
        {"headers", headerList}, {"auth_kind", authKind.toStdString()}, {"user_id", userId.toStdString()},
        {"body", QString::fromUtf8(body).toStdString()}, {"status", status}, {"fault", fault.toStdString()}, {"at_ms", atMs}};
}

BackendEmulator::BackendEmulator()
    : BackendEmulator(Options{})
{ }

// The order of construction matters. The secret must be settled before the JWT signer and the
// storage use it, and the signer and the database must exist before the services that take
// references to them. The server comes after the services it dispatches to, and saved state is
// restored at the very end, when database, storage and auth can take it.
BackendEmulator::BackendEmulator(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    if (m_options.publishableKey.isEmpty()) {
        // Without a configured key a new random one is made, so it differs from one construction
        // to the next.
        m_options.publishableKey = QStringLiteral("sb_publishable_") + QString::fromLatin1(randomToken(18));
    }
    if (!m_options.dataDir.isEmpty()) {
        // The usage calls only the admin dashboard counts wait in the file (loadUsageLog).
        m_persistence
            = std::make_unique<EmuPersistence>(m_options.dataDir, std::set<std::string>{std::string("table:") + EmuUsageLog::kTable});
        // Set only together with m_persistence, which is why loadUsageLog() can use the pointer
        // without checking it once this flag is true.
        m_usageLogPending = true;
        if (m_options.jwtSecret.isEmpty()) {
            // Kept, so that the sessions of a saved emulator stay valid across restarts.
            m_options.jwtSecret = m_persistence->setting(QStringLiteral("jwt_secret"), [] { return randomToken(32); });
        }
    }
    // Reached with an empty secret only when there is no data directory. Tokens signed with this
    // secret are then worthless to the next emulator.
    if (m_options.jwtSecret.isEmpty()) {
        m_options.jwtSecret = randomToken(32);
    }
    m_jwt = std::make_unique<EmuJwt>(m_options.jwtSecret);
    const EmuSchema &schema = m_options.schema ? *m_options.schema : EmuSchema::standard();
    m_database = std::make_unique<EmuDatabase>(schema);
    auto clock = [this] { return nowUs(); };
    m_rest = std::make_unique<EmuRest>(*m_database, clock);
    m_rest->setWarn([this](const std::string &kind, const std::string &detail) { warn(kind, detail); });
    m_auth = std::make_unique<EmuAuth>(*m_database, *m_jwt, clock, m_options.passwordHashing);
    m_adminBilling = std::make_unique<EmuAdminBilling>(
        *m_database, [this] { return m_auth->accountSummaries(); }, [this] { return nowMs(); });
    m_functions = std::make_unique<EmuFunctions>(
        *m_database,
        [this](const std::string &userId) { return forgetUser(userId); },
        [this] { return nowMs(); }, m_adminBilling.get());
    m_storage = std::make_unique<EmuStorage>(
        schema, [this] { return nowMs(); }, m_options.jwtSecret);
    // The listeners note writes and removals for the next save. putObject() makes its own note by
    // calling keepObjectWrite() directly.
    m_storage->setWriteListener([this](const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType) {
        keepObjectWrite(bucket, path, bytes, contentType);
    });
    m_storage->setRemoveListener([this](const QString &bucket, const QString &path) { forgetObjectWrite(bucket, path); });
    m_server = new EmuHttpServer([this](const HttpRequest &request) { return handle(request); }, this);
    if (m_persistence) {
        restoreSaved();
    }
}

BackendEmulator::~BackendEmulator()
{
    // The server is closed before the members are destroyed, since its handler calls into them.
    stop();
}

void BackendEmulator::start()
{
    if (m_server->isListening()) {
        return;
    }
    m_server->listen(m_options.port);
    // The issuer contains the port, which is read from the server, so this has to follow listen().
    // Calling start() while already listening changes nothing.
    m_auth->setIssuer(baseUrl() + QStringLiteral("/auth/v1"));
}

void BackendEmulator::stop()
{
    if (m_server) {
        m_server->close();
    }
}

bool BackendEmulator::isRunning() const
{
    return m_server->isListening();
}

quint16 BackendEmulator::port() const
{
    return m_server->port();
}

QString BackendEmulator::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// Microseconds are only scaled milliseconds, so two calls within the same millisecond return the
// same value; it cannot be used to order rows.
qint64 BackendEmulator::nowUs() const
{
    return nowMs() * 1000;
}

// The offset is added to a base clock that keeps running, so time goes on after setNow() or
// advanceClock() and is not frozen. The REST, auth, function and storage services get their time
// from here.
qint64 BackendEmulator::nowMs() const
{
    const Clock &base = m_options.clock ? *m_options.clock : Clock::system();
    return base.nowMs() + m_clockOffsetMs;
}

QDateTime BackendEmulator::now() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
}

void BackendEmulator::advanceClock(std::chrono::milliseconds by)
{
    m_clockOffsetMs += by.count();
}

void BackendEmulator::setNow(const QDateTime &moment)
{
    const Clock &base = m_options.clock ? *m_options.clock : Clock::system();
    // Replaces the offset instead of adding to it, so earlier advances are forgotten. With the
    // base at 1000 and a moment of 5000 the offset becomes 4000, and when the base reaches 1500
    // nowMs() gives 5500.
    m_clockOffsetMs = moment.toMSecsSinceEpoch() - base.nowMs();
}

// ---- Test API ----

static BackendEmulator::Account accountFrom(const Json &session)
{
    BackendEmulator::Account account;
    account.id = qs(session["user"]["id"].get<std::string>());
    account.email = qs(session["user"]["email"].get<std::string>());
    account.accessToken = qs(session["access_token"].get<std::string>());
    account.refreshToken = qs(session["refresh_token"].get<std::string>());
    account.expiresAt = session["expires_at"].get<qint64>();
    account.session = session;
    return account;
}

BackendEmulator::Account BackendEmulator::createUser(const QString &email, const QString &password, const Json &options)
{
    m_authMayHaveChanged = true;
    Json all = options.is_object() ? options : Json::object();
    // The arguments are written after the options are copied, so they win over an "email" or
    // "password" found there.
    all["email"] = ss(email);
    all["password"] = ss(password);
    const std::string id = m_auth->createUser(all);
    // Accounts are confirmed unless the options say otherwise. An unconfirmed one gets no session,
    // so its tokens are empty and its session is null; the "users" endpoint relies on that null to
    // leave the session out of its reply.
    if (!all.value("confirmed", true)) {
        Account account;
        account.id = qs(id);
        account.email = email.trimmed().toLower();
        return account;
    }
    return accountFrom(m_auth->issueSession(id));
}

BackendEmulator::Account BackendEmulator::signIn(const QString &email, const QString &password)
{
    m_authMayHaveChanged = true;
    // Builds the same password-grant request a client would send, so the auth service applies its
    // own rules to it. It goes straight to that service, and so is neither logged nor subject to
    // fault rules. Any status but 200 becomes a StateError carrying the reply's body.
    HttpRequest request;
    request.method = "POST";
    request.body = toJsonBytes(Json{{"email", ss(email)}, {"password", ss(password)}});
    request.query = {{QStringLiteral("grant_type"), QStringLiteral("password")}};
    const HttpResponse response = m_auth->handle(request, QStringLiteral("token"), EmuCaller{});
    if (response.status != 200) {
        throw StateError(QStringLiteral("sign-in refused: %1").arg(QString::fromUtf8(response.body)));
    }
    return accountFrom(parseJson(response.body));
}

QString BackendEmulator::accessToken(const QString &userId, std::chrono::seconds ttl)
{
    // The flag goes up before the call, as in the other methods here that touch accounts, so that
    // the next save writes the auth records again.
    m_authMayHaveChanged = true;
    return QString::fromLatin1(m_auth->mintAccessToken(ss(userId), ttl.count()));
}

QList<EmuMail> BackendEmulator::outbox(const QString &email) const
{
    const auto mails = m_auth->outbox(email);
    return QList<EmuMail>(mails.begin(), mails.end());
}

QString BackendEmulator::lastCode(const QString &email) const
{
    // The newest mail is taken to be the last in the list. Without any mail the code is an empty
    // string, not an error.
    const auto mails = m_auth->outbox(email);
    return mails.empty() ? QString() : mails.back().code;
}

void BackendEmulator::setNextOAuth(const Json &outcome)
{
    m_auth->setNextOAuth(outcome);
}

EmuAuth::Config &BackendEmulator::authConfig()
{
    return m_auth->config();
}

Json BackendEmulator::user(const QString &userId) const
{
    return m_auth->userJson(ss(userId));
}

void BackendEmulator::revokeSessions(const QString &userId)
{
    m_authMayHaveChanged = true;
    m_auth->revokeUserSessions(ss(userId));
}

bool BackendEmulator::deleteUser(const QString &userId)
{
    return forgetUser(ss(userId));
}

bool BackendEmulator::forgetUser(const std::string &userId)
{
    m_authMayHaveChanged = true;
    // Everything of the account goes: its rows (with the auth service's cascades) and
    // every object below its own folders.
    m_storage->removeUserFolders(userId);
    return m_auth->deleteUser(userId);
}

void BackendEmulator::seed(const QString &table, const Json &rows)
{
    // The saved usage calls have to be in the table before anything is added to it. saveChanges()
    // counts on nobody having written that table while they still wait in the file.
    loadUsageLog();
    m_database->seed(ss(table), rows, nowUs());
}

void BackendEmulator::seedBesideSaved(const QString &table, const Json &rows)
{
    loadUsageLog();
    const EmuTable *known = m_database->schema().table(ss(table));
    // The last argument is true only for a table the schema knows and whose policy is Owner. An
    // unknown name passes false.
    m_database->seed(ss(table), rows, nowUs(), known && known->policy == EmuPolicy::Owner);
}

QString BackendEmulator::recoveryNotice() const
{
    return m_persistence ? m_persistence->recoveryNotice() : QString();
}

// From here until finishLoading(), handle() defers incoming requests and keepObjectWrite() notes
// nothing, so objects put in by the start-up are not written to the data directory.
void BackendEmulator::beginLoading()
{
    m_loading = true;
}

void BackendEmulator::finishLoading()
{
    if (!m_loading) {
        return;
    }
    // Has to be lowered before resumeDeferred() at the end, because handle() would otherwise defer
    // the same requests again.
    m_loading = false;
    m_database->dropKeyIndexes();
#ifdef __GLIBC__
    // The parsed start-up files are gone: hand their freed heap back to the system, or it
    // stays counted in the backend's resident memory.
    malloc_trim(0);
#endif
    if (m_persistence) {
        // What the start-up files put into the users' tables is no user's writing: it
        // counts as saved, so only a later change of it is written.
        for (const EmuTable &table : m_database->schema().tables) {
            if (table.kept) {
                // Without this the first save after the start would write every seeded row as if a
                // user had changed it.
                m_database->rowTable(table.name).forgetChanges();
            }
        }
    }
    // Comes last, so that the waiting requests find the tables complete and their own changes are
    // the ones recorded.
    m_server->resumeDeferred();
}

// Feeds the saved records back by kind: "table:" kinds go to the database, "storage:objects" to
// the storage, and the whole set to the auth service, which is handed everything unfiltered.
// Problems with a table or an object are printed and passed over, so one bad record does not stop
// the emulator from starting.
void BackendEmulator::restoreSaved()
{
    const EmuPersistence::Records &saved = m_persistence->records();
    for (const auto &[kind, records] : saved) {
        if (kind.starts_with("table:")) {
            const std::string table = kind.substr(6);
            Json rows = Json::array();
            try {
                for (const auto &[id, bytes] : records) {
                    // The rows of a table are parsed inside the same try as the seeding, so one
                    // unreadable row leaves out that whole table. Objects below are handled one at
                    // a time instead.
                    rows.push_back(parseJsonObject(bytes));
                }
                m_database->seed(table, rows, nowUs());
            } catch (const std::exception &error) {
                // A table or column a later schema dropped: the rest still loads.
                debugPrint(QStringLiteral("[backend] saved rows of %1 left out: %2").arg(qs(table), QString::fromUtf8(error.what())));
            }
        } else if (kind == "storage:objects") {
            for (const auto &[id, bytes] : records) {
                try {
                    const Json object = parseJsonObject(bytes);
                    m_storage->put(qs(object.value("bucket", std::string())), qs(object.value("path", std::string())),
                        QByteArray::fromBase64(QByteArray::fromStdString(object.value("base64", std::string()))),
                        QByteArray::fromStdString(object.value("content_type", std::string())));
                    // The record goes back into the map because saveChanges() hands over the whole
                    // map when any object changed, not only the new entries.
                    m_objectWrites[id] = bytes;
                } catch (const std::exception &error) {
                    debugPrint(QStringLiteral("[backend] a saved object was left out: ") + QString::fromUtf8(error.what()));
                }
            }
        }
    }
    m_auth->restore(saved);
    for (const EmuTable &table : m_database->schema().tables) {
        if (!EmuDatabase::isCompact(table)) {
            // Seeding marks rows as changed, but these came from the file just now. Clearing the
            // marks keeps the next save down to real changes.
            m_database->rowTable(table.name).forgetChanges();
        }
    }
}

// Reads the saved usage calls the first time something needs them. It is const because read-only
// calls such as rows() trigger it as well. Every method that reads or writes that table from
// outside has to call it first.
void BackendEmulator::loadUsageLog() const
{
    if (!m_usageLogPending) {
        return;
    }
    // Lowered before the read, so the file is tried once only; after a failure the saved calls
    // stay out of memory for the rest of the run.
    m_usageLogPending = false;
    const std::map<std::string, QByteArray> *kept = nullptr;
    try {
        kept = &m_persistence->readDeferred(std::string("table:") + EmuUsageLog::kTable);
    } catch (const StateError &error) {
        debugPrint(QStringLiteral("[backend] the saved usage calls could not be read: ") + error.message());
        return;
    }
    Json rows = Json::array();
    // Each call is parsed in its own try, so a damaged one costs only itself.
    for (const auto &[id, bytes] : *kept) {
        try {
            rows.push_back(parseJsonObject(bytes));
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[backend] a saved usage call was left out: ") + QString::fromUtf8(error.what()));
        }
    }
    try {
        m_database->seed(EmuUsageLog::kTable, rows, nowUs());
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[backend] the saved usage calls were left out: ") + QString::fromUtf8(error.what()));
    }
    // The rows came from the file and need not be written back to it.
    m_database->rowTable(EmuUsageLog::kTable).forgetChanges();
}

// Hands two kinds of data to the persistence: account records and stored objects as complete sets,
// and table rows one by one. The complete sets are built only when their flag is up, so a request
// that changed a single row does not serialise the accounts.
void BackendEmulator::saveChanges()
{
    // While the saved usage calls wait in the file nothing has written that table: every
    // path that records a call reads them in first.
    EmuPersistence::Records whole;
    if (m_authMayHaveChanged) {
        whole = m_auth->records();
    }
    if (m_objectWritesChanged) {
        whole["storage:objects"] = m_objectWrites;
    }
    // Only the rows that changed are written, each under its primary key.
    EmuPersistence::Changes changes;
    std::vector<std::pair<const EmuTable *, std::set<std::string>>> taken;
    for (const EmuTable &table : m_database->schema().tables) {
        if (!table.kept) {
            continue;
        }
        EmuRowTable &rows = m_database->rowTable(table.name);
        // Taking the keys also empties the table's own list of changes, so they have to be
        // remembered in taken until the save has succeeded.
        std::set<std::string> keys = rows.takeChanges();
        if (keys.empty()) {
            continue;
        }
        auto &records = changes["table:" + table.name];
        for (const std::string &key : keys) {
            const Json *row = rows.find(key);
            // A changed key whose row can no longer be found was deleted, and the empty optional
            // tells the persistence so. If row "a" was edited and row "b" removed, "a" maps to its
            // JSON and "b" to nothing.
            records[key] = row ? std::optional<QByteArray>(toJsonBytes(*row)) : std::nullopt;
        }
        taken.emplace_back(&table, std::move(keys));
    }
    try {
        m_persistence->save(whole, changes);
    } catch (const StateError &) {
        // Still to be written: the next save tries these rows again.
        for (auto &[table, keys] : taken) {
            m_database->rowTable(table->name).markChanged(keys);
        }
        // Passed on so that handle() can answer 503 in place of a success that is not on disk.
        throw;
    }
    // Lowered only after the save went through. After a failure they stay up and the accounts and
    // objects are written by the next attempt.
    m_authMayHaveChanged = false;
    m_objectWritesChanged = false;
}

Json BackendEmulator::rows(const QString &table) const
{
    loadUsageLog();
    Json list = Json::array();
    m_database->forEachRow(ss(table), [&](const Json &row) { list.push_back(row); });
    return list;
}

void BackendEmulator::clearTable(const QString &table)
{
    loadUsageLog();
    m_database->clearTable(ss(table));
}

void BackendEmulator::putObject(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    m_storage->put(bucket, path, bytes, contentType);
    keepObjectWrite(bucket, path, bytes, contentType);
}

void BackendEmulator::keepObjectWrite(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    // The packs a start loads are read again at the next start; what comes later is kept.
    if (m_persistence && !m_loading) {
        // Bucket and path together identify the object, so writing the same path again replaces
        // the earlier note.
        const std::string id = ss(bucket) + '/' + ss(path);
        m_objectWrites[id] = toJsonBytes(Json{{"bucket", ss(bucket)}, {"path", ss(path)}, {"content_type", contentType.toStdString()},
            {"base64", bytes.toBase64().toStdString()}});
        m_objectWritesChanged = true;
    }
}

std::optional<QByteArray> BackendEmulator::object(const QString &bucket, const QString &path) const
{
    return m_storage->bytes(bucket, path);
}

void BackendEmulator::forgetObjectWrite(const QString &bucket, const QString &path)
{
    // Erase reports how many entries went. Removing an object that was never noted, such as one
    // from a start-up pack, therefore causes no new save.
    if (m_persistence && m_objectWrites.erase(ss(bucket) + '/' + ss(path)) > 0) {
        m_objectWritesChanged = true;
    }
}

void BackendEmulator::putObjectFile(const QString &bucket, const QString &path, const QString &filePath)
{
    // Unlike putObject(), this makes no note for the data directory, so the caller has to register
    // the file again after a restart.
    m_storage->putFile(bucket, path, filePath);
}

void BackendEmulator::setMaxRows(int maxRows)
{
    m_rest->config().maxRows = maxRows;
}

void BackendEmulator::setMaxRowBytes(int maxRowBytes)
{
    m_rest->config().maxRowBytes = maxRowBytes;
}

void BackendEmulator::setStrictOwnerFilter(bool strict)
{
    m_rest->config().strictOwnerFilter = strict;
}

void BackendEmulator::warn(const std::string &kind, const std::string &detail)
{
    // m_current is set only while answer() is working on a request. Outside of one, the method and
    // path are empty and the number is that of the last request.
    Json entry = {{"seq", m_currentSeq}, {"method", m_current ? m_current->method.toStdString() : std::string()},
        {"path", m_current ? ss(m_current->path) : std::string()}, {"kind", kind}, {"detail", detail}};
    // Keeps the list at 20000 entries at most by dropping the oldest before adding the next.
    if (m_violations.size() >= 20000) {
        m_violations.erase(m_violations.begin());
    }
    m_violations.push_back(entry);
}

Json BackendEmulator::rpcCalls(const QString &name) const
{
    Json list = Json::array();
    for (const EmuRpcCall &call : m_rest->rpcCalls()) {
        if (name.isEmpty() || call.name == ss(name)) {
            list.push_back({{"name", call.name}, {"params", call.params}, {"auth_kind", ss(call.callerKind)}, {"user_id", call.userId},
                {"at_ms", call.atMs}});
        }
    }
    return list;
}

void BackendEmulator::setAdmins(const QStringList &emails)
{
    m_adminBilling->setAdmins(emails);
}

QStringList BackendEmulator::admins() const
{
    return m_adminBilling->admins();
}

void BackendEmulator::scriptFunction(const QString &name, const Json &script)
{
    m_functions->addScript(name, script);
}

void BackendEmulator::clearFunctionScripts(const QString &name)
{
    m_functions->clearScripts(name);
}

void BackendEmulator::setFunctionResponder(const QString &name, std::function<std::optional<Json>(const Json &body)> responder)
{
    m_functions->setResponder(name, std::move(responder));
}

// Checks a rule completely before storing it, so a bad one is refused when it is added and not in
// the middle of a later request. Throws ArgumentError for a missing or unknown action type, a bad
// pattern or a negative "every".
void BackendEmulator::injectFault(const Json &rule)
{
    if (!rule.is_object() || !rule.contains("action") || !rule["action"].is_object() || !rule["action"].contains("type")) {
        throw ArgumentError(QStringLiteral("a fault rule needs an \"action\" with a \"type\""));
    }
    static const QStringList known
        = {QStringLiteral("status"), QStringLiteral("delay_head_ms"), QStringLiteral("hang"), QStringLiteral("drop_before_head"),
            QStringLiteral("drop_after_bytes"), QStringLiteral("stall_after_bytes"), QStringLiteral("stall_after_events"),
            QStringLiteral("invalid_utf8"), QStringLiteral("expired_jwt"), QStringLiteral("rate_limit"), QStringLiteral("pgrst")};
    const QString type = qs(rule["action"]["type"].get<std::string>());
    if (!known.contains(type)) {
        throw ArgumentError(QStringLiteral("unknown fault action %1").arg(type));
    }
    FaultRule fault;
    const Json match = rule.value("match", Json::object());
    // Upper case, because takeFault() compares the method with the request's exactly. An empty
    // method or pattern matches any request.
    fault.method = qs(match.value("method", std::string())).toUpper();
    fault.pathPattern = qs(match.value("path_re", std::string()));
    if (!QRegularExpression(fault.pathPattern).isValid()) {
        throw ArgumentError(QStringLiteral("invalid path_re"));
    }
    fault.query = match.value("query", Json::object());
    // Left at -1 the rule stays until it is cleared. A positive number is counted down by
    // takeFault(): with 2 the rule serves two requests, and answer() removes it once it has
    // reached 0.
    fault.remaining = rule.value("times", -1);
    fault.every = rule.value("every", 0);
    if (fault.every < 0) {
        throw ArgumentError(QStringLiteral("\"every\" must not be negative"));
    }
    fault.action = rule["action"];
    m_faults.append(fault);
}

void BackendEmulator::clearFaults()
{
    m_faults.clear();
}

// An empty method matches any, and so does an empty prefix. The records are copied out, so the
// result does not change when the log grows or is cleared.
QList<EmuRequestRecord> BackendEmulator::requests(const QString &method, const QString &pathPrefix) const
{
    QList<EmuRequestRecord> out;
    for (const EmuRequestRecord &record : m_log) {
        if ((method.isEmpty() || record.method.compare(method, Qt::CaseInsensitive) == 0) && record.path.startsWith(pathPrefix)) {
            out.append(record);
        }
    }
    return out;
}

int BackendEmulator::requestCount(const QString &method, const QString &pathPrefix) const
{
    return int(requests(method, pathPrefix).size());
}

void BackendEmulator::clearRequestLog()
{
    m_log.clear();
}

void BackendEmulator::reset()
{
    m_authMayHaveChanged = true;
    // The saved calls still waiting in the file must not be read in later, or they would reappear
    // in a database that was just emptied.
    m_usageLogPending = false;
    m_database->clear();
    m_auth->clear();
    m_functions->clearScripts();
    m_storage->clear();
    m_rest->clearRpcCalls();
    // Settings changed by a test go back to their defaults along with the data, so that one test's
    // limits or token lifetimes do not reach the next.
    m_rest->config() = EmuRest::Config{};
    m_auth->config() = EmuAuth::Config{};
    m_faults.clear();
    m_log.clear();
    m_violations = Json::array();
    m_clockOffsetMs = 0;
}

// ---- Dispatch ----

EmuCaller BackendEmulator::classify(const HttpRequest &request) const
{
    // Starts with the default kind, which is what a request without an Authorization header keeps.
    // A header that is there but unusable is reported as Invalid instead, and route() treats the
    // two differently.
    EmuCaller caller;
    const QByteArray authorization = request.header("Authorization").trimmed();
    if (authorization.isEmpty()) {
        return caller;
    }
    // The scheme is matched in any letter case; its seven characters, space included, are then cut
    // off.
    if (!authorization.toLower().startsWith("bearer ")) {
        caller.kind = EmuCaller::Kind::Invalid;
        return caller;
    }
    const QByteArray token = authorization.mid(7).trimmed();
    // The publishable key may be sent as the bearer value. It is compared first because it is not
    // a token of a signed-in user and is not meant for verify().
    if (constantTimeEquals(token, m_options.publishableKey.toUtf8())) {
        caller.kind = EmuCaller::Kind::PublishableKey;
        return caller;
    }
    const EmuJwt::Verified verified = m_jwt->verify(token, nowMs() / 1000);
    switch (verified.status) {
    case EmuJwt::Status::Valid:
        // A good signature is not enough: the token also needs the role "authenticated" and a
        // string "sub". Whether that user still exists is checked later, in route().
        if (verified.claims.value("role", std::string()) == "authenticated" && verified.claims.contains("sub")
            && verified.claims["sub"].is_string()) {
            caller.kind = EmuCaller::Kind::User;
            caller.userId = verified.claims["sub"].get<std::string>();
            caller.claims = verified.claims;
        } else {
            caller.kind = EmuCaller::Kind::Invalid;
        }
        break;
    case EmuJwt::Status::Expired:
        caller.kind = EmuCaller::Kind::Expired;
        break;
    default:
        caller.kind = EmuCaller::Kind::Invalid;
        break;
    }
    return caller;
}

// Returns the first rule, in the order they were added, that fits the request, and updates its
// counters on the way, so it must be called once per request. The pointer leads into m_faults and
// is valid only until that list changes.
const BackendEmulator::FaultRule *BackendEmulator::takeFault(const HttpRequest &request)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        FaultRule &rule = m_faults[i];
        if (!rule.method.isEmpty() && rule.method.toUtf8() != request.method) {
            continue;
        }
        if (!rule.pathPattern.isEmpty() && !QRegularExpression(rule.pathPattern).match(request.path).hasMatch()) {
            continue;
        }
        bool queryMatches = true;
        for (auto it = rule.query.begin(); it != rule.query.end(); ++it) {
            // A wanted value that is not a string is compared in its JSON form, so 5 matches
            // "limit=5" and true matches "x=true".
            const QString wanted = it->is_string() ? qs(it->get<std::string>()) : qs(it->dump());
            if (!request.hasQuery(qs(it.key())) || request.queryValue(qs(it.key())) != wanted) {
                queryMatches = false;
            }
        }
        if (!queryMatches) {
            continue;
        }
        // Counts only requests that passed the tests above. With "every" at 3 the first two
        // matches pass by and the third fires. A match that is passed over also lets later rules
        // have their turn. With 0 or 1 each match fires.
        if (rule.every > 1 && ++rule.matched % rule.every != 0) {
            continue;
        }
        if (rule.remaining > 0) {
            --rule.remaining;
        }
        return &rule;
    }
    return nullptr;
}

// Makes the replies that stand in for the real one. With handled true the request never reaches a
// service, so nothing it asked for happens. With handled false the service runs as usual and
// applyAfterFault() alters its reply.
HttpResponse BackendEmulator::faultResponse(const Json &action, const QString &surface, bool &handled)
{
    handled = true;
    const std::string type = action["type"].get<std::string>();
    if (type == "hang") {
        HttpResponse response;
        response.hang = true;
        return response;
    }
    if (type == "drop_before_head") {
        HttpResponse response;
        response.dropBeforeHead = true;
        return response;
    }
    if (type == "status") {
        const int status = intField(action, {"status"}, 500);
        HttpResponse response;
        const Json body = action.value("body", Json::object());
        // A JSON string is sent as raw bytes, which allows bodies that are not JSON, such as an
        // HTML error page. Any other value is sent as JSON, with an empty object as the default.
        if (body.is_string()) {
            response = HttpResponse::bytes(status, QByteArray::fromStdString(body.get<std::string>()),
                QByteArray::fromStdString(action.value("content_type", std::string("text/plain; charset=utf-8"))));
        } else {
            response = HttpResponse::json(status, body);
            if (action.contains("content_type")) {
                response.setHeader("Content-Type", QByteArray::fromStdString(action["content_type"].get<std::string>()));
            }
        }
        // Set after the body, so a rule's own headers are applied on top of those the reply
        // already has.
        const Json headersMap = action.value("headers", Json::object());
        for (const auto &[key, value] : headersMap.items()) {
            response.setHeader(QByteArray::fromStdString(key), QByteArray::fromStdString(value.get<std::string>()));
        }
        return response;
    }
    if (type == "pgrst") {
        return EmuRest::error(intField(action, {"status"}, 400), action.value("code", std::string("PGRST000")),
            action.value("message", std::string("Injected error")), action.value("details", Json(nullptr)),
            action.value("hint", Json(nullptr)));
    }
    if (type == "rate_limit") {
        HttpResponse response = surface == QStringLiteral("auth")
            ? HttpResponse::json(429, Json{{"code", "over_email_send_rate_limit"}, {"message", "email rate limit exceeded"}})
            : HttpResponse::json(429, Json{{"message", "Too many requests"}});
        response.setHeader("Retry-After", "60");
        return response;
    }
    // Each surface words an expired token in its own way, with its own status: 401 for rest and
    // functions, 403 for auth, and 400 in the storage form for whatever is left.
    if (type == "expired_jwt") {
        if (surface == QStringLiteral("rest")) {
            return restExpired(true);
        }
        if (surface == QStringLiteral("functions")) {
            return HttpResponse::json(401, Json{{"code", 401}, {"message", "Invalid JWT"}});
        }
        if (surface == QStringLiteral("auth")) {
            return HttpResponse::json(403,
                Json{{"code", "bad_jwt"},
                    {"message", "invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired"}});
        }
        return EmuStorage::error(400, "Unauthorized", "jwt expired");
    }
    handled = false;
    return {};
}

// Changes a reply the service has already produced, so the request's effects on the data stand
// even if the client gets a late, cut-off or damaged answer. Types it does not know leave the
// reply alone.
void BackendEmulator::applyAfterFault(const Json &action, HttpResponse &response)
{
    const std::string type = action["type"].get<std::string>();
    if (type == "delay_head_ms") {
        response.headDelayMs = intField(action, {"ms", "delay_ms", "value"}, 0);
    } else if (type == "drop_after_bytes") {
        response.dropAfterBytes = intField(action, {"bytes", "value", "n"}, 0);
    } else if (type == "stall_after_bytes") {
        response.stallAfterBytes = intField(action, {"bytes", "value", "n"}, 0);
    } else if (type == "stall_after_events") {
        const int events = intField(action, {"events", "value", "n"}, 0);
        if (response.streamed) {
            response.stallAfterPieces = events;
        } else {
            // With 0 events the client gets nothing; with 1 or more the plain body has already
            // been counted and goes out whole.
            response.hang = events == 0; // a plain body counts as one event
        }
    } else if (type == "invalid_utf8") {
        // Bad bytes inside the first string value, so that only a strict UTF-8 reader fails.
        auto spoil = [](QByteArray &bytes) {
            // The insertion point is right behind the first quote, or the end of the bytes when
            // there is none.
            const qsizetype quote = bytes.indexOf('"');
            bytes.insert(quote < 0 ? bytes.size() : quote + 1, "\xff\xfe");
        };
        if (response.streamed) {
            // Only the first piece that has a quote is spoiled. A stream without any quote gets an
            // extra event at its end, so that the fault still shows.
            for (auto &piece : response.pieces) {
                if (piece.bytes.contains('"')) {
                    spoil(piece.bytes);
                    return;
                }
            }
            response.pieces.append({0, QByteArray("data: \"\xff\xfe\"\n\n")});
        } else {
            spoil(response.body);
        }
    }
}

// The server's entry point for each request. It wraps answer() with two things: holding requests
// back while loading, and saving afterwards.
HttpResponse BackendEmulator::handle(const HttpRequest &request)
{
    if (m_loading) {
        HttpResponse waiting;
        // The server keeps the request and hands it in again after finishLoading(). Nothing has
        // been logged or counted for it yet.
        waiting.deferred = true;
        return waiting;
    }
    // Only the auth service and the control API change accounts, tokens and sessions.
    if (!request.path.startsWith(QStringLiteral("/rest/v1/")) && !request.path.startsWith(QStringLiteral("/functions/v1/"))
        && !request.path.startsWith(QStringLiteral("/storage/v1/"))) {
        // Set on the mere chance of a change, which may cost a needless write but misses none.
        // Deleting an account through a function is covered by forgetUser(), which raises the flag
        // itself.
        m_authMayHaveChanged = true;
    }
    HttpResponse response = answer(request);
    // Whatever a request changed is on disk before its answer goes out.
    if (m_persistence && !m_loading && request.method != "GET" && request.method != "HEAD") {
        try {
            saveChanges();
        } catch (const StateError &error) {
            debugPrint(QStringLiteral("[backend] ") + error.message());
            // The service's answer is replaced, but the change stays in memory and is still
            // marked, so a later save tries it again.
            response = HttpResponse::json(503, Json{{"message", "The local backend could not save the change."}});
        }
    }
    return response;
}

HttpResponse BackendEmulator::answer(const HttpRequest &request)
{
    // Control requests branch off before the numbering, so they do not appear in the log, do not
    // use up fault rules and do not shift the sequence numbers a test sees.
    if (request.path == QStringLiteral("/__emu") || request.path.startsWith(QStringLiteral("/__emu/"))) {
        return control(request);
    }
    QString surface;
    if (request.path.startsWith(QStringLiteral("/auth/v1/")))
        surface = QStringLiteral("auth");
    else if (request.path.startsWith(QStringLiteral("/rest/v1/")))
        surface = QStringLiteral("rest");
    else if (request.path.startsWith(QStringLiteral("/functions/v1/")))
        surface = QStringLiteral("functions");
    else if (request.path.startsWith(QStringLiteral("/storage/v1/")))
        surface = QStringLiteral("storage");

    const EmuCaller caller = classify(request);
    EmuRequestRecord record;
    // Numbers are given out even when no log is kept, because warnings and the requestLogged
    // signal refer to them.
    record.seq = m_nextSeq++;
    if (m_options.keepRequestLog) {
        record.method = QString::fromLatin1(request.method);
        record.path = request.path;
        // Query, headers and body are masked before they are stored, so what the control API later
        // returns from the log is masked too.
        record.query = redactQuery(request.rawQuery);
        record.headers = redactHeaders(request.headers);
        record.authKind = caller.label();
        record.userId = qs(caller.userId);
        record.body = redactBody(request.body);
        record.atMs = nowMs();
    }
    const int seq = record.seq;

    // Lets warn() name the request behind a warning raised deep inside a service. It is cleared
    // again before the signal, since the request belongs to the caller.
    m_current = &request;
    m_currentSeq = record.seq;
    HttpResponse response;
    Json afterAction;
    const FaultRule *fault = takeFault(request);
    bool handled = false;
    if (fault) {
        record.fault = qs(fault->action["type"].get<std::string>());
        try {
            response = faultResponse(fault->action, surface, handled);
        } catch (const std::exception &error) {
            response = HttpResponse::json(500, Json{{"message", std::string("bad fault rule: ") + error.what()}});
            handled = true;
        }
        if (!handled) {
            // A copy, because the used-up rule may be removed from the list just below, before the
            // service has run and its reply can be altered.
            afterAction = fault->action;
        }
        // This is the last use of the pointer; removeIf() may move or destroy the rule it leads
        // to.
        if (fault->remaining == 0) {
            m_faults.removeIf([](const FaultRule &r) { return r.remaining == 0; });
        }
    }
    if (!handled) {
        response = route(request, caller, surface);
        if (!afterAction.is_null()) {
            try {
                applyAfterFault(afterAction, response);
            } catch (const std::exception &) {
                // A malformed rule leaves the reply as it was.
            }
        }
    }
    // 0 stands for a client that received no status at all.
    record.status = response.hang || response.dropBeforeHead ? 0 : response.status;
    if (m_options.keepRequestLog) {
        // A long run must not grow without bound; tests stay far below this.
        constexpr qsizetype kMaxLogEntries = 20000;
        if (m_log.size() >= kMaxLogEntries) {
            // Makes room for exactly one more: at 20000 entries one is removed, and the append
            // brings the count back to 20000.
            m_log.remove(0, m_log.size() - kMaxLogEntries + 1);
        }
        m_log.append(std::move(record));
    }
    m_current = nullptr;
    // Sent after the record is in the log, so a listener can look it up by this number.
    emit requestLogged(seq);
    return response;
}

HttpResponse BackendEmulator::route(const HttpRequest &request, const EmuCaller &caller, const QString &surface)
{
    if (surface.isEmpty()) {
        return HttpResponse::json(404, Json{{"message", "no Route matched with those values"}});
    }
    // Cuts off the surface and the version. In "/rest/v1/users" the second slash is at 5, and 4
    // more skips "/v1/", which leaves "users".
    const QString rest = request.path.mid(request.path.indexOf(QLatin1Char('/'), 1) + 4);
    // Readers of public objects and the browser leg of provider sign-in send no key.
    // A signed link is its own credential: players fetch it as it stands.
    const bool keyless = (surface == QStringLiteral("storage")
                             && (rest.startsWith(QStringLiteral("object/public/")) || EmuStorage::isSignedRead(request, rest)))
        || (surface == QStringLiteral("auth") && rest == QStringLiteral("authorize"));
    if (!keyless) {
        // The header is tried first and the query parameter only if the header is missing or
        // empty.
        QByteArray key = request.header("apikey");
        if (key.isEmpty()) {
            key = request.queryValue(QStringLiteral("apikey")).toUtf8();
        }
        if (key.isEmpty()) {
            warn("missing_apikey", "no apikey header");
            return HttpResponse::json(
                401, Json{{"message", "No API key found in request"}, {"hint", "No `apikey` request header or url param was found."}});
        }
        if (!constantTimeEquals(key, m_options.publishableKey.toUtf8())) {
            return HttpResponse::json(
                401, Json{{"message", "Invalid API key"}, {"hint", "Double check your Supabase `anon` or `service_role` API key."}});
        }
    }
    if (!request.body.isEmpty() && surface != QStringLiteral("storage")
        && !request.header("Content-Type").toLower().contains("application/json")) {
        // Only noted as a violation; the request still goes through. Storage is left out because
        // uploads carry content types of their own.
        warn("not_json_content_type", "body sent as " + request.header("Content-Type").toStdString());
    }
    // Worked out once, since each surface reacts in its own way: rest, functions and storage
    // refuse such a caller here, while auth receives the request and decides itself.
    const bool unknownUser = caller.isUser() && !m_auth->hasUser(caller.userId);
    const bool badToken = caller.kind == EmuCaller::Kind::Expired || caller.kind == EmuCaller::Kind::Invalid;
    try {
        if (surface == QStringLiteral("rest")) {
            if (badToken) {
                return restExpired(caller.kind == EmuCaller::Kind::Expired);
            }
            if (unknownUser) {
                return restUnknownUser();
            }
            if (rest.startsWith(QStringLiteral("rpc/"))) {
                // The functions called through rpc may count or add usage calls, so the saved ones
                // have to be in the table first. Plain table requests do not wait for them.
                loadUsageLog();
            }
            return m_rest->handle(request, rest, caller);
        }
        if (surface == QStringLiteral("auth")) {
            // Only these two endpoints need a good token. The others, such as the one that issues
            // tokens, must work while the client's old token has expired.
            if (badToken && (rest == QStringLiteral("user") || rest == QStringLiteral("logout"))) {
                return HttpResponse::json(403,
                    Json{{"code", "bad_jwt"},
                        {"message",
                            caller.kind == EmuCaller::Kind::Expired
                                ? "invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired"
                                : "invalid JWT: unable to parse or verify signature, signature is invalid"}});
            }
            return m_auth->handle(request, rest, caller);
        }
        if (surface == QStringLiteral("functions")) {
            if (unknownUser) {
                return HttpResponse::json(401, Json{{"code", 401}, {"message", "Invalid JWT"}});
            }
            if (rest == QStringLiteral("ai-generate") || rest == QStringLiteral("admin-billing")) {
                loadUsageLog();
            }
            // An expired or invalid token is not refused here; the caller's kind goes along and
            // the function handler deals with it.
            return m_functions->handle(request, rest, caller);
        }
        // A public or signed read does not depend on the caller, so a stale token sent along with
        // it is ignored.
        if ((badToken || unknownUser) && !keyless) {
            return EmuStorage::error(400, "Unauthorized", caller.kind == EmuCaller::Kind::Expired ? "jwt expired" : "invalid signature");
        }
        return m_storage->handle(request, rest, caller);
    } catch (const std::exception &error) {
        // Whatever a service throws becomes a 500 reply, so a failing request does not bring down
        // the emulator or leave answer() half done.
        return HttpResponse::json(500, Json{{"message", std::string("emulator error: ") + error.what()}});
    }
}

// Serves the test API. It looks at method and path together; a known path with a method it does
// not take falls through to the 404 at the end.
HttpResponse BackendEmulator::control(const HttpRequest &request)
{
    // Without a configured token the API is switched off and answers just like a path that does
    // not exist.
    if (m_options.controlToken.isEmpty()) {
        return HttpResponse::json(404, Json{{"message", "no Route matched with those values"}});
    }
    if (!constantTimeEquals(request.header("X-Emu-Token"), m_options.controlToken.toUtf8())) {
        return HttpResponse::json(401, Json{{"error", "control token required"}});
    }
    // The prefix has seven characters. A bare "/__emu" gives an empty path, which matches no
    // endpoint.
    const QString path = request.path.mid(7); // after "/__emu/"
    const QByteArray method = request.method;
    try {
        // Parsed inside the try, so a malformed body is answered with 400 for every endpoint.
        const Json body = bodyOrEmpty(request);
        if (path == QStringLiteral("reset") && method == "POST") {
            reset();
            return HttpResponse::json(200, Json::object());
        }
        if (path == QStringLiteral("seed") && method == "POST") {
            const Json tablesMap = body.value("tables", Json::object());
            // Tables, function scripts and objects are applied one after another. If one is
            // refused, those before it stay in place; there is no rollback.
            for (const auto &[table, rows] : tablesMap.items()) {
                seed(qs(table), rows);
            }
            const Json functionsMap = body.value("functions", Json::object());
            for (const auto &[function, script] : functionsMap.items()) {
                scriptFunction(qs(function), script);
            }
            const Json storageMap = body.value("storage", Json::object());
            for (const auto &[bucket, objects] : storageMap.items()) {
                for (const auto &[objectPath, object] : objects.items()) {
                    // "base64" wins over "text" when both are given. With neither, the object is
                    // stored empty.
                    const QByteArray bytes = object.contains("base64")
                        ? QByteArray::fromBase64(QByteArray::fromStdString(object["base64"].get<std::string>()))
                        : QByteArray::fromStdString(object.value("text", std::string()));
                    putObject(qs(bucket), qs(objectPath), bytes, QByteArray::fromStdString(object.value("content_type", std::string())));
                }
            }
            return HttpResponse::json(200, Json::object());
        }
        if (path.startsWith(QStringLiteral("tables/")) && method == "GET") {
            return HttpResponse::json(200, rows(path.mid(7)));
        }
        if (path == QStringLiteral("users") && method == "POST") {
            const Account account = createUser(qs(body.value("email", std::string())), qs(body.value("password", std::string())), body);
            Json reply = {{"id", ss(account.id)}};
            if (!account.session.is_null()) {
                reply["session"] = account.session;
            }
            return HttpResponse::json(200, reply);
        }
        if (path == QStringLiteral("tokens") && method == "POST") {
            // Without "ttl_s" the token lasts 3600 seconds, which is one hour.
            const QString token = accessToken(qs(body.value("user_id", std::string())), std::chrono::seconds(body.value("ttl_s", 3600)));
            return HttpResponse::json(200, Json{{"access_token", ss(token)}});
        }
        if (path == QStringLiteral("outbox") && method == "GET") {
            Json list = Json::array();
            for (const EmuMail &mail : outbox(request.queryValue(QStringLiteral("email")))) {
                list.push_back({{"type", ss(mail.type)}, {"email", ss(mail.email)}, {"code", ss(mail.code)}, {"sent_at", mail.sentAtMs},
                    {"used", mail.used}});
            }
            return HttpResponse::json(200, list);
        }
        if (path == QStringLiteral("oauth/next") && method == "POST") {
            setNextOAuth(body);
            return HttpResponse::json(200, Json::object());
        }
        if (path == QStringLiteral("clock") && method == "POST") {
            // The three may come in one body and are applied in this order, so "set_epoch_s"
            // undoes the advances before it. The reply gives the resulting time, also for a body
            // with none of them.
            if (body.contains("advance_s"))
                advanceClock(std::chrono::seconds(body["advance_s"].get<qint64>()));
            if (body.contains("advance_ms"))
                advanceClock(std::chrono::milliseconds(body["advance_ms"].get<qint64>()));
            if (body.contains("set_epoch_s"))
                setNow(QDateTime::fromSecsSinceEpoch(body["set_epoch_s"].get<qint64>(), Qt::UTC));
            return HttpResponse::json(200, Json{{"now_ms", nowMs()}});
        }
        if (path == QStringLiteral("auth/config") && method == "POST") {
            EmuAuth::Config &config = authConfig();
            // Each setting falls back to its present value, so a body names only what it wants to
            // change.
            config.accessTokenTtlS = body.value("access_token_ttl_s", config.accessTokenTtlS);
            config.autoconfirm = body.value("autoconfirm", config.autoconfirm);
            config.refreshReuseIntervalS = body.value("refresh_reuse_interval_s", config.refreshReuseIntervalS);
            config.emailFrequencyS = body.value("email_frequency_s", config.emailFrequencyS);
            return HttpResponse::json(200, Json::object());
        }
        if (path == QStringLiteral("auth/revoke") && method == "POST") {
            if (body.contains("user"))
                revokeSessions(qs(body["user"].get<std::string>()));
            if (body.contains("refresh_token"))
                m_auth->revokeRefreshToken(body["refresh_token"].get<std::string>());
            return HttpResponse::json(200, Json::object());
        }
        if (path == QStringLiteral("faults")) {
            if (method == "DELETE") {
                clearFaults();
                return HttpResponse::json(200, Json::object());
            }
            if (method == "POST") {
                // Takes a list under "rules" or a single rule as the body itself. Rules are added
                // one by one, so those ahead of a refused one remain active.
                for (const Json &rule : body.contains("rules") ? body["rules"] : Json::array({body})) {
                    injectFault(rule);
                }
                return HttpResponse::json(200, Json::object());
            }
        }
        static const QRegularExpression repliesPath(QStringLiteral("^functions/([^/]+)/replies$"));
        if (const auto m = repliesPath.match(path); m.hasMatch()) {
            if (method == "DELETE") {
                clearFunctionScripts(m.captured(1));
                return HttpResponse::json(200, Json::object());
            }
            if (method == "POST") {
                scriptFunction(m.captured(1), body);
                return HttpResponse::json(200, Json::object());
            }
        }
        if (path == QStringLiteral("requests")) {
            if (method == "DELETE") {
                clearRequestLog();
                return HttpResponse::json(200, Json::object());
            }
            // A missing or unreadable "since" counts as 0. The comparison is strict, so a poller
            // passes the last number it saw and gets only newer records.
            const int since = request.queryValue(QStringLiteral("since")).toInt();
            const QString prefix = request.queryValue(QStringLiteral("path"));
            Json list = Json::array();
            for (const EmuRequestRecord &record : m_log) {
                if (record.seq > since && record.path.startsWith(prefix)) {
                    list.push_back(record.toJson());
                }
            }
            return HttpResponse::json(200, list);
        }
        if (path == QStringLiteral("admins")) {
            // POST replaces the whole list and then falls into the reply below, so it returns the
            // list now in force. The addresses are checked before any is set, so a bad entry
            // leaves the old list unchanged.
            if (method == "POST") {
                const Json emails = body.value("emails", Json::array());
                if (!emails.is_array()) {
                    throw ArgumentError(QStringLiteral("\"emails\" must be a list"));
                }
                QStringList list;
                for (const Json &email : emails) {
                    if (!email.is_string()) {
                        throw ArgumentError(QStringLiteral("each admin must be an e-mail address"));
                    }
                    list.append(qs(email.get<std::string>()));
                }
                setAdmins(list);
            }
            Json list = Json::array();
            for (const QString &email : admins()) {
                list.push_back(ss(email));
            }
            return HttpResponse::json(200, Json{{"emails", list}});
        }
        if (path == QStringLiteral("violations") && method == "GET") {
            return HttpResponse::json(200, m_violations);
        }
        if (path == QStringLiteral("rpc-calls") && method == "GET") {
            return HttpResponse::json(200, rpcCalls(request.queryValue(QStringLiteral("name"))));
        }
        if (path == QStringLiteral("config") && method == "POST") {
            // Only the named limits change; the others keep their values until reset().
            if (body.contains("max_rows"))
                setMaxRows(body["max_rows"].get<int>());
            if (body.contains("strict_owner_filter"))
                setStrictOwnerFilter(body["strict_owner_filter"].get<bool>());
            return HttpResponse::json(200, Json::object());
        }
        if (path == QStringLiteral("storage") && method == "DELETE") {
            m_storage->clear();
            return HttpResponse::json(200, Json::object());
        }
    } catch (const VellumarError &error) {
        return HttpResponse::json(400, Json{{"error", ss(error.message())}});
    } catch (const std::exception &error) {
        return HttpResponse::json(400, Json{{"error", error.what()}});
    }
    return HttpResponse::json(404, Json{{"error", "unknown control endpoint"}});
}
