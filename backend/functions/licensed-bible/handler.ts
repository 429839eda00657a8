// The licensed narration (the ESV's), handed out as short-lived links. The project's owner,
// who holds the publisher's licence, uploads the recording into a private bucket named by
// the secret LICENSED_AUDIO_BUCKET: "<translation>/manifest.json" and the files it names.
// The manifest: {"id", "revision", "recording", "reader", "credits": file, "books": {book id:
// {"chapters": {"1": file, …}, "title": file, "timing": file}}}, a file being {"path" (in the
// bucket), "sha256", "bytes", "seconds"}. Without the bucket, or a manifest for the
// translation, the recording is not available here.

import { identifyCaller } from "../_shared/auth.ts";
import { Env, failure, guarded, isObject, json, readJsonBody } from "../_shared/http.ts";
import { ProjectApi } from "../_shared/project.ts";

const NAME = "licensed-bible";
const NOT_AVAILABLE = "This recording is not available on this server.";
const STREAM_SECONDS = 1800;
const DOWNLOAD_SECONDS = 3600;

interface StoredFile {
  path: string;
  sha256: string;
  bytes?: number;
  seconds?: number;
}

type Manifest = Record<string, unknown> & { books: Record<string, { chapters: Record<string, StoredFile> } & Record<string, unknown>> };

function isFile(value: unknown): value is StoredFile {
  return isObject(value) && typeof value.path === "string" && !!value.path && typeof value.sha256 === "string";
}

async function grantOf(api: ProjectApi, bucket: string, file: unknown, seconds: number): Promise<Record<string, unknown> | null> {
  if (!isFile(file)) return null;
  const out: Record<string, unknown> = { url: await api.signedUrl(bucket, file.path, seconds), sha256: file.sha256 };
  if (typeof file.bytes === "number") out.bytes = file.bytes;
  if (typeof file.seconds === "number") out.seconds = file.seconds;
  return out;
}

function summary(manifest: Manifest): Record<string, unknown> {
  const books: Record<string, unknown> = {};
  let totalBytes = 0, totalSeconds = 0;
  for (const [book, entry] of Object.entries(manifest.books)) {
    const files = Object.entries(isObject(entry?.chapters) ? entry.chapters : {}).filter(([number, file]) =>
      Number.isInteger(Number(number)) && isFile(file)
    );
    if (!files.length) continue;
    const bytes = files.reduce((sum, [, file]) => sum + (file.bytes ?? 0), 0);
    const seconds = files.reduce((sum, [, file]) => sum + (file.seconds ?? 0), 0);
    books[book] = { chapters: files.map(([number]) => Number(number)).sort((a, b) => a - b), bytes, seconds };
    totalBytes += bytes;
    totalSeconds += seconds;
  }
  return {
    id: manifest.id ?? "",
    revision: manifest.revision,
    recording: manifest.recording ?? "",
    reader: manifest.reader ?? "",
    bytes: totalBytes,
    seconds: totalSeconds,
    books,
  };
}

export function makeHandler(env: Env) {
  return guarded(NAME, async (request) => {
    await identifyCaller(request, env);
    const body = await readJsonBody(request, 16 * 1024);
    if (!isObject(body) || typeof body.translation !== "string" || !/^[a-z0-9-]{1,32}$/.test(body.translation)) {
      return failure(400, "translation is required");
    }
    if (body.purpose !== "audio") return failure(400, "only the audio is handed out");
    const bucket = env.LICENSED_AUDIO_BUCKET;
    if (!bucket) return failure(503, NOT_AVAILABLE);
    const api = new ProjectApi(env);
    const stored = await api.download(bucket, `${body.translation}/manifest.json`);
    if (!stored) return failure(404, NOT_AVAILABLE);
    let manifest: Manifest;
    try {
      manifest = JSON.parse(new TextDecoder().decode(stored));
    } catch {
      return failure(503, NOT_AVAILABLE);
    }
    if (!isObject(manifest) || typeof manifest.revision !== "number" || !isObject(manifest.books)) return failure(503, NOT_AVAILABLE);
    if (body.part === "credits") {
      const credits = await grantOf(api, bucket, manifest.credits, STREAM_SECONDS);
      return credits ? json(200, { revision: manifest.revision, credits, expiresIn: STREAM_SECONDS }) : failure(404, NOT_AVAILABLE);
    }
    if (body.book === undefined) return json(200, summary(manifest));
    if (typeof body.book !== "string" || !Object.hasOwn(manifest.books, body.book)) return failure(404, NOT_AVAILABLE);
    const seconds = body.intent === "download" ? DOWNLOAD_SECONDS : STREAM_SECONDS;
    const entry = manifest.books[body.book];
    const chapters: Record<string, unknown> = {};
    for (const [number, file] of Object.entries(isObject(entry.chapters) ? entry.chapters : {})) {
      const granted = await grantOf(api, bucket, file, seconds);
      if (granted) chapters[number] = granted;
    }
    if (!Object.keys(chapters).length) return failure(404, NOT_AVAILABLE);
    const reply: Record<string, unknown> = { revision: manifest.revision, book: body.book, chapters, expiresIn: seconds };
    for (const part of ["title", "timing"]) {
      const granted = await grantOf(api, bucket, entry[part], seconds);
      if (granted) reply[part] = granted;
    }
    const credits = await grantOf(api, bucket, manifest.credits, seconds);
    if (credits) reply.credits = credits;
    return json(200, reply);
  });
}
