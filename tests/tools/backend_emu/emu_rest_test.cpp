/*
 * Sends HTTP requests to a running emulator and checks that status, error code, body and headers
 * match what PostgREST would answer. Most tests share a fixture with five seeded rows and two
 * accounts, whose tokens decide which rows a request may touch. Tests put rows in place with
 * emu.seed, act through get, post or send, then inspect the result with emu.rows, emu.rpcCalls or
 * emu.violations, which take no token and so show what was really stored or recorded. The
 * embedding and function tests start emulators of their own, each with a small schema that must
 * outlive it.
 */
#include "tools/backend_emu/emu_client_fixture.h"

#include "emu_jwt.h"
#include "emu_schema.h"
#include "emu_telemetry_gate.h"

#include <QUrl>

#include <map>

namespace {

// Gives each test the same small table and two users, so that expected ids can be written out by
// hand and one user's token can be tried on the other's rows.
class EmuRestTest : public EmuTest
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called here, ahead of the
        // first use of emu.
        EmuTest::SetUp();
        // The votes are picked for their edge cases: row 2 has null, which tests null ordering and
        // comparison, and rows 3 and 5 tie on 5, so a sort by votes needs id as a second key to be
        // predictable.
        emu.seed(QStringLiteral("cross_references"), Json::parse(R"([
            {"id":1,"source_book":"JHN","source_chapter":3,"source_verse":16,"target_book":"ROM","target_chapter":5,"target_verse_start":8,"votes":10},
            {"id":2,"source_book":"JHN","source_chapter":3,"source_verse":16,"target_book":"1JN","target_chapter":4,"target_verse_start":9,"votes":null},
            {"id":3,"source_book":"JHN","source_chapter":3,"source_verse":17,"target_book":"ROM","target_chapter":8,"target_verse_start":1,"votes":5},
            {"id":4,"source_book":"GEN","source_chapter":1,"source_verse":1,"target_book":"JHN","target_chapter":1,"target_verse_start":1,"votes":20},
            {"id":5,"source_book":"JHN","source_chapter":1,"source_verse":1,"target_book":"GEN","target_chapter":1,"target_verse_start":1,"votes":5}
        ])"));
        alice = emu.createUser(QStringLiteral("alice@example.test"), QStringLiteral("password-a"));
        bob = emu.createUser(QStringLiteral("bob@example.test"), QStringLiteral("password-b"));
    }

    // Keeps the order of the reply, so comparing the result checks sorting as well as which rows
    // matched. A row without an id throws instead of being skipped.
    static std::vector<int> ids(const Json &rows)
    {
        std::vector<int> out;
        for (const Json &row : rows) {
            out.push_back(row.at("id").get<int>());
        }
        return out;
    }

    // The owner is a parameter of its own, apart from the token a request carries, so a test can
    // build a row for one user and send it as another. Owner, collection and id together form the
    // table's unique key.
    Json syncedRow(const QString &owner, const std::string &id, const Json &data) const
    {
        return Json{{"user_id", ss(owner)}, {"collection", "bible_bookmarks"}, {"id", id}, {"data", data}};
    }

    BackendEmulator::Account alice;
    BackendEmulator::Account bob;
};

TEST_F(EmuRestTest, FiltersOrderingAndPagingFollowPostgrestRules)
{
    struct Case
    {
        // Already percent-encoded, as it is appended to the path unchanged: %22 stands for a
        // double quote around a list value.
        const char *query;
        std::vector<int> expected;
    };
    // Take the and= case: chapter 3 leaves rows 1, 2 and 3; not.or then drops row 2 for its null
    // votes and row 3 because 5 is below 10, so row 1 remains. In the nullslast case votes run 20,
    // 10, 5, 5, null, and the tie on 5 is settled by id, giving 4, 1, 3, 5, 2. Negating a
    // comparison with null still gives unknown, which is why not.eq.5 leaves out row 2 just as
    // neq.5 does.
    const std::vector<Case> cases = {
        {"source_book=eq.JHN&order=id.asc", {1, 2, 3, 5}},
        {"order=votes.desc.nullslast,id.asc", {4, 1, 3, 5, 2}},
        {"order=votes.desc,id.asc", {2, 4, 1, 3, 5}}, // nulls first by default when descending
        {"order=votes.asc,id.asc", {3, 5, 1, 4, 2}}, // and last when ascending
        {"order=votes.asc.nullsfirst,id.desc", {2, 5, 3, 1, 4}},
        {"votes=gte.10&order=id.asc", {1, 4}},
        {"votes=lt.10&order=id.asc", {3, 5}},
        {"votes=is.null", {2}},
        {"votes=not.is.null&order=id.asc", {1, 3, 4, 5}},
        {"votes=neq.5&order=id.asc", {1, 4}}, // null is neither equal nor unequal
        {"votes=not.eq.5&order=id.asc", {1, 4}},
        {"id=in.(1,3,9)&order=id.asc", {1, 3}},
        {"target_book=in.(%22ROM%22,GEN)&order=id.asc", {1, 3, 5}},
        {"id=not.in.(1,2)&order=id.asc", {3, 4, 5}},
        {"or=(votes.is.null,votes.gte.20)&order=id.asc", {2, 4}},
        {"and=(source_chapter.eq.3,not.or(votes.is.null,votes.lt.10))", {1}},
        {"or=(source_verse.eq.17,and(source_book.eq.GEN,votes.gt.1))&order=id.asc", {3, 4}},
        {"target_book=like.*O*&order=id.asc", {1, 3}},
        {"target_book=ilike.*o*&order=id.asc", {1, 3}},
        {"source_book=eq.JHN&source_chapter=eq.3&source_verse=eq.16&order=votes.desc.nullslast", {1, 2}},
        {"order=id.asc&limit=2&offset=1", {2, 3}},
        {"order=id.asc&offset=4", {5}},
        {"order=id.asc&offset=9", {}},
        {"source_book=eq.REV", {}},
    };
    for (const Case &c : cases) {
        const EmuReply reply = get(QStringLiteral("/rest/v1/cross_references?") + QString::fromLatin1(c.query));
        // Stops at a failed query, since an error object is not a list of rows and ids() would
        // throw on it.
        ASSERT_EQ(reply.status, 200) << c.query << " " << reply.body.constData();
        EXPECT_EQ(ids(reply.json()), c.expected) << c.query;
    }
}

