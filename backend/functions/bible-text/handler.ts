// The online translations' chapters and searches, from the scripture service the secrets
// name (the texts are licensed to the key's holder). A chapter comes back in the app's
// chapter form (format 3: verses, paragraph starts, poetry and its lines, headings); a
// search as the verses of one page and the total. Without a key: not available.

import { identifyCaller } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, readJsonBody } from "../_shared/http.ts";
import { chapterReply, SCRIPTURE_UNAVAILABLE, ScriptureError, scriptureGet, scriptureService } from "../_shared/scripture.ts";

const NAME = "bible-text";
const ID = /^[A-Za-z0-9-]{1,64}$/;
const CHAPTER = /^[1-4A-Z]{3}\.\d{1,3}$/;

function serviceFailure(error: unknown): Response {
  if (!(error instanceof ScriptureError)) throw error;
  if (error.status === 404) return failure(404, "Chapter not found");
  return failure(error.status === 504 ? 504 : 502, "The online Bible service could not answer — try again.");
}

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    await identifyCaller(request, env);
    const body = await readJsonBody(request, 16 * 1024);
    if (!isObject(body) || typeof body.bibleId !== "string" || !ID.test(body.bibleId)) return failure(400, "bibleId is required");
    const service = scriptureService(env);
    if (!service) return failure(503, SCRIPTURE_UNAVAILABLE);
    const bible = encodeURIComponent(body.bibleId);
    if (body.chapterId !== undefined) {
      if (typeof body.chapterId !== "string" || !CHAPTER.test(body.chapterId)) return failure(400, "chapterId is not a chapter");
      try {
        const data = await scriptureGet(service, `/bibles/${bible}/chapters/${encodeURIComponent(body.chapterId)}`, {
          "content-type": "json",
          "include-notes": "false",
          "include-titles": "true",
          "include-chapter-numbers": "false",
          "include-verse-numbers": "false",
          "include-verse-spans": "false",
        });
        const reply = chapterReply(isObject(data) ? data.content : null);
        return reply.verses.length ? json(200, reply) : failure(404, "Chapter not found");
      } catch (error) {
        return serviceFailure(error);
      }
    }
    const search = body.search;
    if (!isObject(search)) return failure(400, "chapterId or search is required");
    const query = typeof search.query === "string" ? search.query.trim() : "";
    if (!query) return failure(400, "search.query is required");
    const countOnly = search.countOnly === true;
    const offset = Math.max(0, Math.trunc(Number(search.offset ?? 0)) || 0);
    const limit = countOnly ? 1 : Math.min(100, Math.max(0, Math.trunc(Number(search.limit ?? 15)) || 0));
    const params: Record<string, string> = { query, offset: String(offset), limit: String(limit), sort: "canonical" };
    if (typeof search.range === "string" && /^[1-4A-Za-z.,\- ]{1,64}$/.test(search.range)) params.range = search.range;
    try {
      const data = await scriptureGet(service, `/bibles/${bible}/search`, params);
      const found = isObject(data) ? data : {};
      const total = typeof found.total === "number" ? found.total : 0;
      if (countOnly) return json(200, { total });
      const verses = (Array.isArray(found.verses) ? found.verses : []).filter(isObject).flatMap((verse) => {
        const [book, chapter, number] = String(verse.id ?? "").split(".");
        const text = typeof verse.text === "string" ? verse.text.trim() : "";
        return book && Number(chapter) && Number(number) && text
          ? [{ book, chapter: Number(chapter), verse: Number(number), text }]
          : [];
      });
      return json(200, { total, verses });
    } catch (error) {
      if (error instanceof ScriptureError && error.status === 404) return failure(404, "Bible not found");
      return serviceFailure(error);
    }
  });
}
