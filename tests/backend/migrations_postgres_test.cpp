// backend/migrations on a real PostgreSQL 15: they apply in order to a bare cluster (with
// the local auth stub in place of a Supabase project's auth service); they hold every
// table, column, key and policy the local backend emulates, with the same types; the
// users' tables keep each user's rows to that user; nobody writes a catalogue; the
// telemetry procedures take what the app sends and refuse a report for another user's
// device; and the catalogue rows the asset generator writes load into them.

#include "backend/postgres_cluster_fixture.h"

#include "emu_catalogue_export.h"
#include "emu_schema.h"
#include "emu_values.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/insights/application/insights_telemetry.h"
#include "services/telemetry/feature_telemetry.h"
#include "test_support.h"

#include <QDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

QString migrationsFolder()
{
    return TestSupport::sourceRoot() + QStringLiteral("/backend/migrations");
}

QString newUserId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::set<QString> firstColumn(const PgResult &result)
{
    std::set<QString> values;
    for (const QStringList &row : result.rows) {
        values.insert(row.value(0));
    }
    return values;
}

std::set<QString> namesOf(const std::vector<std::string> &names)
{
    std::set<QString> out;
    for (const std::string &name : names) {
        out.insert(QString::fromStdString(name));
    }
    return out;
}

// The names sorted and joined with commas, as the catalogue queries below answer a key.
QString joinedNames(const std::vector<std::string> &names)
{
    const std::set<QString> sorted = namesOf(names);
    return QStringList(sorted.begin(), sorted.end()).join(QLatin1Char(','));
}

// The tables a hosted project holds: all but the data behind the emulator's own functions.
std::vector<const EmuTable *> hostedTables()
{
    std::vector<const EmuTable *> tables;
    for (const EmuTable &table : EmuSchema::standard().tables) {
        if (table.policy != EmuPolicy::Internal) {
            tables.push_back(&table);
        }
    }
    return tables;
}

// A value of the column's type; `variant` tells two values apart.
QString pgSampleValue(const EmuColumn &column, int variant)
{
    switch (column.type) {
    case EmuColumnType::Text:
        return pgLiteral(QStringLiteral("text-%1").arg(variant));
    case EmuColumnType::Int:
        return QString::number(variant);
    case EmuColumnType::Float:
        return QStringLiteral("%1.5").arg(variant);
    case EmuColumnType::Bool:
        return variant % 2 ? QStringLiteral("true") : QStringLiteral("false");
    case EmuColumnType::Json:
        return pgLiteral(QStringLiteral("{\"k\":%1}").arg(variant)) + QStringLiteral("::jsonb");
    case EmuColumnType::Timestamptz:
        return pgLiteral(QStringLiteral("20%1-01-01T00:00:00Z").arg(10 + variant % 80));
    case EmuColumnType::Uuid:
        return pgLiteral(QStringLiteral("00000000-0000-4000-8000-%1").arg(variant, 12, 10, QLatin1Char('0')));
    }
    return QStringLiteral("null");
}

// What pgInsert puts into `column`: `owner` in user_id, `key` in the text key columns.
QString pgInsertedValue(const EmuTable &table, const EmuColumn &column, const QString &owner, const QString &key)
{
    const auto &primaryKey = table.uniqueKeys.front();
    const bool inKey = std::find(primaryKey.begin(), primaryKey.end(), column.name) != primaryKey.end();
    if (column.name == table.ownerColumn && !owner.isEmpty()) {
        return pgLiteral(owner);
    }
    if (inKey && column.type == EmuColumnType::Text) {
        return pgLiteral(key);
    }
    if (inKey && column.type == EmuColumnType::Int) {
        return QString::number(std::hash<std::string>{}(key.toStdString()) % 1000000);
    }
    return pgSampleValue(column, 1);
}

