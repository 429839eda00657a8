// The AI provider the project's secrets name: an OpenAI-compatible chat endpoint
// (AI_BASE_URL, AI_MODEL, AI_API_KEY) and a speech-to-text endpoint of the same family
// (STT_BASE_URL, STT_MODEL, STT_API_KEY; the chat endpoint's address and key when those
// are not set). Without them the functions say that AI is not configured; they never
// answer with made-up text. The key goes in the request's header only, never in a reply
// or a log line.

import { Env } from "./http.ts";

export const NOT_CONFIGURED = "AI features are not configured on this server.";
export const TOO_SLOW = "The AI provider did not answer in time — try again.";
export const PROVIDER_FAILED = "The AI provider could not answer this request — try again.";

export interface Endpoint {
  baseUrl: string;
  apiKey: string | null;
  model: string;
  // How long the provider may take to begin answering (and, for a whole answer, to finish).
  timeoutMs: number;
  // How long a streamed answer may stay silent.
  idleMs: number;
  jsonMode: boolean;
}

function milliseconds(value: string | undefined, fallback: number): number {
  const parsed = Number(value);
  return Number.isFinite(parsed) && parsed > 0 ? parsed : fallback;
}

// The chat endpoint, or null when the secrets do not name one. The defaults keep every
// wait inside the app's own limits (25 s to the first byte, 60 s between two).
export function chatEndpoint(env: Env): Endpoint | null {
  if (!env.AI_BASE_URL || !env.AI_MODEL) return null;
  return {
    baseUrl: env.AI_BASE_URL.replace(/\/$/, ""),
    apiKey: env.AI_API_KEY || null,
    model: env.AI_MODEL,
    timeoutMs: milliseconds(env.AI_TIMEOUT_MS, 20000),
    idleMs: milliseconds(env.AI_IDLE_MS, 45000),
    jsonMode: env.AI_JSON_MODE !== "off",
  };
}

// The vision model that checks note images (MODERATION_MODEL, on the chat endpoint unless
// MODERATION_BASE_URL and MODERATION_API_KEY name another).
export function moderationEndpoint(env: Env): Endpoint | null {
  const baseUrl = env.MODERATION_BASE_URL || env.AI_BASE_URL;
  if (!baseUrl || !env.MODERATION_MODEL) return null;
  return {
    baseUrl: baseUrl.replace(/\/$/, ""),
    apiKey: env.MODERATION_API_KEY || env.AI_API_KEY || null,
    model: env.MODERATION_MODEL,
    timeoutMs: milliseconds(env.MODERATION_TIMEOUT_MS, 20000),
    idleMs: 0,
    jsonMode: env.AI_JSON_MODE !== "off",
  };
}

export function speechEndpoint(env: Env): Endpoint | null {
  const baseUrl = env.STT_BASE_URL || env.AI_BASE_URL;
  if (!baseUrl || !env.STT_MODEL) return null;
  return {
    baseUrl: baseUrl.replace(/\/$/, ""),
    apiKey: env.STT_API_KEY || env.AI_API_KEY || null,
    model: env.STT_MODEL,
    timeoutMs: milliseconds(env.STT_TIMEOUT_MS, 300000),
    idleMs: 0,
    jsonMode: false,
  };
}

export class ProviderError extends Error {
  constructor(readonly timedOut: boolean, readonly status = 0) {
    super(timedOut ? "the provider did not answer in time" : `the provider answered ${status}`);
    this.name = "ProviderError";
  }
}

export interface ChatMessage {
  role: "system" | "user" | "assistant";
  content: string | unknown[];
}

export interface ChatOptions {
  json: boolean;
  maxTokens: number;
  stream: boolean;
}

function headers(endpoint: Endpoint, extra: Record<string, string> = {}): Record<string, string> {
  const out: Record<string, string> = { ...extra };
  if (endpoint.apiKey) out.Authorization = `Bearer ${endpoint.apiKey}`;
  return out;
}

// Resolves when the provider's answer begins; a ProviderError when it does not begin in
// time or answers with an error status.
async function begin(endpoint: Endpoint, path: string, init: RequestInit): Promise<Response> {
  const aborter = new AbortController();
  const timer = setTimeout(() => aborter.abort(), endpoint.timeoutMs);
  try {
    const response = await fetch(`${endpoint.baseUrl}${path}`, { ...init, signal: aborter.signal });
    if (!response.ok) {
      await response.body?.cancel();
      throw new ProviderError(false, response.status);
    }
    return response;
  } catch (error) {
    if (error instanceof ProviderError) throw error;
    throw new ProviderError(aborter.signal.aborted, 0);
  } finally {
    clearTimeout(timer);
  }
}

