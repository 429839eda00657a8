#pragma once

// What the emulated backend holds: tables with their columns, unique keys and access
// policy, the remote procedures, the edge functions and the storage buckets. The lists
// themselves live in emu_schema.cpp, one line per entry.

#include <string>
#include <vector>

enum class EmuColumnType { Text, Int, Float, Bool, Json, Timestamptz, Uuid };

struct EmuColumn
{
    std::string name;
    EmuColumnType type = EmuColumnType::Text;
    bool defaultNow = false; // timestamptz columns filled with the current time on insert
};

enum class EmuPolicy {
    Owner, // rows belong to the user named in the owner column; reads see only one's own
    PublicRead, // anyone may read; nobody writes over HTTP
    Internal, // emulator data behind a function; not served over REST
};

struct EmuForeignKey
{
    std::string column;
    std::string table;
    std::string targetColumn;
};

struct EmuTable
{
    std::string name;
    EmuPolicy policy = EmuPolicy::PublicRead;
    std::string ownerColumn; // Owner tables: "user_id"
    std::vector<EmuColumn> columns;
    std::vector<std::vector<std::string>> uniqueKeys; // the first one is the primary key
    std::vector<EmuForeignKey> foreignKeys;
    // Whether a saved emulator keeps its rows across restarts: the users' own tables, and
    // the emulator's own records of what it was sent.
    bool kept = false;

    // A table from its one-line form: columns as "name:type" (types text, int, float, bool,
    // json, timestamptz, uuid; ":timestamptz=now" defaults to the current time), unique keys as
    // "a,b|c" (the first is the primary key), foreign keys as "col->table.col col2->…".
    // Owner tables are owned through "user_id".
    static EmuTable declare(EmuPolicy policy, const std::string &name, const std::string &columns, const std::string &uniqueKeys,
        const std::string &foreignKeys = {});

    const EmuColumn *column(const std::string &name) const;
    // The unique key equal to `columns` as a set, or null.
    const std::vector<std::string> *uniqueKeyMatching(const std::vector<std::string> &columns) const;
};

struct EmuProcedure
{
    std::string name;
    std::vector<std::string> required;
    std::vector<std::string> optional;
};

struct EmuFunction
{
    std::string name;
    bool verifyJwt = true;
};

struct EmuBucket
{
    std::string name;
    bool isPublic = true;
};

struct EmuSchema
{
    std::vector<EmuTable> tables;
    std::vector<EmuProcedure> procedures;
    std::vector<EmuFunction> functions;
    std::vector<EmuBucket> buckets;

    const EmuTable *table(const std::string &name) const;
    const EmuProcedure *procedure(const std::string &name) const;
    const EmuFunction *function(const std::string &name) const;
    const EmuBucket *bucket(const std::string &name) const;

    static const EmuSchema &standard();
};

// Book codes of the 66-book canon in order, for search ranges such as "GEN-MAL".
const std::vector<std::string> &emuCanonBookCodes();
