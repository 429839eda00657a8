// The journal's sermon ingest: a recording the user uploaded to their journal folder is
// transcribed by the speech-to-text endpoint the secrets name, checked to be Christian
// teaching and summarised by the chat provider, and answered whole or as the event stream
// the app reads (phases, a transcript preview, the summary as it is written, a result).
// The quiz mode drafts questions from a transcript. Nothing is stored here: the app writes
// the outcome into its entry, so a failure at any step leaves nothing half-written.

import { identifyCaller } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, log, readJsonBody, RequestRefused } from "../_shared/http.ts";
import { NotConfigured, ProjectApi } from "../_shared/project.ts";
import {
  answerObject,
  chatEndpoint,
  completeChat,
  Endpoint,
  NOT_CONFIGURED,
  PROVIDER_FAILED,
  ProviderError,
  speechEndpoint,
  streamChat,
  TOO_SLOW,
  Transcript,
  transcribe,
} from "../_shared/provider.ts";
import { OPENING } from "../ai-generate/kinds.ts";

const NAME = "journal-ingest";
const BODY_LIMIT = 2 * 1024 * 1024;
const AUDIO_LIMIT = 50 * 1024 * 1024;
const TRANSCRIPT_LIMIT = 200000;
const SIGN_IN = "Sign in to use Journal AI features.";
const STT_NOT_CONFIGURED = "Transcription is not configured on this server.";
const NO_VIDEO = "Video links can't be summarised on this server yet — record or upload the sermon's audio instead.";

const GATE = `${OPENING} Answer with one JSON object only.
Say whether the transcript in the request is Christian teaching or theological content (a sermon, a Bible study, a talk on
the faith). Answer {"christian": true or false, "reason": one sentence for the listener when it is not}.`;

const SUMMARY = `${OPENING} Answer with one JSON object only, its keys in this order.
Summarise the sermon whose transcript the request gives (times in seconds stand before its lines when they are known).
Answer {"title": text, "summary": one paragraph, "key_points": [texts], "scripture_references": [references such as
"John 3:16-18"], "themes": [texts], "application": text, "references": [{"ref": a reference, "type": "quoted", "referenced",
"turn_to" or "suggested", "gloss": text, "timestamp": seconds}], "citations": [{"author": text, "work": text, "kind": "letter",
"book", "sermon", "commentary", "confession" or "quote", "gloss": text, "timestamp": seconds}], "words": [{"word": a Strong's
number or the original word, "language": "greek", "hebrew" or "aramaic", "ref": text, "gloss": text, "timestamp": seconds}],
"topics": [{"topic": text, "gloss": text, "timestamp": seconds}], "main_text": the reference of the sermon's main passage}.`;

const QUIZ = `${OPENING} Answer with one JSON object only.
Draft a short multiple-choice quiz on the sermon whose transcript the request gives. Answer {"questions": [{"question": text,
"options": [two to four texts], "answer": the index of the right option from 0, "explanation": text, "ref": a Scripture
reference or ""}]}, five to eight questions.`;

function clock(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  const h = Math.floor(whole / 3600), m = Math.floor((whole % 3600) / 60), s = whole % 60;
  const two = (n: number) => String(n).padStart(2, "0");
  return h > 0 ? `${h}:${two(m)}:${two(s)}` : `${m}:${two(s)}`;
}

// The timed transcript the app keeps: one "[m:ss] text" line per segment.
export function timedTranscript(transcript: Transcript): string {
  return transcript.segments.filter((segment) => segment.text).map((segment) => `[${clock(segment.start)}] ${segment.text}`).join(
    "\n",
  );
}

function words(text: string): number {
  return text.split(/\s+/).filter(Boolean).length;
}

type Emit = (event: Record<string, unknown>) => void;

interface Ingest {
  chat: Endpoint;
  speech: Endpoint;
  api: ProjectApi;
  userId: string;
  storagePath: string;
  title: string;
}

class Refusal extends Error {
  constructor(readonly status: number, readonly body: Record<string, unknown>) {
    super(`refused with ${status}`);
  }
}

function providerRefusal(error: unknown): Refusal {
  if (error instanceof ProviderError) {
    return new Refusal(error.timedOut ? 504 : 502, { error: error.timedOut ? TOO_SLOW : PROVIDER_FAILED });
  }
  throw error;
}