// An insert of one row of `table`.
QString pgInsert(const EmuTable &table, const QString &owner, const QString &key)
{
    QStringList names;
    QStringList values;
    for (const EmuColumn &column : table.columns) {
        names.append(QString::fromStdString(column.name));
        values.append(pgInsertedValue(table, column, owner, key));
    }
    return QStringLiteral("insert into public.%1 (%2) values (%3)")
        .arg(QString::fromStdString(table.name), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The first column a test may change: not the owner, and not part of the key unless the
// key is all there is.
const EmuColumn *pgChangeableColumn(const EmuTable &table)
{
    const auto &primaryKey = table.uniqueKeys.front();
    const EmuColumn *keyColumn = nullptr;
    for (const EmuColumn &column : table.columns) {
        if (column.name == table.ownerColumn) {
            continue;
        }
        if (std::find(primaryKey.begin(), primaryKey.end(), column.name) == primaryKey.end()) {
            return &column;
        }
        keyColumn = keyColumn ? keyColumn : &column;
    }
    return keyColumn;
}

// How many rows a statement that returns its rows touched, as one query.
QString pgCounted(const QString &statement)
{
    return QStringLiteral("with touched as (%1 returning 1) select count(*) from touched").arg(statement);
}

class PostgresMigrations : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_unavailable = PgCluster::unavailableReason();
        if (!s_unavailable.isEmpty()) {
            return;
        }
        s_cluster = std::make_unique<PgCluster>();
        QString failure;
        if (!s_cluster->start(&failure) || !s_cluster->applyMigrations(migrationsFolder(), &failure)) {
            s_failure = failure;
        }
    }

    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override
    {
        if (!s_unavailable.isEmpty()) {
            GTEST_SKIP() << "Skipping the PostgreSQL migration suite: " << s_unavailable.toStdString();
        }
        ASSERT_TRUE(s_failure.isEmpty()) << s_failure.toStdString();
    }

    const PgCluster &pg() const { return *s_cluster; }

    // A user the auth service holds (as a sign-up makes them).
    QString makeUser() const
    {
        const QString id = newUserId();
        const PgResult made = pg().run(QStringLiteral("insert into auth.users (id, email) values (%1, %2)")
                                           .arg(pgLiteral(id), pgLiteral(id + QStringLiteral("@example.test"))));
        EXPECT_TRUE(made.ok) << made.error.toStdString();
        return id;
    }

    static inline std::unique_ptr<PgCluster> s_cluster;
    static inline QString s_unavailable;
    static inline QString s_failure;
};

