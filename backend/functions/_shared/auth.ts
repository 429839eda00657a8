// Who is calling: the function checks the bearer token itself and trusts nothing else of
// the request (a user id in the body is never read). A token is a user's session when it
// is a JWT signed by the project's auth service, unexpired, with the role "authenticated"
// and a user id; the project's publishable key stands for a signed-out app.
//
// Signatures are checked with the project's signing keys: the asymmetric ones its auth
// service publishes (ES256, RS256), or the shared secret of a project that still signs
// with HS256 when it is given as the secret JWT_SECRET. Without that secret an HS256 token
// is checked by asking the auth service who it belongs to.

import { Env, failure, RequestRefused } from "./http.ts";
import { ownBuffer } from "./pg.ts";

export type Caller =
  | { kind: "user"; userId: string; email: string | null; anonymous: boolean }
  | { kind: "public" };

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const encoder = new TextEncoder();

function base64UrlBytes(text: string): Uint8Array {
  const padded = text.replace(/-/g, "+").replace(/_/g, "/").padEnd(Math.ceil(text.length / 4) * 4, "=");
  return Uint8Array.from(atob(padded), (c) => c.charCodeAt(0));
}

function base64UrlJson(text: string): Record<string, unknown> | null {
  try {
    const value = JSON.parse(new TextDecoder().decode(base64UrlBytes(text)));
    return typeof value === "object" && value !== null && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

function refused(message: string): RequestRefused {
  return new RequestRefused(failure(401, message, { code: 401, message }));
}

// The project's publishable keys: the legacy anon key and the newer publishable ones
// (a JSON object of named keys, or a comma-separated list).
function publishableKeys(env: Env): Set<string> {
  const keys = new Set<string>();
  if (env.SUPABASE_ANON_KEY) keys.add(env.SUPABASE_ANON_KEY);
  const listed = env.SUPABASE_PUBLISHABLE_KEYS?.trim();
  if (listed) {
    try {
      const parsed = JSON.parse(listed);
      for (const value of Object.values(parsed ?? {})) if (typeof value === "string") keys.add(value);
    } catch {
      for (const value of listed.split(",")) if (value.trim()) keys.add(value.trim());
    }
  }
  return keys;
}

interface Jwk extends JsonWebKey {
  kid?: string;
}

// The published keys, fetched once per instance and again when a token names a key that
// is not among them (the project rotated its keys).
const keySets = new Map<string, { keys: Jwk[]; at: number }>();

async function publishedKeys(env: Env, fetcher: typeof fetch, refresh: boolean): Promise<Jwk[]> {
  const base = env.SUPABASE_URL;
  if (!base) return [];
  const cached = keySets.get(base);
  if (cached && !refresh && Date.now() - cached.at < 10 * 60 * 1000) return cached.keys;
  const response = await fetcher(`${base.replace(/\/$/, "")}/auth/v1/.well-known/jwks.json`);
  if (!response.ok) {
    await response.body?.cancel();
    return cached?.keys ?? [];
  }
  const body = await response.json().catch(() => null);
  const keys = Array.isArray(body?.keys) ? body.keys as Jwk[] : [];
  keySets.set(base, { keys, at: Date.now() });
  return keys;
}

async function verifySignature(
  alg: string,
  kid: string | undefined,
  signed: Uint8Array,
  signature: Uint8Array,
  env: Env,
  fetcher: typeof fetch,
): Promise<boolean | "ask"> {
  if (alg === "HS256") {
    if (!env.JWT_SECRET) return "ask";
    const key = await crypto.subtle.importKey("raw", encoder.encode(env.JWT_SECRET), { name: "HMAC", hash: "SHA-256" }, false, [
      "verify",
    ]);
    return crypto.subtle.verify("HMAC", key, ownBuffer(signature), ownBuffer(signed));
  }
  const params = alg === "ES256"
    ? { import: { name: "ECDSA", namedCurve: "P-256" }, verify: { name: "ECDSA", hash: "SHA-256" } }
    : alg === "RS256"
    ? { import: { name: "RSASSA-PKCS1-v1_5", hash: "SHA-256" }, verify: { name: "RSASSA-PKCS1-v1_5" } }
    : null;
  if (!params) return false;
  for (const refresh of [false, true]) {
    const keys = await publishedKeys(env, fetcher, refresh);
    const jwk = keys.find((key) => (kid ? key.kid === kid : true) && (key.alg ?? alg) === alg);
    if (!jwk) continue;
    const { kid: _kid, ...material } = jwk;
    const key = await crypto.subtle.importKey("jwk", { ...material, key_ops: ["verify"], ext: true }, params.import, false, [
      "verify",
    ]);
    return crypto.subtle.verify(params.verify, key, ownBuffer(signature), ownBuffer(signed));
  }
  return false;
}

// An HS256 token of a project whose secret the function was not given: the auth service
// answers for it (and refuses a forged or expired one).
async function askAuthService(token: string, env: Env, fetcher: typeof fetch): Promise<Record<string, unknown> | null> {
  if (!env.SUPABASE_URL) return null;
  const response = await fetcher(`${env.SUPABASE_URL.replace(/\/$/, "")}/auth/v1/user`, {
    headers: { Authorization: `Bearer ${token}`, apikey: env.SUPABASE_ANON_KEY ?? "" },
  });
  if (!response.ok) {
    await response.body?.cancel();
    return null;
  }
  const user = await response.json().catch(() => null);
  return user && typeof user.id === "string" ? user : null;
}

// The caller of `request`, or a 401 thrown as RequestRefused: a missing header, a token
// that is neither a publishable key nor a valid session, an expired session.
export async function identifyCaller(request: Request, env: Env, fetcher: typeof fetch = fetch): Promise<Caller> {
  const header = request.headers.get("authorization") ?? "";
  const match = /^Bearer\s+(\S+)$/i.exec(header.trim());
  if (!match) throw refused("Missing authorization header");
  const token = match[1];
  if (publishableKeys(env).has(token)) return { kind: "public" };
  const parts = token.split(".");
  if (parts.length !== 3) throw refused("Invalid JWT");
  const head = base64UrlJson(parts[0]);
  const claims = base64UrlJson(parts[1]);
  if (!head || !claims || typeof head.alg !== "string") throw refused("Invalid JWT");
  let signature: Uint8Array;
  try {
    signature = base64UrlBytes(parts[2]);
  } catch {
    throw refused("Invalid JWT");
  }
  const verified = await verifySignature(
    head.alg,
    typeof head.kid === "string" ? head.kid : undefined,
    encoder.encode(`${parts[0]}.${parts[1]}`),
    signature,
    env,
    fetcher,
  );
  if (verified === false) throw refused("Invalid JWT");
  const now = Date.now() / 1000;
  if (typeof claims.exp !== "number" || claims.exp <= now) throw refused("JWT expired");
  if (typeof claims.nbf === "number" && claims.nbf > now + 30) throw refused("Invalid JWT");
  if (verified === "ask") {
    const user = await askAuthService(token, env, fetcher);
    if (!user) {
      // A valid anon key of a legacy project is a signed-out caller; the auth service
      // knows no user for it.
      throw refused("Invalid JWT");
    }
    if (user.id !== claims.sub) throw refused("Invalid JWT");
  }
  const role = claims.role;
  if (role === "anon") return { kind: "public" };
  if (role !== "authenticated" || typeof claims.sub !== "string" || !UUID.test(claims.sub)) throw refused("Invalid JWT");
  return {
    kind: "user",
    userId: claims.sub.toLowerCase(),
    email: typeof claims.email === "string" ? claims.email : null,
    anonymous: claims.is_anonymous === true,
  };
}

// The signed-in user, or a 401 with `message` for a signed-out caller.
export async function requireUser(
  request: Request,
  env: Env,
  message: string,
  fetcher: typeof fetch = fetch,
): Promise<Extract<Caller, { kind: "user" }>> {
  const caller = await identifyCaller(request, env, fetcher);
  if (caller.kind !== "user") throw new RequestRefused(failure(401, message));
  return caller;
}
