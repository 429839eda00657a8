// What the edge-function tests share: the throwaway PostgreSQL cluster that the test
// program started (its socket folder in VELLUMAR_TEST_DB_URL), a stand-in for the
// project's auth and storage services on loopback that acts on that cluster as the real
// ones would, session tokens signed the way the auth service signs them, and a fake
// OpenAI-compatible provider on loopback.

import { parseDatabaseUrl, PgConnection } from "../../backend/functions/_shared/pg.ts";

export const SERVICE_KEY = "test-service-role-key";
export const PUBLISHABLE_KEY = "sb_publishable_test_key";
export const HS256_SECRET = "a-test-secret-of-at-least-thirty-two-characters";

export function databaseUrl(): string {
  const url = Deno.env.get("VELLUMAR_TEST_DB_URL");
  if (!url) throw new Error("VELLUMAR_TEST_DB_URL is not set: run this suite through ctest (test_backend)");
  return url;
}

export async function database(): Promise<PgConnection> {
  return await PgConnection.connect(parseDatabaseUrl(databaseUrl()));
}

// One statement on a connection of its own.
export async function sql<T = Record<string, unknown>>(text: string, params: unknown[] = []): Promise<T[]> {
  const db = await database();
  try {
    return await db.query<T>(text, params);
  } finally {
    db.close();
  }
}

export async function newUser(email?: string): Promise<string> {
  const id = crypto.randomUUID();
  await sql("insert into auth.users (id, email) values ($1, $2)", [id, email ?? `${id.slice(0, 8)}@example.test`]);
  return id;
}

// ---- tokens ----

const encoder = new TextEncoder();