TEST_F(PostgresMigrations, HoldEveryTableColumnKeyAndPolicyTheEmulatorHas)
{
    // Not one table more or fewer than the emulator serves.
    std::set<QString> emulated;
    for (const EmuTable *table : hostedTables()) {
        emulated.insert(QString::fromStdString(table->name));
    }
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral(
                  "select table_name from information_schema.tables where table_schema = 'public' and table_type = 'BASE TABLE'"))),
        emulated);

    std::set<std::string> earlier;
    for (const EmuTable *table : hostedTables()) {
        const QString name = QString::fromStdString(table->name);
        SCOPED_TRACE(table->name);
        // Columns, with the emulator's types and defaults.
        const PgResult columns
            = pg().run(QStringLiteral("select column_name, data_type, coalesce(column_default, '') from information_schema.columns "
                                      "where table_schema = 'public' and table_name = %1")
                           .arg(pgLiteral(name)));
        ASSERT_TRUE(columns.ok) << columns.error.toStdString();
        std::map<QString, QStringList> found;
        for (const QStringList &row : columns.rows) {
            found[row.value(0)] = row;
        }
        EXPECT_EQ(found.size(), table->columns.size());
        for (const EmuColumn &column : table->columns) {
            const QString columnName = QString::fromStdString(column.name);
            ASSERT_TRUE(found.count(columnName)) << "missing column " << column.name;
            EXPECT_EQ(found[columnName].value(1).toStdString(), emuColumnTypeName(column.type)) << column.name;
            EXPECT_EQ(found[columnName].value(2), column.defaultNow ? QStringLiteral("now()") : QString()) << column.name;
        }
        // The primary key and every other unique key, as sets of columns.
        const PgResult keys
            = pg().run(QStringLiteral("select i.indisprimary, (select string_agg(a.attname, ',' order by a.attname) from pg_attribute a "
                                      "where a.attrelid = i.indrelid and a.attnum = any(i.indkey)) from pg_index i "
                                      "where i.indrelid = %1::regclass and i.indisunique")
                           .arg(pgLiteral(QStringLiteral("public.") + name)));
        std::set<QString> uniqueKeys;
        for (const QStringList &row : keys.rows) {
            uniqueKeys.insert(row.value(1));
            if (row.value(0) == QStringLiteral("t")) {
                EXPECT_EQ(row.value(1), joinedNames(table->uniqueKeys.front())) << "primary key";
            }
        }
        for (const std::vector<std::string> &key : table->uniqueKeys) {
            EXPECT_TRUE(uniqueKeys.count(joinedNames(key))) << "no unique key " << joinedNames(key).toStdString();
        }
        // Its foreign keys: the emulator's, and the owner's account for a user's table.
        const std::set<QString> foreignKeys = firstColumn(pg().run(
            QStringLiteral("select (select attname from pg_attribute where attrelid = c.conrelid and attnum = c.conkey[1]) || '->' "
                           "|| c.confrelid::regclass::text || '.' || (select attname from pg_attribute where attrelid = c.confrelid "
                           "and attnum = c.confkey[1]) from pg_constraint c where c.contype = 'f' and c.conrelid = %1::regclass")
                .arg(pgLiteral(QStringLiteral("public.") + name))));
        std::set<QString> expectedKeys;
        for (const EmuForeignKey &key : table->foreignKeys) {
            expectedKeys.insert(QString::fromStdString(key.column + "->" + key.table + "." + key.targetColumn));
            // The schema names a table after those it refers to, the order the export loads them in.
            EXPECT_TRUE(earlier.count(key.table)) << key.table;
        }
        if (table->policy == EmuPolicy::Owner) {
            expectedKeys.insert(QStringLiteral("user_id->auth.users.id"));
        }
        EXPECT_EQ(foreignKeys, expectedKeys);
        earlier.insert(table->name);

        // Row-level security, and exactly the policies of the emulator's rule.
        EXPECT_EQ(pg().run(QStringLiteral("select relrowsecurity from pg_class where oid = %1::regclass")
                               .arg(pgLiteral(QStringLiteral("public.") + name)))
                      .value(),
            QStringLiteral("t"));
        const PgResult policies = pg().run(QStringLiteral("select cmd, array_to_string(roles, ','), coalesce(qual, ''), "
                                                          "coalesce(with_check, '') from pg_policies where schemaname = 'public' "
                                                          "and tablename = %1 order by cmd")
                                               .arg(pgLiteral(name)));
        QList<QStringList> expected;
        if (table->policy == EmuPolicy::Owner) {
            const QString own = QStringLiteral("(( SELECT auth.uid() AS uid) = user_id)");
            expected = {{QStringLiteral("DELETE"), QStringLiteral("authenticated"), own, {}},
                {QStringLiteral("INSERT"), QStringLiteral("authenticated"), {}, own},
                {QStringLiteral("SELECT"), QStringLiteral("authenticated"), own, {}},
                {QStringLiteral("UPDATE"), QStringLiteral("authenticated"), own, own}};
        } else {
            expected = {{QStringLiteral("SELECT"), QStringLiteral("anon,authenticated"), QStringLiteral("true"), {}}};
        }
        EXPECT_EQ(policies.rows, expected);
    }

    // The remote procedures: the parameters the emulator accepts, the optional ones with
    // defaults, run as their owner with an empty search path.
    std::set<QString> procedures;
    for (const EmuProcedure &procedure : EmuSchema::standard().procedures) {
        SCOPED_TRACE(procedure.name);
        procedures.insert(QString::fromStdString(procedure.name));
        const PgResult found = pg().run(
            QStringLiteral("select array_to_string(proargnames, ','), pronargdefaults, prosecdef, array_to_string(proconfig, ',') "
                           "from pg_proc where proname = %1 and pronamespace = 'public'::regnamespace")
                .arg(pgLiteral(QString::fromStdString(procedure.name))));
        ASSERT_EQ(found.rows.size(), 1);
        const QStringList arguments = found.rows[0].value(0).split(QLatin1Char(','));
        const int defaults = found.rows[0].value(1).toInt();
        std::vector<std::string> all = procedure.required;
        all.insert(all.end(), procedure.optional.begin(), procedure.optional.end());
        EXPECT_EQ(std::set<QString>(arguments.begin(), arguments.end()), namesOf(all));
        EXPECT_EQ(defaults, int(procedure.optional.size()));
        const QStringList withDefaults = arguments.mid(arguments.size() - defaults);
        EXPECT_EQ(std::set<QString>(withDefaults.begin(), withDefaults.end()), namesOf(procedure.optional));
        EXPECT_EQ(found.rows[0].value(2), QStringLiteral("t"));
        EXPECT_EQ(found.rows[0].value(3), QStringLiteral("search_path=\"\""));
    }
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select proname from pg_proc where pronamespace = 'public'::regnamespace"))), procedures);

    // The buckets, public as the emulator serves them.
    std::set<QString> buckets;
    for (const EmuBucket &bucket : EmuSchema::standard().buckets) {
        buckets.insert(QString::fromStdString(bucket.name) + (bucket.isPublic ? QStringLiteral(":t") : QStringLiteral(":f")));
    }
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select id || ':' || public::text::char from storage.buckets"))), buckets);

    // The internal tables: row-level security with no policy, behind a schema the API's
    // roles cannot even enter.
    const PgResult internal = pg().run(QStringLiteral(
        "select c.relname, c.relrowsecurity, (select count(*) from pg_policies p where p.schemaname = 'internal' and p.tablename = "
        "c.relname) from pg_class c where c.relnamespace = 'internal'::regnamespace and c.relkind = 'r'"));
    // The seven telemetry tables and the edge functions' three (admins, AI requests, onboarding reports).
    EXPECT_EQ(internal.rows.size(), 10);
    for (const QStringList &row : internal.rows) {
        EXPECT_EQ(row.mid(1), QStringList({QStringLiteral("t"), QStringLiteral("0")})) << row.value(0).toStdString();
    }
    EXPECT_EQ(pg().run(QStringLiteral("select has_schema_privilege('anon', 'internal', 'usage') or "
                                      "has_schema_privilege('authenticated', 'internal', 'usage')"))
                  .value(),
        QStringLiteral("f"));
}

