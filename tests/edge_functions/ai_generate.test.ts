import { assert, assertEquals } from "./assert.ts";
import { chatReply, FakeProject, FakeProvider, newUser, post, sql, streamEvents } from "./harness.ts";
import { makeHandler } from "../../backend/functions/ai-generate/handler.ts";
import { KINDS } from "../../backend/functions/ai-generate/kinds.ts";
import { NOT_CONFIGURED, PROVIDER_FAILED, TOO_SLOW } from "../../backend/functions/_shared/provider.ts";

const API_KEY = "sk-test-provider-key-never-shown";
const analysis = { primary_reading: "God's love for the world", senses: [{ key: "literal", label: "Literal", percent: 100, note: "n" }] };

async function requestsOf(userId: string): Promise<{ kind: string; status: number }[]> {
  return await sql("select kind, status from internal.ai_requests where user_id = $1::uuid order by id", [userId]);
}

// Every line the functions print while `work` runs.
async function capturingLogs(work: () => Promise<void>): Promise<string> {
  const lines: string[] = [];
  const saved = { log: console.log, warn: console.warn, error: console.error };
  console.log = console.warn = console.error = (...args: unknown[]) => lines.push(args.map(String).join(" "));
  try {
    await work();
  } finally {
    Object.assign(console, saved);
  }
  return lines.join("\n");
}