TEST_F(EmuRestTest, BadQueriesAnswerPostgrestErrors)
{
    struct Case
    {
        const char *path;
        int status;
        const char *code;
    };
    // Errors found while reading the query carry PGRST codes, while a missing column or an
    // unreadable value carries PostgreSQL's own. So votes=foo.1 fails as an unknown operator,
    // PGRST100, but votes=eq.abc fails as a bad integer, 22P02. The last path shows that an emu_
    // name is answered like a table that does not exist.
    const std::vector<Case> cases = {
        {"/rest/v1/cross_references?nope=eq.1", 400, "42703"},
        {"/rest/v1/cross_references?votes=eq.abc", 400, "22P02"},
        {"/rest/v1/cross_references?order=nope.asc", 400, "42703"},
        {"/rest/v1/cross_references?select=id,nope", 400, "42703"},
        {"/rest/v1/cross_references?votes=foo.1", 400, "PGRST100"},
        {"/rest/v1/cross_references?limit=-1", 400, "PGRST100"},
        {"/rest/v1/missing_table", 404, "PGRST205"},
        {"/rest/v1/emu_bible_verses", 404, "PGRST205"},
    };
    for (const Case &c : cases) {
        const EmuReply reply = get(QString::fromLatin1(c.path));
        EXPECT_EQ(reply.status, c.status) << c.path;
        // The empty default turns a reply without a code into a failed comparison that names the
        // path, where a plain lookup could end the test.
        EXPECT_EQ(reply.json().value("code", std::string()), c.code) << c.path;
        // Asks just that both keys are present; their values may be null.
        EXPECT_TRUE(reply.json().contains("details") && reply.json().contains("hint")) << c.path;
    }
}

TEST_F(EmuRestTest, SelectShapesRowsAndSingleObjectsAreChecked)
{
    // Two leniencies in one select: the encoded space before votes is ignored, and
    // book:source_book returns the column under the name book.
    EmuReply reply = get(QStringLiteral("/rest/v1/cross_references?select=id,%20votes,book:source_book&id=eq.4"));
    // Compared as bytes, so the columns must also come back in the order the select lists them.
    EXPECT_EQ(reply.body, QByteArray(R"([{"id":4,"votes":20,"book":"GEN"}])"));

    // This Accept type asks for a bare object instead of an array, which works when exactly one
    // row matches.
    reply = get(QStringLiteral("/rest/v1/cross_references?id=eq.4&select=id"), {}, {{"Accept", "application/vnd.pgrst.object+json"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, QByteArray(R"({"id":4})"));

    // Four seeded rows have JHN as their source, so no single object can be given and the answer
    // is 406.
    reply = get(QStringLiteral("/rest/v1/cross_references?source_book=eq.JHN"), {}, {{"Accept", "application/vnd.pgrst.object+json"}});
    EXPECT_EQ(reply.status, 406);
    EXPECT_EQ(reply.json()["code"], "PGRST116");

    reply = get(QStringLiteral("/rest/v1/cross_references?order=id.asc&limit=2"), {}, {{"Prefer", "count=exact"}});
    // Two rows are returned but the total after the slash is the whole table's five, as limit does
    // not affect the count.
    EXPECT_EQ(reply.header("Content-Range"), QByteArray("0-1/5"));
}

TEST_F(EmuRestTest, ResponsesAreCappedAtMaxRows)
{
    Json rows = Json::array();
    // Ids 100 to 2599 make 2500 rows and stay clear of the fixture's ids 1 to 5.
    for (int i = 100; i < 2600; ++i) {
        rows.push_back({{"id", i}, {"source_book", "PSA"}, {"source_chapter", 1}, {"source_verse", i}});
    }
    emu.seed(QStringLiteral("cross_references"), rows);
    struct Case
    {
        const char *query;
        size_t count;
        const char *range;
    };
    // A limit above the cap is cut to it, so asking for 5000 still gives 1000. Offset counts from
    // the first matching row: from 2000 there are 500 left, hence 2000-2499. The star after the
    // slash means no count was asked for, and a star before it means an empty page.
    const std::vector<Case> cases = {
        {"source_book=eq.PSA", 1000, "0-999/*"},
        {"source_book=eq.PSA&limit=5000", 1000, "0-999/*"},
        {"source_book=eq.PSA&offset=1000&limit=1000", 1000, "1000-1999/*"},
        {"source_book=eq.PSA&offset=2000&limit=1000", 500, "2000-2499/*"},
        {"source_book=eq.PSA&offset=2500", 0, "*/*"},
        {"source_book=eq.PSA&limit=7", 7, "0-6/*"},
    };
    for (const Case &c : cases) {
        const EmuReply reply = get(QStringLiteral("/rest/v1/cross_references?") + QString::fromLatin1(c.query));
        EXPECT_EQ(reply.json().size(), c.count) << c.query;
        EXPECT_EQ(reply.header("Content-Range"), QByteArray(c.range)) << c.query;
    }
    // Changes the cap of the running emulator; the very next read, which has no filter or limit,
    // stops at 10.
    emu.setMaxRows(10);
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).json().size(), 10u);
}