TEST_F(PostgresMigrations, AUsersTablesHoldOnlyWhatThatUserReadsAndWrites)
{
    const QString a = makeUser();
    const QString b = makeUser();
    const PgCaller asA = PgCaller::user(a);
    const PgCaller asB = PgCaller::user(b);
    for (const EmuTable *table : hostedTables()) {
        if (table->policy != EmuPolicy::Owner) {
            continue;
        }
        SCOPED_TRACE(table->name);
        const QString name = QStringLiteral("public.") + QString::fromStdString(table->name);
        const EmuColumn *changeable = pgChangeableColumn(*table);
        ASSERT_TRUE(changeable);
        const QString column = QString::fromStdString(changeable->name);
        const QString set = column + QStringLiteral(" = ") + pgSampleValue(*changeable, 2);
        // The profile the sign-up made goes first, so that each user writes one row.
        ASSERT_TRUE(pg().run(QStringLiteral("delete from %1 where user_id in (%2, %3)").arg(name, pgLiteral(a), pgLiteral(b))).ok);
        // Every user writes their own rows.
        PgResult result = pg().run(pgInsert(*table, a, QStringLiteral("row-of-a")), asA);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        result = pg().run(pgInsert(*table, b, QStringLiteral("row-of-b")), asB);
        ASSERT_TRUE(result.ok) << result.error.toStdString();

        struct Case
        {
            const char *what;
            QString sql;
            PgCaller caller;
            QString answer; // the count it answers, or empty when it must fail
            QString state = {};
        };
        const QString ofA = QStringLiteral(" where user_id = ") + pgLiteral(a);
        const QString stranger = newUserId();
        const QString ofB = QStringLiteral(" where user_id = ") + pgLiteral(b);
        const std::vector<Case> cases = {
            {"A reads A's rows only", QStringLiteral("select count(*) from ") + name, asA, QStringLiteral("1")},
            {"A asks for B's rows", QStringLiteral("select count(*) from ") + name + ofB, asA, QStringLiteral("0")},
            {"A changes A's row", pgCounted(QStringLiteral("update ") + name + QStringLiteral(" set ") + set + ofA), asA,
                QStringLiteral("1")},
            {"A changes B's row", pgCounted(QStringLiteral("update ") + name + QStringLiteral(" set ") + set + ofB), asA,
                QStringLiteral("0")},
            {"A hands A's row to B", QStringLiteral("update ") + name + QStringLiteral(" set user_id = ") + pgLiteral(b) + ofA, asA, {},
                QStringLiteral("42501")},
            {"A writes a row for B", pgInsert(*table, b, QStringLiteral("planted")), asA, {}, QStringLiteral("42501")},
            {"A deletes B's row", pgCounted(QStringLiteral("delete from ") + name + ofB), asA, QStringLiteral("0")},
            {"a signed-out caller reads", QStringLiteral("select count(*) from ") + name, PgCaller::anon(), {}, QStringLiteral("42501")},
            {"a signed-out caller writes", pgInsert(*table, a, QStringLiteral("anon")), PgCaller::anon(), {}, QStringLiteral("42501")},
            // A token naming nobody the auth service holds: its rows would belong to no account.
            {"a token naming no user", pgInsert(*table, stranger, QStringLiteral("nobody")), PgCaller::user(stranger), {},
                QStringLiteral("23503")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            result = pg().run(c.sql, c.caller);
            if (c.answer.isEmpty()) {
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.state, c.state) << result.error.toStdString();
            } else {
                ASSERT_TRUE(result.ok) << result.error.toStdString();
                EXPECT_EQ(result.value(), c.answer);
            }
        }
        // B's row is as B wrote it; A's own delete goes through.
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from ") + name + ofB + QStringLiteral(" and ") + column
                          + QStringLiteral(" is not distinct from ") + pgSampleValue(*changeable, 1))
                      .value(),
            QStringLiteral("1"));
        EXPECT_EQ(pg().run(pgCounted(QStringLiteral("delete from ") + name + ofA), asA).value(), QStringLiteral("1"));
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from ") + name + ofA).value(), QStringLiteral("0"));
    }
}

