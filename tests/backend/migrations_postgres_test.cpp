// backend/migrations on a real PostgreSQL 15: they apply in order to a bare cluster (with
// the local auth stub in place of a Supabase project's auth service); they hold every
// table, column, key and policy the local backend emulates, with the same types, and the
// local backend answers every verb on them as PostgREST over them does; every table the
// API serves has row-level security and no API role holds what bypasses it; the users'
// tables keep each user's rows to that user; nobody writes a catalogue; the telemetry
// procedures take what the app sends, keep each reporter's record its own and refuse a
// report for another user's device or larger than the app sends; a journal recording is
// removed by its owner alone; and the catalogue rows the asset generator writes load
// into them.

#include "backend/postgres_cluster_fixture.h"

#include "backend_emulator.h"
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
#include <map>
#include <set>

namespace {

QString migrationsFolder()
{
    return TestSupport::sourceRoot() + QStringLiteral("/backend/migrations");
}

QString newUserId()
{
    // Without braces the text has the form PostgreSQL prints for a uuid, so ids read back with
    // user_id::text compare equal to it.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::set<QString> firstColumn(const PgResult &result)
{
    // A set drops order and duplicates, so queries read through this need no "order by".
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
    // Sorting makes keys comparable as sets: a key declared as (user_id, id) becomes "id,user_id",
    // the same text string_agg gives when it orders by column name.
    const std::set<QString> sorted = namesOf(names);
    return QStringList(sorted.begin(), sorted.end()).join(QLatin1Char(','));
}

// The tables a hosted project holds: all but the data behind the emulator's own functions.
std::vector<const EmuTable *> hostedTables()
{
    // The pointers lead into the standard schema itself and keep its order. Tests that fill tables
    // rely on that order, since a table comes after the ones it refers to.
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
    // The values are SQL text ready to be put into a statement. Inserts use variant 1 and changes
    // variant 2, so a changed column can be told from an untouched one.
    switch (column.type) {
    case EmuColumnType::Text:
        return pgLiteral(QStringLiteral("text-%1").arg(variant));
    case EmuColumnType::Int:
        return QString::number(variant);
    case EmuColumnType::Float:
        // Variant 1 gives 1.5 and variant 2 gives 2.5. Halves have an exact binary form, so
        // comparing them for equality later is sound.
        return QStringLiteral("%1.5").arg(variant);
    case EmuColumnType::Bool:
        // Odd is true and even is false, so variants 1 and 2 differ here as well.
        return variant % 2 ? QStringLiteral("true") : QStringLiteral("false");
    case EmuColumnType::Json:
        return pgLiteral(QStringLiteral("{\"k\":%1}").arg(variant)) + QStringLiteral("::jsonb");
    case EmuColumnType::Timestamptz:
        // The remainder keeps the year at two digits, from 10 to 89: variant 1 gives 2011 and
        // variant 2 gives 2012.
        return pgLiteral(QStringLiteral("20%1-01-01T00:00:00Z").arg(10 + variant % 80));
    case EmuColumnType::Uuid:
        // The number is padded to the twelve digits of the last group, so variant 2 ends in
        // 000000000002 and the text stays a well-formed uuid.
        return pgLiteral(QStringLiteral("00000000-0000-4000-8000-%1").arg(variant, 12, 10, QLatin1Char('0')));
    }
    return QStringLiteral("null");
}

// What pgInsert puts into `column`: `owner` in user_id, `key` in the text key columns.
QString pgInsertedValue(const EmuTable &table, const EmuColumn &column, const QString &owner, const QString &key)
{
    // The first unique key stands for the primary key, which the schema test checks against the
    // database. A table without any unique key must not be passed in.
    const auto &primaryKey = table.uniqueKeys.front();
    const bool inKey = std::find(primaryKey.begin(), primaryKey.end(), column.name) != primaryKey.end();
    // The owner is looked at before the key, because user_id may be part of the key and has to
    // hold the user's id, not the key text.
    if (column.name == table.ownerColumn && !owner.isEmpty()) {
        return pgLiteral(owner);
    }
    if (inKey && column.type == EmuColumnType::Text) {
        return pgLiteral(key);
    }
    if (inKey && column.type == EmuColumnType::Int) {
        // An integer key cannot hold the text, so a number below one million is made from its
        // hash. The same key gives the same number within a run, and pgKeyRow() works it out in
        // the same way.
        return QString::number(std::hash<std::string>{}(key.toStdString()) % 1000000);
    }
    return pgSampleValue(column, 1);
}

// An insert of one row of `table`.
QString pgInsert(const EmuTable &table, const QString &owner, const QString &key)
{
    // Names and values grow in step, so the two lists match by position.
    QStringList names;
    QStringList values;
    for (const EmuColumn &column : table.columns) {
        names.append(QString::fromStdString(column.name));
        values.append(pgInsertedValue(table, column, owner, key));
    }
    // All three texts are put in by one arg() call, so a percent sign within a value is not taken
    // for another placeholder.
    return QStringLiteral("insert into public.%1 (%2) values (%3)")
        .arg(QString::fromStdString(table.name), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The first column a test may change: not the owner, and not part of the key unless the
// key is all there is.
const EmuColumn *pgChangeableColumn(const EmuTable &table)
{
    const auto &primaryKey = table.uniqueKeys.front();
    // Remembers the first key column in case no other is found. The result is null for a table
    // whose only column is the owner, which is why callers check it.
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
    // Row-level security hides rows from an update or delete without raising an error. Counting
    // the touched rows shows this: 0 means hidden, while a refused statement fails with a state.
    return QStringLiteral("with touched as (%1 returning 1) select count(*) from touched").arg(statement);
}

// The tests share one cluster and whatever earlier tests left in it, in any order. Each therefore
// makes new users, clears the rows it is about to count, or filters for its own names.
class PostgresMigrations : public ::testing::Test
{
protected:
    // Runs once before the first test. Neither a missing PostgreSQL nor a failed start is reported
    // here; both are kept as text for SetUp() to act on.
    static void SetUpTestSuite()
    {
        s_unavailable = PgCluster::unavailableReason();
        if (!s_unavailable.isEmpty()) {
            return;
        }
        s_cluster = std::make_unique<PgCluster>();
        QString failure;
        // When the start fails the migrations are not tried, so the text kept is that of the step
        // that failed first.
        if (!s_cluster->start(&failure) || !s_cluster->applyMigrations(migrationsFolder(), &failure)) {
            s_failure = failure;
        }
    }

    // Ends the cluster after the last test instead of leaving it to the destruction of static
    // objects at exit.
    static void TearDownTestSuite() { s_cluster.reset(); }

    // Decides for each test: a missing PostgreSQL skips it and a failed start fails it. In both
    // cases the body is not run, so pg() is not reached without a cluster.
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
        // The id also forms the address, so any number of users can be made without two sharing
        // one.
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
    // Compared as whole sets, so a table missing from the migrations and one unknown to the
    // emulator both fail.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral(
                  "select table_name from information_schema.tables where table_schema = 'public' and table_type = 'BASE TABLE'"))),
        emulated);