TEST_F(EmuRestTest, UpsertMergesOnlyTheSentColumns)
{
    // on_conflict names all three columns of the unique key. What then happens to an existing row
    // is decided by the Prefer header, which the requests below vary.
    const QString path = QStringLiteral("/rest/v1/user_synced_rows?on_conflict=user_id,collection,id");
    const EmuHeaders merge = {{"Prefer", "resolution=merge-duplicates"}};
    EmuReply reply = post(path, Json::array({syncedRow(alice.id, "b1", {{"verse", 16}}), syncedRow(alice.id, "b2", {{"verse", 17}})}),
        alice.accessToken, merge);
    ASSERT_EQ(reply.status, 201) << reply.body.constData();
    // Without return=representation a successful write sends back no rows.
    EXPECT_TRUE(reply.body.isEmpty());

    // A tombstone sends no data: the stored data stays, the sent columns change.
    const Json tombstone = {{"user_id", ss(alice.id)}, {"collection", "bible_bookmarks"}, {"id", "b1"},
        {"updated_at", "2026-03-01T10:00:00.5Z"}, {"deleted_at", "2026-03-01T10:00:00.5Z"}};
    reply = post(path, tombstone, alice.accessToken, {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    ASSERT_EQ(reply.status, 201) << reply.body.constData();
    const Json row = reply.json().at(0);
    // Had the merge replaced the whole row, the bookmark's data would be lost with the deletion
    // mark.
    EXPECT_EQ(row["data"], Json({{"verse", 16}}));
    // Times come back with an explicit +00:00 in place of Z, the fraction kept as it was sent, so
    // comparing with the sent text would fail.
    EXPECT_EQ(row["deleted_at"], "2026-03-01T10:00:00.5+00:00");
    // Still two rows: the tombstone was merged into b1 and not added beside it.
    EXPECT_EQ(emu.rows(QStringLiteral("user_synced_rows")).size(), 2u);

    // ignore-duplicates leaves the stored row alone.
    reply = post(path, syncedRow(alice.id, "b2", {{"verse", 99}}), alice.accessToken, {{"Prefer", "resolution=ignore-duplicates"}});
    // The status is 201 even though the duplicate was skipped, so the stored row has to be read to
    // tell the difference.
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(emu.rows(QStringLiteral("user_synced_rows"))[1]["data"], Json({{"verse", 17}}));

    // A plain insert of an existing key is a conflict.
    reply = post(QStringLiteral("/rest/v1/user_synced_rows"), syncedRow(alice.id, "b2", {}), alice.accessToken);
    // With neither on_conflict nor a resolution asked for, the duplicate key reaches the caller as
    // PostgreSQL's unique violation.
    EXPECT_EQ(reply.status, 409);
    EXPECT_EQ(reply.json()["code"], "23505");
}

TEST_F(EmuRestTest, WriteShapesAreValidated)
{
    const EmuHeaders merge = {{"Prefer", "resolution=merge-duplicates,return=representation"}};
    // The conflict target must be a unique key.
    EmuReply reply
        = post(QStringLiteral("/rest/v1/user_synced_rows?on_conflict=id"), syncedRow(alice.id, "x", {}), alice.accessToken, merge);
    // An id by itself may occur under several users and collections, so it cannot decide which row
    // a duplicate refers to.
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json()["code"], "42P10");
    // Objects with different keys need `columns`.
    const Json mixed = Json::array(
        {syncedRow(alice.id, "m1", {{"a", 1}}), {{"user_id", ss(alice.id)}, {"collection", "bible_bookmarks"}, {"id", "m2"}}});
    // The first object has data and the second has none, so the batch does not say which columns
    // it writes.
    reply = post(QStringLiteral("/rest/v1/user_synced_rows?on_conflict=user_id,collection,id"), mixed, alice.accessToken, merge);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json()["code"], "PGRST102");
    // Listing the columns settles it: the same batch is accepted, and a listed column that an
    // object lacks is written as null.
    reply = post(
        QStringLiteral(
            "/rest/v1/user_synced_rows?on_conflict=user_id,collection,id&columns=%22user_id%22,%22collection%22,%22id%22,%22data%22"),
        mixed, alice.accessToken, merge);
    ASSERT_EQ(reply.status, 201) << reply.body.constData();
    EXPECT_TRUE(reply.json()[1]["data"].is_null());
    // Unknown columns and values of the wrong type.
    reply = post(QStringLiteral("/rest/v1/user_devices"), {{"id", "d"}, {"user_id", ss(alice.id)}, {"colour", "red"}}, alice.accessToken);
    // An unknown column in a written body gives PGRST204, unlike one named in a read's query,
    // which gives 42703.
    EXPECT_EQ(reply.json()["code"], "PGRST204");
    reply = post(QStringLiteral("/rest/v1/user_devices"), {{"id", "d"}, {"user_id", ss(alice.id)}, {"last_seen_at", "yesterday"}},
        alice.accessToken);
    EXPECT_EQ(reply.json()["code"], "22007");
    reply
        = post(QStringLiteral("/rest/v1/user_topics"), {{"id", "t"}, {"user_id", ss(alice.id)}, {"passage_count", 1.0}}, alice.accessToken);
    // The number 1.0 is refused for an integer column although its value is whole; the next
    // request sends 1 and is accepted.
    EXPECT_EQ(reply.json()["code"], "22P02");
    // Uses the id "t" again, which works because the refused request before it stored nothing.
    reply = post(QStringLiteral("/rest/v1/user_topics"), {{"id", "t"}, {"user_id", ss(alice.id)}, {"passage_count", 1}, {"name", 7}},
        alice.accessToken);
    EXPECT_EQ(reply.status, 201);
    // A number sent for a text column is converted, so 7 is stored as the string "7".
    EXPECT_EQ(emu.rows(QStringLiteral("user_topics"))[0]["name"], "7");
    // Updates and deletes need a filter.
    reply = send("DELETE", QStringLiteral("/rest/v1/user_devices"), {}, alice.accessToken);
    // An unfiltered DELETE is refused outright, even with a valid token and no devices stored, so
    // a forgotten filter cannot clear a user's table.
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json()["code"], "21000");
}

