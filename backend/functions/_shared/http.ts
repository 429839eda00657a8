// Replies and request bodies, the same for every function.

export type Env = Readonly<Record<string, string | undefined>>;

// The settings a deployed function reads: the project's own (SUPABASE_URL, SUPABASE_DB_URL,
// the keys) and the secrets set with `supabase secrets set`.
export function processEnv(): Env {
  return Deno.env.toObject();
}

export type Handler = (request: Request) => Promise<Response>;

export function json(status: number, body: unknown, headers: HeadersInit = {}): Response {
  return new Response(JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json", ...headers },
  });
}

// The one error shape the app reads from every function: {"error": sentence, ...}.
export function failure(status: number, message: string, extra: Record<string, unknown> = {}): Response {
  return json(status, { error: message, ...extra });
}

export class RequestRefused extends Error {
  constructor(readonly response: Response) {
    super(`request refused with ${response.status}`);
  }
}

// The JSON body of a POST, at most `limit` bytes: null for an empty body; a refusal (405,
// 413 or 400) thrown as RequestRefused.
export async function readJsonBody(request: Request, limit: number): Promise<unknown> {
  if (request.method !== "POST") {
    throw new RequestRefused(failure(405, "Method not allowed"));
  }
  const declared = Number(request.headers.get("content-length") ?? "0");
  if (declared > limit) {
    await request.body?.cancel();
    throw new RequestRefused(failure(413, "The request is too large."));
  }
  const chunks: Uint8Array[] = [];
  let size = 0;
  if (request.body) {
    const reader = request.body.getReader();
    while (true) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        await reader.cancel();
        throw new RequestRefused(failure(413, "The request is too large."));
      }
      chunks.push(value);
    }
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  const text = new TextDecoder().decode(bytes).trim();
  if (!text) return null;
  try {
    return JSON.parse(text);
  } catch {
    throw new RequestRefused(failure(400, "The request body is not valid JSON."));
  }
}

export function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export function textField(body: Record<string, unknown>, key: string): string | undefined {
  const value = body[key];
  return typeof value === "string" ? value : undefined;
}

// A handler whose refusals (RequestRefused) become their replies and whose unexpected
// failures become a 500 that says nothing of the cause; the cause's kind and message go
// to the log, never the request or any secret.
export function guarded(name: string, handler: Handler): Handler {
  return async (request) => {
    try {
      return await handler(request);
    } catch (error) {
      if (error instanceof RequestRefused) return error.response;
      log(name, `failed: ${describeError(error)}`);
      return failure(500, "The server could not finish this request.");
    }
  };
}

export function describeError(error: unknown): string {
  if (error instanceof Error) return `${error.name}: ${error.message}`;
  return String(error);
}

// One line per event, tagged with the function's name. Callers pass facts (statuses,
// counts, kinds), never bodies, headers or keys.
export function log(name: string, line: string) {
  console.log(`[${name}] ${line}`);
}