    // Names of the tables already passed. A foreign key must lead to one of them, which proves
    // that loading in schema order satisfies the references.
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
            // Filed by name, so the order in which the migrations declare the columns does not
            // matter.
            found[row.value(0)] = row;
        }
        // Equal counts here and every emulator column found below together mean that there are no
        // extra columns.
        EXPECT_EQ(found.size(), table->columns.size());
        for (const EmuColumn &column : table->columns) {
            const QString columnName = QString::fromStdString(column.name);
            // Fatal, because found[...] on the next lines would otherwise add an empty row for a
            // missing column and report confusing differences.
            ASSERT_TRUE(found.count(columnName)) << "missing column " << column.name;
            EXPECT_EQ(found[columnName].value(1).toStdString(), emuColumnTypeName(column.type)) << column.name;
            // Defaults are read as the text PostgreSQL prints for them. The only one expected is
            // now(); a column without a default reads as the empty string.
            EXPECT_EQ(found[columnName].value(2), column.defaultNow ? QStringLiteral("now()") : QString()) << column.name;
        }
        // The primary key and every other unique key, as sets of columns.
        const PgResult keys
            = pg().run(QStringLiteral("select i.indisprimary, (select string_agg(a.attname, ',' order by a.attname) from pg_attribute a "
                                      "where a.attrelid = i.indrelid and a.attnum = any(i.indkey)) from pg_index i "
                                      "where i.indrelid = %1::regclass and i.indisunique")
                           .arg(pgLiteral(QStringLiteral("public.") + name)));
        // The index of the primary key is unique too, so it lands in this set with the others and
        // is found again by the loop over the emulator's keys.
        std::set<QString> uniqueKeys;
        for (const QStringList &row : keys.rows) {
            uniqueKeys.insert(row.value(1));
            // Booleans arrive as text here, so true is "t".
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
        // The emulator's schema does not list the link from a user's table to the account, so it
        // is added here. It is what refuses rows for an unknown user and lets an account's rows go
        // with it.
        if (table->policy == EmuPolicy::Owner) {
            expectedKeys.insert(QStringLiteral("user_id->auth.users.id"));
        }
        EXPECT_EQ(foreignKeys, expectedKeys);
        // Added after its own keys were checked, so a table does not count as coming before
        // itself.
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
            // The condition as PostgreSQL prints it back from its stored form, so brackets,
            // spacing and the added "AS uid" must match to the letter.
            const QString own = QStringLiteral("(( SELECT auth.uid() AS uid) = user_id)");
            // In the order of the query, by command name. Reading and deleting have only a
            // condition on the present row, inserting only one on the new row. Updating needs
            // both, or a user could hand a row to someone else. The empty braces equal the empty
            // text that coalesce gives.
            expected = {{QStringLiteral("DELETE"), QStringLiteral("authenticated"), own, {}},
                {QStringLiteral("INSERT"), QStringLiteral("authenticated"), {}, own},
                {QStringLiteral("SELECT"), QStringLiteral("authenticated"), own, {}},
                {QStringLiteral("UPDATE"), QStringLiteral("authenticated"), own, own}};
        } else {
            // A single read policy for both roles and none for writing.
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
        // Exactly one row also rules out a second procedure with the same name and other
        // parameters, which would make a call by name ambiguous.
        ASSERT_EQ(found.rows.size(), 1);
        const QStringList arguments = found.rows[0].value(0).split(QLatin1Char(','));
        const int defaults = found.rows[0].value(1).toInt();
        std::vector<std::string> all = procedure.required;
        all.insert(all.end(), procedure.optional.begin(), procedure.optional.end());
        EXPECT_EQ(std::set<QString>(arguments.begin(), arguments.end()), namesOf(all));
        EXPECT_EQ(defaults, int(procedure.optional.size()));
        // PostgreSQL allows defaults only on the last parameters, so the final `defaults` names
        // are the optional ones: with five names and two defaults, mid(3) gives the last two.
        const QStringList withDefaults = arguments.mid(arguments.size() - defaults);
        EXPECT_EQ(std::set<QString>(withDefaults.begin(), withDefaults.end()), namesOf(procedure.optional));
        // True means that the procedure runs with its owner's rights. Without that it could not
        // write to the internal schema, which its callers may not enter.
        EXPECT_EQ(found.rows[0].value(2), QStringLiteral("t"));
        // With an empty search path the names within the body must carry their schema, so a caller
        // cannot steer them to objects of its own.
        EXPECT_EQ(found.rows[0].value(3), QStringLiteral("search_path=\"\""));
    }
    // The public schema must hold no further function, since one there could be called through the
    // API.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select proname from pg_proc where pronamespace = 'public'::regnamespace"))), procedures);

    // The buckets, public as the emulator serves them.
    std::set<QString> buckets;
    for (const EmuBucket &bucket : EmuSchema::standard().buckets) {
        // Name and visibility are joined into one text, such as "journal-audio:f" for a private
        // bucket, so that a single set comparison covers both.
        buckets.insert(QString::fromStdString(bucket.name) + (bucket.isPublic ? QStringLiteral(":t") : QStringLiteral(":f")));
    }
    // The cast to a single character cuts "true" and "false" to the "t" and "f" used above.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select id || ':' || public::text::char from storage.buckets"))), buckets);

    // The internal tables: row-level security with no policy, behind a schema the API's
    // roles cannot even enter.
    const PgResult internal = pg().run(QStringLiteral(
        "select c.relname, c.relrowsecurity, (select count(*) from pg_policies p where p.schemaname = 'internal' and p.tablename = "
        "c.relname) from pg_class c where c.relnamespace = 'internal'::regnamespace and c.relkind = 'r'"));
    // The seven telemetry tables and the edge functions' three (admins, AI requests, onboarding reports).
    EXPECT_EQ(internal.rows.size(), 10);
    for (const QStringList &row : internal.rows) {
        // Row-level security with no policy lets no row through for an ordinary role, so this
        // holds even if someone were let into the schema.
        EXPECT_EQ(row.mid(1), QStringList({QStringLiteral("t"), QStringLiteral("0")})) << row.value(0).toStdString();
    }
    // One query covers both roles: if either could enter the schema, the answer would be "t".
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
        // Variant 2 differs from the variant 1 that inserts write, so a change that slipped
        // through would show in the column.
        const QString set = column + QStringLiteral(" = ") + pgSampleValue(*changeable, 2);
        // The profile the sign-up made goes first, so that each user writes one row.
        ASSERT_TRUE(pg().run(QStringLiteral("delete from %1 where user_id in (%2, %3)").arg(name, pgLiteral(a), pgLiteral(b))).ok);
        // Every user writes their own rows.
        PgResult result = pg().run(pgInsert(*table, a, QStringLiteral("row-of-a")), asA);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        result = pg().run(pgInsert(*table, b, QStringLiteral("row-of-b")), asB);
        ASSERT_TRUE(result.ok) << result.error.toStdString();

        // Two kinds of outcome share this type: a case with an answer must succeed and give that
        // count, and a case without one must fail with the named state.
        struct Case
        {
            const char *what;
            QString sql;
            PgCaller caller;
            QString answer; // the count it answers, or empty when it must fail
            QString state = {};
        };
        const QString ofA = QStringLiteral(" where user_id = ") + pgLiteral(a);
        // An id that was not put into auth.users, so a token can name it but no account stands
        // behind it.
        const QString stranger = newUserId();
        const QString ofB = QStringLiteral(" where user_id = ") + pgLiteral(b);
        // Rows a policy hides count as 0 without an error, while writing a forbidden row or
        // lacking the right to the table fails with 42501. The stranger passes the policy, since
        // the row names the caller, and is stopped only by the foreign key to the accounts with
        // 23503.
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
        // The cases run in order on the same two rows. Only the second write, A changing A's own
        // row, is meant to take effect, so B's row can be checked after them all.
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
        // A's own delete comes after the cases, because they need the row to be there.
        EXPECT_EQ(pg().run(pgCounted(QStringLiteral("delete from ") + name + ofA), asA).value(), QStringLiteral("1"));
        // Read without a caller, so 0 means that the row is gone and not merely hidden by a
        // policy.
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from ") + name + ofA).value(), QStringLiteral("0"));
    }
}