TEST_F(EmuRestTest, RowsBelongToTheUserOfTheVerifiedToken)
{
    // Seeding needs no token, so one call can place rows of both users.
    emu.seed(QStringLiteral("user_synced_rows"), Json::array({syncedRow(alice.id, "a1", {}), syncedRow(bob.id, "b1", {})}));
    const QString table = QStringLiteral("/rest/v1/user_synced_rows");

    // Reads only ever see one's own rows; without a user the table is not served at all,
    // as PostgreSQL refuses a caller the table grants nothing.
    EmuReply signedOut = get(table + QStringLiteral("?select=id"));
    EXPECT_EQ(signedOut.status, 401);
    // The code is 42501 with or without a user; the status tells the two apart, 401 when nobody is
    // signed in and 403 when the user may not do it.
    EXPECT_EQ(signedOut.json()["code"], "42501");
    EXPECT_EQ(get(table + QStringLiteral("?select=id"), alice.accessToken).json(), Json::parse(R"([{"id":"a1"}])"));
    // Asking for another user's rows is no error. The reply is an empty list, the same as for a
    // user who has none.
    EXPECT_EQ(get(table + QStringLiteral("?select=id&user_id=eq.") + bob.id, alice.accessToken).json(), Json::array());

    struct Case
    {
        const char *what;
        QByteArray method;
        QString path;
        Json body;
        QString bearer;
        EmuHeaders extra;
        // Standing last with a default, it can be left out of the cases where a signed-in user is
        // refused.
        int status = 403; // 401 without a user
    };
    // Ownership is checked on the row as it is and as it would become. Handing a1 to Bob passes
    // the filter, since the row is Alice's, but is refused because the new user_id is not hers.
    // The upsert names Bob's existing key, so merging must not become a way to write to his row.
    const std::vector<Case> refusals = {
        {"insert for another user", "POST", table, syncedRow(bob.id, "x", {}), alice.accessToken, {}},
        {"insert without a user", "POST", table, syncedRow(alice.id, "x", {}), QString(), {}, 401},
        {"update without a user", "PATCH", table + QStringLiteral("?id=eq.a1"), Json{{"data", nullptr}}, QString(), {}, 401},
        {"delete without a user", "DELETE", table + QStringLiteral("?id=eq.a1"), nullptr, QString(), {}, 401},
        {"upsert over another user's row", "POST", QStringLiteral("/rest/v1/user_synced_rows?on_conflict=user_id,collection,id"),
            syncedRow(bob.id, "b1", {{"stolen", true}}), alice.accessToken, {{"Prefer", "resolution=merge-duplicates"}}},
        {"update handing a row to another user", "PATCH", table + QStringLiteral("?id=eq.a1"), Json{{"user_id", ss(bob.id)}},
            alice.accessToken, {}},
        {"write to a shared table", "POST", QStringLiteral("/rest/v1/cross_references"), Json{{"id", 99}}, alice.accessToken, {}},
        {"write to a shared table without a user", "POST", QStringLiteral("/rest/v1/cross_references"), Json{{"id", 99}}, QString(), {},
            401},
    };
    for (const Case &c : refusals) {
        // A null body stands for none at all, as the DELETE case needs. Json{{"data", nullptr}} is
        // an object holding a null and is still sent.
        const EmuReply reply = send(c.method, c.path, c.body.is_null() ? QByteArray() : toJsonBytes(c.body), c.bearer, c.extra);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.json().value("code", std::string()), "42501") << c.what;
    }
    // A device is registered per account: another account registering the same device
    // gets a row of its own, and the first account's stays as it was.
    emu.seed(QStringLiteral("user_devices"), Json{{"id", "device-1"}, {"user_id", ss(bob.id)}, {"platform", "linux"}});
    // The conflict key includes the user, so Alice's device-1 does not collide with the one seeded
    // for Bob and is inserted as a new row.
    EmuReply reply = post(QStringLiteral("/rest/v1/user_devices?on_conflict=user_id,id"),
        {{"id", "device-1"}, {"user_id", ss(alice.id)}, {"platform", "windows"}}, alice.accessToken,
        {{"Prefer", "resolution=merge-duplicates"}});
    EXPECT_EQ(reply.status, 201);
    // Keyed by owner, so the comparison does not depend on the order in which rows are listed.
    std::map<std::string, std::string> platforms;
    for (const Json &row : emu.rows(QStringLiteral("user_devices"))) {
        platforms[row["user_id"].get<std::string>()] = row["platform"].get<std::string>();
    }
    EXPECT_EQ(platforms, (std::map<std::string, std::string>{{ss(alice.id), "windows"}, {ss(bob.id), "linux"}}));

    // Another user's rows are out of reach of updates and deletes.
    reply = send("PATCH", table + QStringLiteral("?id=eq.b1"), toJsonBytes(Json{{"data", {{"x", 1}}}}), alice.accessToken);
    // An update that reaches no row still answers 204, so the status alone does not show that
    // nothing changed; the stored rows are checked below.
    EXPECT_EQ(reply.status, 204);
    // The filter names both rows, but a1 alone is deleted, because the token limits what the
    // filter can match.
    reply = send("DELETE", table + QStringLiteral("?id=in.(a1,b1)"), {}, alice.accessToken);
    EXPECT_EQ(reply.status, 204);
    const Json left = emu.rows(QStringLiteral("user_synced_rows"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["id"], "b1");
    // The row was seeded with an empty value, so null and an empty object both count as untouched;
    // the {"x": 1} of the PATCH would match neither.
    EXPECT_TRUE(left[0]["data"].is_null() || left[0]["data"] == Json::object());

    // Tokens are verified.
    reply = get(table, emu.accessToken(alice.id, std::chrono::seconds(-5)));
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["code"], "PGRST303");
    EXPECT_TRUE(reply.header("WWW-Authenticate").contains("invalid_token"));
    // Changing the last three characters alters the signature and leaves the claims as they were,
    // so the refusal has to come from checking the signature.
    QString forged = alice.accessToken;
    forged.chop(3);
    forged += QStringLiteral("abc");
    reply = get(table, forged);
    EXPECT_EQ(reply.status, 401);
    // A bad signature and an expired token share the status 401 and differ in the code, which lets
    // a client tell when a refresh is worth trying.
    EXPECT_EQ(reply.json()["code"], "PGRST301");
}

TEST_F(EmuRestTest, SeededRowsKeepTheirValuesAsGiven)
{
    // Seeding does not apply the type rules of a POST: the word "eight" and the number 8 can share
    // the verse column, and the number 7 in form stays a number, where the posted name 7 above
    // became "7".
    emu.seed(QStringLiteral("tagged_original_text"), Json::parse(R"([
        {"source":"TAGNT","book_id":"1-john","chapter":4,"verse":"eight","position":1,"form":7},
        {"source":"TAGNT","book_id":"1-john","chapter":4,"verse":8,"position":2,"form":"ἀγάπη","strong_number":null}])"));
    const EmuReply reply = get(QStringLiteral("/rest/v1/tagged_original_text?select=verse,position,form&source=eq.TAGNT&book_id=eq.1-john"
                                              "&chapter=eq.4&order=position.asc"));
    ASSERT_EQ(reply.status, 200);
    // The select leaves out strong_number and the filter columns, so neither they nor the null
    // appear in the reply.
    EXPECT_EQ(reply.json(), Json::parse(R"([{"verse":"eight","position":1,"form":7},{"verse":8,"position":2,"form":"ἀγάπη"}])"));
    emu.seed(QStringLiteral("user_synced_rows"),
        {{"user_id", ss(alice.id)}, {"collection", "c"}, {"id", "1"}, {"updated_at", "2026-01-01T00:00:00Z"}});
    // Times are the exception to keeping values as given: a seeded Z is rewritten as +00:00,
    // matching what a written row returns.
    EXPECT_EQ(emu.rows(QStringLiteral("user_synced_rows"))[0]["updated_at"], "2026-01-01T00:00:00+00:00");
}