// One ingest, its progress told to `emit`; the reply body of a success, or a Refusal.
async function ingestRecording(job: Ingest, emit: Emit, streamSummary: boolean): Promise<Record<string, unknown>> {
  emit({ type: "phase", phase: "transcript", source: "audio" });
  const audio = await job.api.download("journal-audio", job.storagePath);
  if (!audio) throw new Refusal(404, { error: "The recording was not found — record or upload it again." });
  if (audio.length > AUDIO_LIMIT) throw new Refusal(413, { error: "The recording is too long to transcribe here." });
  let transcript: Transcript;
  try {
    transcript = await transcribe(job.speech, audio, job.storagePath.split("/").pop() || "recording.m4a");
  } catch (error) {
    throw providerRefusal(error);
  }
  if (!transcript.text) throw new Refusal(422, { rejected: true, reason: "No speech was heard in this recording." });
  const timed = timedTranscript(transcript);
  emit({ type: "transcript", preview: transcript.text.slice(0, 400), words: words(transcript.text) });
  const material = JSON.stringify({ title: job.title, transcript: (timed || transcript.text).slice(0, TRANSCRIPT_LIMIT) });

  emit({ type: "phase", phase: "gate", source: "audio" });
  let verdict: Record<string, unknown> | null;
  try {
    verdict = answerObject(await completeChat(job.chat, [{ role: "system", content: GATE }, { role: "user", content: material }], {
      json: true,
      maxTokens: 200,
    }));
  } catch (error) {
    throw providerRefusal(error);
  }
  if (!verdict) throw new Refusal(502, { error: PROVIDER_FAILED });
  if (verdict.christian !== true) {
    throw new Refusal(422, { rejected: true, reason: typeof verdict.reason === "string" ? verdict.reason : "" });
  }

  emit({ type: "phase", phase: "summary", source: "audio" });
  const messages = [{ role: "system" as const, content: SUMMARY }, { role: "user" as const, content: material }];
  let text = "";
  try {
    if (streamSummary) {
      for await (const piece of await streamChat(job.chat, messages, { json: true, maxTokens: 3000 })) {
        text += piece;
        emit({ type: "delta", text: piece });
      }
    } else {
      text = await completeChat(job.chat, messages, { json: true, maxTokens: 3000 });
    }
  } catch (error) {
    throw providerRefusal(error);
  }
  const summary = answerObject(text);
  if (!summary) throw new Refusal(502, { error: "The summary could not be read — try again." });
  return { output: { ...summary, transcript: transcript.text, transcript_timed: timed } };
}

function eventStream(work: (emit: Emit) => Promise<Record<string, unknown>>): Response {
  const encoder = new TextEncoder();
  const stream = new ReadableStream<Uint8Array>({
    async start(controller) {
      const emit: Emit = (event) => controller.enqueue(encoder.encode(`data: ${JSON.stringify(event)}\n\n`));
      // Transcribing a long recording takes minutes; the app gives up on a stream silent
      // for 75 seconds.
      const ping = setInterval(() => emit({ type: "ping" }), 20000);
      try {
        emit({ type: "result", status: 200, body: await work(emit) });
      } catch (error) {
        if (!(error instanceof Refusal)) log(NAME, `failed: ${error instanceof Error ? error.name : "error"}`);
        const refusal = error instanceof Refusal ? error : new Refusal(500, { error: "Journal AI is unavailable right now." });
        emit({ type: "result", status: refusal.status, body: refusal.body });
      } finally {
        clearInterval(ping);
        controller.close();
      }
    },
  });
  return new Response(stream, { headers: { "Content-Type": "text/event-stream; charset=utf-8", "Cache-Control": "no-cache" } });
}

// The storage path of the caller's own recording: below their folder, without a way out.
function ownRecording(path: unknown, userId: string): string {
  if (typeof path !== "string" || !path.startsWith(`${userId}/`) || path.split("/").some((part) => part === ".." || part === "")) {
    throw new RequestRefused(failure(403, "That recording is not in your journal."));
  }
  return path;
}

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    const caller = await identifyCaller(request, env);
    const body = await readJsonBody(request, BODY_LIMIT);
    if (!isObject(body)) return failure(400, "The request body must be a JSON object.");
    if (body.mode === "quiz") {
      if (caller.kind !== "user") return failure(401, SIGN_IN);
      if (typeof body.transcript !== "string" || !body.transcript.trim()) return failure(400, "The quiz needs a transcript.");
      const chat = chatEndpoint(env);
      if (!chat) return failure(503, NOT_CONFIGURED);
      try {
        const text = await completeChat(chat, [{ role: "system", content: QUIZ }, {
          role: "user",
          content: body.transcript.slice(0, TRANSCRIPT_LIMIT),
        }], { json: true, maxTokens: 2500 });
        const output = answerObject(text);
        return output ? json(200, { output }) : failure(502, "The quiz could not be read — try again.");
      } catch (error) {
        const refusal = providerRefusal(error);
        return json(refusal.status, refusal.body);
      }
    }
    if (body.source === "youtube") return failure(501, NO_VIDEO);
    if (body.source !== "audio") return failure(400, "The request names no source.");
    if (caller.kind !== "user") return failure(401, SIGN_IN);
    const storagePath = ownRecording(body.storage_path, caller.userId);
    const chat = chatEndpoint(env);
    if (!chat) return failure(503, NOT_CONFIGURED);
    const speech = speechEndpoint(env);
    if (!speech) return failure(503, STT_NOT_CONFIGURED);
    let api: ProjectApi;
    try {
      api = new ProjectApi(env);
    } catch (error) {
      if (error instanceof NotConfigured) return failure(503, "Journal AI is unavailable right now.");
      throw error;
    }
    const job: Ingest = { chat, speech, api, userId: caller.userId, storagePath, title: typeof body.title === "string" ? body.title : "" };
    if (body.stream === true) return eventStream((emit) => ingestRecording(job, emit, true));
    try {
      return json(200, await ingestRecording(job, () => {}, false));
    } catch (error) {
      if (error instanceof Refusal) return json(error.status, error.body);
      throw error;
    }
  });
}