TEST_F(PostgresMigrations, ARowOverOneMegabyteIsRefusedAndAnAccountsRowsGoWithIt)
{
    const QString a = makeUser();
    // The profile comes with the account.
    EXPECT_EQ(
        pg().run(QStringLiteral("select count(*) from public.user_profiles where user_id = ") + pgLiteral(a)).value(), QStringLiteral("1"));
    // The server builds the long text with repeat(), so the statement stays short and it is the
    // stored row that meets the limit.
    const QString note = QStringLiteral("insert into public.user_notes (id, user_id, content) values ('n1', %1, repeat('x', %2))");
    // 2 × 1024 × 1024 = 2,097,152 characters, well over a megabyte; the 1000 characters of the
    // next insert pass.
    PgResult result = pg().run(note.arg(pgLiteral(a)).arg(2 * 1024 * 1024), PgCaller::user(a));
    EXPECT_EQ(result.state, QStringLiteral("54000")) << result.error.toStdString();
    result = pg().run(note.arg(pgLiteral(a)).arg(1000), PgCaller::user(a));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The limit has to hold on update as well, or a small row could be written first and grown
    // afterwards. The number is the same 2,097,152.
    result = pg().run(QStringLiteral("update public.user_notes set content = repeat('x', 2097152) where id = 'n1'"), PgCaller::user(a));
    EXPECT_EQ(result.state, QStringLiteral("54000"));

    ASSERT_TRUE(pg().run(QStringLiteral("delete from auth.users where id = ") + pgLiteral(a)).ok);
    // Both counts are added, so 0 is possible only when notes and profile are both gone.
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
        // The user is made once, while this list is built, so the whole inner loop runs as the
        // same account.
        for (const PgCaller &caller : {PgCaller::anon(), PgCaller::user(makeUser())}) {
            SCOPED_TRACE(caller.role.toStdString());
            EXPECT_EQ(pg().run(QStringLiteral("select count(*) from ") + name, caller).value(), QStringLiteral("1"));
            // TRUNCATE is tried beside the usual verbs because it needs a right of its own and
            // does not look at policies.
            for (const QString &write :
                {pgInsert(*table, {}, QStringLiteral("k2")), QStringLiteral("update ") + name + QStringLiteral(" set ") + set,
                    QStringLiteral("delete from ") + name, QStringLiteral("truncate ") + name}) {
                result = pg().run(write, caller);
                // The state has to be the refusal itself. With the right to update but no policy,
                // an update would succeed and touch no rows, which is not accepted here.
                EXPECT_EQ(result.state, QStringLiteral("42501")) << write.toStdString() << ": " << result.error.toStdString();
            }
        }
        // Compared with pgInsertedValue() and not with the plain sample, because the chosen column
        // may be part of the key and then holds "k" or its hash.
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
    // Unnesting both arrays side by side pairs each parameter's name with its type, and the
    // ordinality keeps them in declared order.
    const PgResult parameters = pg.run(
        QStringLiteral("select a.name, format_type(a.type, null) from pg_proc p, unnest(p.proargnames, p.proargtypes::oid[]) "
                       "with ordinality as a(name, type, n) where p.proname = %1 and p.pronamespace = 'public'::regnamespace order by n")
            .arg(pgLiteral(procedure)));
    QStringList named;
    QStringList typed;
    for (const QStringList &row : parameters.rows) {
        // Only parameters that the body names are passed, so the others fall back to their
        // defaults.
        if (body.contains(row.value(0).toStdString())) {
            named.append(row.value(0) + QStringLiteral(" => x.") + row.value(0));
            typed.append(row.value(0) + QLatin1Char(' ') + row.value(1));
        }
    }
    // For a body {"p_opens": 1}, where p_opens is an integer, this gives a call with "p_opens =>
    // x.p_opens" from a record x(p_opens integer). A value that does not fit its type therefore
    // fails in PostgreSQL, as it would behind the API.
    return QStringLiteral("select public.%1(%2) from json_to_record(%3::json) as x(%4)")
        .arg(procedure, named.join(QStringLiteral(", ")), pgLiteral(QString::fromStdString(body.dump())), typed.join(QStringLiteral(", ")));
}

// Every parameter of the procedure, with a value of the kind the app sends for it.
Json pgTelemetryBody(const EmuProcedure &procedure, const QString &deviceId)
{
    // Parameters are sorted into kinds by name. A new flag, text or map has to be added to its
    // set, otherwise it is sent as the number 3.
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
            // A fixed day, so sending the same body twice aims at the same record.
            body[name] = "2026-03-01";
        } else if (flags.count(name)) {
            body[name] = true;
        } else if (texts.count(name)) {
            // Every text parameter gets the same word; only its type matters to these calls.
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
    // The tables are found by their device_id column instead of being listed, so a new report
    // table is covered without a change here.
    const PgResult tables
        = pg().run(QStringLiteral("select table_name from information_schema.columns where table_schema = 'internal' and column_name = "
                                  "'device_id'"));
    QStringList union_;
    for (const QStringList &row : tables.rows) {
        union_.append(QStringLiteral("select device_id, user_id from internal.") + row.value(0));
    }
    // Who the stored report of a device names: a user id, "nobody", or "missing" when there is no report.
    const auto storedFor = [&](const QString &device) {
        // All the report tables are searched as one. Device ids begin with the procedure's name,
        // so a report cannot be mistaken for that of another procedure.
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
        // The body carries no user, so the id stored here can only have come from the caller's
        // token.
        EXPECT_EQ(storedFor(own), a);
        // Sent again (the day's record grown), it replaces the first.
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, own)), PgCaller::user(a)).ok);
        // Only the required parameters.
        Json required = Json::object();
        for (const std::string &key : procedure.required) {
            // The full body is built and only the required keys are copied, so this call relies on
            // the default of each optional parameter.
            required[key] = pgTelemetryBody(procedure, name + QStringLiteral("-short"))[key];
        }
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, required), PgCaller::user(a)).ok);
        // Signed out, the report is kept without a user.
        const QString anonymous = name + QStringLiteral("-signed-out");
        EXPECT_TRUE(pg().run(pgProcedureCall(pg(), name, pgTelemetryBody(procedure, anonymous)), PgCaller::anon()).ok);
        // Stored with a null user, which the query spells as "nobody"; "missing" would mean that
        // the report was dropped.
        EXPECT_EQ(storedFor(anonymous), QStringLiteral("nobody"));

        // Two callers that must be turned away: one reporting for a device registered to someone
        // else, and one without any API role behind it.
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
        // Checked after the refusals, since an error alone would not show that nothing was stored.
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
        // Fails on entering the schema, before any table right is looked at, so it holds for
        // tables of any kind in there.
        const PgResult read = pg().run(QStringLiteral("select count(*) from internal.") + row.value(0), PgCaller::user(a));
        EXPECT_EQ(read.state, QStringLiteral("42501")) << row.value(0).toStdString();
    }
}

TEST_F(PostgresMigrations, TheGeneratedCatalogueRowsLoadIntoThem)
{
    const QDir seeds(TestSupport::generatedAssetRoot() + QStringLiteral("/seed"));
    const QStringList files = seeds.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        // A build without generated assets has nothing to load, so the test is skipped and not
        // failed.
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
    // One statement names all the catalogues, because PostgreSQL refuses to truncate a table that
    // another one refers to unless both are in the same command.
    ASSERT_TRUE(pg().run(QStringLiteral("truncate ") + catalogues.join(QStringLiteral(", "))).ok);
    QTemporaryDir folder;
    const auto counts = EmuCatalogueExport::write(paths, QStringLiteral("https://project.example"), folder.path());
    // An export without tables would leave the loop below with nothing to check.
    ASSERT_FALSE(counts.empty());
    const PgResult loaded
        = pg().script({}, {QStringLiteral("-f"), QDir(folder.path()).filePath(EmuCatalogueExport::kLoadScriptName)}, folder.path());
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    for (const auto &[table, count] : counts) {
        SCOPED_TRACE(table);
        // Counted as a signed-out caller, so the check covers both that each row arrived and that
        // the public can read it.
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from public.") + QString::fromStdString(table), PgCaller::anon()).value(),
            QString::number(count));
    }
    // The rows name the project's files, not the local backend's.
    EXPECT_EQ(pg().run(QStringLiteral("select count(*) from public.hymn_catalog where score_svg_url like '%{{EMU_BASE_URL}}%' "
                                      "or (score_svg_url is not null and score_svg_url not like 'https://project.example/%')"))
                  .value(),
        QStringLiteral("0"));
}

