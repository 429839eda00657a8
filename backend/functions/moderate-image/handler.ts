// The check of an image before a signed-in user attaches it to a note: the vision model
// the secrets name says whether it may be shown and, when not, why ("unrelated" to faith
// and Bible study, or "inappropriate"). An image that cannot be checked (no model, no
// answer, an answer that says neither) is never allowed: the app then attaches nothing.

import { requireUser } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, readJsonBody } from "../_shared/http.ts";
import { answerObject, completeChat, moderationEndpoint, ProviderError, TOO_SLOW } from "../_shared/provider.ts";
import { OPENING } from "../ai-generate/kinds.ts";

const NAME = "moderate-image";
const MEDIA_TYPES = new Set(["image/jpeg", "image/png", "image/webp", "image/gif"]);
// The app sends at most 900 KB as it is, or a PNG of 768 pixels' width.
const BODY_LIMIT = 8 * 1024 * 1024;
const NOT_AVAILABLE = "Image checks are not available on this server.";

const CHECK = `${OPENING} Answer with one JSON object only.
The image is to be attached to a note in a Bible-study app. Say whether it may be: {"allowed": true or false, "category":
"ok", "unrelated" (nothing to do with the Christian faith or Bible study) or "inappropriate" (violent, sexual, hateful or
otherwise unfit)}.`;

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    await requireUser(request, env, "Sign in to attach images — they are checked before being added.");
    const body = await readJsonBody(request, BODY_LIMIT);
    if (!isObject(body) || typeof body.image !== "string" || !body.image || typeof body.media_type !== "string") {
      return failure(400, "The request needs an image and its media type.");
    }
    if (!MEDIA_TYPES.has(body.media_type)) return failure(400, "This kind of image is not checked here.");
    if (!/^[A-Za-z0-9+/]+={0,2}$/.test(body.image)) return failure(400, "The image is not base64.");
    const endpoint = moderationEndpoint(env);
    if (!endpoint) return failure(503, NOT_AVAILABLE);
    let verdict: Record<string, unknown> | null;
    try {
      verdict = answerObject(await completeChat(endpoint, [{ role: "system", content: CHECK }, {
        role: "user",
        content: [{ type: "image_url", image_url: { url: `data:${body.media_type};base64,${body.image}` } }],
      }], { json: true, maxTokens: 100 }));
    } catch (error) {
      if (error instanceof ProviderError) return failure(error.timedOut ? 504 : 502, error.timedOut ? TOO_SLOW : NOT_AVAILABLE);
      throw error;
    }
    if (!verdict || typeof verdict.allowed !== "boolean") return failure(502, NOT_AVAILABLE);
    const category = typeof verdict.category === "string" ? verdict.category.toLowerCase() : "";
    if (verdict.allowed && category !== "unrelated" && category !== "inappropriate") return json(200, { allowed: true, category: "ok" });
    return json(200, { allowed: false, category: category === "unrelated" ? "unrelated" : "inappropriate" });
  });
}
