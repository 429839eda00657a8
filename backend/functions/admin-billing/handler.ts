// The admin dashboard's one function: who is an admin ("whoami"), the usage snapshot of a
// window, the evaluation report and the three section reports that can leave out the
// admins' own activity. The admins are the accounts listed in internal.admins; only the
// verified token says who is asking.

import { identifyCaller } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, readJsonBody } from "../_shared/http.ts";
import { Queryable } from "../_shared/pg.ts";
import { withDatabase } from "../_shared/project.ts";
import { AdminData, AdminWindow, byteCompare, evals, section, snapshot, TelemetryCall, withoutUsers } from "./reports.ts";

const NAME = "admin-billing";
const ACTIONS = new Set(["", "whoami", "evals", "devotional", "onboarding", "paths"]);

// The day-keyed telemetry tables and the procedures that fill them.
const DAY_TABLES: [string, string][] = [
  ["feature_activity_days", "record_feature_activity"],
  ["bible_activity_days", "record_bible_activity"],
  ["devotional_activity_days", "record_devotional_activity"],
  ["paths_activity_days", "record_paths_activity"],
  ["insights_activity_days", "record_insights_activity"],
  ["theme_activity_days", "record_theme_activity"],
];

// A stored row as the parameters of the call that wrote it.
function paramsOf(row: Record<string, unknown>): Record<string, unknown> {
  const params: Record<string, unknown> = {};
  for (const [column, value] of Object.entries(row)) {
    if (column !== "user_id" && column !== "updated_at") params[`p_${column}`] = value;
  }
  return params;
}

function call(name: string, params: Record<string, unknown>, userId: string | null, atMs: number): TelemetryCall {
  const text = (key: string) => typeof params[key] === "string" ? params[key] as string : "";
  return { name, params, userId: userId ?? "", deviceId: text("p_device_id"), day: text("p_day"), platform: text("p_platform"), atMs };
}

async function readData(db: Queryable): Promise<AdminData> {
  const accounts = (await db.query<{ id: string; email: string | null; created_ms: number; signed_in_ms: number | null }>(
    `select u.id::text as id, lower(u.email) as email,
            floor(extract(epoch from u.created_at) * 1000) as created_ms,
            floor(extract(epoch from (to_jsonb(u) ->> 'last_sign_in_at')::timestamptz) * 1000) as signed_in_ms
       from auth.users u`,
  )).map((row) => ({ id: row.id, email: row.email ?? "", createdMs: row.created_ms, lastSignInMs: row.signed_in_ms ?? 0 }));
  const devices = (await db.query<{ id: string; user_id: string | null; platform: string | null; created_ms: number; seen_ms: number }>(
    `select id, user_id::text as user_id, platform,
            coalesce(floor(extract(epoch from created_at) * 1000), 0) as created_ms,
            coalesce(floor(extract(epoch from last_seen_at) * 1000), 0) as seen_ms
       from public.user_devices`,
  )).map((row) => ({
    id: row.id,
    userId: row.user_id ?? "",
    platform: row.platform ?? "",
    createdMs: row.created_ms,
    lastSeenMs: row.seen_ms,
  }));
  const telemetry: TelemetryCall[] = [];
  for (const [table, procedure] of DAY_TABLES) {
    const rows = await db.query<{ row: Record<string, unknown>; user_id: string | null; at_ms: number }>(
      `select to_jsonb(t) as row, t.user_id::text as user_id, floor(extract(epoch from t.updated_at) * 1000) as at_ms
         from internal.${table} t`,
    );
    for (const row of rows) telemetry.push(call(procedure, paramsOf(row.row), row.user_id, row.at_ms));
  }
  // The local backend counts day-keyed calls in the order they first arrived; by
  // procedure, device and day is the nearest order a table keeps.
  const key = (c: TelemetryCall) => JSON.stringify([c.name, c.deviceId, c.day]);
  telemetry.sort((a, b) => byteCompare(key(a), key(b)));
  const reports = await db.query<{ report: Record<string, unknown>; user_id: string | null; at_ms: number }>(
    `select report, user_id::text as user_id, floor(extract(epoch from at) * 1000) as at_ms
       from internal.onboarding_reports order by at, id`,
  );
  for (const row of reports) telemetry.push(call("record_onboarding_progress", paramsOf(row.report), row.user_id, row.at_ms));
  const aiCalls = (await db.query<{ kind: string; user_id: string | null; status: number; at_ms: number }>(
    `select kind, user_id::text as user_id, status, floor(extract(epoch from at) * 1000) as at_ms
       from internal.ai_requests order by id`,
  )).map((row) => ({ kind: row.kind, userId: row.user_id ?? "", status: row.status, atMs: row.at_ms }));
  return { accounts, devices, telemetry, aiCalls };
}

export function makeHandler(env: Env, now: () => number = Date.now) {
  return guarded(NAME, async (request) => {
    const caller = await identifyCaller(request, env);
    const body = await readJsonBody(request, 16 * 1024);
    if (!isObject(body)) return failure(400, "the request body must be a JSON object");
    let action = "";
    if (body.action !== undefined && body.action !== null) {
      if (typeof body.action !== "string") return failure(400, "\"action\" must be a text");
      action = body.action;
    }
    if (!ACTIONS.has(action)) return failure(400, `unknown action ${action}`);
    let hours = 24;
    if (body.hours !== undefined && body.hours !== null) {
      if (typeof body.hours !== "number") return failure(400, "\"hours\" must be a number");
      const whole = Math.trunc(body.hours);
      hours = whole >= 1 && whole <= 2160 ? whole : 24;
    }
    return await withDatabase(env, async (db) => {
      const admins = new Set(
        (await db.query<{ user_id: string }>("select user_id::text as user_id from internal.admins")).map((row) => row.user_id),
      );
      const isAdmin = caller.kind === "user" && admins.has(caller.userId);
      if (action === "whoami") return json(200, { isAdmin });
      if (!isAdmin) return failure(403, "forbidden");
      const window = new AdminWindow(hours, now());
      if (action === "evals") return json(200, evals());
      const data = await readData(db);
      if (action === "") return json(200, snapshot(data, window));
      const leaveOutAdmins = body.includeAdminRuns === false;
      return json(200, section(leaveOutAdmins ? withoutUsers(data, admins) : data, window, action));
    });
  });
}