TEST_F(PostgresMigrations, EveryServedTableHasRowLevelSecurityAndNoRoleMayBypassIt)
{
    // A project grants every new table to the API's roles at once: a table without
    // row-level security is open to everybody the moment it is made.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select c.relname from pg_class c where c.relnamespace = 'public'::regnamespace "
                                                  "and c.relkind in ('r', 'p') and not c.relrowsecurity"))),
        std::set<QString>{});
    // TRUNCATE ignores row-level security, a trigger sees every user's writes and a
    // reference reads keys past the policies: no API role holds any of them anywhere.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral(
                  "select c.relname || ':' || r.rolname || ':' || p.privilege from pg_class c cross join (values ('anon'), "
                  "('authenticated')) r(rolname) cross join (values ('TRUNCATE'), ('TRIGGER'), ('REFERENCES')) p(privilege) "
                  "where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p') "
                  "and has_table_privilege(r.rolname, c.oid, p.privilege)"))),
        std::set<QString>{});
    // And tables made later get none of them either.
    ASSERT_TRUE(pg().run(QStringLiteral("create table public.later_table (id text primary key)")).ok);
    EXPECT_EQ(pg().run(QStringLiteral("select has_table_privilege('authenticated', 'public.later_table', 'TRUNCATE') "
                                      "or has_table_privilege('authenticated', 'public.later_table', 'TRIGGER')"))
                  .value(),
        QStringLiteral("f"));
    // Dropped again because the schema test compares the full list of public tables and may run
    // after this one.
    ASSERT_TRUE(pg().run(QStringLiteral("drop table public.later_table")).ok);

    const QString a = makeUser();
    const QString b = makeUser();
    for (const EmuTable *table : hostedTables()) {
        if (table->policy != EmuPolicy::Owner) {
            continue;
        }
        SCOPED_TRACE(table->name);
        const QString name = QStringLiteral("public.") + QString::fromStdString(table->name);
        // B's row from the previous round or the sign-up goes first, so that the count of 1 at the
        // end is exact.
        ASSERT_TRUE(pg().run(QStringLiteral("delete from %1 where user_id = %2").arg(name, pgLiteral(b))).ok);
        ASSERT_TRUE(pg().run(pgInsert(*table, b, QStringLiteral("row-of-b")), PgCaller::user(b)).ok);
        for (const PgCaller &caller : {PgCaller::user(a), PgCaller::anon()}) {
            SCOPED_TRACE(caller.role.toStdString());
            // The trigger function is one PostgreSQL brings along, so creating the trigger cannot
            // fail for want of a function, only for want of the right to the table.
            for (const QString &attempt : {QStringLiteral("truncate ") + name,
                     QStringLiteral("create trigger rewrite_others before insert or update on %1 for each row execute function "
                                    "suppress_redundant_updates_trigger()")
                         .arg(name)}) {
                const PgResult result = pg().run(attempt, caller);
                EXPECT_EQ(result.state, QStringLiteral("42501")) << attempt.toStdString() << ": " << result.error.toStdString();
            }
        }
        // Read without a caller, so it shows the stored row itself and proves that no truncate
        // went through.
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from %1 where user_id = %2").arg(name, pgLiteral(b))).value(),
            QStringLiteral("1"));
    }
}

// Every record of every day table, as "<device>|<user or nobody>|<platform>".
std::set<QString> pgTelemetryRecords(const PgCluster &pg)
{
    // Found by the ending of their names, so the day tables of each feature are read without being
    // listed here.
    const PgResult tables
        = pg.run(QStringLiteral("select relname from pg_class where relnamespace = 'internal'::regnamespace and relkind = 'r' "
                                "and relname like '%activity_days'"));
    std::set<QString> records;
    for (const QStringList &table : tables.rows) {
        // Nulls are replaced before the parts are joined, because joining text with a null gives
        // null and would lose the record.
        const PgResult rows = pg.run(
            QStringLiteral("select device_id || '|' || coalesce(user_id::text, 'nobody') || '|' || coalesce(platform, '') from internal.")
            + table.value(0));
        for (const QStringList &row : rows.rows) {
            records.insert(row.value(0));
        }
    }
    return records;
}

