// The online scripture service behind "bible-text" and "bible-audio" (an API.Bible-style
// service: SCRIPTURE_API_URL, SCRIPTURE_API_KEY). Its texts are licensed to the key's
// holder; without a key the functions say that online texts are not available here.

import { Env } from "./http.ts";

export const SCRIPTURE_UNAVAILABLE = "Online Bible texts and audio are not available on this server.";

export interface ScriptureService {
  baseUrl: string;
  key: string;
}

export function scriptureService(env: Env): ScriptureService | null {
  if (!env.SCRIPTURE_API_KEY) return null;
  return {
    baseUrl: (env.SCRIPTURE_API_URL || "https://api.scripture.api.bible/v1").replace(/\/$/, ""),
    key: env.SCRIPTURE_API_KEY,
  };
}

export class ScriptureError extends Error {
  constructor(readonly status: number) {
    super(`the scripture service answered ${status}`);
    this.name = "ScriptureError";
  }
}

// The "data" of one GET; a ScriptureError for an error status or an answer without it.
export async function scriptureGet(service: ScriptureService, path: string, query: Record<string, string> = {}): Promise<unknown> {
  const url = new URL(`${service.baseUrl}${path}`);
  for (const [key, value] of Object.entries(query)) url.searchParams.set(key, value);
  let response: Response;
  try {
    response = await fetch(url, { headers: { "api-key": service.key, Accept: "application/json" }, signal: AbortSignal.timeout(15000) });
  } catch {
    throw new ScriptureError(504);
  }
  if (!response.ok) {
    await response.body?.cancel();
    throw new ScriptureError(response.status);
  }
  const body = await response.json().catch(() => null);
  if (!body || typeof body !== "object" || !("data" in body)) throw new ScriptureError(502);
  return (body as { data: unknown }).data;
}

// ---- a chapter's JSON content as the app's chapter reply ----

interface ContentNode {
  type?: string;
  name?: string;
  text?: string;
  attrs?: Record<string, unknown>;
  items?: ContentNode[];
}

const HEADING_STYLES = /^(s\d?|ms\d?|mr|sr|r|sp|d|qa)$/;
const POETRY_STYLES = /^q(\d?)$|^qm(\d?)$|^qr$|^qc$/;
const PARAGRAPH_STYLES = /^(p|m|pi\d?|mi|po|pr|pc|pmo|pm|pmc|pmr|cls|li\d?|lh|lf)$/;

export interface ChapterReply {
  format: 3;
  verses: { number: number; text: string }[];
  paragraphs: number[];
  poetry: number[];
  lines: Record<string, [number, number][]>;
  headings: Record<string, string[]>;
}

function verseOf(node: ContentNode): number | null {
  const id = node.attrs?.verseId;
  if (typeof id !== "string") return null;
  const number = Number(id.split(".").pop()?.split("-")[0]);
  return Number.isInteger(number) && number > 0 ? number : null;
}

function textsOf(node: ContentNode, out: { verse: number | null; text: string }[]) {
  if (node.type === "text" && typeof node.text === "string") {
    out.push({ verse: verseOf(node), text: node.text });
    return;
  }
  // Verse numbers and notes are marks, not text.
  if (node.name === "verse" || node.name === "note") return;
  for (const item of node.items ?? []) textsOf(item, out);
}

function wordCount(text: string): number {
  return text.split(/\s+/).filter(Boolean).length;
}

export function chapterReply(content: unknown): ChapterReply {
  const texts = new Map<number, string>();
  const order: number[] = [];
  const paragraphs: number[] = [], poetry: number[] = [];
  const lines: Record<string, [number, number][]> = {};
  const headings: Record<string, string[]> = {};
  let pendingHeadings: string[] = [];
  for (const para of Array.isArray(content) ? content as ContentNode[] : []) {
    const style = typeof para.attrs?.style === "string" ? para.attrs.style : "";
    const pieces: { verse: number | null; text: string }[] = [];
    textsOf(para, pieces);
    if (HEADING_STYLES.test(style)) {
      const heading = pieces.map((piece) => piece.text).join("").replace(/\s+/g, " ").trim();
      if (heading) pendingHeadings.push(heading);
      continue;
    }
    const poetic = POETRY_STYLES.exec(style);
    const inThisPara = new Set<number>();
    let first = true;
    for (const piece of pieces) {
      if (piece.verse === null) continue;
      const verse = piece.verse;
      const before = texts.get(verse);
      if (before === undefined) {
        texts.set(verse, "");
        order.push(verse);
        if (pendingHeadings.length) {
          headings[String(verse)] = pendingHeadings;
          pendingHeadings = [];
        }
      }
      if (first) {
        if (PARAGRAPH_STYLES.test(style) && !before?.trim() && !paragraphs.includes(verse)) paragraphs.push(verse);
        if (poetic) {
          if (!poetry.includes(verse)) poetry.push(verse);
          const level = Number(poetic[1] || poetic[2] || 1);
          (lines[String(verse)] ??= []).push([wordCount(before ?? ""), level]);
        }
        first = false;
      } else if (poetic && !poetry.includes(verse)) {
        // A verse that begins within a poetic line is poetry, its line the one before.
        poetry.push(verse);
      }
      // A verse that runs on into the next paragraph or line goes on after a space.
      const sofar = texts.get(verse) ?? "";
      const joint = !inThisPara.has(verse) && /\S$/.test(sofar) && /^\S/.test(piece.text) ? " " : "";
      inThisPara.add(verse);
      texts.set(verse, sofar + joint + piece.text);
    }
  }
  return {
    format: 3,
    verses: order.map((number) => ({ number, text: (texts.get(number) ?? "").replace(/\s+/g, " ").trim() }))
      .filter((verse) => verse.text),
    paragraphs,
    poetry,
    lines,
    headings,
  };
}