function base64Url(bytes: Uint8Array): string {
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export interface SigningKey {
  kid: string;
  privateKey: CryptoKey;
  publicJwk: JsonWebKey & { kid: string; alg: string };
}

export async function makeSigningKey(kid: string): Promise<SigningKey> {
  const pair = await crypto.subtle.generateKey({ name: "ECDSA", namedCurve: "P-256" }, true, ["sign", "verify"]);
  const jwk = await crypto.subtle.exportKey("jwk", pair.publicKey);
  return { kid, privateKey: pair.privateKey, publicJwk: { ...jwk, kid, alg: "ES256" } };
}

export async function signEs256(key: SigningKey, claims: Record<string, unknown>): Promise<string> {
  const head = base64Url(encoder.encode(JSON.stringify({ alg: "ES256", typ: "JWT", kid: key.kid })));
  const body = base64Url(encoder.encode(JSON.stringify(claims)));
  const signature = await crypto.subtle.sign({ name: "ECDSA", hash: "SHA-256" }, key.privateKey, encoder.encode(`${head}.${body}`));
  return `${head}.${body}.${base64Url(new Uint8Array(signature))}`;
}

export async function signHs256(secret: string, claims: Record<string, unknown>): Promise<string> {
  const head = base64Url(encoder.encode(JSON.stringify({ alg: "HS256", typ: "JWT" })));
  const body = base64Url(encoder.encode(JSON.stringify(claims)));
  const key = await crypto.subtle.importKey("raw", encoder.encode(secret), { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
  const signature = await crypto.subtle.sign("HMAC", key, encoder.encode(`${head}.${body}`));
  return `${head}.${body}.${base64Url(new Uint8Array(signature))}`;
}

export function sessionClaims(userId: string, lifetimeSeconds = 3600): Record<string, unknown> {
  const now = Math.floor(Date.now() / 1000);
  return { sub: userId, role: "authenticated", aud: "authenticated", iat: now, exp: now + lifetimeSeconds };
}

// ---- the project's services ----

export interface ProjectCall {
  method: string;
  path: string;
  authorized: boolean;
}

// The auth and storage APIs of a project, as much of them as the functions use, over the
// test cluster. Every call must carry the service key, except the public key set.
export class FakeProject {
  readonly calls: ProjectCall[] = [];
  readonly key: SigningKey;
  // The keys the auth service publishes (a rotation adds one) and the HS256 sessions it
  // issued, which it vouches for when asked.
  publishedKeys: SigningKey[];
  readonly sessions = new Map<string, string>();
  failStorage = false;
  private server: Deno.HttpServer<Deno.NetAddr>;

  private constructor(key: SigningKey) {
    this.key = key;
    this.publishedKeys = [key];
    this.server = Deno.serve({ hostname: "127.0.0.1", port: 0, onListen: () => {} }, (request) => this.answer(request));
  }

  static async start(): Promise<FakeProject> {
    return new FakeProject(await makeSigningKey("test-key-1"));
  }

  get url(): string {
    return `http://127.0.0.1:${this.server.addr.port}`;
  }

  async stop() {
    await this.server.shutdown();
  }

  userToken(userId: string, lifetimeSeconds = 3600): Promise<string> {
    return signEs256(this.key, sessionClaims(userId, lifetimeSeconds));
  }

  // The settings of a deployed function on this project.
  env(extra: Record<string, string> = {}): Record<string, string> {
    return {
      SUPABASE_URL: this.url,
      SUPABASE_DB_URL: databaseUrl(),
      SUPABASE_SERVICE_ROLE_KEY: SERVICE_KEY,
      SUPABASE_ANON_KEY: PUBLISHABLE_KEY,
      ...extra,
    };
  }

  private async answer(request: Request): Promise<Response> {
    const url = new URL(request.url);
    const path = decodeURIComponent(url.pathname);
    const authorized = request.headers.get("apikey") === SERVICE_KEY;
    this.calls.push({ method: request.method, path, authorized });
    if (path === "/auth/v1/.well-known/jwks.json") {
      return Response.json({ keys: this.publishedKeys.map((key) => key.publicJwk) });
    }
    if (path === "/auth/v1/user") {
      // The auth service knows the sessions it issued.
      const token = (request.headers.get("authorization") ?? "").replace(/^Bearer /, "");
      const id = this.sessions.get(token);
      return id ? Response.json({ id, role: "authenticated" }) : Response.json({ msg: "invalid JWT" }, { status: 403 });
    }
    if (!authorized) return Response.json({ message: "Invalid API key" }, { status: 401 });
    let match = /^\/auth\/v1\/admin\/users\/([^/]+)$/.exec(path);
    if (match && request.method === "DELETE") {
      const gone = await sql("delete from auth.users where id = $1 returning id", [match[1]]);
      return gone.length ? Response.json({}) : Response.json({ msg: "User not found" }, { status: 404 });
    }
    match = /^\/storage\/v1\/object\/([^/]+)$/.exec(path);
    if (match && request.method === "DELETE") {
      if (this.failStorage) return Response.json({ error: "storage is down" }, { status: 503 });
      const { prefixes } = await request.json();
      await sql("delete from storage.objects where bucket_id = $1 and name = any(select jsonb_array_elements_text($2::jsonb))", [
        match[1],
        JSON.stringify(prefixes),
      ]);
      return Response.json([]);
    }
    match = /^\/storage\/v1\/object\/authenticated\/([^/]+)\/(.+)$/.exec(path);
    if (match && request.method === "GET") {
      const rows = await sql<{ body: string }>(
        "select metadata ->> 'test_body' as body from storage.objects where bucket_id = $1 and name = $2",
        [match[1], match[2]],
      );
      if (!rows.length) return Response.json({ error: "not_found" }, { status: 404 });
      return new Response(Uint8Array.from(atob(rows[0].body ?? ""), (c) => c.charCodeAt(0)));
    }
    match = /^\/storage\/v1\/object\/sign\/([^/]+)\/(.+)$/.exec(path);
    if (match && request.method === "POST") {
      const { expiresIn } = await request.json();
      const rows = await sql("select 1 from storage.objects where bucket_id = $1 and name = $2", [match[1], match[2]]);
      if (!rows.length) return Response.json({ error: "not_found" }, { status: 400 });
      return Response.json({ signedURL: `/object/sign/${match[1]}/${match[2]}?token=t${expiresIn}` });
    }
    return Response.json({ error: "no such route" }, { status: 404 });
  }
}

// Stores an object row with its bytes (kept in the metadata, where the fake storage API
// reads them).
export async function putObject(bucket: string, name: string, bytes: Uint8Array, owner?: string) {
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  await sql(
    `insert into storage.objects (bucket_id, name, owner, metadata) values ($1, $2, $3::uuid, jsonb_build_object('test_body', $4::text))
     on conflict (bucket_id, name) do update set metadata = excluded.metadata`,
    [bucket, name, owner ?? null, btoa(text)],
  );
}

// ---- the AI provider ----

export interface ProviderRequest {
  path: string;
  authorization: string | null;
  body: Record<string, unknown> | null;
  form: FormData | null;
}

export type ProviderReply = (request: ProviderRequest) => Response | Promise<Response>;

// An OpenAI-compatible endpoint on loopback: it records each request and answers with
// the reply given for the next one.
export class FakeProvider {
  readonly requests: ProviderRequest[] = [];
  reply: ProviderReply = () => Response.json({ error: { message: "no reply scripted" } }, { status: 500 });
  private server: Deno.HttpServer<Deno.NetAddr>;

  constructor() {
    this.server = Deno.serve({ hostname: "127.0.0.1", port: 0, onListen: () => {} }, async (request) => {
      const contentType = request.headers.get("content-type") ?? "";
      const recorded: ProviderRequest = {
        path: new URL(request.url).pathname,
        authorization: request.headers.get("authorization"),
        body: contentType.includes("json") ? await request.json() : null,
        form: contentType.includes("multipart/form-data") ? await request.formData() : null,
      };
      this.requests.push(recorded);
      return await this.reply(recorded);
    });
  }

  get url(): string {
    return `http://127.0.0.1:${this.server.addr.port}/v1`;
  }

  async stop() {
    await this.server.shutdown();
  }
}

// A chat completion answering `content`, whole or as a stream of `pieces` chunks.
export function chatReply(content: string, stream: boolean, pieces = 3): Response {
  if (!stream) {
    return Response.json({ choices: [{ index: 0, message: { role: "assistant", content }, finish_reason: "stop" }] });
  }
  const chunks: string[] = [];
  const size = Math.ceil(content.length / pieces);
  for (let at = 0; at < content.length; at += size) {
    chunks.push(`data: ${JSON.stringify({ choices: [{ index: 0, delta: { content: content.slice(at, at + size) } }] })}\n\n`);
  }
  chunks.push("data: [DONE]\n\n");
  return new Response(chunks.join(""), { headers: { "Content-Type": "text/event-stream" } });
}

// The `data:` payloads of an event-stream reply, parsed.
export async function streamEvents(response: Response): Promise<Record<string, unknown>[]> {
  const text = await response.text();
  return text.split("\n").filter((line) => line.startsWith("data:")).map((line) => JSON.parse(line.slice(5)));
}

export function post(body: unknown, token?: string, extraHeaders: Record<string, string> = {}): Request {
  const headers: Record<string, string> = { "Content-Type": "application/json", ...extraHeaders };
  if (token) headers.Authorization = `Bearer ${token}`;
  return new Request("http://functions.test/", { method: "POST", headers, body: JSON.stringify(body) });
}
