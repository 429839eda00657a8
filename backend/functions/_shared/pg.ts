// A small PostgreSQL client over the wire protocol (version 3): what the functions need of
// the project's database and no more. One connection per request, parameters sent as text
// and bound by the server (never spliced into the SQL), SCRAM-SHA-256 or trust sign-in,
// TLS when the server offers it, a Unix socket for the tests' private cluster.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class PgError extends Error {
  constructor(message: string, readonly code: string, readonly detail?: string) {
    super(message);
    this.name = "PgError";
  }
}

export interface PgConfig {
  host: string; // a host name, or a folder holding the server's Unix socket
  port: number;
  user: string;
  password: string;
  database: string;
  // "disable": never TLS; "prefer": TLS when the server offers it and it can be verified,
  // else in the clear; "require": TLS or nothing.
  sslmode: "disable" | "prefer" | "require";
  caCerts: string[];
}

// A libpq-style URL: postgresql://user:password@host:port/database?sslmode=…&host=/socket/dir
export function parseDatabaseUrl(url: string, caCert?: string): PgConfig {
  const match = /^postgres(?:ql)?:\/\/(?:([^:@/]*)(?::([^@/]*))?@)?(\[[^\]]*\]|[^:/?]*)(?::(\d+))?(?:\/([^?]*))?(?:\?(.*))?$/.exec(url);
  if (!match) throw new PgError("the database URL is not a postgresql:// URL", "08001");
  const [, user, password, hostPart, portPart, databasePart, queryPart] = match;
  const query = new URLSearchParams(queryPart ?? "");
  const host = query.get("host") ?? (decodeURIComponent(hostPart ?? "").replace(/^\[|\]$/g, "") || "localhost");
  const mode = query.get("sslmode") ?? (caCert ? "require" : "prefer");
  return {
    host,
    port: Number(query.get("port") ?? portPart ?? 5432) || 5432,
    user: decodeURIComponent(user || "postgres"),
    password: decodeURIComponent(password ?? ""),
    database: decodeURIComponent(databasePart ?? "") || "postgres",
    sslmode: mode === "disable" ? "disable" : mode === "prefer" || mode === "allow" ? "prefer" : "require",
    caCerts: caCert ? [caCert] : [],
  };
}

type Conn = Deno.Conn | Deno.TlsConn;

class MessageReader {
  private buffer = new Uint8Array(0);
  constructor(private conn: Conn) {}

  async take(count: number): Promise<Uint8Array> {
    while (this.buffer.length < count) {
      const chunk = new Uint8Array(65536);
      const read = await this.conn.read(chunk);
      if (read === null) {
        throw new PgError("the database closed the connection", "08006");
      }
      const joined = new Uint8Array(this.buffer.length + read);
      joined.set(this.buffer);
      joined.set(chunk.subarray(0, read), this.buffer.length);
      this.buffer = joined;
    }
    const out = this.buffer.slice(0, count);
    this.buffer = this.buffer.subarray(count);
    return out;
  }

  async message(): Promise<{ type: string; body: Uint8Array }> {
    const head = await this.take(5);
    const length = new DataView(head.buffer, head.byteOffset).getInt32(1);
    return { type: String.fromCharCode(head[0]), body: await this.take(length - 4) };
  }
}

class Writer {
  private parts: number[] = [];
  byte(value: number) {
    this.parts.push(value & 0xff);
    return this;
  }
  int16(value: number) {
    this.parts.push((value >> 8) & 0xff, value & 0xff);
    return this;
  }
  int32(value: number) {
    this.parts.push((value >>> 24) & 0xff, (value >>> 16) & 0xff, (value >>> 8) & 0xff, value & 0xff);
    return this;
  }
  bytes(value: Uint8Array) {
    for (const b of value) this.parts.push(b);
    return this;
  }
  cstring(value: string) {
    return this.bytes(encoder.encode(value)).byte(0);
  }
  // The message: its type byte (none for the start-up ones) and its length.
  build(type?: string): Uint8Array {
    const body = this.parts;
    const head = type ? 5 : 4;
    const out = new Uint8Array(head + body.length);
    const view = new DataView(out.buffer);
    if (type) out[0] = type.charCodeAt(0);
    view.setInt32(type ? 1 : 0, body.length + 4);
    out.set(body, head);
    return out;
  }
}