TEST_F(EmuRestTest, ProfilesAreCreatedWithUsersAndUpdatedByTheirOwner)
{
    EmuReply reply = get(QStringLiteral("/rest/v1/user_profiles?select=display_name&user_id=eq.") + alice.id, alice.accessToken);
    // No test code inserts this row. Creating the user made the profile, with a null name until
    // its owner sets one.
    EXPECT_EQ(reply.json(), Json::parse(R"([{"display_name":null}])"));
    reply
        = send("PATCH", QStringLiteral("/rest/v1/user_profiles?user_id=eq.") + alice.id, R"({"display_name":"Alice"})", alice.accessToken);
    EXPECT_EQ(reply.status, 204);
    // The PATCH replied without a body, so a second read is needed to show that the name was
    // stored.
    reply = get(QStringLiteral("/rest/v1/user_profiles?select=display_name&user_id=eq.") + alice.id, alice.accessToken);
    EXPECT_EQ(reply.json(), Json::parse(R"([{"display_name":"Alice"}])"));
}

TEST_F(EmuRestTest, TelemetryProceduresTakeTheirNamedParameters)
{
    // Kept as raw bytes because the recorded parameters are compared with it below. The keys are
    // not in alphabetical order, so the check also shows that the sent order is kept.
    const QByteArray body = R"({"p_device_id":"d1","p_day":"2026-01-02","p_platform":"linux","p_screen_opens":{"home":2}})";
    EmuReply reply = send("POST", QStringLiteral("/rest/v1/rpc/record_feature_activity"), body);
    EXPECT_EQ(reply.status, 204);
    const Json calls = emu.rpcCalls(QStringLiteral("record_feature_activity"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(toJsonBytes(calls[0]["params"]), body);
    // No user token was sent, so the call is recorded under the publishable key.
    EXPECT_EQ(calls[0]["auth_kind"], "publishable");

    // A procedure is found by its name together with its parameter names, so an unknown parameter,
    // a missing p_day and an unknown procedure all end in the same 404.
    const std::vector<std::pair<const char *, QByteArray>> refused = {
        {"record_feature_activity", R"({"p_device_id":"d1","p_day":"2026-01-02","p_platform":"linux","p_unknown":1})"},
        {"record_feature_activity", R"({"p_device_id":"d1","p_platform":"linux"})"},
        {"record_everything", R"({})"},
    };
    for (const auto &[name, payload] : refused) {
        reply = send("POST", QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(name), payload);
        EXPECT_EQ(reply.status, 404) << payload.constData();
        EXPECT_EQ(reply.json()["code"], "PGRST202");
    }
    // Still the one accepted call: the refused ones are not recorded.
    EXPECT_EQ(emu.rpcCalls().size(), 1u);
}

} // namespace

namespace {

TEST_F(EmuRestTest, ConformanceWarningsAndTheStrictOwnerFilter)
{
    Json rows = Json::array();
    // One thousand rows on top of the fixture's five: enough for an unfiltered read to pass the
    // cap, while the PSA rows alone fit it exactly.
    for (int i = 100; i < 1100; ++i) {
        rows.push_back({{"id", i}, {"source_book", "PSA"}});
    }
    emu.seed(QStringLiteral("cross_references"), rows);
    get(QStringLiteral("/rest/v1/cross_references?source_book=eq.PSA&limit=1000")); // asked for a page: fine
    get(QStringLiteral("/rest/v1/cross_references")); // 1005 rows, cut at 1000
    get(QStringLiteral("/rest/v1/user_synced_rows?user_id=eq.") + alice.id, alice.accessToken);
    get(QStringLiteral("/rest/v1/user_synced_rows?collection=eq.x"), alice.accessToken);
    // Sent with emuSend to set a Content-Type of its own. The empty object also lacks the
    // parameters the procedure needs, so this one request earns two warnings.
    emuSend(url(QStringLiteral("/rest/v1/rpc/record_theme_activity")), "POST", "{}",
        {{"apikey", emu.publishableKey().toUtf8()}, {"Content-Type", "text/plain"}});
    std::vector<std::string> kinds;
    for (const Json &warning : emu.violations()) {
        kinds.push_back(warning["kind"]);
    }
    // Warnings are listed in the order they arose: the second read was cut, the fourth left out
    // user_id, and the last two come from the text/plain call. The first read, which named its
    // page, and the third, which named its owner, add none.
    EXPECT_EQ(kinds, (std::vector<std::string>{"read_capped", "unfiltered_owner_read", "not_json_content_type", "unknown_procedure"}));
    EXPECT_EQ(emu.violations()[1]["path"], "/rest/v1/user_synced_rows");

    // From here a read that used to earn a warning is refused with 400.
    emu.setStrictOwnerFilter(true);
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_synced_rows?collection=eq.x"), alice.accessToken).status, 400);
    // A user_id filter is not enough by itself; it must name the user of the token.
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_synced_rows?user_id=eq.") + bob.id, alice.accessToken).status, 400);
    // Other filters may stand beside the owner filter, in any position.
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_synced_rows?collection=eq.x&user_id=eq.") + alice.id, alice.accessToken).status, 200);
}

} // namespace

namespace {

TEST(EmuEmbedTest, ForeignKeysEmbedRowsBothWays)
{
    // The options hold just a pointer to this schema. It is declared before the emulator and
    // therefore destroyed after it.
    EmuSchema schema;
    // The last argument of hymn_topics declares the link hymn_id->hymn_catalog.id. That single
    // declaration serves embedding in both directions.
    schema.tables = {
        EmuTable::declare(EmuPolicy::PublicRead, "hymn_catalog", "id:text title:text", "id"),
        EmuTable::declare(EmuPolicy::PublicRead, "hymn_topics", "hymn_id:text topic_id:text attestation_kind:text", "hymn_id,topic_id",
            "hymn_id->hymn_catalog.id"),
    };
    BackendEmulator::Options options;
    options.schema = &schema;
    BackendEmulator emu(options);
    emu.start();
    emu.createUser(QStringLiteral("u@example.test"), QStringLiteral("password1")); // no profiles table: still fine
    emu.seed(QStringLiteral("hymn_catalog"), Json::parse(R"([{"id":"h1","title":"Abide"},{"id":"h2","title":"Be Still"}])"));
    // The topic row for h9 points to a hymn that is not in the catalog. Seeding accepts it, which
    // gives the embedding a reference with nothing behind it.
    emu.seed(QStringLiteral("hymn_topics"), Json::parse(R"([{"hymn_id":"h1","topic_id":"t1","attestation_kind":"text"},
        {"hymn_id":"h9","topic_id":"t1","attestation_kind":"text"},{"hymn_id":"h1","topic_id":"t2","attestation_kind":"tune"}])"));
    const EmuHeaders key = {{"apikey", emu.publishableKey().toUtf8()}};
    // Returns the raw bytes, so the comparisons also fix the order of keys and the place of the
    // embedded value.
    auto body = [&](const QString &query) { return emuSend(emu.baseUrl() + QStringLiteral("/rest/v1/") + query, "GET", {}, key).body; };
    // From the side that holds the key there is at most one match, so the embedded value is an
    // object, or null for h9.
    EXPECT_EQ(body(QStringLiteral("hymn_topics?select=hymn_id,hymn_catalog(id,title)&topic_id=eq.t1")),
        QByteArray(R"([{"hymn_id":"h1","hymn_catalog":{"id":"h1","title":"Abide"}},{"hymn_id":"h9","hymn_catalog":null}])"));
    // With !inner a row whose reference finds nothing is dropped, so h9 disappears; the prefix
    // hymn: renames the embedded object.
    EXPECT_EQ(body(QStringLiteral("hymn_topics?select=hymn_id,hymn:hymn_catalog!inner(title)&topic_id=eq.t1")),
        QByteArray(R"([{"hymn_id":"h1","hymn":{"title":"Abide"}}])"));
    // From the referenced side many rows can match, so the value is an array, and h2, which has no
    // topics, gets an empty one instead of null.
    EXPECT_EQ(body(QStringLiteral("hymn_catalog?select=id,hymn_topics(topic_id)&order=id.asc")),
        QByteArray(R"([{"id":"h1","hymn_topics":[{"topic_id":"t1"},{"topic_id":"t2"}]},{"id":"h2","hymn_topics":[]}])"));
    const Json unrelated = parseJson(body(QStringLiteral("hymn_catalog?select=id,nothing(id)")));
    // A name with no foreign key to the table cannot be embedded, and the query fails as a whole
    // with PGRST200.
    EXPECT_EQ(unrelated["code"], "PGRST200");
}

TEST(EmuEmbedTest, FunctionsWithoutJwtCheckTakeAnyCaller)
{
    EmuSchema schema;
    // The flag says whether a call needs a valid user token: the same two callers get through with
    // false and are stopped with true.
    schema.functions = {{"open-fn", false}, {"closed-fn", true}};
    BackendEmulator::Options options;
    options.schema = &schema;
    BackendEmulator emu(options);
    emu.start();
    // Gives open-fn a reply to send. The closed function has no script, as both calls to it end in
    // 401.
    emu.scriptFunction(QStringLiteral("open-fn"), Json::parse(R"({"times":0,"reply":{"body":{"ok":true}}})"));
    const EmuHeaders keyOnly = {{"apikey", emu.publishableKey().toUtf8()}};
    // The token has the three-part shape of a JWT and nothing valid inside, so accepting it shows
    // that open-fn does not look at it.
    const EmuHeaders expired = {{"apikey", emu.publishableKey().toUtf8()}, {"Authorization", "Bearer a.b.c"}};
    EXPECT_EQ(emuSend(emu.baseUrl() + QStringLiteral("/functions/v1/open-fn"), "POST", "{}", keyOnly).status, 200);
    EXPECT_EQ(emuSend(emu.baseUrl() + QStringLiteral("/functions/v1/open-fn"), "POST", "{}", expired).status, 200);
    EXPECT_EQ(emuSend(emu.baseUrl() + QStringLiteral("/functions/v1/closed-fn"), "POST", "{}", keyOnly).status, 401);
    // A publishable key alone and a key with an unusable token are refused alike.
    EXPECT_EQ(emuSend(emu.baseUrl() + QStringLiteral("/functions/v1/closed-fn"), "POST", "{}", expired).status, 401);
}

} // namespace

namespace {

// Input from outside that must be refused before any row is read or written: a token the
// backend did not sign for a user it holds, a column no table has, a row too large to
// store. And values that look like SQL are values.
TEST_F(EmuRestTest, BadInputIsRefusedAndReachesNoRow)
{
    const QString notes = QStringLiteral("/rest/v1/user_notes");
    // Each note has the id n1, so a write that was stored by mistake would collide with the later
    // insert that must succeed.
    const auto note = [&](const QString &owner, const std::string &content) {
        return toJsonBytes(Json{{"id", "n1"}, {"user_id", ss(owner)}, {"passage_id", "john_3_16"}, {"title", "t"}, {"content", content},
            {"topic_ids", Json::array()}, {"created_at", 1}, {"updated_at", 1}});
    };
    // Taken from the emulator's own clock, so the expiry times built below are measured against
    // the time it checks them by.
    const qint64 now = emu.nowMs() / 1000;
    const auto claims = [&](const QString &sub, qint64 exp) {
        return Json{{"aud", "authenticated"}, {"exp", exp}, {"iat", now}, {"sub", ss(sub)}, {"role", "authenticated"}};
    };
    // Well formed as a user id, but no account has it.
    const QString stranger = QStringLiteral("0e1f2a3b-4c5d-4e6f-8a9b-0c1d2e3f4a5b");
    struct TokenCase
    {
        const char *what;
        QString token;
        QString owner;
        std::string code;
    };
    // Each token is wrong in one respect: the key, the expiry or the user. The last is signed with
    // the emulator's real secret and is in date, so a good signature is not enough; the user must
    // exist as well.
    const std::vector<TokenCase> tokens = {
        {"signed with another key", QString::fromLatin1(EmuJwt("another secret").sign(claims(alice.id, now + 3600))), alice.id, "PGRST301"},
        {"expired", emu.accessToken(alice.id, -std::chrono::seconds(60)), alice.id, "PGRST303"},
        {"naming no user", QString::fromLatin1(EmuJwt(emu.jwtSecret()).sign(claims(stranger, now + 3600))), stranger, "PGRST301"},
    };
    for (const TokenCase &c : tokens) {
        SCOPED_TRACE(c.what);
        // Each note names the same owner as its token, so ownership cannot be the reason for the
        // refusal.
        EmuReply reply = send("POST", notes, note(c.owner, "x"), c.token, {{"Content-Type", "application/json"}});
        EXPECT_EQ(reply.status, 401) << reply.body.constData();
        EXPECT_EQ(reply.json()["code"], c.code);
        EXPECT_EQ(get(notes + QStringLiteral("?select=id&user_id=eq.") + c.owner, c.token).status, 401);
    }
    // Read straight from the store, which shows that no row was written before its token was
    // turned down.
    EXPECT_EQ(emu.rows(QStringLiteral("user_notes")).size(), 0u);

    // A column the table lacks is named, wherever the query names it.
    for (const char *query : {"?select=id&colour=eq.red", "?select=colour", "?select=id&order=colour.asc", "?or=(id.eq.a,colour.eq.b)"}) {
        SCOPED_TRACE(query);
        // The owner filter is added to each query so that the unknown column is the one thing
        // wrong with it.
        const EmuReply reply = get(notes + QString::fromLatin1(query) + QStringLiteral("&user_id=eq.") + alice.id, alice.accessToken);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.json()["code"], "42703");
        EXPECT_EQ(reply.json()["message"], "column user_notes.colour does not exist");
    }

    // A row over the limit is refused whole: 413, nothing stored, in a batch too.
    const std::string large(2 * 1024 * 1024, 'a');
    EmuReply reply = send("POST", notes, note(alice.id, large), alice.accessToken);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.json()["code"], "54000");
    // The message must name the table, so a client that writes to several can tell which write was
    // refused.
    EXPECT_NE(reply.json()["message"].get<std::string>().find("user_notes"), std::string::npos);
    // Succeeding with the id n1 confirms that the refused insert left no row behind. The steps
    // below update this note, hence the ASSERT.
    ASSERT_EQ(send("POST", notes, note(alice.id, "small"), alice.accessToken).status, 201);
    reply = send(
        "PATCH", notes + QStringLiteral("?id=eq.n1&user_id=eq.") + alice.id, toJsonBytes(Json{{"content", large}}), alice.accessToken);
    EXPECT_EQ(reply.status, 413);
    // The limit holds for updates too, and a refused one leaves the previous content in place.
    EXPECT_EQ(get(notes + QStringLiteral("?select=content&user_id=eq.") + alice.id, alice.accessToken).json(),
        Json::parse(R"([{"content":"small"}])"));

    // Text that would change a statement is only ever compared or stored.
    const std::string sqlish = "x' or '1'='1'; drop table user_notes; --";
    // Percent-encoding lets the quotes, spaces and equals signs arrive as one filter value instead
    // of splitting the query. As a value it equals no id, so the list is empty.
    EXPECT_EQ(get(notes + QStringLiteral("?select=id&id=eq.") + QString::fromLatin1(QByteArray::fromStdString(sqlish).toPercentEncoding())
                      + QStringLiteral("&user_id=eq.") + alice.id,
                  alice.accessToken)
                  .json(),
        Json::array());
    reply = send(
        "PATCH", notes + QStringLiteral("?id=eq.n1&user_id=eq.") + alice.id, toJsonBytes(Json{{"content", sqlish}}), alice.accessToken);
    EXPECT_EQ(reply.status, 204);
    // Stored and returned character for character, and the table is still there to be read.
    EXPECT_EQ(get(notes + QStringLiteral("?select=content&user_id=eq.") + alice.id, alice.accessToken).json(),
        Json::array({Json{{"content", sqlish}}}));
}

