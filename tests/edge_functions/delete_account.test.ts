import { assertEquals } from "./assert.ts";
import { FakeProject, newUser, post, putObject, signEs256, sessionClaims, sql } from "./harness.ts";
import { makeHandler } from "../../backend/functions/delete-account/handler.ts";

const bytes = new TextEncoder().encode("recording");

// A user with a row in every table the app syncs to and objects in their journal folder.
async function populatedUser(): Promise<string> {
  const id = await newUser();
  const statements = [
    "insert into public.user_synced_rows (user_id, collection, id, data) values ($1, 'places', 'p1', '{}')",
    "insert into public.user_devices (id, user_id, platform) values ($2, $1::uuid, 'linux')",
    "insert into public.user_installed_library (user_id, content_type, item_id) values ($1, 'commentary', 'mhc')",
    "insert into public.user_devotional_state (user_id, today_key) values ($1, '2024-01-01')",
    "insert into public.user_topic_scans (user_id, topic_id) values ($1, 't1')",
    "insert into public.user_topic_scan_items (user_id, topic_id, item_type, item_key) values ($1, 't1', 'verse', 'jn3:16')",
    "insert into public.user_ai_conversations (id, user_id, title) values ('c1', $1, 'chat')",
    "insert into public.user_passages (id, user_id, data) values ('john_3_16', $1, '{}')",
    "insert into public.user_topics (id, user_id, name) values ('t1', $1, 'Grace')",
    "insert into public.user_notes (id, user_id, title) values ('n1', $1, 'Note')",
    "insert into public.user_markups (id, user_id, passage_id) values ('m1', $1, 'john_3_16')",
    "insert into public.user_references (id, user_id, from_passage_id, to_passage_id) values ('r1', $1, 'a', 'b')",
    "insert into public.user_passage_topics (user_id, passage_id, topic_id) values ($1, 'john_3_16', 't1')",
    "insert into public.user_verse_notes (id, user_id, title) values ('v1', $1, 'Verse note')",
    "insert into public.user_verse_note_appearances (id, user_id, note_id) values ('a1', $1, 'v1')",
    "insert into public.user_journal_entries (user_id, id, title) values ($1, 'j1', 'Sermon')",
  ];
  for (const statement of statements) {
    await sql(statement.replaceAll("$1", "$1::uuid").replace("$1::uuid::uuid", "$1::uuid"), statement.includes("$2") ? [id, `dev-${id}`] : [id]);
  }
  await putObject("journal-audio", `${id}/j1.m4a`, bytes);
  await putObject("journal-audio", `${id}/j2.m4a`, bytes);
  return id;
}

// Rows that name the user in any table of the API's schema, and objects in their folder.
async function leftOf(userId: string): Promise<{ rows: number; objects: number; account: number }> {
  const tables = await sql<{ table_name: string }>(
    "select table_name from information_schema.columns where table_schema = 'public' and column_name = 'user_id'",
  );
  let rows = 0;
  for (const { table_name } of tables) {
    rows += (await sql(`select 1 from public."${table_name}" where user_id = $1::uuid`, [userId])).length;
  }
  const objects = (await sql("select 1 from storage.objects where name like $1 || '/%'", [userId])).length;
  const account = (await sql("select 1 from auth.users where id = $1", [userId])).length;
  return { rows, objects, account };
}

Deno.test("delete-account", async (t) => {
  const project = await FakeProject.start();
  const handler = makeHandler(project.env());
  try {
    await t.step("removes the caller's rows, objects and account, and nobody else's", async () => {
      const doomed = await populatedUser();
      const bystander = await populatedUser();
      const before = await leftOf(bystander);
      // A body naming another user changes nothing: the token says whose account it is.
      const response = await handler(post({ user_id: bystander, userId: bystander }, await project.userToken(doomed)));
      assertEquals(response.status, 200);
      assertEquals(await response.json(), {});
      assertEquals(await leftOf(doomed), { rows: 0, objects: 0, account: 0 });
      assertEquals(await leftOf(bystander), before);
      assertEquals(project.calls.filter((call) => !call.authorized && !call.path.includes("jwks")), []);
    });

    await t.step("a run that stopped half-way can be run again and finishes", async () => {
      const id = await populatedUser();
      const token = await project.userToken(id);
      project.failStorage = true;
      const stopped = await handler(post({}, token));
      project.failStorage = false;
      assertEquals(stopped.status, 500);
      // Nothing went before the files: the account and its rows are all still there.
      const kept = await leftOf(id);
      assertEquals(kept.account, 1);
      assertEquals(kept.objects, 2);
      assertEquals(kept.rows > 0, true);
      const again = await handler(post({}, token));
      assertEquals(again.status, 200);
      assertEquals(await leftOf(id), { rows: 0, objects: 0, account: 0 });
      // And once more, after the account is gone (the app's retry after a time-out): done.
      const third = await handler(post({}, token));
      assertEquals(third.status, 200);
    });

    await t.step("refuses callers without a valid session and touches nothing", async () => {
      const id = await populatedUser();
      const other = await FakeProject.start();
      const cases: [string, string | undefined, number][] = [
        ["no token", undefined, 401],
        ["the publishable key", "sb_publishable_test_key", 401],
        ["an expired session", await project.userToken(id, -60), 401],
        ["a token signed by another key", await other.userToken(id), 401],
        ["a token with the role changed", await signEs256(project.key, { ...sessionClaims(id), role: "service_role" }), 401],
        ["a string that is no token", "not-a-jwt", 401],
      ];
      await other.stop();
      for (const [label, token, status] of cases) {
        const response = await handler(post({}, token));
        assertEquals(response.status, status, label);
        assertEquals(typeof (await response.json()).error, "string", label);
      }
      assertEquals((await leftOf(id)).account, 1);
      assertEquals((await leftOf(id)).objects, 2);
    });

    await t.step("refuses an oversized body before deleting anything", async () => {
      const id = await populatedUser();
      const response = await handler(post({ padding: "x".repeat(64 * 1024) }, await project.userToken(id)));
      assertEquals(response.status, 413);
      assertEquals((await leftOf(id)).account, 1);
    });
  } finally {
    await project.stop();
  }
});
