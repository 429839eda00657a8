// The functions that hand on licensed texts, narration and image checks: each answers
// from the vendor the secrets name, and says "not available" without one.

import { assert, assertEquals } from "./assert.ts";
import { chatReply, FakeProject, FakeProvider, newUser, post, PUBLISHABLE_KEY, putObject, sql } from "./harness.ts";
import { makeHandler as bibleText } from "../../backend/functions/bible-text/handler.ts";
import { makeHandler as bibleAudio } from "../../backend/functions/bible-audio/handler.ts";
import { makeHandler as licensedBible } from "../../backend/functions/licensed-bible/handler.ts";
import { makeHandler as moderateImage } from "../../backend/functions/moderate-image/handler.ts";
import { chapterReply, SCRIPTURE_UNAVAILABLE } from "../../backend/functions/_shared/scripture.ts";

const SCRIPTURE_KEY = "scripture-test-key";

const text = (value: string, verse: string) => ({ type: "text", text: value, attrs: { verseId: `JHN.3.${verse}` } });
const verseMark = (n: string) => ({ name: "verse", type: "tag", attrs: { number: n, style: "v" }, items: [{ type: "text", text: n }] });
const para = (style: string, ...items: unknown[]) => ({ name: "para", type: "tag", attrs: { style }, items });

// John 3:16–18 as the service's JSON content: a heading, a paragraph, a verse that runs
// on into poetry of two levels, and a note that is not text.
const content = [
  para("s1", { type: "text", text: "God's Love for the World" }),
  para("p", verseMark("16"), text("For God so loved the world, ", "16"), {
    name: "note",
    type: "tag",
    items: [{ type: "text", text: "a footnote", attrs: { verseId: "JHN.3.16" } }],
  }, text("that he gave", "16")),
  para("q1", text("his only Son,", "16")),
  para("q2", text("that whoever believes", "16"), verseMark("17"), text("For God did not send", "17")),
  para("m", verseMark("18"), text("Whoever believes in him is not condemned.", "18")),
];

class FakeScripture {
  readonly paths: string[] = [];
  private server = Deno.serve({ hostname: "127.0.0.1", port: 0, onListen: () => {} }, (request) => {
    const url = new URL(request.url);
    this.paths.push(`${url.pathname}${url.search}`);
    if (request.headers.get("api-key") !== SCRIPTURE_KEY) return Response.json({ error: "Unauthorized" }, { status: 401 });
    const routes: Record<string, unknown> = {
      "/v1/bibles/bible-1/chapters/JHN.3": { id: "JHN.3", content },
      "/v1/bibles/bible-1/search": {
        total: 2,
        verses: [{ id: "JHN.3.16", text: " For God so loved the world " }, { id: "ROM.5.8", text: "But God shows his love" }],
      },
      "/v1/audio-bibles": [{ id: "audio-1", name: "Narrated" }],
      "/v1/audio-bibles/audio-1/chapters/JHN.3": { id: "JHN.3", resourceUrl: "https://cdn.example/jhn3.mp3" },
    };
    const found = routes[url.pathname];
    return found === undefined ? Response.json({ error: "Not Found" }, { status: 404 }) : Response.json({ data: found });
  });
  get url() {
    return `http://127.0.0.1:${this.server.addr.port}/v1`;
  }
  stop() {
    return this.server.shutdown();
  }
}

