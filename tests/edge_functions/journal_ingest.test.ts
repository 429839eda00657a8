import { assert, assertEquals } from "./assert.ts";
import { chatReply, FakeProject, FakeProvider, newUser, post, ProviderRequest, PUBLISHABLE_KEY, putObject, streamEvents } from "./harness.ts";
import { makeHandler } from "../../backend/functions/journal-ingest/handler.ts";
import { NOT_CONFIGURED, TOO_SLOW } from "../../backend/functions/_shared/provider.ts";

const summary = {
  title: "Born again",
  summary: "Jesus tells Nicodemus of the new birth.",
  key_points: ["New birth", "God's love"],
  scripture_references: ["John 3:3", "John 3:16"],
  references: [{ ref: "John 3:16", type: "quoted" }],
};
const spoken = {
  text: "Turn with me to John chapter three. For God so loved the world.",
  segments: [{ start: 0, text: "Turn with me to John chapter three." }, { start: 65.4, text: "For God so loved the world." }],
};

// The provider of a sermon: it transcribes, judges and summarises as told.
function sermonProvider(christian: boolean) {
  return (request: ProviderRequest) => {
    if (request.path.endsWith("/audio/transcriptions")) return Response.json(spoken);
    const prompt = String((request.body?.messages as { content: string }[])[0].content);
    if (prompt.includes("Christian teaching")) {
      return chatReply(JSON.stringify(christian ? { christian: true } : { christian: false, reason: "This is a cooking show." }), false);
    }
    if (prompt.includes("quiz")) {
      return chatReply(JSON.stringify({ questions: [{ question: "Who came by night?", options: ["Nicodemus", "Peter"], answer: 0 }] }), false);
    }
    return chatReply(JSON.stringify(summary), request.body?.stream === true, 5);
  };
}