TEST_F(PostgresMigrations, EachTelemetryRecordStaysItsReportersAndOversizedCallsAreRefused)
{
    const QString a = makeUser();
    const QString b = makeUser();
    ASSERT_TRUE(pg().run(QStringLiteral("insert into public.user_devices (id, user_id, platform) values ('laptop-of-b', %1, 'linux')")
                             .arg(pgLiteral(b)),
                        PgCaller::user(b))
                    .ok);
    // The platform serves as a label for who sent the report, which lets the stored records show
    // which call wrote them.
    const auto report = [&](const QString &procedure, const QString &device, const QString &platform, const PgCaller &caller,
                            const Json &extra = Json::object()) {
        Json body = {{"p_device_id", ss(device)}, {"p_day", "2026-04-01"}, {"p_platform", ss(platform)}};
        if (procedure != QStringLiteral("record_feature_activity") && procedure != QStringLiteral("record_theme_activity")) {
            body["p_opens"] = 1;
        }
        // Applied last, so a case can replace the common fields too, such as the platform or the
        // device id.
        body.update(extra);
        return pg().run(pgProcedureCall(pg(), procedure, body), caller);
    };
    for (const QString &procedure :
        {QStringLiteral("record_feature_activity"), QStringLiteral("record_bible_activity"), QStringLiteral("record_insights_activity")}) {
        SCOPED_TRACE(procedure.toStdString());
        // B reports from B's laptop; a signed-out report from that laptop, and A's report
        // from a desk nobody registered that B reports from too, each keep their own.
        struct Step
        {
            QString device;
            QString platform;
            PgCaller caller;
        };
        // Six reports leave five records, since the last one replaces the first: the record of B
        // on the laptop goes from "by-b" to "again-by-b". The same desk keeps three records side
        // by side, for A, for B and for signed-out use.
        for (const Step &step : std::vector<Step>{{QStringLiteral("laptop-of-b"), QStringLiteral("by-b"), PgCaller::user(b)},
                 {QStringLiteral("laptop-of-b"), QStringLiteral("signed-out"), PgCaller::anon()},
                 {QStringLiteral("shared-desk"), QStringLiteral("by-a"), PgCaller::user(a)},
                 {QStringLiteral("shared-desk"), QStringLiteral("by-b"), PgCaller::user(b)},
                 {QStringLiteral("shared-desk"), QStringLiteral("signed-out"), PgCaller::anon()},
                 // Sent again, a record replaces only its own.
                 {QStringLiteral("laptop-of-b"), QStringLiteral("again-by-b"), PgCaller::user(b)}}) {
            const PgResult result = report(procedure, step.device, step.platform, step.caller);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
        }
        // Only a device registered to someone else is closed to A; the unregistered desk above
        // took A's report.
        EXPECT_EQ(report(procedure, QStringLiteral("laptop-of-b"), QStringLiteral("by-a"), PgCaller::user(a)).state, QStringLiteral("42501"));
    }
    // All three procedures leave the same five texts, so the set holds each of them once.
    const std::set<QString> expected = {QStringLiteral("laptop-of-b|%1|again-by-b").arg(b), QStringLiteral("laptop-of-b|nobody|signed-out"),
        QStringLiteral("shared-desk|%1|by-a").arg(a), QStringLiteral("shared-desk|%1|by-b").arg(b),
        QStringLiteral("shared-desk|nobody|signed-out")};
    std::set<QString> found;
    for (const QString &record : pgTelemetryRecords(pg())) {
        // Other tests leave records in the same tables, so only these two devices are kept for the
        // comparison.
        if (record.startsWith(QStringLiteral("laptop-of-b|")) || record.startsWith(QStringLiteral("shared-desk|"))) {
            found.insert(record);
        }
    }
    EXPECT_EQ(found, expected);

    // No argument larger than the app sends, signed in or out.
    Json manyScreens = Json::object();
    // Counts from 0 to 200, which makes 201 keys.
    for (int i = 0; i <= 200; ++i) {
        manyScreens["screen-" + std::to_string(i)] = 1;
    }
    struct Oversized
    {
        const char *what;
        QString procedure;
        Json extra;
        QString state;
    };
    // Size and shape are refused with different states: 54000 for anything too large or too many,
    // 22023 for values of the wrong kind, such as the text "many" as a count or a list in place of
    // a map. Each case changes only what it needs on top of the common body.
    const std::vector<Oversized> oversized = {
        {"a five-megabyte count map", QStringLiteral("record_feature_activity"),
            {{"p_screen_opens", {{std::string(5 * 1024 * 1024, 'k'), 1}}}}, QStringLiteral("54000")},
        {"more screens than the app has", QStringLiteral("record_feature_activity"), {{"p_screen_opens", manyScreens}},
            QStringLiteral("54000")},
        {"a long platform", QStringLiteral("record_feature_activity"), {{"p_platform", std::string(201, 'p')}}, QStringLiteral("54000")},
        {"a long theme", QStringLiteral("record_theme_activity"), {{"p_theme", std::string(100000, 't')}}, QStringLiteral("54000")},
        {"a long auth error", QStringLiteral("record_onboarding_progress"),
            {{"p_slide", "welcome"}, {"p_slide_index", 0}, {"p_step", "intro"}, {"p_status", "open"}, {"p_restart", false},
                {"p_skipped_tour", false}, {"p_auth_error", std::string(300, 'e')}},
            QStringLiteral("54000")},
        {"a long device id", QStringLiteral("record_bible_activity"), {{"p_device_id", std::string(201, 'd')}}, QStringLiteral("54000")},
        {"counts that are not numbers", QStringLiteral("record_bible_activity"), {{"p_actions", {{"copy", "many"}}}},
            QStringLiteral("22023")},
        {"counts as a list", QStringLiteral("record_insights_activity"), {{"p_books", Json::array({1, 2, 3})}}, QStringLiteral("22023")},
    };
    // Both callers run all the cases, because a limit that held only for signed-in users would
    // leave signed-out reports unbounded.
    for (const PgCaller &caller : {PgCaller::anon(), PgCaller::user(a)}) {
        for (const Oversized &c : oversized) {
            SCOPED_TRACE(c.what);
            const PgResult result = report(c.procedure, QStringLiteral("oversized-desk"), QStringLiteral("linux"), caller, c.extra);
            EXPECT_EQ(result.state, c.state) << result.error.toStdString();
        }
    }
    // A refused call must leave nothing behind. The second prefix looks for the long device id,
    // which replaces "oversized-desk" and consists of the letter d.
    for (const QString &record : pgTelemetryRecords(pg())) {
        EXPECT_FALSE(record.startsWith(QStringLiteral("oversized-desk|")) || record.startsWith(QStringLiteral("ddddd"))) << record.toStdString();
    }

    // An account's records go with it; the others stay.
    ASSERT_TRUE(pg().run(QStringLiteral("delete from auth.users where id = ") + pgLiteral(a)).ok);
    // The set is used again, so the records found before the deletion have to go first.
    found.clear();
    for (const QString &record : pgTelemetryRecords(pg())) {
        if (record.startsWith(QStringLiteral("shared-desk|"))) {
            found.insert(record);
        }
    }
    // Only A's record is gone from the desk. The extra brackets keep the commas within the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(found, (std::set<QString>{QStringLiteral("shared-desk|%1|by-b").arg(b), QStringLiteral("shared-desk|nobody|signed-out")}));
}

TEST_F(PostgresMigrations, ASecondAccountOnTheSameDeviceRegistersItAndReportsForIt)
{
    const QString first = makeUser();
    const QString second = makeUser();
    // The conflict is on user and id together, so two accounts can each hold a row for the same
    // device, and registering again touches only the caller's own.
    const QString upsert = QStringLiteral("insert into public.user_devices (id, user_id, platform) values ('family-pc', %1, %2) "
                                          "on conflict (user_id, id) do update set platform = excluded.platform, last_seen_at = now()");
    const auto reportTheme = [&](const QString &caller) {
        // The caller's id is sent as the platform, so the stored record shows both whose it is and
        // who wrote it last.
        return pg().run(pgProcedureCall(pg(), QStringLiteral("record_theme_activity"),
                            Json{{"p_device_id", "family-pc"}, {"p_day", "2026-04-02"}, {"p_platform", ss(caller)}}),
            PgCaller::user(caller));
    };
    ASSERT_TRUE(pg().run(upsert.arg(pgLiteral(first), pgLiteral(QStringLiteral("linux"))), PgCaller::user(first)).ok);
    ASSERT_TRUE(reportTheme(first).ok);
    // Signed out, then in as the second account: its registration and its reports go through.
    PgResult result = pg().run(upsert.arg(pgLiteral(second), pgLiteral(QStringLiteral("linux"))), PgCaller::user(second));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    result = reportTheme(second);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // Registering again (the next start) only freshens its own row; the first account's
    // row and record stay as they were, and it reports again once back.
    EXPECT_TRUE(pg().run(upsert.arg(pgLiteral(second), pgLiteral(QStringLiteral("linux-2"))), PgCaller::user(second)).ok);
    // Read without a caller to see both rows. The first account still has "linux", and only the
    // second has moved on to "linux-2".
    EXPECT_EQ(pg().run(QStringLiteral("select string_agg(user_id::text || ':' || platform, ',' order by platform) from public.user_devices "
                                      "where id = 'family-pc'"))
                  .value(),
        QStringLiteral("%1:linux,%2:linux-2").arg(first, second));
    // The same table read as the second account shows one row, since the policy hides the other
    // account's registration.
    EXPECT_EQ(pg().run(QStringLiteral("select count(*) from public.user_devices where id = 'family-pc'"), PgCaller::user(second)).value(),
        QStringLiteral("1"));
    EXPECT_TRUE(reportTheme(first).ok);
    // Each record must pair an account with its own id as the platform; a mixed pair would mean
    // that one account had overwritten the other's record.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select coalesce(user_id::text, 'nobody') || ':' || platform from internal.theme_activity_days "
                                                  "where device_id = 'family-pc'"))),
        (std::set<QString>{first + QLatin1Char(':') + first, second + QLatin1Char(':') + second}));
    // A third account that never registered the device may not report for it.
    EXPECT_EQ(reportTheme(makeUser()).state, QStringLiteral("42501"));
}