Deno.test("bible-text and bible-audio", async (t) => {
  const project = await FakeProject.start();
  const scripture = new FakeScripture();
  const secrets = { SCRIPTURE_API_URL: scripture.url, SCRIPTURE_API_KEY: SCRIPTURE_KEY };
  const text = bibleText(project.env(secrets));
  const audio = bibleAudio(project.env(secrets));
  try {
    await t.step("turns a chapter into verses, paragraphs, poetry lines and headings", async () => {
      const response = await text(post({ bibleId: "bible-1", chapterId: "JHN.3", format: 3 }, PUBLISHABLE_KEY));
      assertEquals(response.status, 200);
      assertEquals(await response.json(), {
        format: 3,
        verses: [
          { number: 16, text: "For God so loved the world, that he gave his only Son, that whoever believes" },
          { number: 17, text: "For God did not send" },
          { number: 18, text: "Whoever believes in him is not condemned." },
        ],
        paragraphs: [16, 18],
        poetry: [16, 17],
        lines: { "16": [[9, 1], [12, 2]] },
        headings: { "16": ["God's Love for the World"] },
      });
      assert(scripture.paths.at(-1)!.includes("include-notes=false"), "notes are left out of the text");
    });

    await t.step("answers a search page and a count", async () => {
      const page = await text(post({ bibleId: "bible-1", search: { query: "love", offset: 0, limit: 15, range: "MAT-REV" } }, PUBLISHABLE_KEY));
      assertEquals(await page.json(), {
        total: 2,
        verses: [{ book: "JHN", chapter: 3, verse: 16, text: "For God so loved the world" }, {
          book: "ROM",
          chapter: 5,
          verse: 8,
          text: "But God shows his love",
        }],
      });
      const count = await text(post({ bibleId: "bible-1", search: { query: "love", countOnly: true } }, PUBLISHABLE_KEY));
      assertEquals(await count.json(), { total: 2 });
    });

    await t.step("finds a text's narration and a chapter's stream", async () => {
      const editions = await audio(post({ action: "audio-bibles", bibleId: "bible-1" }, PUBLISHABLE_KEY));
      assertEquals(await editions.json(), { audioBibles: [{ id: "audio-1", name: "Narrated" }] });
      const chapter = await audio(post({ action: "chapter", audioBibleId: "audio-1", chapterId: "JHN.3" }, PUBLISHABLE_KEY));
      assertEquals(await chapter.json(), { resourceUrl: "https://cdn.example/jhn3.mp3" });
    });

    await t.step("says what it cannot answer", async () => {
      const bare = project.env();
      const cases: [string, Promise<Response>, number, string | null][] = [
        ["a chapter without a key", bibleText(bare)(post({ bibleId: "bible-1", chapterId: "JHN.3" }, PUBLISHABLE_KEY)), 503, SCRIPTURE_UNAVAILABLE],
        ["audio without a key", bibleAudio(bare)(post({ action: "audio-bibles", bibleId: "bible-1" }, PUBLISHABLE_KEY)), 503, SCRIPTURE_UNAVAILABLE],
        ["a chapter the service lacks", text(post({ bibleId: "bible-1", chapterId: "GEN.1" }, PUBLISHABLE_KEY)), 404, "Chapter not found"],
        ["a chapter id that is a path", text(post({ bibleId: "bible-1", chapterId: "../../x" }, PUBLISHABLE_KEY)), 400, null],
        ["a Bible id that is a path", text(post({ bibleId: "../audio-bibles", chapterId: "JHN.3" }, PUBLISHABLE_KEY)), 400, null],
        ["a forged token", text(post({ bibleId: "bible-1", chapterId: "JHN.3" }, "e30.e30.c2ln")), 401, null],
        ["an unknown action", audio(post({ action: "everything" }, PUBLISHABLE_KEY)), 400, null],
      ];
      for (const [label, pending, status, message] of cases) {
        const response = await pending;
        assertEquals(response.status, status, label);
        const body = await response.json();
        if (message) assertEquals(body.error, message, label);
      }
    });

    await t.step("a chapter whose content holds no verse gives none", () => {
      assertEquals(chapterReply([para("s1", { type: "text", text: "Heading" })]).verses, []);
      assertEquals(chapterReply("not content").verses, []);
    });
  } finally {
    await scripture.stop();
    await project.stop();
  }
});