function chatBody(endpoint: Endpoint, messages: ChatMessage[], options: ChatOptions): string {
  const body: Record<string, unknown> = { model: endpoint.model, messages, max_tokens: options.maxTokens, stream: options.stream };
  if (options.json && endpoint.jsonMode) body.response_format = { type: "json_object" };
  return JSON.stringify(body);
}

// The whole answer's text.
export async function completeChat(endpoint: Endpoint, messages: ChatMessage[], options: Omit<ChatOptions, "stream">): Promise<string> {
  const aborter = new AbortController();
  const timer = setTimeout(() => aborter.abort(), endpoint.timeoutMs);
  try {
    const response = await fetch(`${endpoint.baseUrl}/chat/completions`, {
      method: "POST",
      headers: headers(endpoint, { "Content-Type": "application/json" }),
      body: chatBody(endpoint, messages, { ...options, stream: false }),
      signal: aborter.signal,
    });
    if (!response.ok) {
      await response.body?.cancel();
      throw new ProviderError(false, response.status);
    }
    const reply = await response.json();
    const content = reply?.choices?.[0]?.message?.content;
    if (typeof content !== "string") throw new ProviderError(false, 502);
    return content;
  } catch (error) {
    if (error instanceof ProviderError) throw error;
    throw new ProviderError(aborter.signal.aborted, 0);
  } finally {
    clearTimeout(timer);
  }
}

// The answer as it is written: resolves once the provider began, then yields each piece
// of text; the iteration throws a ProviderError when the stream stays silent too long.
export async function streamChat(
  endpoint: Endpoint,
  messages: ChatMessage[],
  options: Omit<ChatOptions, "stream">,
): Promise<AsyncGenerator<string>> {
  const response = await begin(endpoint, "/chat/completions", {
    method: "POST",
    headers: headers(endpoint, { "Content-Type": "application/json", Accept: "text/event-stream" }),
    body: chatBody(endpoint, messages, { ...options, stream: true }),
  });
  return pieces(response, endpoint.idleMs);
}

async function* pieces(response: Response, idleMs: number): AsyncGenerator<string> {
  const reader = response.body!.pipeThrough(new TextDecoderStream()).getReader();
  let pending = "";
  try {
    while (true) {
      let timer: ReturnType<typeof setTimeout> | undefined;
      const silent = new Promise<never>((_, reject) => {
        timer = setTimeout(() => reject(new ProviderError(true)), idleMs);
      });
      let next: ReadableStreamReadResult<string>;
      try {
        next = await Promise.race([reader.read(), silent]);
      } finally {
        clearTimeout(timer);
      }
      if (next.done) break;
      pending += next.value;
      const lines = pending.split(/\r?\n/);
      pending = lines.pop() ?? "";
      for (const line of lines) {
        const trimmed = line.trim();
        if (!trimmed.startsWith("data:")) continue;
        const payload = trimmed.slice(5).trim();
        if (payload === "[DONE]") return;
        try {
          const event = JSON.parse(payload);
          const text = event?.choices?.[0]?.delta?.content;
          if (typeof text === "string" && text) yield text;
        } catch {
          // a keep-alive or a line of another kind
        }
      }
    }
  } finally {
    await reader.cancel().catch(() => undefined);
  }
}

// A recording's text, with the times of its segments when the endpoint gives them.
export interface Transcript {
  text: string;
  segments: { start: number; text: string }[];
}

export async function transcribe(endpoint: Endpoint, audio: Uint8Array, fileName: string): Promise<Transcript> {
  const form = new FormData();
  form.append("model", endpoint.model);
  form.append("response_format", "verbose_json");
  form.append("file", new Blob([audio.slice().buffer as ArrayBuffer]), fileName);
  const response = await begin(endpoint, "/audio/transcriptions", { method: "POST", headers: headers(endpoint), body: form });
  const body = await response.json().catch(() => null);
  if (!body || typeof body.text !== "string") throw new ProviderError(false, 502);
  const segments = Array.isArray(body.segments)
    ? body.segments
      .filter((segment: Record<string, unknown>) => typeof segment?.start === "number" && typeof segment?.text === "string")
      .map((segment: { start: number; text: string }) => ({ start: segment.start, text: segment.text.trim() }))
    : [];
  return { text: body.text.trim(), segments };
}

// The JSON object an answer holds: the whole text, or the part between its first "{" and
// last "}" (models wrap objects in prose or code fences); null when there is none.
export function answerObject(text: string): Record<string, unknown> | null {
  const attempts = [text.trim()];
  const first = text.indexOf("{");
  const last = text.lastIndexOf("}");
  if (first >= 0 && last > first) attempts.push(text.slice(first, last + 1));
  for (const attempt of attempts) {
    try {
      const value = JSON.parse(attempt);
      if (value && typeof value === "object" && !Array.isArray(value)) return value;
    } catch {
      // the next attempt
    }
  }
  return null;
}
