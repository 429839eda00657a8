// The project's own services, reached as its service role: the database (a direct
// connection, SUPABASE_DB_URL), the storage and auth APIs (SUPABASE_URL with the service
// key). Nothing here is ever reached with the caller's token.

import { Env } from "./http.ts";
import { parseDatabaseUrl, PgConnection } from "./pg.ts";

export class NotConfigured extends Error {
  constructor(what: string) {
    super(`${what} is not set`);
    this.name = "NotConfigured";
  }
}

// `work` on one connection, closed afterwards whatever happens.
export async function withDatabase<T>(env: Env, work: (db: PgConnection) => Promise<T>): Promise<T> {
  if (!env.SUPABASE_DB_URL) throw new NotConfigured("SUPABASE_DB_URL");
  const db = await PgConnection.connect(parseDatabaseUrl(env.SUPABASE_DB_URL, env.DB_CA_CERT));
  try {
    return await work(db);
  } finally {
    db.close();
  }
}

function serviceKey(env: Env): string {
  if (env.SUPABASE_SERVICE_ROLE_KEY) return env.SUPABASE_SERVICE_ROLE_KEY;
  const listed = env.SUPABASE_SECRET_KEYS?.trim();
  if (listed) {
    try {
      const first = Object.values(JSON.parse(listed) ?? {}).find((value) => typeof value === "string");
      if (typeof first === "string") return first;
    } catch {
      const first = listed.split(",")[0]?.trim();
      if (first) return first;
    }
  }
  throw new NotConfigured("SUPABASE_SERVICE_ROLE_KEY");
}

export class ProjectApiError extends Error {
  constructor(readonly status: number, what: string) {
    super(`${what} answered ${status}`);
    this.name = "ProjectApiError";
  }
}

export class ProjectApi {
  private base: string;
  private key: string;

  constructor(env: Env, private fetcher: typeof fetch = fetch) {
    if (!env.SUPABASE_URL) throw new NotConfigured("SUPABASE_URL");
    this.base = env.SUPABASE_URL.replace(/\/$/, "");
    this.key = serviceKey(env);
  }

  private headers(extra: Record<string, string> = {}): Record<string, string> {
    // A legacy service key is a JWT and goes in both headers; a newer secret key only in
    // "apikey", which is where the gateway reads it.
    const headers: Record<string, string> = { apikey: this.key, ...extra };
    if (this.key.split(".").length === 3) headers.Authorization = `Bearer ${this.key}`;
    return headers;
  }

  private async call(method: string, path: string, body?: unknown, timeoutMs = 15000): Promise<Response> {
    return await this.fetcher(`${this.base}${path}`, {
      method,
      headers: this.headers(body === undefined ? {} : { "Content-Type": "application/json" }),
      body: body === undefined ? undefined : JSON.stringify(body),
      // Well inside the app's own limits (45 s for an account's deletion).
      signal: AbortSignal.timeout(timeoutMs),
    });
  }

  // Removes objects of one bucket by name, a thousand at a time (the storage API's batch).
  async removeObjects(bucket: string, names: string[]): Promise<void> {
    for (let at = 0; at < names.length; at += 1000) {
      const response = await this.call("DELETE", `/storage/v1/object/${encodeURIComponent(bucket)}`, {
        prefixes: names.slice(at, at + 1000),
      });
      await response.body?.cancel();
      if (!response.ok) throw new ProjectApiError(response.status, "the storage API");
    }
  }

  // An object's bytes, or null when the bucket holds no such object.
  async download(bucket: string, name: string): Promise<Uint8Array | null> {
    const path = name.split("/").map(encodeURIComponent).join("/");
    const response = await this.call("GET", `/storage/v1/object/authenticated/${encodeURIComponent(bucket)}/${path}`, undefined, 120000);
    if (response.status === 404 || response.status === 400) {
      await response.body?.cancel();
      return null;
    }
    if (!response.ok) {
      await response.body?.cancel();
      throw new ProjectApiError(response.status, "the storage API");
    }
    return new Uint8Array(await response.arrayBuffer());
  }

  // A link to a private object that works for `seconds`, as an absolute URL.
  async signedUrl(bucket: string, name: string, seconds: number): Promise<string> {
    const path = name.split("/").map(encodeURIComponent).join("/");
    const response = await this.call("POST", `/storage/v1/object/sign/${encodeURIComponent(bucket)}/${path}`, {
      expiresIn: seconds,
    });
    if (!response.ok) {
      await response.body?.cancel();
      throw new ProjectApiError(response.status, "the storage API");
    }
    const body = await response.json();
    const signed = typeof body?.signedURL === "string" ? body.signedURL : body?.signedUrl;
    if (typeof signed !== "string" || !signed) throw new ProjectApiError(502, "the storage API's signed link");
    return signed.startsWith("http") ? signed : `${this.base}/storage/v1${signed.startsWith("/") ? "" : "/"}${signed}`;
  }

  // Deletes an account through the auth service; false when it knows no such account.
  async deleteUser(userId: string): Promise<boolean> {
    const response = await this.call("DELETE", `/auth/v1/admin/users/${encodeURIComponent(userId)}`);
    await response.body?.cancel();
    if (response.status === 404) return false;
    if (!response.ok) throw new ProjectApiError(response.status, "the auth admin API");
    return true;
  }
}
