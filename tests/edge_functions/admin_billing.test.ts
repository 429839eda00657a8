import { assertEquals } from "./assert.ts";
import { database, FakeProject, newUser, post, PUBLISHABLE_KEY, sql } from "./harness.ts";
import { makeHandler } from "../../backend/functions/admin-billing/handler.ts";

interface Fixture {
  nowMs: number;
  admins: string[];
  accounts: { id: string; email: string; createdMs: number }[];
  devices: { id: string; userId: string; platform: string; createdMs: number; lastSeenMs: number }[];
  telemetry: { procedure: string; user: string | null; params: Record<string, unknown>; atMs: number }[];
  aiCalls: { kind: string; user: string; status: number; atMs: number }[];
  requests: Record<string, Record<string, unknown>>;
}

const DAY_TABLES: Record<string, string> = {
  record_feature_activity: "feature_activity_days",
  record_bible_activity: "bible_activity_days",
  record_devotional_activity: "devotional_activity_days",
  record_paths_activity: "paths_activity_days",
  record_insights_activity: "insights_activity_days",
  record_theme_activity: "theme_activity_days",
};

// Lists whose order is the order of a reported map's keys: the local backend keeps the keys
// in the order they were sent, while jsonb keeps them by length and bytes. The entries
// must agree; their order may not.
function withKeyOrderedListsSorted(reply: unknown): unknown {
  type Entry = Record<string, string>;
  type Holder = { devotional?: { steps?: Entry[] }; onboarding?: { dwell?: Entry[] }; metrics?: Holder };
  const copy = structuredClone(reply) as Holder;
  const byName = (key: string) => (a: Entry, b: Entry) => a[key] < b[key] ? -1 : a[key] > b[key] ? 1 : 0;
  for (const holder of [copy, copy.metrics ?? {}]) {
    holder.devotional?.steps?.sort(byName("kind"));
    holder.onboarding?.dwell?.sort(byName("slide"));
  }
  return copy;
}

const at = (ms: number) => `timestamptz 'epoch' + ${Math.trunc(ms)} * interval '1 millisecond'`;

// The fixture's rows in the project's tables, the telemetry sent through the procedures
// the app calls, each as the caller the fixture names, then dated as the fixture says.
async function loadFixture(fixture: Fixture) {
  await sql("delete from auth.users");
  for (const table of [...Object.values(DAY_TABLES), "onboarding_progress", "onboarding_reports", "ai_requests"]) {
    await sql(`truncate internal.${table}`);
  }
  await sql("truncate public.user_devices");
  for (const account of fixture.accounts) {
    await sql(`insert into auth.users (id, email, created_at) values ($1, $2, ${at(account.createdMs)})`, [account.id, account.email]);
  }
  for (const admin of fixture.admins) await sql("insert into internal.admins (user_id) values ($1)", [admin]);
  for (const device of fixture.devices) {
    await sql(
      `insert into public.user_devices (id, user_id, platform, created_at, last_seen_at)
       values ($1, $2, $3, ${at(device.createdMs)}, ${at(device.lastSeenMs)})`,
      [device.id, device.userId, device.platform],
    );
  }
  const db = await database();
  try {
    for (const call of fixture.telemetry) {
      const names = Object.keys(call.params);
      const claims = call.user ? { sub: call.user, role: "authenticated" } : { role: "anon" };
      await db.transaction(async (tx) => {
        await tx.query("select set_config('request.jwt.claims', $1, true)", [JSON.stringify(claims)]);
        await tx.query(`set local role ${call.user ? "authenticated" : "anon"}`);
        await tx.query(
          `select public.${call.procedure}(${names.map((name, i) => `${name} => $${i + 1}`).join(", ")})`,
          names.map((name) => call.params[name]),
        );
      });
      const table = DAY_TABLES[call.procedure];
      if (table) {
        await db.query(`update internal.${table} set updated_at = ${at(call.atMs)} where device_id = $1 and day = $2::date`, [
          call.params.p_device_id,
          call.params.p_day,
        ]);
      } else {
        await db.query(`update internal.onboarding_reports set at = ${at(call.atMs)} where id = (select max(id) from internal.onboarding_reports)`);
      }
    }
    for (const call of fixture.aiCalls) {
      await db.query(`insert into internal.ai_requests (kind, user_id, status, at) values ($1, $2, $3, ${at(call.atMs)})`, [
        call.kind,
        call.user,
        call.status,
      ]);
    }
  } finally {
    db.close();
  }
}