TEST_F(PostgresMigrations, ARowOverOneMegabyteIsRefusedAndAnAccountsRowsGoWithIt)
{
    const QString a = makeUser();
    // The profile comes with the account.
    EXPECT_EQ(
        pg().run(QStringLiteral("select count(*) from public.user_profiles where user_id = ") + pgLiteral(a)).value(), QStringLiteral("1"));
    const QString note = QStringLiteral("insert into public.user_notes (id, user_id, content) values ('n1', %1, repeat('x', %2))");
    PgResult result = pg().run(note.arg(pgLiteral(a)).arg(2 * 1024 * 1024), PgCaller::user(a));
    EXPECT_EQ(result.state, QStringLiteral("54000")) << result.error.toStdString();
    result = pg().run(note.arg(pgLiteral(a)).arg(1000), PgCaller::user(a));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    result = pg().run(QStringLiteral("update public.user_notes set content = repeat('x', 2097152) where id = 'n1'"), PgCaller::user(a));
    EXPECT_EQ(result.state, QStringLiteral("54000"));

    ASSERT_TRUE(pg().run(QStringLiteral("delete from auth.users where id = ") + pgLiteral(a)).ok);
    EXPECT_EQ(pg().run(QStringLiteral("select (select count(*) from public.user_notes where user_id = %1) + (select count(*) from "
                                      "public.user_profiles where user_id = %1)")
                           .arg(pgLiteral(a)))
                  .value(),
        QStringLiteral("0"));
}