Deno.test("licensed-bible", async (t) => {
  const project = await FakeProject.start();
  const handler = licensedBible(project.env({ LICENSED_AUDIO_BUCKET: "licensed-audio" }));
  await sql("insert into storage.buckets (id, name, public) values ('licensed-audio', 'licensed-audio', false) on conflict do nothing");
  const file = (path: string, bytes: number) => ({ path, sha256: "ab".repeat(32), bytes, seconds: 60 });
  const manifest = {
    id: "esv-narrated",
    revision: 7,
    recording: "ESV Narrated",
    reader: "A Reader",
    credits: file("esv/credits.mp3", 10),
    books: { john: { chapters: { "1": file("esv/john/1.mp3", 100), "2": file("esv/john/2.mp3", 200) }, timing: file("esv/john/timing.json", 5) } },
  };
  await putObject("licensed-audio", "esv/manifest.json", new TextEncoder().encode(JSON.stringify(manifest)));
  for (const path of ["esv/credits.mp3", "esv/john/1.mp3", "esv/john/2.mp3", "esv/john/timing.json"]) {
    await putObject("licensed-audio", path, new Uint8Array([0]));
  }
  try {
    await t.step("summarises the recording and grants a book's files as short-lived links", async () => {
      const summary = await (await handler(post({ translation: "esv", purpose: "audio", device: "d1" }, PUBLISHABLE_KEY))).json();
      assertEquals(summary, {
        id: "esv-narrated",
        revision: 7,
        recording: "ESV Narrated",
        reader: "A Reader",
        bytes: 300,
        seconds: 120,
        books: { john: { chapters: [1, 2], bytes: 300, seconds: 120 } },
      });
      const grant = await (await handler(post({ translation: "esv", purpose: "audio", book: "john", intent: "download" }, PUBLISHABLE_KEY))).json();
      assertEquals(Object.keys(grant.chapters), ["1", "2"]);
      assertEquals(grant.expiresIn, 3600);
      assert(grant.chapters["1"].url.startsWith(`${project.url}/storage/v1/object/sign/licensed-audio/esv/john/1.mp3?token=`));
      assertEquals(grant.chapters["2"].sha256, "ab".repeat(32));
      assert(typeof grant.timing.url === "string" && typeof grant.credits.url === "string");
      const credits = await (await handler(post({ translation: "esv", purpose: "audio", part: "credits" }, PUBLISHABLE_KEY))).json();
      assertEquals(Object.keys(credits).sort(), ["credits", "expiresIn", "revision"]);
    });

    await t.step("without the recording says it is not available", async () => {
      const cases: [string, Promise<Response>, number][] = [
        ["no bucket set", licensedBible(project.env())(post({ translation: "esv", purpose: "audio" }, PUBLISHABLE_KEY)), 503],
        ["a translation without a manifest", handler(post({ translation: "kjv", purpose: "audio" }, PUBLISHABLE_KEY)), 404],
        ["a book that is not recorded", handler(post({ translation: "esv", purpose: "audio", book: "acts" }, PUBLISHABLE_KEY)), 404],
        ["a translation id that is a path", handler(post({ translation: "../x", purpose: "audio" }, PUBLISHABLE_KEY)), 400],
      ];
      for (const [label, pending, status] of cases) {
        const response = await pending;
        assertEquals(response.status, status, label);
        await response.body?.cancel();
      }
    });
  } finally {
    await project.stop();
  }
});

Deno.test("moderate-image", async (t) => {
  const project = await FakeProject.start();
  const provider = new FakeProvider();
  const handler = moderateImage(project.env({ AI_BASE_URL: provider.url, AI_API_KEY: "sk-test", MODERATION_MODEL: "vision" }));
  const token = await project.userToken(await newUser());
  const image = { image: btoa("\x89PNG fake"), media_type: "image/png" };
  try {
    await t.step("passes the vision model's verdict on, and refuses what it cannot read", async () => {
      const cases: [string, string, number, unknown][] = [
        ["allowed", JSON.stringify({ allowed: true, category: "ok" }), 200, { allowed: true, category: "ok" }],
        ["unrelated", JSON.stringify({ allowed: false, category: "Unrelated" }), 200, { allowed: false, category: "unrelated" }],
        ["inappropriate", JSON.stringify({ allowed: false, category: "violence" }), 200, { allowed: false, category: "inappropriate" }],
        ["allowed yet unrelated", JSON.stringify({ allowed: true, category: "unrelated" }), 200, { allowed: false, category: "unrelated" }],
        ["no verdict", "I think it is fine.", 502, { error: "Image checks are not available on this server." }],
      ];
      for (const [label, answer, status, reply] of cases) {
        provider.reply = () => chatReply(answer, false);
        const response = await handler(post(image, token));
        assertEquals(response.status, status, label);
        assertEquals(await response.json(), reply, label);
      }
      const sent = provider.requests.at(-1)!.body as { model: string; messages: { content: unknown }[] };
      assertEquals(sent.model, "vision");
      assertEquals(sent.messages[1].content, [{ type: "image_url", image_url: { url: `data:image/png;base64,${image.image}` } }]);
    });

    await t.step("checks nothing for a signed-out caller, a bad image or without a model", async () => {
      const before = provider.requests.length;
      const cases: [string, Promise<Response>, number][] = [
        ["signed out", handler(post(image, PUBLISHABLE_KEY)), 401],
        ["no image", handler(post({ media_type: "image/png" }, token)), 400],
        ["a media type not checked", handler(post({ ...image, media_type: "image/svg+xml" }, token)), 400],
        ["an image that is not base64", handler(post({ ...image, image: "<svg/>" }, token)), 400],
        ["an oversized image", handler(post({ ...image, image: "A".repeat(9 * 1024 * 1024) }, token)), 413],
        ["no model", moderateImage(project.env())(post(image, token)), 503],
      ];
      for (const [label, pending, status] of cases) {
        const response = await pending;
        assertEquals(response.status, status, label);
        assertEquals(typeof (await response.json()).error, "string", label);
      }
      assertEquals(provider.requests.length, before);
    });
  } finally {
    await provider.stop();
    await project.stop();
  }
});