Deno.test("admin-billing", async (t) => {
  const project = await FakeProject.start();
  const fixture: Fixture = JSON.parse(await Deno.readTextFile(new URL("./fixtures/admin_usage.json", import.meta.url)));
  const handler = makeHandler(project.env(), () => fixture.nowMs);
  try {
    await loadFixture(fixture);
    const admin = await project.userToken(fixture.admins[0]);
    const member = await project.userToken(fixture.accounts[1].id);

    await t.step("answers the same figures as the local backend for the same rows", async () => {
      const path = Deno.env.get("VELLUMAR_TEST_ADMIN_EXPECTED");
      if (!path) throw new Error("VELLUMAR_TEST_ADMIN_EXPECTED is not set: run this suite through ctest (test_backend)");
      const expected = JSON.parse(await Deno.readTextFile(path));
      // The rows reach every section, the cohorts and the onboarding's restarts and stalls.
      const week = expected.week.metrics;
      for (const key of ["features", "bible", "insights", "themes", "devotional", "onboarding", "paths"]) {
        assertEquals(typeof week[key], "object", key);
      }
      assertEquals([typeof week.devotional.retention, typeof week.paths.retention], ["object", "object"]);
      assertEquals([week.onboarding.abandoned > 0, week.onboarding.started > 3, week.topUsers.length > 1], [true, true, true]);
      for (const [name, request] of Object.entries(fixture.requests)) {
        const response = await handler(post(request, admin));
        assertEquals(response.status, 200, name);
        assertEquals(withKeyOrderedListsSorted(await response.json()), withKeyOrderedListsSorted(expected[name]), name);
      }
    });

    await t.step("tells admins from everybody else and refuses the figures to the others", async () => {
      const cases: [string, string | undefined, Record<string, unknown>, number, unknown][] = [
        ["an admin asking who they are", admin, { action: "whoami" }, 200, { isAdmin: true }],
        ["a member asking who they are", member, { action: "whoami" }, 200, { isAdmin: false }],
        ["the signed-out app asking who it is", PUBLISHABLE_KEY, { action: "whoami" }, 200, { isAdmin: false }],
        ["a member asking for the snapshot", member, { hours: 24 }, 403, { error: "forbidden" }],
        ["a member asking for a section", member, { action: "paths", hours: 24, includeAdminRuns: false }, 403, { error: "forbidden" }],
        ["the signed-out app asking for the snapshot", PUBLISHABLE_KEY, { hours: 24 }, 403, { error: "forbidden" }],
        // The body cannot make anybody an admin.
        ["a member naming an admin", member, { hours: 24, user_id: fixture.admins[0], isAdmin: true }, 403, { error: "forbidden" }],
        ["an unknown action", admin, { action: "vendors" }, 400, { error: "unknown action vendors" }],
        ["hours that are text", admin, { hours: "24" }, 400, { error: "\"hours\" must be a number" }],
      ];
      for (const [label, token, body, status, reply] of cases) {
        const response = await handler(post(body, token));
        assertEquals(response.status, status, label);
        assertEquals(await response.json(), reply, label);
      }
    });

    await t.step("refuses a forged or expired session", async () => {
      const other = await FakeProject.start();
      const forged = await other.userToken(fixture.admins[0]);
      await other.stop();
      for (const token of [forged, await project.userToken(fixture.admins[0], -5), undefined]) {
        const response = await handler(post({ action: "whoami" }, token));
        assertEquals(response.status, 401);
        await response.body?.cancel();
      }
    });

    await t.step("a new account is nobody's admin until the owner lists it", async () => {
      const id = await newUser();
      const ask = async () => (await (await handler(post({ action: "whoami" }, await project.userToken(id)))).json()).isAdmin;
      assertEquals(await ask(), false);
      await sql("insert into internal.admins (user_id) values ($1)", [id]);
      assertEquals(await ask(), true);
    });
  } finally {
    await project.stop();
  }
});