TEST_F(PostgresMigrations, CataloguesAreReadByEveryoneAndWrittenByNobody)
{
    for (const EmuTable *table : hostedTables()) {
        if (table->policy != EmuPolicy::PublicRead) {
            continue;
        }
        SCOPED_TRACE(table->name);
        const QString name = QStringLiteral("public.") + QString::fromStdString(table->name);
        // Its loader (the project's owner) writes; parents first, for the foreign keys.
        PgResult result = pg().run(pgInsert(*table, {}, QStringLiteral("k")));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const EmuColumn *changeable = pgChangeableColumn(*table);
        ASSERT_TRUE(changeable);
        const QString set = QString::fromStdString(changeable->name) + QStringLiteral(" = ") + pgSampleValue(*changeable, 2);
        for (const PgCaller &caller : {PgCaller::anon(), PgCaller::user(makeUser())}) {
            SCOPED_TRACE(caller.role.toStdString());
            EXPECT_EQ(pg().run(QStringLiteral("select count(*) from ") + name, caller).value(), QStringLiteral("1"));
            for (const QString &write :
                {pgInsert(*table, {}, QStringLiteral("k2")), QStringLiteral("update ") + name + QStringLiteral(" set ") + set,
                    QStringLiteral("delete from ") + name, QStringLiteral("truncate ") + name}) {
                result = pg().run(write, caller);
                EXPECT_EQ(result.state, QStringLiteral("42501")) << write.toStdString() << ": " << result.error.toStdString();
            }
        }
        EXPECT_EQ(
            pg().run(QStringLiteral("select count(*) from ") + name + QStringLiteral(" where ") + QString::fromStdString(changeable->name)
                    + QStringLiteral(" is not distinct from ") + pgInsertedValue(*table, *changeable, {}, QStringLiteral("k")))
                .value(),
            QStringLiteral("1"));
    }
}

// A call as PostgREST makes it: the JSON body read into the procedure's own parameter types.
QString pgProcedureCall(const PgCluster &pg, const QString &procedure, const Json &body)
{
    const PgResult parameters = pg.run(
        QStringLiteral("select a.name, format_type(a.type, null) from pg_proc p, unnest(p.proargnames, p.proargtypes::oid[]) "
                       "with ordinality as a(name, type, n) where p.proname = %1 and p.pronamespace = 'public'::regnamespace order by n")
            .arg(pgLiteral(procedure)));
    QStringList named;
    QStringList typed;
    for (const QStringList &row : parameters.rows) {
        if (body.contains(row.value(0).toStdString())) {
            named.append(row.value(0) + QStringLiteral(" => x.") + row.value(0));
            typed.append(row.value(0) + QLatin1Char(' ') + row.value(1));
        }
    }
    return QStringLiteral("select public.%1(%2) from json_to_record(%3::json) as x(%4)")
        .arg(procedure, named.join(QStringLiteral(", ")), pgLiteral(QString::fromStdString(body.dump())), typed.join(QStringLiteral(", ")));
}