TEST_F(PostgresMigrations, AJournalRecordingIsRemovedByItsOwnerAloneAndNoBucketIsListed)
{
    const QString owner = makeUser();
    const QString other = makeUser();
    // A recording's path starts with its owner's id, which is how the uploads here are tied to an
    // account.
    const auto put = [&](const QString &bucket, const QString &path, const PgCaller &caller) {
        return pg().run(QStringLiteral("insert into storage.objects (bucket_id, name) values (%1, %2)").arg(pgLiteral(bucket), pgLiteral(path)),
            caller);
    };
    ASSERT_TRUE(put(QStringLiteral("journal-audio"), owner + QStringLiteral("/journal-1.m4a"), PgCaller::user(owner)).ok);
    ASSERT_TRUE(put(QStringLiteral("journal-audio"), owner + QStringLiteral("/journal-2.m4a"), PgCaller::user(owner)).ok);
    ASSERT_TRUE(put(QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3"), PgCaller::superuser()).ok);
    // Gives how many objects the delete touched. An object the caller may not remove counts as 0
    // and raises no error.
    const auto removed = [&](const QString &bucket, const QString &path, const PgCaller &caller) {
        return pg().run(pgCounted(QStringLiteral("delete from storage.objects where bucket_id = %1 and name = %2")
                                      .arg(pgLiteral(bucket), pgLiteral(path))),
                       caller)
            .value();
    };
    struct Case
    {
        const char *what;
        QString bucket;
        QString path;
        PgCaller caller;
        QString count;
    };
    // The owner comes last, so the recording is still there for the others to try, and their 0
    // cannot come from an object that is already gone.
    const std::vector<Case> cases = {
        {"signed out", QStringLiteral("journal-audio"), owner + QStringLiteral("/journal-1.m4a"), PgCaller::anon(), QStringLiteral("0")},
        {"another user", QStringLiteral("journal-audio"), owner + QStringLiteral("/journal-1.m4a"), PgCaller::user(other),
            QStringLiteral("0")},
        {"a letter's clip", QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3"), PgCaller::user(owner), QStringLiteral("0")},
        {"a letter's clip, signed out", QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3"), PgCaller::anon(),
            QStringLiteral("0")},
        {"the owner", QStringLiteral("journal-audio"), owner + QStringLiteral("/journal-1.m4a"), PgCaller::user(owner), QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(removed(c.bucket, c.path, c.caller), c.count);
    }
    // The second recording shows that the owner's delete took only the named file, and the
    // letter's clip that nobody reached the other bucket.
    EXPECT_EQ(firstColumn(pg().run(QStringLiteral("select bucket_id || '/' || name from storage.objects where bucket_id in "
                                                  "('journal-audio', 'letter-audio')"))),
        (std::set<QString>{QStringLiteral("journal-audio/") + owner + QStringLiteral("/journal-2.m4a"), QStringLiteral("letter-audio/basil/1.mp3")}));
    // The bucket list a user or the publishable key reads is empty, as the local backend answers.
    for (const PgCaller &caller : {PgCaller::anon(), PgCaller::user(owner)}) {
        // The query succeeds with no rows, so the list looks empty and not forbidden, although the
        // buckets exist.
        EXPECT_EQ(pg().run(QStringLiteral("select count(*) from storage.buckets"), caller).value(), QStringLiteral("0"));
    }
}

// ---- The local backend's answers against PostgREST's over the migrations ----

// A value of the column's type as the app's JSON carries it.
Json pgJsonSample(const EmuColumn &column)
{
    // The counterpart of pgSampleValue() for request bodies: JSON values instead of SQL text,
    // since the same body goes to both backends.
    switch (column.type) {
    case EmuColumnType::Text:
        return "changed";
    case EmuColumnType::Int:
        return 7;
    case EmuColumnType::Float:
        return 1.5;
    case EmuColumnType::Bool:
        return true;
    case EmuColumnType::Json:
        return Json{{"k", 1}};
    case EmuColumnType::Timestamptz:
        return "2020-01-01T00:00:00+00:00";
    case EmuColumnType::Uuid:
        return "00000000-0000-4000-8000-000000000007";
    }
    return nullptr;
}

// The row of `table` with only its key columns (and owner) filled, `key` in the text ones.
Json pgKeyRow(const EmuTable &table, const QString &owner, const QString &key)
{
    Json row = Json::object();
    // Only the columns of the primary key are filled, so the remaining columns must allow null or
    // have a default for such a row to be stored.
    for (const std::string &column : table.uniqueKeys.front()) {
        const EmuColumn *declared = table.column(column);
        if (column == table.ownerColumn) {
            row[column] = ss(owner);
        } else if (declared->type == EmuColumnType::Int) {
            // Worked out as in pgInsertedValue(), so a given key text leads to the same number in
            // both places.
            row[column] = qint64(std::hash<std::string>{}(key.toStdString()) % 1000000);
        } else {
            row[column] = ss(key);
        }
    }
    return row;
}

// One request to a table: who sends it (0 signed out, 1 user A, 2 user B), its equality
// filters, and its body.
struct RestProbe
{
    const char *what;
    QByteArray method;
    int caller;
    Json filters = Json::object();
    Json body = nullptr;
    bool upsert = false;
};

// What an answer comes to: its status and, for a read, the rows it gave.
struct RestAnswer
{
    int status = 0;
    Json rows = nullptr;

    bool operator==(const RestAnswer &other) const { return status == other.status && rows == other.rows; }
};

// Lets a failed comparison print both answers in readable form.
std::ostream &operator<<(std::ostream &out, const RestAnswer &answer)
{
    return out << answer.status << ' ' << answer.rows.dump();
}

// Rows sorted by their text, so that two answers compare whatever order they came in.
Json pgSortedRows(Json rows)
{
    // Anything that is not a list, such as the null of a refused read, is passed back unchanged.
    if (!rows.is_array()) {
        return rows;
    }
    std::sort(rows.begin(), rows.end(), [](const Json &x, const Json &y) { return x.dump() < y.dump(); });
    return rows;
}

QString pgFilterValue(const Json &value)
{
    // Text goes in without its quotes and other values as their JSON text, so 7 becomes "7" and
    // can follow "eq." in a query.
    return value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
}

// The request through the local backend, as the app's client sends it.
RestAnswer emuAnswer(BackendEmulator &emu, const EmuTable &table, const RestProbe &probe, const QString &bearer)
{
    const std::vector<std::string> &key = table.uniqueKeys.front();
    HttpRequest request;
    request.method = probe.method;
    request.path = QStringLiteral("/rest/v1/") + QString::fromStdString(table.name);
    for (auto it = probe.filters.begin(); it != probe.filters.end(); ++it) {
        // For example, user_id with an id becomes "user_id=eq." followed by that id.
        request.query.append({qs(it.key()), QStringLiteral("eq.") + pgFilterValue(it.value())});
    }
    QStringList columns;
    for (const std::string &column : key) {
        columns.append(QString::fromStdString(column));
    }
    if (probe.method == "GET") {
        // Only key columns are asked for, because others, such as times filled in by each backend,
        // would differ without meaning anything.
        request.query.append({QStringLiteral("select"), columns.join(QLatin1Char(','))});
    }
    if (probe.upsert) {
        request.query.append({QStringLiteral("on_conflict"), columns.join(QLatin1Char(','))});
        // Without this header a row that already exists would be a conflict; with it the row is
        // merged on the columns named in on_conflict.
        request.headers.append(qMakePair(QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")));
    }
    request.headers.append(qMakePair(QByteArray("apikey"), emu.publishableKey().toUtf8()));
    // The key names the project and the bearer the user. A signed-out caller sends the publishable
    // key in both places.
    request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + bearer.toUtf8()));
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    // A null body leaves the request empty instead of sending the text "null".
    if (!probe.body.is_null()) {
        request.body = toJsonBytes(probe.body);
    }
    const HttpResponse response = emu.handle(request);
    RestAnswer answer{response.status};
    // The body is read only from a successful read, since an error body has another shape and is
    // not compared.
    if (probe.method == "GET" && response.status == 200) {
        answer.rows = pgSortedRows(parseJson(response.body));
    }
    return answer;
}

// The status PostgREST answers a failed statement with.
int postgrestStatus(const PgResult &result, const PgCaller &caller)
{
    // The exact states come before the classes, because 42501 also begins with 42 and 23505 with
    // 23, and both would end as 400 further down. Lacking a right means 401 for a signed-out
    // caller, who could sign in, and 403 for a known user.
    if (result.state == QStringLiteral("42501")) {
        return caller.role == QStringLiteral("anon") ? 401 : 403;
    }
    if (result.state == QStringLiteral("23505") || result.state == QStringLiteral("23503")) {
        return 409;
    }
    // The whole class 54 stands for limits that were exceeded, such as the 54000 the migrations
    // raise for a row or an argument that is too large.
    if (result.state.startsWith(QStringLiteral("54"))) {
        return 413;
    }
    if (result.state.startsWith(QStringLiteral("22")) || result.state.startsWith(QStringLiteral("23"))
        || result.state.startsWith(QStringLiteral("42"))) {
        return 400;
    }
    // Whatever is not listed counts as a server error, so an unexpected failure shows up as a
    // difference in status.
    return 500;
}

// The statement PostgREST runs for the request, as the caller.
RestAnswer pgAnswer(const PgCluster &pg, const EmuTable &table, const RestProbe &probe, const PgCaller &caller)
{
    const QString name = QStringLiteral("public.") + QString::fromStdString(table.name);
    QStringList where;
    // Both sides are compared as text, so one form serves uuid, integer and text columns alike.
    for (auto it = probe.filters.begin(); it != probe.filters.end(); ++it) {
        where.append(QStringLiteral("%1::text = %2").arg(qs(it.key()), pgLiteral(pgFilterValue(it.value()))));
    }
    // Brings its own leading space. Without filters it is empty and the statement covers every row
    // the caller can see.
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    QStringList bodyColumns;
    if (probe.body.is_object()) {
        for (auto it = probe.body.begin(); it != probe.body.end(); ++it) {
            bodyColumns.append(qs(it.key()));
        }
    }
    // Turns the JSON into a row of the table's own type, so each value is converted as its column
    // needs. Reads and deletes do not use it.
    const QString record = QStringLiteral("json_populate_record(null::%1, %2::json)").arg(name, pgLiteral(qs(probe.body.dump())));
    QString sql;
    if (probe.method == "GET") {
        QStringList pairs;
        for (const std::string &column : table.uniqueKeys.front()) {
            pairs.append(QStringLiteral("'%1', %1").arg(QString::fromStdString(column)));
        }
        // json_agg gives null when there are no rows, so coalesce turns that into the empty list
        // the API answers with.
        sql = QStringLiteral("select coalesce(json_agg(json_build_object(%1)), '[]'::json) from %2%3")
                  .arg(pairs.join(QStringLiteral(", ")), name, filter);
    } else if (probe.method == "POST") {
        // Only the body's columns are named, so the table's defaults fill the others instead of
        // the nulls in the converted record.
        sql = QStringLiteral("insert into %1 (%2) select %2 from %3").arg(name, bodyColumns.join(QStringLiteral(", ")), record);
        if (probe.upsert) {
            QStringList key;
            for (const std::string &column : table.uniqueKeys.front()) {
                key.append(QString::fromStdString(column));
            }
            QStringList sets;
            for (const QString &column : bodyColumns) {
                sets.append(QStringLiteral("%1 = excluded.%1").arg(column));
            }
            // Sets each column of the body, the key included, from the row that was refused as a
            // duplicate. When the existing row belongs to another user, the update policy decides,
            // and the statement fails.
            sql += QStringLiteral(" on conflict (%1) do update set %2").arg(key.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
        }
    } else if (probe.method == "PATCH") {
        QStringList sets;
        for (const QString &column : bodyColumns) {
            // Each column is taken out of the converted record. One arg() call fills in both
            // texts, so a percent sign in the body is left alone.
            sets.append(QStringLiteral("%1 = (%2).%1").arg(column, record));
        }
        sql = QStringLiteral("update %1 set %2%3").arg(name, sets.join(QStringLiteral(", ")), filter);
    } else {
        sql = QStringLiteral("delete from %1%2").arg(name, filter);
    }
    const PgResult result = pg.run(sql, caller);
    if (!result.ok) {
        // The state decides the status, and the rows stay null as they do for a refused read from
        // the emulator.
        return {postgrestStatus(result, caller)};
    }
    if (probe.method == "GET") {
        return {200, pgSortedRows(parseJson(result.value().toUtf8()))};
    }
    // Reached even when no row was touched: changing rows that a policy hides succeeds with 204,
    // just as changing one's own does.
    return {probe.method == "POST" ? 201 : 204};
}

// Every row's key columns (and owner) as the two backends hold them.
Json emuStoredKeys(const BackendEmulator &emu, const EmuTable &table)
{
    Json rows = Json::array();
    // Read straight from the emulator's storage, past its policies, so rows a caller cannot see
    // are compared too.
    for (const Json &row : emu.rows(QString::fromStdString(table.name))) {
        Json keys = Json::object();
        for (const std::string &column : table.uniqueKeys.front()) {
            keys[column] = row.at(column);
        }
        rows.push_back(keys);
    }
    return pgSortedRows(rows);
}

// The same of PostgreSQL, of the given users' rows only (other tests wrote rows of their
// own users).
Json pgStoredKeys(const PgCluster &pg, const EmuTable &table, const QStringList &users)
{
    Json rows = Json::array();
    // No users means the whole table: the list then holds a single empty name, for which no filter
    // is set.
    for (const QString &user : users.isEmpty() ? QStringList{QString()} : users) {
        RestProbe all{"every row", "GET", 0};
        if (!user.isEmpty()) {
            all.filters = {{"user_id", ss(user)}};
        }
        // Run as the superuser, so the policies hide nothing; the caller number within the probe
        // is not used here.
        for (const Json &row : pgAnswer(pg, table, all, PgCaller::superuser()).rows) {
            rows.push_back(row);
        }
    }
    return pgSortedRows(rows);
}

TEST_F(PostgresMigrations, TheLocalBackendAnswersEveryVerbAsPostgrestOverTheMigrations)
{
    BackendEmulator::Options options;
    // The two accounts only need to exist, so the least password hashing will do.
    options.passwordHashing = EmuPasswordHashing::Minimal;
    BackendEmulator emu(options);
    emu.start();
    const BackendEmulator::Account accountA = emu.createUser(QStringLiteral("a@example.test"), QStringLiteral("password-a"));
    const BackendEmulator::Account accountB = emu.createUser(QStringLiteral("b@example.test"), QStringLiteral("password-b"));
    // The emulator chooses the ids and PostgreSQL takes them over, so rows and tokens name the
    // same users on both sides.
    for (const BackendEmulator::Account *account : {&accountA, &accountB}) {
        ASSERT_TRUE(pg().run(QStringLiteral("insert into auth.users (id, email) values (%1, %2)")
                                 .arg(pgLiteral(account->id), pgLiteral(account->email)))
                        .ok);
    }
    const QString a = accountA.id;
    const QString b = accountB.id;
    // Listed in the order of RestProbe's numbers: 0 signed out, 1 A, 2 B. The list of tokens below
    // must match it.
    const std::vector<PgCaller> pgCallers = {PgCaller::anon(), PgCaller::user(a), PgCaller::user(b)};
    const std::vector<QString> bearers = {emu.publishableKey(), accountA.accessToken, accountB.accessToken};
    const auto compare = [&](const EmuTable &table, const std::vector<RestProbe> &probes) {
        for (const RestProbe &probe : probes) {
            SCOPED_TRACE(probe.what);
            const RestAnswer local = emuAnswer(emu, table, probe, bearers[size_t(probe.caller)]);
            const RestAnswer hosted = pgAnswer(pg(), table, probe, pgCallers[size_t(probe.caller)]);
            EXPECT_EQ(local, hosted);
            // Stored keys are compared after each probe and not only the answers, so a backend
            // that gives the right status but keeps or drops the wrong row is noticed at that very
            // step. The probes work on what the ones before them left.
            EXPECT_EQ(emuStoredKeys(emu, table),
                pgStoredKeys(pg(), table, table.policy == EmuPolicy::Owner ? QStringList{a, b} : QStringList{}));
        }
    };

    for (const EmuTable *table : hostedTables()) {
        SCOPED_TRACE(table->name);
        const QString name = QString::fromStdString(table->name);
        if (table->policy == EmuPolicy::PublicRead) {
            // Catalogues that refer to others are passed over, since the single row written below
            // comes without any parent rows.
            if (!table->foreignKeys.empty()) {
                continue;
            }
            // A catalogue: read by everybody, written by nobody.
            const Json row = pgKeyRow(*table, {}, QStringLiteral("entry"));
            emu.clearTable(name);
            emu.seed(name, row);
            // Cascade is needed because other catalogues may refer to this one; their rows go as
            // well.
            ASSERT_TRUE(pg().run(QStringLiteral("truncate public.%1 cascade").arg(name)).ok);
            // All the columns are taken from the record, so those missing from the row are stored
            // as null and not as their defaults.
            ASSERT_TRUE(pg().run(QStringLiteral("insert into public.%1 select * from json_populate_record(null::public.%1, %2::json)")
                                     .arg(name, pgLiteral(qs(row.dump()))))
                            .ok);
            const Json another = pgKeyRow(*table, {}, QStringLiteral("another"));
            // Writes must be refused alike on both sides, and the comparison of stored keys after
            // each shows that the one seeded row is still there. The last probe changes the row to
            // what it already is, so only the permission is in question.
            compare(*table, {
                                {"signed out reads", "GET", 0},
                                {"a user reads", "GET", 1},
                                {"signed out writes", "POST", 0, {}, another},
                                {"a user writes", "POST", 1, {}, another},
                                {"signed out deletes", "DELETE", 0, row},
                                {"a user deletes", "DELETE", 1, row},
                                {"a user changes", "PATCH", 1, row, row},
                            });
            continue;
        }
        if (table->policy != EmuPolicy::Owner) {
            continue;
        }
        emu.clearTable(name);
        ASSERT_TRUE(pg().run(QStringLiteral("delete from public.%1 where user_id in (%2, %3)").arg(name, pgLiteral(a), pgLiteral(b))).ok);
        const Json rowOfA = pgKeyRow(*table, a, QStringLiteral("row-of-a"));
        const Json rowOfB = pgKeyRow(*table, b, QStringLiteral("row-of-b"));
        for (const auto &[row, owner] : {std::pair{rowOfA, 1}, std::pair{rowOfB, 2}}) {
            const RestProbe seed{"seed", "POST", owner, {}, row};
            // Each owner writes through the ordinary request on both backends. A status other than
            // 201 stops the test, since the probes below need both rows.
            ASSERT_EQ(emuAnswer(emu, *table, seed, bearers[size_t(owner)]).status, 201);
            ASSERT_EQ(pgAnswer(pg(), *table, seed, pgCallers[size_t(owner)]).status, 201);
        }
        const EmuColumn *changeable = pgChangeableColumn(*table);
        ASSERT_TRUE(changeable);
        Json change = Json::object();
        change[changeable->name] = pgJsonSample(*changeable);
        const Json ownedByA = {{"user_id", ss(a)}};
        const Json ownedByB = {{"user_id", ss(b)}};
        const Json newOfA = pgKeyRow(*table, a, QStringLiteral("new-of-a"));
        // Carries B's id but is sent with A's token, so it must fail on the policy and not on a
        // duplicate key.
        Json forged = pgKeyRow(*table, b, QStringLiteral("forged"));
        // The order matters. Writing A's row again needs that row to exist and must conflict,
        // while the upsert of the same row merges. B reads after A's attempts on B's rows, and A's
        // own delete comes last because it removes what the others use.
        compare(*table, {
                            {"signed out reads", "GET", 0},
                            {"signed out reads A's rows", "GET", 0, ownedByA},
                            {"signed out writes", "POST", 0, {}, newOfA},
                            {"signed out changes", "PATCH", 0, ownedByA, change},
                            {"signed out deletes", "DELETE", 0, ownedByA},
                            {"A reads", "GET", 1},
                            {"A reads A's rows", "GET", 1, ownedByA},
                            {"A asks for B's rows", "GET", 1, ownedByB},
                            {"A writes a row naming B", "POST", 1, {}, forged},
                            {"A upserts over B's row", "POST", 1, {}, rowOfB, true},
                            {"A writes A's row again", "POST", 1, {}, rowOfA},
                            {"A upserts A's row", "POST", 1, {}, rowOfA, true},
                            {"A changes B's rows", "PATCH", 1, ownedByB, change},
                            {"A hands A's rows to B", "PATCH", 1, ownedByA, ownedByB},
                            {"A deletes B's rows", "DELETE", 1, ownedByB},
                            {"B reads", "GET", 2},
                            {"A writes a new row", "POST", 1, {}, newOfA},
                            {"A deletes A's rows", "DELETE", 1, ownedByA},
                        });
    }

    // The telemetry procedures' answers, from the gateway's point of view.
    ASSERT_TRUE(pg().run(QStringLiteral("insert into public.user_devices (id, user_id) values ('compared-laptop', %1)").arg(pgLiteral(b))).ok);
    // The same registration on both sides, so each backend has the same reason to refuse a report
    // from another user.
    emu.seed(QStringLiteral("user_devices"), Json{{"id", "compared-laptop"}, {"user_id", ss(b)}});
    struct RpcProbe
    {
        const char *what;
        int caller;
        Json body;
    };
    const Json base = {{"p_device_id", "compared-laptop"}, {"p_day", "2026-04-03"}, {"p_platform", "linux"}};
    // Works on a copy, so each probe differs from the common body only in what it names.
    const auto with = [&](const Json &extra) {
        Json body = base;
        body.update(extra);
        return body;
    };
    const std::vector<RpcProbe> rpcProbes = {
        {"its owner reports", 2, base},
        {"signed out, from the owner's device", 0, base},
        {"another user, from the owner's device", 1, base},
        {"another user, from a device of nobody's", 1, with({{"p_device_id", "compared-desk"}})},
        {"an oversized map, signed out", 0, with({{"p_screen_opens", {{std::string(300, 'k'), 1}}}})},
        {"an oversized map", 2, with({{"p_screen_ms", {{std::string(300, 'k'), 1}}}})},
        {"a long platform", 2, with({{"p_platform", std::string(500, 'p')}})},
        {"counts that are not numbers", 2, with({{"p_screen_opens", {{"reader", "many"}}}})},
    };
    for (const RpcProbe &probe : rpcProbes) {
        SCOPED_TRACE(probe.what);
        HttpRequest request;
        request.method = "POST";
        request.path = QStringLiteral("/rest/v1/rpc/record_feature_activity");
        // The bearer alone decides who is calling, as in emuAnswer(); the key is the same for all
        // the probes.
        request.headers = {{"apikey", emu.publishableKey().toUtf8()}, {"Authorization", "Bearer " + bearers[size_t(probe.caller)].toUtf8()},
            {"Content-Type", "application/json"}};
        request.body = toJsonBytes(probe.body);
        const int local = emu.handle(request).status;
        // The same body goes through pgProcedureCall(), so the database gets the values the
        // emulator was sent, converted to the procedure's own types.
        const PgResult result = pg().run(pgProcedureCall(pg(), QStringLiteral("record_feature_activity"), probe.body),
            pgCallers[size_t(probe.caller)]);
        // A call that succeeds has no body to return, hence 204; a failed one is translated by the
        // same rules as the table requests.
        EXPECT_EQ(local, result.ok ? 204 : postgrestStatus(result, pgCallers[size_t(probe.caller)])) << result.error.toStdString();
    }
}

} // namespace
