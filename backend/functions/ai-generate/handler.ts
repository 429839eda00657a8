// The app's one AI function: analyses, summaries, topic scans, suggestions and the study
// assistant, told apart by the request's "kind". Each request goes to the chat provider
// the project's secrets name, with the kind's instructions, and its answer comes back as
// the app reads it: {"output": …} whole, or, when the request asks for a stream, events
// of "status", "delta" and a last "done" (or "error"). Without a provider the answer is
// the "not configured" error, never a made-up one. Every request served is counted for
// the admin dashboard (kind, caller, status), and only that.

import { requireUser } from "../_shared/auth.ts";
import { describeError, Env, failure, guarded, isObject, json, log, readJsonBody } from "../_shared/http.ts";
import { withDatabase } from "../_shared/project.ts";
import {
  answerObject,
  ChatMessage,
  chatEndpoint,
  completeChat,
  Endpoint,
  NOT_CONFIGURED,
  PROVIDER_FAILED,
  ProviderError,
  streamChat,
  TOO_SLOW,
} from "../_shared/provider.ts";
import { Kind, KINDS, systemPrompt } from "./kinds.ts";

const NAME = "ai-generate";
// A request is the passage, the screen's summary and the conversation so far: a few
// hundred kilobytes at the very most.
const BODY_LIMIT = 512 * 1024;
const FIELD_LIMIT = 60000;
const HISTORY_LIMIT = 24;
const UNREADABLE = "The AI answer could not be read — try again.";

function clip(text: string, limit = FIELD_LIMIT): string {
  return text.length > limit ? text.slice(0, limit) : text;
}

// The request's fields, for the model to work on: everything but the wire's own keys.
function requestText(body: Record<string, unknown>): string {
  const fields: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(body)) {
    if (key === "kind" || key === "stream" || key === "messages") continue;
    fields[key] = typeof value === "string" ? clip(value) : value;
  }
  return clip(JSON.stringify(fields, null, 1), FIELD_LIMIT * 2);
}

function chatMessages(kind: Kind, body: Record<string, unknown>): ChatMessage[] {
  if (kind.format === "json") {
    return [{ role: "system", content: systemPrompt(kind) }, { role: "user", content: requestText(body) }];
  }
  const screen = ["screen_label", "screen_description", "screen_summary"]
    .map((key) => typeof body[key] === "string" && body[key] ? `${key.slice(7)}: ${clip(body[key] as string, 8000)}` : "")
    .filter(Boolean)
    .join("\n");
  const history = (Array.isArray(body.messages) ? body.messages : [])
    .filter((message): message is Record<string, unknown> => isObject(message) && typeof message.content === "string")
    .slice(-HISTORY_LIMIT)
    .map((message) => ({
      role: message.role === "assistant" ? "assistant" as const : "user" as const,
      content: clip(message.content as string, 8000),
    }));
  if (!history.length) {
    history.push({ role: "user", content: clip(typeof body.passage_text === "string" ? body.passage_text : "(no message)", 8000) });
  }
  return [{ role: "system", content: `${systemPrompt(kind)}\n\nThe screen:\n${screen || "(not described)"}` }, ...history];
}

async function recordRequest(env: Env, kind: string, userId: string, status: number) {
  try {
    await withDatabase(env, (db) =>
      db.query("insert into internal.ai_requests (kind, user_id, status) values ($1, $2::uuid, $3)", [kind, userId, status])
    );
  } catch (error) {
    // The answer stands; only the dashboard's count misses it.
    log(NAME, `could not count a ${kind} request: ${describeError(error)}`);
  }
}

function providerFailure(error: unknown): Response {
  if (error instanceof ProviderError) {
    return error.timedOut ? failure(504, TOO_SLOW) : failure(502, PROVIDER_FAILED);
  }
  throw error;
}

function sse(event: Record<string, unknown>): Uint8Array {
  return new TextEncoder().encode(`data: ${JSON.stringify(event)}\n\n`);
}

// The provider's pieces as the app's events. The provider has begun when this is called,
// so the reply's status is 200; a failure from here on is an "error" event.
function eventStream(
  pieces: AsyncGenerator<string>,
  kind: Kind,
  done: (status: number) => Promise<void>,
): Response {
  const stream = new ReadableStream<Uint8Array>({
    async start(controller) {
      let text = "";
      let status = 200;
      try {
        controller.enqueue(sse({ type: "status", stage: "writing" }));
        for await (const piece of pieces) {
          text += piece;
          controller.enqueue(sse({ type: "delta", text: piece }));
        }
        if (kind.format === "json") {
          const output = answerObject(text);
          if (output) {
            controller.enqueue(sse({ type: "done", output }));
          } else {
            status = 502;
            controller.enqueue(sse({ type: "error", error: UNREADABLE }));
          }
        } else {
          controller.enqueue(sse({ type: "done", text }));
        }
      } catch (error) {
        status = error instanceof ProviderError && error.timedOut ? 504 : 502;
        controller.enqueue(sse({ type: "error", error: status === 504 ? TOO_SLOW : PROVIDER_FAILED }));
      } finally {
        // Counted before the stream ends, so that a count read after the answer holds it.
        await done(status);
        controller.close();
      }
    },
    async cancel() {
      await pieces.return(undefined);
    },
  });
  return new Response(stream, {
    headers: { "Content-Type": "text/event-stream; charset=utf-8", "Cache-Control": "no-cache" },
  });
}

async function answer(endpoint: Endpoint, kind: Kind, body: Record<string, unknown>, record: (status: number) => Promise<void>) {
  const messages = chatMessages(kind, body);
  const options = { json: kind.format === "json", maxTokens: kind.maxTokens };
  if (body.stream === true) {
    let pieces: AsyncGenerator<string>;
    try {
      pieces = await streamChat(endpoint, messages, options);
    } catch (error) {
      const refused = providerFailure(error);
      await record(refused.status);
      return refused;
    }
    return eventStream(pieces, kind, record);
  }
  let text: string;
  try {
    text = await completeChat(endpoint, messages, options);
  } catch (error) {
    const refused = providerFailure(error);
    await record(refused.status);
    return refused;
  }
  if (kind.format === "text") {
    await record(200);
    return json(200, { output: { reply: text } });
  }
  const output = answerObject(text);
  await record(output ? 200 : 502);
  return output ? json(200, { output }) : failure(502, UNREADABLE);
}

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    const caller = await requireUser(request, env, "Sign in to use AI features.");
    const body = await readJsonBody(request, BODY_LIMIT);
    if (!isObject(body) || typeof body.kind !== "string") return failure(400, "The request names no kind.");
    const kindName = body.kind;
    const kind = KINDS[kindName];
    if (!kind) return failure(400, "This kind of AI request is not known here.");
    const record = (status: number) => recordRequest(env, kindName, caller.userId, status);
    // The chapter summaries made ahead of time: this server keeps none, so it has none to
    // quote from.
    if (kindName === "commentary_chapter_summary" && body.mode === "quote") {
      await record(200);
      return json(200, { book_id: typeof body.book_id === "string" ? body.book_id : "", items: [] });
    }
    const endpoint = chatEndpoint(env);
    if (!endpoint) {
      await record(503);
      return failure(503, NOT_CONFIGURED);
    }
    return await answer(endpoint, kind, body, record);
  });
}
