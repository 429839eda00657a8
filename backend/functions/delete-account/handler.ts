// Deletes the caller's account: every object below the caller's folders in storage, every
// row of the caller in the users' tables, then the account itself. The order is what
// makes a deletion that stops half-way safe to run again: until the account goes the
// caller can still sign in and ask again, and each step finds what an earlier run left.
// Whose account it is comes from the verified token alone; the body is not read.

import { requireUser } from "../_shared/auth.ts";
import { Env, guarded, json, log, readJsonBody } from "../_shared/http.ts";
import { ProjectApi, withDatabase } from "../_shared/project.ts";
import { Queryable } from "../_shared/pg.ts";

const NAME = "delete-account";

// The caller's objects: those in a folder named by the caller's id (the journal's
// recordings, "<user id>/<entry>.m4a") and those the storage API recorded as theirs.
async function ownedObjects(db: Queryable, userId: string): Promise<Map<string, string[]>> {
  const rows = await db.query<{ bucket_id: string; name: string }>(
    `select o.bucket_id, o.name from storage.objects o
      where (storage.foldername(o.name))[1] = $1
         or to_jsonb(o) ->> 'owner' = $1
         or to_jsonb(o) ->> 'owner_id' = $1`,
    [userId],
  );
  const byBucket = new Map<string, string[]>();
  for (const row of rows) {
    byBucket.set(row.bucket_id, [...(byBucket.get(row.bucket_id) ?? []), row.name]);
  }
  return byBucket;
}

// Every table of the API's schema that names its rows' owner in user_id: the users'
// own tables, whatever later migrations add.
async function deleteOwnedRows(db: Queryable, userId: string): Promise<number> {
  const tables = await db.query<{ table_name: string; data_type: string }>(
    `select c.table_name, c.data_type from information_schema.columns c
       join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
      where c.table_schema = 'public' and c.column_name = 'user_id' and t.table_type = 'BASE TABLE'
      order by c.table_name`,
  );
  let deleted = 0;
  for (const table of tables) {
    const cast = table.data_type === "uuid" ? "$1::uuid" : "$1";
    const quoted = `"${table.table_name.replace(/"/g, '""')}"`;
    const gone = await db.query(`delete from public.${quoted} where user_id = ${cast} returning 1`, [userId]);
    deleted += gone.length;
  }
  return deleted;
}

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    const caller = await requireUser(request, env, "Sign in to delete your account.");
    await readJsonBody(request, 16 * 1024);
    const api = new ProjectApi(env);
    const summary = await withDatabase(env, async (db) => {
      const objects = await ownedObjects(db, caller.userId);
      let removed = 0;
      for (const [bucket, names] of objects) {
        await api.removeObjects(bucket, names);
        removed += names.length;
      }
      const left = await ownedObjects(db, caller.userId);
      if (left.size > 0) {
        throw new Error("the storage API left objects of the account in place");
      }
      const rows = await db.transaction((tx) => deleteOwnedRows(tx, caller.userId));
      return { removed, rows };
    });
    // Last: once the account is gone nothing of it can be asked for again. An account the
    // auth service no longer knows was deleted by an earlier run.
    const existed = await api.deleteUser(caller.userId);
    log(NAME, `removed ${summary.removed} objects and ${summary.rows} rows${existed ? "" : "; the account was already gone"}`);
    return json(200, {});
  });
}