function readCString(body: Uint8Array, at: number): [string, number] {
  let end = at;
  while (end < body.length && body[end] !== 0) end++;
  return [decoder.decode(body.subarray(at, end)), end + 1];
}

function errorFields(body: Uint8Array): Record<string, string> {
  const fields: Record<string, string> = {};
  let at = 0;
  while (at < body.length && body[at] !== 0) {
    const code = String.fromCharCode(body[at]);
    const [value, next] = readCString(body, at + 1);
    fields[code] = value;
    at = next;
  }
  return fields;
}

function pgErrorOf(body: Uint8Array): PgError {
  const fields = errorFields(body);
  return new PgError(fields.M ?? "database error", fields.C ?? "XX000", fields.D);
}

// ---- SCRAM-SHA-256 (RFC 5802, RFC 7677) ----

// The bytes as a buffer of their own, which is what the crypto API takes.
export function ownBuffer(bytes: Uint8Array): ArrayBuffer {
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer;
}

async function hmac(key: Uint8Array, data: Uint8Array): Promise<Uint8Array> {
  const imported = await crypto.subtle.importKey("raw", ownBuffer(key), { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
  return new Uint8Array(await crypto.subtle.sign("HMAC", imported, ownBuffer(data)));
}

function base64(bytes: Uint8Array): string {
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
}

function unbase64(text: string): Uint8Array {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

export interface ScramProof {
  clientFinal: string; // the client-final-message, proof included
  serverSignature: string; // what the server's final message must carry, base64
}

// The client's answer to the server's first message.
export async function scramProof(
  password: string,
  clientFirstBare: string,
  serverFirst: string,
  clientNonce: string,
): Promise<ScramProof> {
  const attributes = new Map(serverFirst.split(",").map((part) => [part.slice(0, 1), part.slice(2)]));
  const nonce = attributes.get("r") ?? "";
  const salt = attributes.get("s");
  const iterations = Number(attributes.get("i"));
  if (!nonce.startsWith(clientNonce) || !salt || !Number.isInteger(iterations) || iterations < 1) {
    throw new PgError("the database's SCRAM challenge is malformed", "28000");
  }
  const passwordKey = await crypto.subtle.importKey("raw", encoder.encode(password), "PBKDF2", false, ["deriveBits"]);
  const salted = new Uint8Array(
    await crypto.subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: ownBuffer(unbase64(salt)), iterations }, passwordKey, 256),
  );
  const clientKey = await hmac(salted, encoder.encode("Client Key"));
  const storedKey = new Uint8Array(await crypto.subtle.digest("SHA-256", ownBuffer(clientKey)));
  const withoutProof = `c=biws,r=${nonce}`;
  const authMessage = encoder.encode(`${clientFirstBare},${serverFirst},${withoutProof}`);
  const signature = await hmac(storedKey, authMessage);
  const proof = clientKey.map((b, i) => b ^ signature[i]);
  const serverKey = await hmac(salted, encoder.encode("Server Key"));
  return {
    clientFinal: `${withoutProof},p=${base64(proof)}`,
    serverSignature: base64(await hmac(serverKey, authMessage)),
  };
}

// ---- values ----

function encodeParam(value: unknown): Uint8Array | null {
  if (value === null || value === undefined) return null;
  if (typeof value === "string") return encoder.encode(value);
  if (typeof value === "number" || typeof value === "bigint") return encoder.encode(String(value));
  if (typeof value === "boolean") return encoder.encode(value ? "t" : "f");
  if (value instanceof Date) return encoder.encode(value.toISOString());
  return encoder.encode(JSON.stringify(value));
}

const BOOL = 16, INT8 = 20, INT2 = 21, INT4 = 23, OID = 26, FLOAT4 = 700, FLOAT8 = 701, NUMERIC = 1700;
const JSON_OID = 114, JSONB = 3802;

function decodeValue(text: string, typeOid: number): unknown {
  switch (typeOid) {
    case BOOL:
      return text === "t";
    case INT2:
    case INT4:
    case INT8:
    case OID:
    case FLOAT4:
    case FLOAT8:
    case NUMERIC:
      return Number(text);
    case JSON_OID:
    case JSONB:
      return JSON.parse(text);
    default:
      return text;
  }
}

export type Row = Record<string, unknown>;

export interface Queryable {
  query<T = Row>(sql: string, params?: unknown[]): Promise<T[]>;
}

export class PgConnection implements Queryable {
  private reader: MessageReader;
  private busy: Promise<unknown> = Promise.resolve();

  private constructor(private conn: Conn) {
    this.reader = new MessageReader(conn);
  }

  // Connects and signs in; fails with a PgError (or the network's error) after `timeoutMs`.
  static async connect(config: PgConfig, timeoutMs = 10000): Promise<PgConnection> {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const deadline = new Promise<never>((_, reject) => {
      timer = setTimeout(() => reject(new PgError("the database did not answer in time", "08001")), timeoutMs);
    });
    try {
      return await Promise.race([PgConnection.open(config), deadline]);
    } finally {
      clearTimeout(timer);
    }
  }

  private static async open(config: PgConfig): Promise<PgConnection> {
    const viaSocket = config.host.startsWith("/");
    const dial = (): Promise<Conn> =>
      viaSocket
        ? Deno.connect({ transport: "unix", path: `${config.host}/.s.PGSQL.${config.port}` })
        : Deno.connect({ hostname: config.host, port: config.port });
    let conn = await dial();
    if (!viaSocket && config.sslmode !== "disable") {
      await conn.write(new Writer().int32(80877103).build());
      const answer = new Uint8Array(1);
      if ((await conn.read(answer)) !== 1) throw new PgError("the database closed the connection", "08006");
      if (answer[0] === 0x53) {
        try {
          conn = await Deno.startTls(conn as Deno.TcpConn, {
            hostname: config.host,
            caCerts: config.caCerts.length ? config.caCerts : undefined,
          });
        } catch (error) {
          if (config.sslmode === "require") throw error;
          // The server offered TLS with a certificate this runtime cannot verify (a
          // project's own CA that was not given): the same as a server without TLS.
          console.warn("[db] TLS with the database could not be verified; connecting without it");
          try {
            conn.close();
          } catch {
            // already closed by the failed handshake
          }
          // A fresh connection that never asks for TLS.
          conn = await dial();
        }
      } else if (config.sslmode === "require") {
        conn.close();
        throw new PgError("the database offers no TLS", "08004");
      }
    }
    const connection = new PgConnection(conn);
    try {
      await connection.startup(config);
    } catch (error) {
      connection.close();
      throw error;
    }
    return connection;
  }

  private async send(bytes: Uint8Array) {
    let written = 0;
    while (written < bytes.length) written += await this.conn.write(bytes.subarray(written));
  }

  private async startup(config: PgConfig) {
    const start = new Writer().int32(196608)
      .cstring("user").cstring(config.user)
      .cstring("database").cstring(config.database)
      .cstring("application_name").cstring("vellumar-edge-function")
      .cstring("client_encoding").cstring("UTF8")
      .byte(0).build();
    await this.send(start);
    let scram: { nonce: string; firstBare: string; expected?: string } | undefined;
    while (true) {
      const { type, body } = await this.reader.message();
      if (type === "E") throw pgErrorOf(body);
      if (type === "Z") return;
      if (type !== "R") continue; // parameter status, backend key, notices
      const view = new DataView(body.buffer, body.byteOffset);
      const code = view.getInt32(0);
      if (code === 0) continue;
      if (code === 3) {
        await this.send(new Writer().cstring(config.password).build("p"));
      } else if (code === 10) {
        const mechanisms = decoder.decode(body.subarray(4)).split("\0");
        if (!mechanisms.includes("SCRAM-SHA-256")) throw new PgError("the database asks for a sign-in this client lacks", "28000");
        const nonce = base64(crypto.getRandomValues(new Uint8Array(18)));
        const firstBare = `n=,r=${nonce}`;
        const first = encoder.encode(`n,,${firstBare}`);
        await this.send(new Writer().cstring("SCRAM-SHA-256").int32(first.length).bytes(first).build("p"));
        scram = { nonce, firstBare };
      } else if (code === 11 && scram) {
        const proof = await scramProof(config.password, scram.firstBare, decoder.decode(body.subarray(4)), scram.nonce);
        scram.expected = proof.serverSignature;
        await this.send(new Writer().bytes(encoder.encode(proof.clientFinal)).build("p"));
      } else if (code === 12 && scram?.expected) {
        if (decoder.decode(body.subarray(4)).trim() !== `v=${scram.expected}`) {
          throw new PgError("the database's SCRAM signature does not match", "28000");
        }
      } else {
        throw new PgError(`the database asks for sign-in method ${code}, which this client lacks`, "28000");
      }
    }
  }

  // The rows of one statement, its parameters bound as $1, $2, … One statement at a time.
  query<T = Row>(sql: string, params: unknown[] = []): Promise<T[]> {
    const run = this.busy.then(() => this.run<T>(sql, params));
    this.busy = run.catch(() => undefined);
    return run;
  }

  private async run<T>(sql: string, params: unknown[]): Promise<T[]> {
    const bind = new Writer().cstring("").cstring("").int16(0).int16(params.length);
    for (const param of params) {
      const encoded = encodeParam(param);
      if (encoded === null) bind.int32(-1);
      else bind.int32(encoded.length).bytes(encoded);
    }
    bind.int16(0);
    const parts = [
      new Writer().cstring("").cstring(sql).int16(0).build("P"),
      bind.build("B"),
      new Writer().byte(0x50).cstring("").build("D"),
      new Writer().cstring("").int32(0).build("E"),
      new Writer().build("S"),
    ];
    const total = parts.reduce((sum, part) => sum + part.length, 0);
    const message = new Uint8Array(total);
    let at = 0;
    for (const part of parts) {
      message.set(part, at);
      at += part.length;
    }
    await this.send(message);
    let columns: { name: string; type: number }[] = [];
    const rows: T[] = [];
    let failure: PgError | undefined;
    while (true) {
      const { type, body } = await this.reader.message();
      if (type === "T") {
        const view = new DataView(body.buffer, body.byteOffset);
        const count = view.getInt16(0);
        columns = [];
        let offset = 2;
        for (let i = 0; i < count; i++) {
          const [name, next] = readCString(body, offset);
          columns.push({ name, type: view.getInt32(next + 6) });
          offset = next + 18;
        }
      } else if (type === "D") {
        const view = new DataView(body.buffer, body.byteOffset);
        const count = view.getInt16(0);
        const row: Row = {};
        let offset = 2;
        for (let i = 0; i < count; i++) {
          const length = view.getInt32(offset);
          offset += 4;
          if (length < 0) {
            row[columns[i].name] = null;
          } else {
            row[columns[i].name] = decodeValue(decoder.decode(body.subarray(offset, offset + length)), columns[i].type);
            offset += length;
          }
        }
        rows.push(row as T);
      } else if (type === "E") {
        failure = pgErrorOf(body);
      } else if (type === "Z") {
        if (failure) throw failure;
        return rows;
      }
    }
  }

  // `work` inside one transaction: committed when it returns, rolled back when it throws.
  async transaction<T>(work: (tx: Queryable) => Promise<T>): Promise<T> {
    await this.query("begin");
    try {
      const result = await work(this);
      await this.query("commit");
      return result;
    } catch (error) {
      await this.query("rollback").catch(() => undefined);
      throw error;
    }
  }

  close() {
    try {
      this.conn.write(new Writer().build("X")).catch(() => undefined);
      this.conn.close();
    } catch {
      // already closed
    }
  }
}
