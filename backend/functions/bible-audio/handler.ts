// Online narration of the online translations, from the scripture service the secrets
// name: a text's audio edition ("audio-bibles") and the stream address of one chapter
// ("chapter"). Without a key: not available.

import { identifyCaller } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, readJsonBody } from "../_shared/http.ts";
import { SCRIPTURE_UNAVAILABLE, ScriptureError, scriptureGet, scriptureService } from "../_shared/scripture.ts";

const NAME = "bible-audio";
const ID = /^[A-Za-z0-9-]{1,64}$/;
const CHAPTER = /^[1-4A-Z]{3}\.\d{1,3}$/;

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    await identifyCaller(request, env);
    const body = await readJsonBody(request, 16 * 1024);
    if (!isObject(body)) return failure(400, "The request body must be a JSON object.");
    const service = scriptureService(env);
    try {
      if (body.action === "audio-bibles") {
        if (typeof body.bibleId !== "string" || !ID.test(body.bibleId)) return failure(400, "bibleId is required");
        if (!service) return failure(503, SCRIPTURE_UNAVAILABLE);
        const data = await scriptureGet(service, "/audio-bibles", { bibleId: body.bibleId });
        const audioBibles = (Array.isArray(data) ? data : []).filter(isObject)
          .filter((edition) => typeof edition.id === "string")
          .map((edition) => ({ id: edition.id, name: typeof edition.name === "string" ? edition.name : "" }));
        return json(200, { audioBibles });
      }
      if (body.action === "chapter") {
        if (typeof body.audioBibleId !== "string" || !ID.test(body.audioBibleId)) return failure(400, "audioBibleId is required");
        if (typeof body.chapterId !== "string" || !CHAPTER.test(body.chapterId)) return failure(400, "chapterId is not a chapter");
        if (!service) return failure(503, SCRIPTURE_UNAVAILABLE);
        const data = await scriptureGet(
          service,
          `/audio-bibles/${encodeURIComponent(body.audioBibleId)}/chapters/${encodeURIComponent(body.chapterId)}`,
        );
        const resourceUrl = isObject(data) && typeof data.resourceUrl === "string" ? data.resourceUrl : "";
        return resourceUrl ? json(200, { resourceUrl }) : failure(404, "No audio for this chapter");
      }
      return failure(400, "unknown action");
    } catch (error) {
      if (!(error instanceof ScriptureError)) throw error;
      if (error.status === 404) return failure(404, "No audio for this chapter");
      return failure(error.status === 504 ? 504 : 502, "The online Bible service could not answer — try again.");
    }
  });
}