// Every parameter of the procedure, with a value of the kind the app sends for it.
Json pgTelemetryBody(const EmuProcedure &procedure, const QString &deviceId)
{
    static const std::set<std::string> flags = {"p_banked", "p_restart", "p_skipped_tour", "p_theme_chosen"};
    static const std::set<std::string> texts = {"p_platform", "p_theme", "p_reading_mode", "p_depth", "p_slide", "p_step", "p_status",
        "p_auth_stage", "p_auth_provider", "p_auth_error"};
    // Counts by key; every other parameter is one whole number.
    static const std::set<std::string> maps = {"p_screen_opens", "p_screen_ms", "p_sheet_opens", "p_panel_opens", "p_panel_ms", "p_actions",
        "p_step_opens", "p_step_done", "p_step_ms", "p_mode_opens", "p_mode_ms", "p_path_answers", "p_path_right", "p_trivia_answers",
        "p_trivia_right", "p_trivia_scopes", "p_trivia_levels", "p_scope_opens", "p_books", "p_section_views", "p_section_ms",
        "p_section_touches", "p_picks", "p_sources", "p_slide_ms"};
    Json body = Json::object();
    std::vector<std::string> all = procedure.required;
    all.insert(all.end(), procedure.optional.begin(), procedure.optional.end());
    for (const std::string &name : all) {
        if (name == "p_device_id") {
            body[name] = deviceId.toStdString();
        } else if (name == "p_day") {
            body[name] = "2026-03-01";
        } else if (flags.count(name)) {
            body[name] = true;
        } else if (texts.count(name)) {
            body[name] = "linux";
        } else if (maps.count(name)) {
            body[name] = Json{{"reader", 2}};
        } else {
            body[name] = 3;
        }
    }
    return body;
}

TEST_F(PostgresMigrations, TelemetryProceduresKeepTheCallersReportAndRefuseAnotherUsersDevice)
{
    const QString a = makeUser();
    const QString b = makeUser();
    ASSERT_TRUE(pg().run(QStringLiteral("insert into public.user_devices (id, user_id, platform) values ('device-of-b', %1, 'linux')")
                             .arg(pgLiteral(b)),
                        PgCaller::user(b))
                    .ok);
    const PgResult tables
        = pg().run(QStringLiteral("select table_name from information_schema.columns where table_schema = 'internal' and column_name = "
                                  "'device_id'"));
    QStringList union_;
    for (const QStringList &row : tables.rows) {
        union_.append(QStringLiteral("select device_id, user_id from internal.") + row.value(0));
    }
    // Who the stored report of a device names: a user id, "nobody", or "missing" when there is no report.
    const auto storedFor = [&](const QString &device) {
        const PgResult found = pg().run(QStringLiteral("select coalesce(user_id::text, 'nobody') from (%1) s where device_id = %2")
                                            .arg(union_.join(QStringLiteral(" union all ")), pgLiteral(device)));
        return found.rows.isEmpty() ? QStringLiteral("missing") : found.value();
    };

    for (const EmuProcedure &procedure : EmuSchema::standard().procedures) {
        const QString name = QString::fromStdString(procedure.name);
        SCOPED_TRACE(procedure.name);
        const QString own = name + QStringLiteral("-of-a");
        PgResult result = pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, own)), PgCaller::user(a));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(storedFor(own), a);
        // Sent again (the day's record grown), it replaces the first.
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, own)), PgCaller::user(a)).ok);
        // Only the required parameters.
        Json required = Json::object();
        for (const std::string &key : procedure.required) {
            required[key] = pgTelemetryBody(procedure, name + QStringLiteral("-short"))[key];
        }
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, required), PgCaller::user(a)).ok);
        // Signed out, the report is kept without a user.
        const QString anonymous = name + QStringLiteral("-signed-out");
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, anonymous)), PgCaller::anon()).ok);
        EXPECT_EQ(storedFor(anonymous), QStringLiteral("nobody"));

        struct Refusal
        {
            const char *what;
            QString device;
            PgCaller caller;
        };
        const std::vector<Refusal> refusals = {
            {"another user's device", QStringLiteral("device-of-b"), PgCaller::user(a)},
            {"no API caller", name + QStringLiteral("-no-caller"), PgCaller::superuser()},
        };
        for (const Refusal &refusal : refusals) {
            SCOPED_TRACE(refusal.what);
            result = pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, refusal.device)), refusal.caller);
            EXPECT_EQ(result.state, QStringLiteral("42501")) << result.error.toStdString();
        }
        EXPECT_EQ(storedFor(QStringLiteral("device-of-b")), QStringLiteral("missing"));
    }
    // The app's own payloads fit the parameters.
    FeatureTelemetryDay feature;
    feature.day = QStringLiteral("2026-03-02");
    feature.opens = Json{{"reader", 4}};
    feature.ms = Json{{"reader", 61000}};
    BibleTelemetryDay bible;
    bible.day = QStringLiteral("2026-03-02");
    bible.opens = 2;
    bible.sheets = Json{{"verse", 1}};
    InsightsTelemetryDay insights;
    insights.day = QStringLiteral("2026-03-02");
    insights.opens = 1;
    insights.books = Json{{"romans", 1}};
    const std::vector<std::pair<QString, Json>> payloads = {{FeatureTelemetry::kProcedure, feature.toPayload(QStringLiteral("app-a"))},
        {BibleTelemetry::kProcedure, bible.toPayload(QStringLiteral("app-b"))},
        {InsightsTelemetry::kProcedure, insights.toPayload(QStringLiteral("app-c"))}};
    for (const auto &[procedure, payload] : payloads) {
        SCOPED_TRACE(procedure.toStdString());
        const PgResult result = pg().run(pgProcedureCall(pg(), procedure, payload), PgCaller::user(a));
        EXPECT_TRUE(result.ok) << result.error.toStdString() << " " << payload.dump();
    }
    // Nobody reads or writes the reports directly.
    for (const QStringList &row : tables.rows) {
        const PgResult read = pg().run(QStringLiteral("select count(*) from internal.") + row.value(0), PgCaller::user(a));
        EXPECT_EQ(read.state, QStringLiteral("42501")) << row.value(0).toStdString();
    }
}