TEST_F(EmuRestTest, AReadCutAtTheRowLimitSaysSoInItsRange)
{
    Json rows = Json::array();
    for (int i = 0; i < 2500; ++i) {
        // Padded to four digits, r0000 to r2499, so that text order is also number order. The
        // ranges below rely on this: id=lt.r0010 matches just r0000 to r0009, ten rows.
        rows.push_back(syncedRow(alice.id, QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0')).toStdString(), {}));
    }
    emu.seed(QStringLiteral("user_synced_rows"), rows);
    const QString base = QStringLiteral("/rest/v1/user_synced_rows?select=id&order=id&user_id=eq.") + alice.id;
    const EmuHeaders counted = {{"Prefer", "count=exact"}};
    struct Case
    {
        const char *what;
        QString query;
        EmuHeaders headers;
        int status;
        QByteArray range;
        size_t rows;
    };
    // A counted read answers 206 when it returns fewer rows than the total and 200 when it returns
    // them all. Without a count the cut at 1000 keeps status 200, and the range gives no total. An
    // offset equal to the total, 2500, is still an empty page, while 2600 lies beyond it and fails
    // with 416.
    const std::vector<Case> cases = {
        {"uncounted, cut at the limit", {}, {}, 200, "0-999/*", 1000},
        {"counted, cut at the limit", {}, counted, 206, "0-999/2500", 1000},
        {"counted, the last page", QStringLiteral("&offset=2000&limit=1000"), counted, 206, "2000-2499/2500", 500},
        {"counted, past the end", QStringLiteral("&offset=2500"), counted, 206, "*/2500", 0},
        {"counted, beyond the end", QStringLiteral("&offset=2600"), counted, 416, {}, 0},
        {"counted, all of a short read", QStringLiteral("&id=lt.r0010"), counted, 200, "0-9/10", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EmuReply reply = get(base + c.query, alice.accessToken, c.headers);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        // The body here is an error object and not a list of rows, so the range and row checks do
        // not apply.
        if (c.status == 416) {
            EXPECT_EQ(reply.json()["code"], "PGRST103");
            continue;
        }
        EXPECT_EQ(reply.header("Content-Range"), c.range);
        EXPECT_EQ(reply.json().size(), c.rows);
    }
}

} // namespace

namespace {

// As the hosted procedures: a signed-in user reports for their own or an unregistered
// device, a signed-out one for any, and never a signed-in user for another user's. Each
// reporter keeps its own record of the day, so a report never takes over another's.
TEST_F(EmuRestTest, TelemetryIsRefusedForAnotherUsersDevice)
{
    emu.seed(QStringLiteral("user_devices"), Json{{"id", "bobs-laptop"}, {"user_id", ss(bob.id)}, {"platform", "linux"}});
    // The extra parameters are merged over the basic ones, so a caller can add p_theme without
    // repeating the rest. An empty bearer stands for a signed-out caller.
    const auto report = [&](const std::string &device, const QString &bearer, const Json &extra = Json::object()) {
        Json body = {{"p_device_id", device}, {"p_day", "2026-01-01"}, {"p_platform", "linux"}};
        body.update(extra);
        return post(QStringLiteral("/rest/v1/rpc/record_theme_activity"), body, bearer);
    };
    EXPECT_EQ(report("bobs-laptop", bob.accessToken, {{"p_theme", "bob"}}).status, 204);
    EXPECT_EQ(report("unregistered", alice.accessToken).status, 204);
    // The same device and day as Bob's report, but signed out: it is accepted and must not replace
    // his.
    EXPECT_EQ(report("bobs-laptop", {}, {{"p_theme", "nobody"}}).status, 204);
    const EmuReply refused = report("bobs-laptop", alice.accessToken);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.json()["code"], "42501");
    // The three accepted calls were recorded; the refused one left no trace.
    EXPECT_EQ(emu.rpcCalls(QStringLiteral("record_theme_activity")).size(), 3u);
    // Bob's record and the signed-out one stand side by side.
    std::map<std::string, std::string> themes;
    for (const Json &row : emu.rows(QStringLiteral("emu_telemetry_calls"))) {
        if (row["device_id"] == "bobs-laptop") {
            themes[row["user_id"].get<std::string>()] = row["params"]["p_theme"].get<std::string>();
        }
    }
    // The signed-out report is filed under an empty user id. If reports were kept by device and
    // day alone, one entry would have overwritten the other.
    EXPECT_EQ(themes, (std::map<std::string, std::string>{{"", "nobody"}, {ss(bob.id), "bob"}}));
}

// No argument larger than the app sends, whoever calls: the row-size rule's 413.
TEST_F(EmuRestTest, TelemetryArgumentsAreHeldToWhatTheAppSends)
{
    Json manyKeys = Json::object();
    // The <= is deliberate in effect: it makes kMaxCountKeys + 1 keys, one more than is allowed.
    for (int i = 0; i <= EmuTelemetryGate::kMaxCountKeys; ++i) {
        manyKeys["screen-" + std::to_string(i)] = 1;
    }
    struct Case
    {
        const char *what;
        Json params;
        int status;
        std::string code;
    };
    // Two kinds of refusal: a value that is too long or has too many keys gets 413, and one of the
    // wrong shape gets 400. An empty device id belongs to the second kind.
    const std::vector<Case> cases = {
        {"a long platform", {{"p_platform", std::string(201, 'x')}}, 413, "54000"},
        {"too many screens", {{"p_screen_opens", manyKeys}}, 413, "54000"},
        {"a long screen key", {{"p_screen_ms", {{std::string(101, 'k'), 1}}}}, 413, "54000"},
        {"a long device id", {{"p_device_id", std::string(201, 'd')}}, 413, "54000"},
        {"counts that are not numbers", {{"p_screen_opens", {{"reader", "many"}}}}, 400, "22023"},
        {"counts as a list", {{"p_screen_opens", Json::array({1, 2})}}, 400, "22023"},
        {"no device", {{"p_device_id", ""}}, 400, "22023"},
    };
    // Runs the whole list signed out and signed in, as the limits do not depend on the caller.
    for (const QString &bearer : {QString(), alice.accessToken}) {
        for (const Case &c : cases) {
            Json body = {{"p_device_id", "desk"}, {"p_day", "2026-01-01"}, {"p_platform", "linux"}};
            // Replaces a parameter of the same name and adds a new one, so each body stays
            // acceptable except for the value under test.
            body.update(c.params);
            const EmuReply reply = post(QStringLiteral("/rest/v1/rpc/record_feature_activity"), body, bearer);
            EXPECT_EQ(reply.status, c.status) << c.what;
            EXPECT_EQ(reply.json().value("code", std::string()), c.code) << c.what;
        }
    }
    // Seven cases for two callers make fourteen refusals, none of them recorded as a call.
    EXPECT_TRUE(emu.rpcCalls().empty());
    // What the app sends goes through.
    const Json fits = {{"p_device_id", "desk"}, {"p_day", "2026-01-01"}, {"p_platform", "linux"},
        {"p_screen_opens", {{"reader", 3}, {"journal", 1}}}, {"p_screen_ms", {{"reader", 61000}}}};
    EXPECT_EQ(post(QStringLiteral("/rest/v1/rpc/record_feature_activity"), fits, alice.accessToken).status, 204);
}

// A caller that invents device after device is stopped, as a hosted gateway's rate limit
// would; the devices it reported already still report, and another caller is not held up.
TEST_F(EmuRestTest, NewDeviceIdsOfOneCallerAreLimited)
{
    const auto report = [&](const std::string &device, const QString &bearer) {
        return post(QStringLiteral("/rest/v1/rpc/record_theme_activity"),
            Json{{"p_device_id", device}, {"p_day", "2026-01-01"}, {"p_platform", "linux"}}, bearer)
            .status;
    };
    // Both callers use the same invented names. Alice can report them all after the signed-out
    // caller has used up its share, so the count is kept for each caller and not for each device.
    for (const QString &bearer : {QString(), alice.accessToken}) {
        for (int i = 0; i < EmuTelemetryGate::kNewDevicesPerHour; ++i) {
            // Uses up the whole allowance. A failure here would make the 429 below meaningless, so
            // the test stops at once.
            ASSERT_EQ(report("invented-" + std::to_string(i), bearer), 204) << i;
        }
        EXPECT_EQ(report("one-too-many", bearer), 429);
        // A device already counted takes no new place, so it still reports when the allowance is
        // spent.
        EXPECT_EQ(report("invented-0", bearer), 204);
    }
    EXPECT_EQ(report("bobs-own", bob.accessToken), 204);
    // An hour later there is room again.
    emu.advanceClock(std::chrono::milliseconds(EmuTelemetryGate::kDeviceWindowMs));
    // A newly issued token keeps the result from depending on how long the earlier one lasts, now
    // that the clock has moved.
    EXPECT_EQ(report("one-too-many", emu.accessToken(alice.id)), 204);
}

} // namespace
