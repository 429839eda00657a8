// Who a request comes from, by each of the ways a project signs its sessions, and the
// database client's sign-in and addresses.

import { assertEquals } from "./assert.ts";
import { FakeProject, HS256_SECRET, makeSigningKey, post, PUBLISHABLE_KEY, sessionClaims, signEs256, signHs256 } from "./harness.ts";
import { Caller, identifyCaller } from "../../backend/functions/_shared/auth.ts";
import { RequestRefused } from "../../backend/functions/_shared/http.ts";
import { parseDatabaseUrl, scramProof } from "../../backend/functions/_shared/pg.ts";

async function outcome(request: Request, env: Record<string, string>): Promise<Caller | number> {
  try {
    return await identifyCaller(request, env);
  } catch (error) {
    if (error instanceof RequestRefused) return error.response.status;
    throw error;
  }
}

Deno.test("identifying the caller", async (t) => {
  const project = await FakeProject.start();
  const id = crypto.randomUUID();
  const user: Caller = { kind: "user", userId: id, email: null, anonymous: false };
  try {
    await t.step("by the project's published keys, the shared secret or the auth service", async () => {
      const hs = await signHs256(HS256_SECRET, sessionClaims(id));
      const issued = await signHs256("the-projects-own-secret-unknown-here-1234", sessionClaims(id));
      project.sessions.set(issued, id);
      const unissued = await signHs256("the-projects-own-secret-unknown-here-1234", sessionClaims(crypto.randomUUID()));
      // The keys are fetched once; a session signed by a key published since is checked
      // against the keys fetched anew.
      assertEquals(await outcome(post({}, await project.userToken(id)), project.env()), user, "before the rotation");
      const rotated = await makeSigningKey("test-key-2");
      project.publishedKeys = [project.key, rotated];
      const withSecret = project.env({ JWT_SECRET: HS256_SECRET });
      const listedKeys = project.env({ SUPABASE_ANON_KEY: "", SUPABASE_PUBLISHABLE_KEYS: JSON.stringify({ default: "sb_publishable_new" }) });
      const cases: [string, Request, Record<string, string>, Caller | number][] = [
        ["an ES256 session", post({}, await project.userToken(id)), project.env(), user],
        ["a session signed by a key published after a rotation", post({}, await signEs256(rotated, sessionClaims(id))), project.env(), user],
        ["an HS256 session and the secret", post({}, hs), withSecret, user],
        ["an HS256 session signed with another secret", post({}, issued), withSecret, 401],
        ["an HS256 session the auth service issued", post({}, issued), project.env(), user],
        ["an HS256 session the auth service never issued", post({}, unissued), project.env(), 401],
        ["an expired HS256 session", post({}, await signHs256(HS256_SECRET, sessionClaims(id, -10))), withSecret, 401],
        ["the publishable key", post({}, PUBLISHABLE_KEY), project.env(), { kind: "public" }],
        ["a newer publishable key", post({}, "sb_publishable_new"), listedKeys, { kind: "public" }],
        ["an anonymous role", post({}, await signEs256(project.key, { ...sessionClaims(id), role: "anon" })), project.env(), { kind: "public" }],
        ["a session without a user id", post({}, await signEs256(project.key, { ...sessionClaims(id), sub: "nobody" })), project.env(), 401],
        ["an unsigned token", post({}, `${btoa('{"alg":"none"}')}.${btoa(JSON.stringify(sessionClaims(id)))}.`), project.env(), 401],
        ["a basic header", new Request("http://f/", { method: "POST", headers: { Authorization: "Basic eDp5" } }), project.env(), 401],
      ];
      for (const [label, request, env, expected] of cases) {
        assertEquals(await outcome(request, env), expected, label);
      }
    });
  } finally {
    await project.stop();
  }
});

Deno.test("the database client", async (t) => {
  await t.step("proves its password as RFC 7677's example does", async () => {
    const proof = await scramProof(
      "pencil",
      "n=user,r=rOprNGfwEbeRWgbNEkqO",
      "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096",
      "rOprNGfwEbeRWgbNEkqO",
    );
    assertEquals(proof, {
      clientFinal: "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=",
      serverSignature: "6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=",
    });
  });

  await t.step("reads a project's address and a socket's", () => {
    const cases: [string, string | undefined, Record<string, unknown>][] = [
      ["postgresql://postgres:p%40ss:word@db.example.co:6543/postgres", undefined, {
        host: "db.example.co",
        port: 6543,
        user: "postgres",
        password: "p@ss:word",
        database: "postgres",
        sslmode: "prefer",
      }],
      ["postgres://postgres@/vellumar?host=/tmp/pg&port=5433", undefined, { host: "/tmp/pg", port: 5433, database: "vellumar" }],
      ["postgresql://u:p@h/d?sslmode=disable", undefined, { sslmode: "disable", port: 5432 }],
      ["postgresql://u:p@h/d", "-----BEGIN CERTIFICATE-----", { sslmode: "require" }],
    ];
    for (const [url, ca, expected] of cases) {
      const parsed = parseDatabaseUrl(url, ca) as unknown as Record<string, unknown>;
      for (const [key, value] of Object.entries(expected)) assertEquals(parsed[key], value, `${url} ${key}`);
    }
  });
});