Deno.test("ai-generate", async (t) => {
  const project = await FakeProject.start();
  const provider = new FakeProvider();
  const configured = { AI_BASE_URL: provider.url, AI_MODEL: "test-model", AI_API_KEY: API_KEY, AI_TIMEOUT_MS: "400", AI_IDLE_MS: "400" };
  const handler = makeHandler(project.env(configured));
  const user = await newUser();
  const token = await project.userToken(user);
  try {
    await t.step("forwards an analysis with its kind's instructions and returns the provider's answer", async () => {
      provider.reply = () => chatReply(JSON.stringify(analysis), false);
      const response = await handler(post({ kind: "interpretive_weight", passage_ref: "John 3:16", passage_text: "For God so loved" }, token));
      assertEquals(response.status, 200);
      assertEquals(await response.json(), { output: analysis });
      const sent = provider.requests.at(-1)!;
      assertEquals(sent.path, "/v1/chat/completions");
      assertEquals(sent.authorization, `Bearer ${API_KEY}`);
      const body = sent.body as { model: string; messages: { role: string; content: string }[]; response_format: unknown };
      assertEquals(body.model, "test-model");
      assertEquals(body.response_format, { type: "json_object" });
      assert(body.messages[0].content.includes(KINDS.interpretive_weight.instructions), "the kind's instructions are sent");
      assert(body.messages[1].content.includes("For God so loved"), "the passage is sent");
      assertEquals((await requestsOf(user)).at(-1), { kind: "interpretive_weight", status: 200 });
    });

    await t.step("streams an analysis as status, delta and done events", async () => {
      provider.reply = (request) => chatReply(JSON.stringify(analysis), request.body?.stream === true, 4);
      const response = await handler(post({ kind: "reference_weight", passage_ref: "a→b", passage_text: "SOURCE (a): x", stream: true }, token));
      assertEquals(response.status, 200);
      assert(response.headers.get("content-type")!.includes("text/event-stream"));
      const events = await streamEvents(response);
      assertEquals(events[0], { type: "status", stage: "writing" });
      const deltas = events.filter((event) => event.type === "delta").map((event) => event.text).join("");
      assertEquals(JSON.parse(deltas), analysis);
      assertEquals(events.at(-1), { type: "done", output: analysis });
      assertEquals((await requestsOf(user)).at(-1), { kind: "reference_weight", status: 200 });
    });

    await t.step("sends the assistant the screen and the conversation, and streams its prose", async () => {
      provider.reply = (request) => chatReply("Grace is God's favour, Ephesians 2:8.", request.body?.stream === true);
      const response = await handler(post({
        kind: "screen_chat",
        screen_label: "Reader",
        screen_description: "John 3",
        screen_summary: "The reader shows John 3.",
        messages: [{ role: "user", content: "What is faith?" }, { role: "assistant", content: "Trust." }, {
          role: "user",
          content: "And grace?",
        }],
        passage_text: "And grace?",
        stream: true,
      }, token));
      const events = await streamEvents(response);
      assertEquals(events.filter((e) => e.type === "delta").map((e) => e.text).join(""), "Grace is God's favour, Ephesians 2:8.");
      const sent = provider.requests.at(-1)!.body as { messages: { role: string; content: string }[]; response_format?: unknown };
      assertEquals(sent.messages.slice(1), [
        { role: "user", content: "What is faith?" },
        { role: "assistant", content: "Trust." },
        { role: "user", content: "And grace?" },
      ]);
      assert(sent.messages[0].content.includes("The reader shows John 3."), "the screen's summary is sent");
      assertEquals(sent.response_format, undefined);
    });

    await t.step("without a provider answers that AI is not configured and asks nobody", async () => {
      const unconfigured = makeHandler(project.env());
      const before = provider.requests.length;
      for (const stream of [false, true]) {
        const response = await unconfigured(post({ kind: "interpretive_weight", passage_text: "x", stream }, token));
        assertEquals(response.status, 503);
        assertEquals(await response.json(), { error: NOT_CONFIGURED });
      }
      assertEquals(provider.requests.length, before);
      assertEquals((await requestsOf(user)).at(-1), { kind: "interpretive_weight", status: 503 });
    });

    await t.step("a provider that fails, stalls or answers no JSON gets the error status the app reads", async () => {
      const stall = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
      const stalledStream = () => {
        const body = new ReadableStream({
          async start(controller) {
            controller.enqueue(new TextEncoder().encode(`data: ${JSON.stringify({ choices: [{ delta: { content: "{\"a\":" } }] })}\n\n`));
            await stall(900);
            controller.close();
          },
        });
        return new Response(body, { headers: { "Content-Type": "text/event-stream" } });
      };
      const cases: [string, () => Response | Promise<Response>, boolean, number, unknown][] = [
        ["an error status", () => Response.json({ error: { message: `bad key ${API_KEY}` } }, { status: 401 }), false, 502, {
          error: PROVIDER_FAILED,
        }],
        ["no answer in time", async () => (await stall(900), chatReply("{}", false)), false, 504, { error: TOO_SLOW }],
        ["no stream in time", async () => (await stall(900), chatReply("{}", true)), true, 504, { error: TOO_SLOW }],
        ["prose instead of JSON", () => chatReply("I cannot help with that.", false), false, 502, {
          error: "The AI answer could not be read — try again.",
        }],
      ];
      const logs = await capturingLogs(async () => {
        for (const [label, reply, stream, status, body] of cases) {
          provider.reply = reply;
          const response = await handler(post({ kind: "generate_topics", passage_text: "x", stream }, token));
          assertEquals(response.status, status, label);
          assertEquals(await response.json(), body, label);
        }
        // A stream that began and then fell silent ends with an error event.
        provider.reply = stalledStream;
        const events = await streamEvents(await handler(post({ kind: "generate_topics", passage_text: "x", stream: true }, token)));
        assertEquals(events.at(-1), { type: "error", error: TOO_SLOW });
      });
      assert(!logs.includes(API_KEY), "the provider's key never reaches a log line");
      assertEquals((await requestsOf(user)).slice(-5).map((row) => row.status), [502, 504, 504, 502, 504]);
    });

    await t.step("refuses bad requests before asking the provider", async () => {
      const other = await FakeProject.start();
      const forged = await other.userToken(user);
      await other.stop();
      const before = provider.requests.length;
      const cases: [string, Request, number][] = [
        ["no token", post({ kind: "generate_topics", passage_text: "x" }), 401],
        ["a forged token", post({ kind: "generate_topics", passage_text: "x" }, forged), 401],
        ["an expired token", post({ kind: "generate_topics", passage_text: "x" }, await project.userToken(user, -1)), 401],
        ["the publishable key", post({ kind: "generate_topics", passage_text: "x" }, "sb_publishable_test_key"), 401],
        ["no kind", post({ passage_text: "x" }, token), 400],
        ["an unknown kind", post({ kind: "write_my_essay", passage_text: "x" }, token), 400],
        ["an oversized body", post({ kind: "generate_topics", passage_text: "x".repeat(600 * 1024) }, token), 413],
      ];
      for (const [label, request, status] of cases) {
        const response = await handler(request);
        assertEquals(response.status, status, label);
        assertEquals(typeof (await response.json()).error, "string", label);
      }
      assertEquals(provider.requests.length, before);
    });

    await t.step("counts a request under the caller, whatever user the body names", async () => {
      const other = await newUser();
      provider.reply = () => chatReply(JSON.stringify({ topics: [] }), false);
      const response = await handler(post({ kind: "generate_topics", passage_text: "x", user_id: other }, token));
      assertEquals(response.status, 200);
      await response.body?.cancel();
      assertEquals(await requestsOf(other), []);
      assertEquals((await requestsOf(user)).at(-1), { kind: "generate_topics", status: 200 });
    });
  } finally {
    await provider.stop();
    await project.stop();
  }
});