TEST_F(PostgresMigrations, TheGeneratedCatalogueRowsLoadIntoThem)
{
    const QDir seeds(TestSupport::generatedAssetRoot() + QStringLiteral("/seed"));
    const QStringList files = seeds.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        GTEST_SKIP() << "The build generated no seed files (" << seeds.path().toStdString() << ")";
    }
    QStringList paths;
    for (const QString &file : files) {
        paths.append(seeds.filePath(file));
    }
    // What the other tests wrote into the catalogues goes first.
    QStringList catalogues;
    for (const EmuTable *table : hostedTables()) {
        if (table->policy == EmuPolicy::PublicRead) {
            catalogues.append(QStringLiteral("public.") + QString::fromStdString(table->name));
        }
    }
    ASSERT_TRUE(pg().run(QStringLiteral("truncate ") + catalogues.join(QStringLiteral(", "))).ok);
    QTemporaryDir folder;
    const auto counts = EmuCatalogueExport::write(paths, QStringLiteral("https://project.example"), folder.path());
    ASSERT_FALSE(counts.empty());
    const PgResult loaded
        = pg().script({}, {QStringLiteral("-f"), QDir(folder.path()).filePath(EmuCatalogueExport::kLoadScriptName)}, folder.path());
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    for (const auto &[table, count] : counts) {
        SCOPED_TRACE(table);
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from public.") + QString::fromStdString(table), PgCaller::anon()).value(),
            QString::number(count));
    }
    // The rows name the project's files, not the local backend's.
    EXPECT_EQ(pg().run(QStringLiteral("select count(*) from public.hymn_catalog where score_svg_url like '%{{EMU_BASE_URL}}%' "
                                      "or (score_svg_url is not null and score_svg_url not like 'https://project.example/%')"))
                  .value(),
        QStringLiteral("0"));
}

} // namespace
