#pragma once

// The PostgREST subset: table reads with filters, ordering, paging and the row cap;
// inserts, upserts, updates and deletes under the tables' policies; remote procedures.

#include "emu_compact_rows.h"
#include "emu_http.h"
#include "emu_row_table.h"
#include "emu_schema.h"

#include "utils/json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Who is calling, as the gateway worked it out from the bearer token.
struct EmuCaller
{
    enum class Kind { None, PublishableKey, User, Expired, Invalid };
    Kind kind = Kind::None;
    std::string userId; // for User
    Json claims; // for User

    bool isUser() const { return kind == Kind::User; }
    // "none", "publishable", "user", "expired", "invalid" (the request log's auth_kind).
    QString label() const;
};

// The rows of every table, in insertion order. The shared read-only tables (which only
// seeds fill) are kept compact (EmuCompactRows) and read through rowAt/forEachRow/
// positionsMaybeEqual; the others are EmuRowTables, found by key and by owner.
class EmuDatabase
{
public:
    explicit EmuDatabase(const EmuSchema &schema);

    const EmuSchema &schema() const { return m_schema; }
    static bool isCompact(const EmuTable &table) { return table.policy == EmuPolicy::PublicRead; }
    // A table that is not compact. Throws ArgumentError for a compact or unknown table.
    EmuRowTable &rowTable(const std::string &table);
    const EmuRowTable &rowTable(const std::string &table) const;
    // Any table, compact or not.
    Json rowAt(const std::string &table, size_t position) const;
    void forEachRow(const std::string &table, const std::function<void(const Json &)> &visit) const;
    // A column equal to one of some values.
    struct Equality
    {
        std::string column;
        std::vector<Json> values;
    };
    // For a compact table: the positions, ascending, of the rows that may meet every one
    // of the equalities whose values are indexable (EmuCompactRows::indexable); nullopt
    // when there is none such, or the table is not compact (every row is a candidate).
    // The caller still tests each row.
    std::optional<std::vector<uint32_t>> positionsMaybeEqual(const std::string &table, const std::vector<Equality> &equalities) const;
    void clearTable(const std::string &table);
    void clear();

    // Adds or replaces rows by primary key, filling missing columns with their defaults
    // and bypassing policies and column types (values are kept as given, so a test can
    // plant a malformed row). With `keepExisting` a row whose key is there already is left
    // as it is. Throws ArgumentError for an unknown table or column.
    void seed(const std::string &table, const Json &rows, qint64 nowUs, bool keepExisting = false);
    // Forgets the key positions kept for seeding in slices (their memory).
    void dropKeyIndexes() { m_keyIndexes.clear(); }
    // The row's primary key as one text (a JSON list of its values).
    std::string primaryKeyOf(const EmuTable &table, const Json &row) const;

    // A full row for `table` from the given values (defaults for the rest).
    Json completeRow(const EmuTable &table, const Json &values, qint64 nowUs, bool useDefaults) const;

private:
    const EmuSchema &m_schema;

    std::map<std::string, EmuRowTable> m_tables;
    std::map<std::string, EmuCompactRows> m_compact;
    // Row positions of a compact table by primary key, as the last seed left them:
    // seeding a large table in slices stays linear while nothing else touched it in between.
    struct KeyIndex
    {
        quint64 generation = 0;
        std::unordered_map<std::string, size_t> positions;
    };
    std::map<std::string, quint64> m_generations;
    std::map<std::string, KeyIndex> m_keyIndexes;
};

struct EmuRpcCall
{
    std::string name;
    Json params;
    QString callerKind;
    std::string userId;
    qint64 atMs = 0;
};

class EmuTelemetryGate;

class EmuRest
{
public:
    struct Config
    {
        int maxRows = 1000;
        // The largest row a write may store, as its JSON text (0: no limit): what a hosted
        // project's row-size check allows.
        int maxRowBytes = 1024 * 1024;
        // Refuse reads of per-user tables that do not filter on user_id=eq.<caller>.
        bool strictOwnerFilter = false;
    };
    // Receives conformance warnings: a kind ("unfiltered_owner_read", "read_capped") and a detail.
    using Warn = std::function<void(const std::string &kind, const std::string &detail)>;

    EmuRest(EmuDatabase &database, std::function<qint64()> nowUs);
    ~EmuRest();

    Config &config() { return m_config; }
    void setWarn(Warn warn) { m_warn = std::move(warn); }

    // `path` is what follows "/rest/v1/".
    HttpResponse handle(const HttpRequest &request, const QString &path, const EmuCaller &caller);

    const std::vector<EmuRpcCall> &rpcCalls() const { return m_rpcCalls; }
    // Forgets the calls and the devices each caller reported.
    void clearRpcCalls();

    static HttpResponse error(
        int status, const std::string &code, const std::string &message, const Json &details = nullptr, const Json &hint = nullptr);

private:
    HttpResponse handleTable(const HttpRequest &request, const EmuTable &table, const EmuCaller &caller);
    HttpResponse handleRpc(const HttpRequest &request, const std::string &name, const EmuCaller &caller);

    EmuDatabase &m_database;
    std::function<qint64()> m_nowUs;
    Config m_config;
    Warn m_warn;
    std::vector<EmuRpcCall> m_rpcCalls;
    std::unique_ptr<EmuTelemetryGate> m_telemetryGate;
};