Deno.test("journal-ingest", async (t) => {
  const project = await FakeProject.start();
  const provider = new FakeProvider();
  const secrets = { AI_BASE_URL: provider.url, AI_MODEL: "chat-model", AI_API_KEY: "sk-test", STT_MODEL: "speech-model" };
  const handler = makeHandler(project.env({ ...secrets, AI_TIMEOUT_MS: "500", STT_TIMEOUT_MS: "500" }));
  const user = await newUser();
  const token = await project.userToken(user);
  const recording = new Uint8Array([1, 2, 3, 4, 5]);
  await putObject("journal-audio", `${user}/entry-1.m4a`, recording, user);
  const audioRequest = (extra: Record<string, unknown> = {}) => ({
    source: "audio",
    storage_path: `${user}/entry-1.m4a`,
    title: "Sunday",
    ...extra,
  });
  try {
    await t.step("transcribes the caller's recording, checks it and answers the summary with both transcripts", async () => {
      provider.reply = sermonProvider(true);
      const before = provider.requests.length;
      const response = await handler(post(audioRequest(), token));
      assertEquals(response.status, 200);
      assertEquals(await response.json(), {
        output: {
          ...summary,
          transcript: spoken.text,
          transcript_timed: "[0:00] Turn with me to John chapter three.\n[1:05] For God so loved the world.",
        },
      });
      const [stt, gate, summarise] = provider.requests.slice(before);
      assertEquals(stt.path, "/v1/audio/transcriptions");
      assertEquals(stt.form?.get("model"), "speech-model");
      assertEquals(new Uint8Array(await (stt.form?.get("file") as File).arrayBuffer()), recording);
      assert(String((gate.body?.messages as { content: string }[])[1].content).includes("For God so loved"));
      assert(String((summarise.body?.messages as { content: string }[])[0].content).includes("Summarise the sermon"));
    });

    await t.step("streams the phases, the transcript preview, the summary and the result", async () => {
      provider.reply = sermonProvider(true);
      const events = await streamEvents(await handler(post(audioRequest({ stream: true }), token)));
      assertEquals(events.filter((e) => e.type === "phase").map((e) => e.phase), ["transcript", "gate", "summary"]);
      assertEquals(events.find((e) => e.type === "transcript"), { type: "transcript", preview: spoken.text, words: 13 });
      assertEquals(JSON.parse(events.filter((e) => e.type === "delta").map((e) => e.text).join("")), summary);
      const result = events.at(-1)!;
      assertEquals([result.type, result.status], ["result", 200]);
      assertEquals((result.body as { output: { title: string } }).output.title, "Born again");
    });

    await t.step("refuses what is not Christian teaching with the reason", async () => {
      provider.reply = sermonProvider(false);
      const whole = await handler(post(audioRequest(), token));
      assertEquals(whole.status, 422);
      assertEquals(await whole.json(), { rejected: true, reason: "This is a cooking show." });
      const events = await streamEvents(await handler(post(audioRequest({ stream: true }), token)));
      assertEquals(events.at(-1), { type: "result", status: 422, body: { rejected: true, reason: "This is a cooking show." } });
    });

    await t.step("drafts a quiz from a transcript", async () => {
      provider.reply = sermonProvider(true);
      const response = await handler(post({ mode: "quiz", transcript: spoken.text }, token));
      assertEquals(response.status, 200);
      assertEquals((await response.json()).output.questions[0].question, "Who came by night?");
    });

    await t.step("refuses other people's recordings, signed-out callers and video links it cannot fetch", async () => {
      provider.reply = sermonProvider(true);
      const stranger = await newUser();
      await putObject("journal-audio", `${stranger}/theirs.m4a`, recording, stranger);
      const before = provider.requests.length;
      const cases: [string, Request, number][] = [
        ["another user's recording", post(audioRequest({ storage_path: `${stranger}/theirs.m4a` }), token), 403],
        ["a path that climbs out", post(audioRequest({ storage_path: `${user}/../${stranger}/theirs.m4a` }), token), 403],
        ["a recording that is not there", post(audioRequest({ storage_path: `${user}/gone.m4a` }), token), 404],
        ["a signed-out audio ingest", post(audioRequest(), PUBLISHABLE_KEY), 401],
        ["a signed-out quiz", post({ mode: "quiz", transcript: "x" }, PUBLISHABLE_KEY), 401],
        ["a forged token", post(audioRequest(), "e30.e30.c2ln"), 401],
        ["a video link", post({ source: "youtube", youtube_url: "https://video.example/watch?v=1", title: "t" }, PUBLISHABLE_KEY), 501],
        ["an oversized body", post({ mode: "quiz", transcript: "x".repeat(3 * 1024 * 1024) }, token), 413],
      ];
      for (const [label, request, status] of cases) {
        const response = await handler(request);
        assertEquals(response.status, status, label);
        assertEquals(typeof (await response.json()).error, "string", label);
      }
      // Only the missing recording got as far as the storage API; no provider was asked.
      assertEquals(provider.requests.length, before);
    });

    await t.step("says what is not configured, and a provider too slow to answer", async () => {
      const cases: [string, Record<string, string>, Record<string, unknown>, number, unknown][] = [
        ["no AI at all", {}, audioRequest(), 503, { error: NOT_CONFIGURED }],
        ["no AI for a quiz", {}, { mode: "quiz", transcript: "x" }, 503, { error: NOT_CONFIGURED }],
        ["chat but no speech-to-text", { AI_BASE_URL: provider.url, AI_MODEL: "m" }, audioRequest(), 503, {
          error: "Transcription is not configured on this server.",
        }],
      ];
      for (const [label, env, body, status, reply] of cases) {
        const response = await makeHandler(project.env(env))(post(body, token));
        assertEquals(response.status, status, label);
        assertEquals(await response.json(), reply, label);
      }
      provider.reply = async () => (await new Promise((resolve) => setTimeout(resolve, 900)), Response.json(spoken));
      const events = await streamEvents(await handler(post(audioRequest({ stream: true }), token)));
      assertEquals(events.at(-1), { type: "result", status: 504, body: { error: TOO_SLOW } });
    });
  } finally {
    await provider.stop();
    await project.stop();
  }
});
