// The admin dashboard's figures, counted from the accounts, the registered devices, the
// "ai-generate" calls served and the usage telemetry kept. The counting is the local
// backend's (tools/backend-emu/emu_admin_billing.cpp), rule for rule, so that a hosted
// project and the local one show the same figures for the same rows. What no row here
// records (vendors, spend, tokens, evaluation runs, response times) is sent empty.

export interface Account {
  id: string;
  email: string;
  createdMs: number;
  lastSignInMs: number; // 0: never signed in
}

export interface Device {
  id: string;
  userId: string;
  platform: string;
  createdMs: number;
  lastSeenMs: number;
}

// One kept telemetry report: its procedure and the parameters it was sent with.
export interface TelemetryCall {
  name: string;
  params: Record<string, unknown>;
  userId: string;
  deviceId: string;
  day: string; // "p_day" as sent; empty for a procedure without one
  platform: string;
  atMs: number;
}

export interface AiCall {
  kind: string;
  userId: string;
  status: number;
  atMs: number;
}

export interface AdminData {
  accounts: Account[];
  devices: Device[];
  telemetry: TelemetryCall[];
  aiCalls: AiCall[];
}

export class AdminWindow {
  constructor(readonly hours: number, readonly nowMs: number) {}
  startMs(): number {
    return this.nowMs - this.hours * 3600 * 1000;
  }
  // The local date of the window's start: a day-keyed call counts from it.
  firstDay(): string {
    return localDate(this.startMs());
  }
}

type Json = unknown;
type JsonObject = Record<string, Json>;

// ---- helpers: the same orders and roundings as the local backend ----

const encoder = new TextEncoder();

// Byte order of the UTF-8 forms, the order of a std::map<std::string, …>.
export function byteCompare(a: string, b: string): number {
  if (a === b) return 0;
  const x = encoder.encode(a);
  const y = encoder.encode(b);
  const n = Math.min(x.length, y.length);
  for (let i = 0; i < n; i++) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}

function sortedKeys<T>(map: Map<string, T>): string[] {
  return [...map.keys()].sort(byteCompare);
}

function pad(value: number, width = 2): string {
  return String(value).padStart(width, "0");
}

export function localDate(ms: number): string {
  const date = new Date(ms);
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

function isLocalDate(day: string): boolean {
  return /^\d{4}-\d{2}-\d{2}$/.test(day);
}

// A "yyyy-MM-dd" that names a real date, as a day number; null otherwise.
function dayNumber(day: string): number | null {
  if (!isLocalDate(day)) return null;
  const [y, m, d] = day.split("-").map(Number);
  const ms = Date.UTC(y, m - 1, d);
  const back = new Date(ms);
  if (back.getUTCFullYear() !== y || back.getUTCMonth() !== m - 1 || back.getUTCDate() !== d) return null;
  return ms / 86400000;
}

function dayOfNumber(n: number): string {
  const date = new Date(n * 86400000);
  return `${pad(date.getUTCFullYear(), 4)}-${pad(date.getUTCMonth() + 1)}-${pad(date.getUTCDate())}`;
}

const trunc = (a: number, b: number) => Math.trunc(a / b);

function isNumber(value: Json): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

function wholeNumber(value: number): number {
  return Math.trunc(value);
}

function textOf(object: JsonObject, key: string): string {
  const value = object[key];
  return typeof value === "string" ? value : "";
}

// A procedure's map of key to count; entries that are not numbers are passed over. Null
// when the parameter is there and is no map.
function readCounts(params: JsonObject, name: string): [string, number][] | null {
  const value = params[name];
  if (value === undefined || value === null) return [];
  if (typeof value !== "object" || Array.isArray(value)) return null;
  const out: [string, number][] = [];
  for (const [key, entry] of Object.entries(value as JsonObject)) {
    if (isNumber(entry)) out.push([key, wholeNumber(entry)]);
  }
  return out;
}

function readNumber(params: JsonObject, name: string): number | null {
  const value = params[name];
  if (value === undefined || value === null) return 0;
  return isNumber(value) ? wholeNumber(value) : null;
}

function readFlag(params: JsonObject, name: string): boolean | null {
  const value = params[name];
  if (value === undefined || value === null) return false;
  return typeof value === "boolean" ? value : null;
}

function readText(params: JsonObject, name: string): string | null {
  const value = params[name];
  if (value === undefined || value === null) return "";
  return typeof value === "string" ? value : null;
}

// Accounts when the call came from a signed-in caller, otherwise the install.
function personOf(call: TelemetryCall): string {
  return call.userId ? `u:${call.userId}` : `d:${call.deviceId}`;
}

class Tally {
  people = new Set<string>();
  touched = new Set<string>();
  count = 0;
  ms = 0;
  avgSeconds(): number {
    return this.people.size ? trunc(trunc(this.ms, 1000), this.people.size) : 0;
  }
}

class Tallies {
  private map = new Map<string, Tally>();
  get(key: string): Tally {
    let tally = this.map.get(key);
    if (!tally) this.map.set(key, tally = new Tally());
    return tally;
  }
  get size() {
    return this.map.size;
  }
  // Keys by their people, then their count, then by name.
  ranked(): [string, Tally][] {
    return sortedKeys(this.map).map((key) => [key, this.map.get(key)!] as [string, Tally]).sort((a, b) =>
      a[1].people.size !== b[1].people.size ? b[1].people.size - a[1].people.size : b[1].count - a[1].count
    );
  }
}

class DayTally {
  people = new Set<string>();
  sheetPeople = new Set<string>();
  bankers = new Set<string>();
  opens = 0;
}

class Days {
  private map = new Map<string, DayTally>();
  get(day: string): DayTally {
    let tally = this.map.get(day);
    if (!tally) this.map.set(day, tally = new DayTally());
    return tally;
  }
  get size() {
    return this.map.size;
  }
  entries(): [string, DayTally][] {
    return sortedKeys(this.map).map((day) => [day, this.map.get(day)!]);
  }
}

function callsOf(data: AdminData, window: AdminWindow, procedure: string): TelemetryCall[] {
  const firstDay = window.firstDay();
  return data.telemetry.filter((call) =>
    call.name === procedure && call.deviceId &&
    (call.day === "" ? call.atMs >= window.startMs() : isLocalDate(call.day) && byteCompare(call.day, firstDay) >= 0)
  );
}

function dailyList(days: Days, withSheets: boolean): JsonObject[] {
  return days.entries().map(([day, tally]) => {
    const point: JsonObject = { day, people: tally.people.size, opens: tally.opens };
    if (withSheets) point.sheet_people = tally.sheetPeople.size;
    return point;
  });
}

// ---- the usage sections ----

function featuresRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const calls = callsOf(data, window, "record_feature_activity");
  if (!calls.length) return null;
  const screens = new Tallies();
  const people = new Set<string>();
  const devices = new Set<string>();
  const days = new Days();
  for (const call of calls) {
    const opens = readCounts(call.params, "p_screen_opens");
    const ms = readCounts(call.params, "p_screen_ms");
    if (!opens || !ms) continue;
    const person = personOf(call);
    people.add(person);
    devices.add(call.deviceId);
    const day = days.get(call.day);
    day.people.add(person);
    for (const [screen, count] of opens) {
      const tally = screens.get(screen);
      tally.people.add(person);
      tally.count += count;
      day.opens += count;
    }
    for (const [screen, millis] of ms) {
      const tally = screens.get(screen);
      tally.people.add(person);
      tally.ms += millis;
    }
  }
  return {
    people: people.size,
    screenCount: screens.size,
    days: days.size,
    devices: devices.size,
    screens: screens.ranked().map(([screen, t]) => ({ screen, people: t.people.size, opens: t.count, avg_seconds: t.avgSeconds() })),
    daily: dailyList(days, false),
  };
}

function bibleRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const calls = callsOf(data, window, "record_bible_activity");
  if (!calls.length) return null;
  const sheets = new Tallies(), panels = new Tallies(), actions = new Tallies();
  const people = new Set<string>(), sheetPeople = new Set<string>();
  const days = new Days();
  let totalOpens = 0;
  for (const call of calls) {
    const p = call.params;
    const opens = readNumber(p, "p_opens");
    const sheetOpens = readCounts(p, "p_sheet_opens"), panelOpens = readCounts(p, "p_panel_opens");
    const panelMs = readCounts(p, "p_panel_ms"), actionTaps = readCounts(p, "p_actions");
    if (opens === null || !sheetOpens || !panelOpens || !panelMs || !actionTaps) continue;
    const person = personOf(call);
    people.add(person);
    totalOpens += opens;
    const day = days.get(call.day);
    day.people.add(person);
    day.opens += opens;
    for (const [source, count] of sheetOpens) {
      const tally = sheets.get(source);
      tally.people.add(person);
      tally.count += count;
      if (count > 0) {
        sheetPeople.add(person);
        day.sheetPeople.add(person);
      }
    }
    for (const [panel, count] of panelOpens) {
      panels.get(panel).people.add(person);
      panels.get(panel).count += count;
    }
    for (const [panel, millis] of panelMs) {
      panels.get(panel).people.add(person);
      panels.get(panel).ms += millis;
    }
    for (const [action, count] of actionTaps) {
      actions.get(action).people.add(person);
      actions.get(action).count += count;
    }
  }
  return {
    people: people.size,
    opens: totalOpens,
    sheetPeople: sheetPeople.size,
    days: days.size,
    sheets: sheets.ranked().map(([source, t]) => ({ source, opens: t.count, people: t.people.size })),
    panels: panels.ranked().map(([panel, t]) => ({ panel, people: t.people.size, opens: t.count, avg_seconds: t.avgSeconds() })),
    actions: actions.ranked().map(([action, t]) => ({ action, taps: t.count, people: t.people.size })),
    daily: dailyList(days, true),
  };
}

function insightsRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const calls = callsOf(data, window, "record_insights_activity");
  if (!calls.length) return null;
  const sections = new Tallies(), scopes = new Tallies(), books = new Tallies();
  const people = new Set<string>();
  const days = new Days();
  let totalOpens = 0;
  for (const call of calls) {
    const p = call.params;
    const opens = readNumber(p, "p_opens");
    const scopeOpens = readCounts(p, "p_scope_opens"), bookOpens = readCounts(p, "p_books");
    const views = readCounts(p, "p_section_views"), ms = readCounts(p, "p_section_ms"), touches = readCounts(p, "p_section_touches");
    if (opens === null || !scopeOpens || !bookOpens || !views || !ms || !touches) continue;
    const person = personOf(call);
    people.add(person);
    totalOpens += opens;
    const day = days.get(call.day);
    day.people.add(person);
    day.opens += opens;
    for (const [scope, count] of scopeOpens) scopes.get(scope).count += count;
    for (const [book, count] of bookOpens) books.get(book).count += count;
    for (const [section, count] of views) {
      sections.get(section).people.add(person);
      sections.get(section).count += count;
    }
    for (const [section, millis] of ms) {
      sections.get(section).people.add(person);
      sections.get(section).ms += millis;
    }
    for (const [section, count] of touches) {
      if (count > 0) {
        sections.get(section).people.add(person);
        sections.get(section).touched.add(person);
      }
    }
  }
  const opensList = (tallies: Tallies, keyName: string) => tallies.ranked().map(([key, t]) => ({ [keyName]: key, opens: t.count }));
  return {
    people: people.size,
    opens: totalOpens,
    sectionCount: sections.size,
    days: days.size,
    sections: sections.ranked().map(([section, t]) => ({
      section,
      people: t.people.size,
      views: t.count,
      touched_people: t.touched.size,
      avg_seconds: t.avgSeconds(),
    })),
    scopes: opensList(scopes, "scope"),
    books: opensList(books, "book"),
    daily: dailyList(days, false),
  };
}

// A later value replaces an earlier one by day, then by arrival.
function laterThan(day: string, atMs: number, thanDay: string, thanMs: number): boolean {
  const byDay = byteCompare(day, thanDay);
  return byDay > 0 || (byDay === 0 && atMs >= thanMs);
}

// Colour themes count installs: a theme is a setting of the device.
function themesRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const calls = callsOf(data, window, "record_theme_activity");
  if (!calls.length) return null;
  const latest = new Map<string, { day: string; atMs: number; theme: string; chosen: boolean }>();
  const everChosen = new Set<string>(), pickers = new Set<string>();
  let taps = 0;
  const picks = new Tallies(), sources = new Tallies();
  for (const call of calls) {
    const p = call.params;
    const chosen = p.p_theme_chosen;
    const pickTaps = readCounts(p, "p_picks"), sourceTaps = readCounts(p, "p_sources");
    if (!pickTaps || !sourceTaps || (chosen !== undefined && chosen !== null && typeof chosen !== "boolean")) continue;
    const isChosen = chosen === true;
    const device = latest.get(call.deviceId) ?? { day: "", atMs: 0, theme: "", chosen: false };
    if (laterThan(call.day, call.atMs, device.day, device.atMs)) {
      latest.set(call.deviceId, { day: call.day, atMs: call.atMs, theme: textOf(p, "p_theme"), chosen: isChosen });
    } else {
      latest.set(call.deviceId, device);
    }
    if (isChosen) everChosen.add(call.deviceId);
    for (const [theme, count] of pickTaps) {
      picks.get(theme).people.add(call.deviceId);
      picks.get(theme).count += count;
      taps += count;
      if (count > 0) pickers.add(call.deviceId);
    }
    for (const [source, count] of sourceTaps) {
      sources.get(source).people.add(call.deviceId);
      sources.get(source).count += count;
    }
  }
  const inUse = new Tallies();
  for (const device of sortedKeys(latest)) {
    const state = latest.get(device)!;
    const tally = inUse.get(state.theme);
    tally.people.add(device);
    if (state.chosen) tally.touched.add(device);
  }
  const switches = (tallies: Tallies, keyName: string) =>
    tallies.ranked().map(([key, t]) => ({ [keyName]: key, taps: t.count, devices: t.people.size }));
  return {
    devices: latest.size,
    chosen: everChosen.size,
    pickers: pickers.size,
    taps,
    inUse: inUse.ranked().map(([theme, t]) => ({ theme, devices: t.people.size, chosen: t.touched.size })),
    picks: switches(picks, "theme"),
    sources: switches(sources, "source"),
  };
}

// ---- day-keyed sections: one call per device and day holds that day's totals ----

type PeopleDays = Map<string, Map<string, boolean>>; // person → day → achieved

function markDay(people: PeopleDays, person: string, day: string, achieved: boolean) {
  let days = people.get(person);
  if (!days) people.set(person, days = new Map());
  days.set(day, (days.get(day) ?? false) || achieved);
}

// The day-two cohort: people first seen on a day in the window before today, how many of
// them achieved on their first day, came back the next day (and achieved), came back
// within a week or at all. Null when nobody's day two has come yet.
function dayTwoCohort(
  people: PeopleDays,
  window: AdminWindow,
  achievedDay1: string,
  returnedDay2: string,
  achievedDay2: string,
): JsonObject | null {
  const first = dayNumber(window.firstDay())!;
  const today = dayNumber(localDate(window.nowMs))!;
  let cohort = 0, day1 = 0, back2 = 0, day2 = 0, week = 0, any = 0;
  for (const person of sortedKeys(people)) {
    const days = people.get(person)!;
    const order = sortedKeys(days);
    if (!order.length) continue;
    const start = dayNumber(order[0]);
    if (start === null || start < first || start >= today) continue;
    cohort++;
    if (days.get(order[0])) day1++;
    const next = dayOfNumber(start + 1);
    if (days.has(next)) {
      back2++;
      if (days.get(next)) day2++;
    }
    const weekEnd = dayOfNumber(start + 6);
    if (order.length > 1 && byteCompare(order[1], weekEnd) <= 0) week++;
    if (order.length > 1) any++;
  }
  if (cohort === 0) return null;
  return {
    people: cohort,
    [achievedDay1]: day1,
    [returnedDay2]: back2,
    [achievedDay2]: day2,
    returnedWithin7: week,
    returnedAny: any,
  };
}

function usersPerDay(days: Days): JsonObject[] {
  return days.entries().map(([day, tally]) => ({ day, users: tally.people.size, banked: tally.bankers.size }));
}

// Who a procedure with banked days saw in the window.
class BankedActivity {
  people = new Set<string>();
  guests = new Set<string>();
  bankers = new Set<string>();
  activeDays = new Set<string>();
  bankedDays = new Set<string>();
  days = new Days();

  add(call: TelemetryCall, banked: boolean): string {
    const person = personOf(call);
    this.people.add(person);
    if (!call.userId) this.guests.add(person);
    this.activeDays.add(JSON.stringify([person, call.day]));
    const tally = this.days.get(call.day);
    tally.people.add(person);
    if (banked) {
      this.bankers.add(person);
      this.bankedDays.add(JSON.stringify([person, call.day]));
      tally.bankers.add(person);
    }
    return person;
  }
}

// Every day-keyed call of a procedure, the window aside.
function allCallsOf(data: AdminData, procedure: string): TelemetryCall[] {
  return data.telemetry.filter((call) => call.name === procedure && call.deviceId && isLocalDate(call.day));
}

// The median of whole numbers, halves rounded down; 0 for none.
function median(values: number[]): number {
  if (!values.length) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : trunc(sorted[middle - 1] + sorted[middle], 2);
}

class LatestOf<T> {
  day = "";
  atMs = 0;
  constructor(public value: T) {}
  offer(call: TelemetryCall, candidate: T) {
    if (laterThan(call.day, call.atMs, this.day, this.atMs)) {
      this.day = call.day;
      this.atMs = call.atMs;
      this.value = candidate;
    }
  }
}

function latestIn<T>(map: Map<string, LatestOf<T>>, key: string, initial: T): LatestOf<T> {
  let latest = map.get(key);
  if (!latest) map.set(key, latest = new LatestOf(initial));
  return latest;
}

function streakBucket(days: number): string {
  return days >= 30 ? "4" : days >= 7 ? "3" : days >= 2 ? "2" : days >= 1 ? "1" : "0";
}

function bump(map: Map<string, number>, key: string, by = 1) {
  map.set(key, (map.get(key) ?? 0) + by);
}

function maxInto(map: Map<string, number>, key: string, value: number) {
  map.set(key, Math.max(map.get(key) ?? 0, value));
}

interface DevotionalDay {
  opens: number;
  started: number;
  completed: number;
  right: number;
  wrong: number;
  level: number;
  streak: number;
  stepsDone: number;
  chapters: number;
  books: number;
  banked: boolean;
  mode: string;
  depth: string;
  stepOpens: [string, number][];
  stepDone: [string, number][];
  stepMs: [string, number][];
}

// Null for a call whose parameters are not the reporter's types.
function readDevotionalDay(p: JsonObject): DevotionalDay | null {
  const numbers = ["p_opens", "p_sessions_started", "p_sessions_completed", "p_quiz_right", "p_quiz_wrong", "p_max_level", "p_streak",
    "p_steps_done", "p_plan_chapters", "p_plan_books"].map((name) => readNumber(p, name));
  const banked = readFlag(p, "p_banked");
  const mode = readText(p, "p_reading_mode"), depth = readText(p, "p_depth");
  const stepOpens = readCounts(p, "p_step_opens"), stepDone = readCounts(p, "p_step_done"), stepMs = readCounts(p, "p_step_ms");
  if (numbers.some((n) => n === null) || banked === null || mode === null || depth === null || !stepOpens || !stepDone || !stepMs) {
    return null;
  }
  const [opens, started, completed, right, wrong, level, streak, stepsDone, chapters, books] = numbers as number[];
  return { opens, started, completed, right, wrong, level, streak, stepsDone, chapters, books, banked, mode, depth, stepOpens, stepDone,
    stepMs };
}

function devotionalRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const procedure = "record_devotional_activity";
  const calls = callsOf(data, window, procedure);
  if (!calls.length) return null;
  const steps = new Map<string, { viewed: number; done: number; ms: number; users: Set<string> }>();
  const stepOrder: string[] = [];
  const activity = new BankedActivity();
  const readingDays = new Set<string>(), journeyDays = new Set<string>();
  const progress = new Map<string, number>();
  const streaks = new Map<string, LatestOf<number>>();
  const deepest = new Map<string, number>(), chapters = new Map<string, number>(), books = new Map<string, number>();
  const modes = new Map<string, LatestOf<string>>(), depths = new Map<string, LatestOf<string>>();
  let opens = 0, started = 0, completed = 0, right = 0, wrong = 0, longest = 0, journeyAnswers = 0;
  for (const call of calls) {
    const day = readDevotionalDay(call.params);
    if (!day) continue;
    const person = activity.add(call, day.banked);
    opens += day.opens;
    started += day.started;
    completed += day.completed;
    right += day.right;
    wrong += day.wrong;
    longest = Math.max(longest, day.streak);
    latestIn(streaks, person, 0).offer(call, day.streak);
    if (day.level > 0) maxInto(deepest, person, day.level);
    if (day.stepsDone > 0) {
      readingDays.add(JSON.stringify([person, call.day]));
      bump(progress, String(Math.min(day.stepsDone, 8)));
    }
    // Only the eight-step journey finished more than the reading in a day.
    if (day.stepsDone > 1) {
      journeyDays.add(JSON.stringify([person, call.day]));
      journeyAnswers += day.right + day.wrong;
    }
    maxInto(chapters, person, day.chapters);
    maxInto(books, person, day.books);
    if (day.mode) latestIn(modes, person, "").offer(call, day.mode);
    if (day.depth) latestIn(depths, person, "").offer(call, day.depth);
    const stepOf = (kind: string) => {
      let step = steps.get(kind);
      if (!step) {
        steps.set(kind, step = { viewed: 0, done: 0, ms: 0, users: new Set() });
        stepOrder.push(kind);
      }
      return step;
    };
    for (const [kind, count] of day.stepOpens) {
      const step = stepOf(kind);
      step.viewed += count;
      if (count > 0) step.users.add(person);
    }
    for (const [kind, count] of day.stepDone) {
      const step = stepOf(kind);
      step.done += count;
      if (count > 0) step.users.add(person);
    }
    for (const [kind, millis] of day.stepMs) stepOf(kind).ms += millis;
  }
  const stepList = stepOrder.map((kind) => {
    const step = steps.get(kind)!;
    const entry: JsonObject = { kind, viewed: step.viewed, done: step.done, users: step.users.size };
    if (step.viewed > 0) entry.avgMs = trunc(step.ms, step.viewed);
    return entry;
  });
  const buckets = new Map<string, number>();
  for (const person of sortedKeys(streaks)) bump(buckets, streakBucket(streaks.get(person)!.value));
  const streakList = sortedKeys(buckets).map((bucket) => ({ bucket: Number(bucket), users: buckets.get(bucket)! }));
  const levels = new Map<number, number>();
  for (const level of deepest.values()) levels.set(level, (levels.get(level) ?? 0) + 1);
  let multiLevel = 0;
  const levelList = [...levels.keys()].sort((a, b) => a - b).map((level) => {
    const users = levels.get(level)!;
    if (level > 1) multiLevel += users;
    return { level, users };
  });
  const progressList = sortedKeys(progress).map((stepsDone) => ({ steps: Number(stepsDone), days: progress.get(stepsDone)! }));
  const shares = (latest: Map<string, LatestOf<string>>, key: string) => {
    const users = new Map<string, number>();
    for (const value of latest.values()) bump(users, value.value);
    return sortedKeys(users).map((value) => ({ [key]: value, users: users.get(value)! }));
  };
  let readers = 0, finishers = 0, chaptersCovered = 0;
  for (const count of chapters.values()) {
    if (count > 0) readers++;
    chaptersCovered += count;
  }
  for (const count of books.values()) if (count > 0) finishers++;
  const record: JsonObject = {
    users: activity.people.size,
    guests: activity.guests.size,
    opens,
    bankedUsers: activity.bankers.size,
    bankedDays: activity.bankedDays.size,
    activeDays: activity.activeDays.size,
    sessionsStarted: started,
    sessionsCompleted: completed,
    quizRight: right,
    quizWrong: wrong,
    longestStreak: longest,
    steps: stepList,
    streaks: streakList,
    levels: levelList,
    progress: progressList,
    daily: usersPerDay(activity.days),
    modes: shares(modes, "mode"),
    depths: shares(depths, "depth"),
    reading: { readers, finishers, chapters: chaptersCovered, readingDays: readingDays.size },
    history: { journeyDays: journeyDays.size, quizAnswers: journeyAnswers, multiLevelUsers: multiLevel },
  };
  const cohort: PeopleDays = new Map();
  for (const call of allCallsOf(data, procedure)) {
    const banked = readFlag(call.params, "p_banked");
    if (banked !== null) markDay(cohort, personOf(call), call.day, banked);
  }
  const retention = dayTwoCohort(cohort, window, "bankedDay1", "openedDay2", "bankedDay2");
  if (retention) record.retention = retention;
  return record;
}

function pathsRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const procedure = "record_paths_activity";
  const calls = callsOf(data, window, procedure);
  if (!calls.length) return null;
  const modes = new Tallies(), kinds = new Tallies(), levels = new Tallies(), scopes = new Tallies(), quick = new Tallies();
  const kindRight = new Map<string, number>(), levelRight = new Map<string, number>();
  const activity = new BankedActivity();
  const pathUsers = new Set<string>(), triviaUsers = new Set<string>();
  const pathsDone = new Map<string, number>(), chaptersDone = new Map<string, number>(), booksDone = new Map<string, number>();
  let opens = 0, pathsStarted = 0, pathsCompleted = 0, triviaStarted = 0, triviaCompleted = 0, triviaChapters = 0;
  let bestMedium = 0, bestHard = 0;
  const numberNames = ["p_opens", "p_paths_started", "p_paths_completed", "p_trivia_started", "p_trivia_completed", "p_trivia_chapters",
    "p_paths_done", "p_chapters_done", "p_books_done", "p_best_medium_run", "p_best_hard_run"];
  const countNames = ["p_mode_opens", "p_mode_ms", "p_path_answers", "p_path_right", "p_trivia_answers", "p_trivia_right",
    "p_trivia_scopes", "p_trivia_levels"];
  for (const call of calls) {
    const numbers = numberNames.map((name) => readNumber(call.params, name));
    const banked = readFlag(call.params, "p_banked");
    const counts = countNames.map((name) => readCounts(call.params, name));
    if (numbers.some((n) => n === null) || banked === null || counts.some((c) => c === null)) continue;
    const [dOpens, dStarted, dCompleted, dTriviaStarted, dTriviaCompleted, dTriviaChapters, dPathsDone, dChaptersDone, dBooksDone,
      dBestMedium, dBestHard] = numbers as number[];
    const [modeOpens, modeMs, pathAnswers, pathRight, triviaAnswers, triviaRight, dayScopes, dayLevels] = counts as [string, number][][];
    const person = activity.add(call, banked);
    opens += dOpens;
    pathsStarted += dStarted;
    pathsCompleted += dCompleted;
    triviaStarted += dTriviaStarted;
    triviaCompleted += dTriviaCompleted;
    triviaChapters += dTriviaChapters;
    if (dStarted > 0 || pathAnswers.length) pathUsers.add(person);
    if (dTriviaStarted > 0 || triviaAnswers.length) triviaUsers.add(person);
    bestMedium = Math.max(bestMedium, dBestMedium);
    bestHard = Math.max(bestHard, dBestHard);
    maxInto(pathsDone, person, dPathsDone);
    maxInto(chaptersDone, person, dChaptersDone);
    maxInto(booksDone, person, dBooksDone);
    const count = (tallies: Tallies, entries: [string, number][]) => {
      for (const [key, value] of entries) {
        const entry = tallies.get(key);
        entry.count += value;
        if (value > 0) entry.people.add(person);
      }
    };
    count(modes, modeOpens);
    for (const [mode, millis] of modeMs) modes.get(mode).ms += millis;
    count(kinds, pathAnswers);
    count(levels, triviaAnswers);
    count(scopes, dayScopes);
    count(quick, dayLevels);
    for (const [kind, value] of pathRight) bump(kindRight, kind, value);
    for (const [level, value] of triviaRight) bump(levelRight, level, value);
  }
  const modeList = modes.ranked().map(([mode, t]) => {
    const entry: JsonObject = { mode, opens: t.count, users: t.people.size };
    if (t.count > 0) entry.avgMs = trunc(t.ms, t.count);
    return entry;
  });
  const accuracy = (answers: Tallies, rightAnswers: Map<string, number>, key: string) =>
    answers.ranked().map(([name, t]) => ({ [key]: name, answered: t.count, right: rightAnswers.get(name) ?? 0, users: t.people.size }));
  let pathsTotal = 0, chaptersTotal = 0, booksTotal = 0;
  const walked: number[] = [];
  for (const value of pathsDone.values()) pathsTotal += value;
  for (const person of sortedKeys(chaptersDone)) {
    const value = chaptersDone.get(person)!;
    chaptersTotal += value;
    if (value > 0) walked.push(value);
  }
  for (const value of booksDone.values()) booksTotal += value;
  const record: JsonObject = {
    users: activity.people.size,
    guests: activity.guests.size,
    opens,
    pathsStarted,
    pathsCompleted,
    triviaStarted,
    triviaCompleted,
    activeDays: activity.activeDays.size,
    pathUsers: pathUsers.size,
    triviaChapters,
    triviaUsers: triviaUsers.size,
    bankedUsers: activity.bankers.size,
    bankedDays: activity.bankedDays.size,
    modes: modeList,
    kinds: accuracy(kinds, kindRight, "kind"),
    levels: accuracy(levels, levelRight, "level"),
    scopes: scopes.ranked().map(([scope, t]) => ({ scope, rounds: t.count, users: t.people.size })),
    quick: quick.ranked().map(([level, t]) => ({ level, rounds: t.count })),
    reach: {
      pathsDone: pathsTotal,
      chaptersDone: chaptersTotal,
      booksDone: booksTotal,
      bestMediumRun: bestMedium,
      bestHardRun: bestHard,
      medianChapters: median(walked),
      walkers: walked.length,
    },
    daily: usersPerDay(activity.days),
  };
  const cohort: PeopleDays = new Map();
  for (const call of allCallsOf(data, procedure)) {
    const paths = readNumber(call.params, "p_paths_completed"), rounds = readNumber(call.params, "p_trivia_completed");
    if (paths !== null && rounds !== null) markDay(cohort, personOf(call), call.day, paths + rounds > 0);
  }
  const retention = dayTwoCohort(cohort, window, "finishedDay1", "returnedDay2", "finishedDay2");
  if (retention) record.retention = retention;
  return record;
}

// ---- onboarding: each report is the whole run so far ----

const ONBOARDING_STEPS = ["carousel", "signed_in", "profile", "notifications", "personalize", "library_setup"];

interface OnboardingRun {
  deviceId: string;
  platform: string;
  slide: string;
  slideIndex: number;
  step: string;
  status: string;
  skippedTour: boolean;
  signedIn: boolean;
  firstMs: number;
  lastMs: number;
  slideMs: [string, number][];
  steps: Set<string>;
}

const finished = (run: OnboardingRun) => run.status === "completed" || run.status === "completed_existing_account";

// The runs of each device, oldest first: a report marked as a restart begins a new run,
// and a run's latest report stands for it.
function onboardingRuns(data: AdminData, window: AdminWindow): OnboardingRun[] {
  const calls = data.telemetry
    .filter((call) => call.name === "record_onboarding_progress" && call.deviceId && call.atMs >= window.startMs() &&
      call.atMs <= window.nowMs)
    .sort((a, b) => byteCompare(a.deviceId, b.deviceId) || a.atMs - b.atMs);
  const runs: OnboardingRun[] = [];
  const current = new Map<string, number>();
  for (const call of calls) {
    const p = call.params;
    const slide = readText(p, "p_slide"), slideIndex = readNumber(p, "p_slide_index"), step = readText(p, "p_step");
    const status = readText(p, "p_status"), restart = readFlag(p, "p_restart"), skippedTour = readFlag(p, "p_skipped_tour");
    const slideMs = readCounts(p, "p_slide_ms");
    if (slide === null || slideIndex === null || step === null || status === null || restart === null || skippedTour === null ||
      !slideMs) continue;
    const report: OnboardingRun = {
      deviceId: call.deviceId,
      platform: call.platform,
      slide,
      slideIndex,
      step,
      status,
      skippedTour,
      signedIn: call.userId !== "",
      firstMs: call.atMs,
      lastMs: call.atMs,
      slideMs,
      steps: new Set([step]),
    };
    const open = current.get(call.deviceId);
    if (restart || open === undefined) {
      current.set(call.deviceId, runs.length);
      runs.push(report);
      continue;
    }
    const run = runs[open];
    if (finished(run)) continue; // a run's first outcome is its outcome
    report.firstMs = run.firstMs;
    for (const earlier of run.steps) report.steps.add(earlier);
    // A parked report can arrive late: the slide timing only grows.
    if (!report.slideMs.length) report.slideMs = run.slideMs;
    runs[open] = report;
  }
  return runs;
}

// Minutes to a tenth, as the card shows them.
function minutesOf(ms: number): number {
  return Math.round(ms / 6000) / 10;
}

function onboardingRecord(data: AdminData, window: AdminWindow): JsonObject | null {
  const runs = onboardingRuns(data, window);
  if (!runs.length) return null;
  const registered = new Set(data.devices.filter((device) => device.userId).map((device) => device.id));
  const stepReached = ONBOARDING_STEPS.map(() => 0);
  const otherSteps: string[] = [];
  const otherReached = new Map<string, number>();
  const slideAt = new Map<number, string>();
  const stalled = new Map<string, number>();
  const stallOrder: string[] = [];
  const dwell = new Map<string, [number, number]>();
  const dwellOrder: string[] = [];
  let completed = 0, existing = 0, inProgress = 0, abandoned = 0, skipped = 0, skippedDone = 0;
  let asGuest = 0, withAccount = 0, guestsLater = 0;
  const minutes: number[] = [];
  const finisherOf = new Map<string, OnboardingRun>();
  for (const run of runs) {
    // Every run opened the carousel; the other steps count where the run reported them.
    stepReached[0]++;
    for (const step of [...run.steps].sort(byteCompare)) {
      const known = ONBOARDING_STEPS.indexOf(step);
      if (known === 0) continue;
      if (known > 0) {
        stepReached[known]++;
      } else if (step) {
        if (!otherReached.has(step)) otherSteps.push(step);
        bump(otherReached, step);
      }
    }
    if (run.slide && !slideAt.has(run.slideIndex)) slideAt.set(run.slideIndex, run.slide);
    for (const [key, millis] of run.slideMs) {
      const entry = dwell.get(key);
      if (entry) {
        entry[0] += millis;
        entry[1]++;
      } else {
        dwell.set(key, [millis, 1]);
        dwellOrder.push(key);
      }
    }
    if (run.skippedTour) skipped++;
    if (run.status === "completed_existing_account") {
      existing++;
    } else if (run.status === "completed") {
      completed++;
      if (run.skippedTour) skippedDone++;
      minutes.push(run.lastMs - run.firstMs);
      if (run.signedIn) {
        withAccount++;
      } else {
        asGuest++;
        if (registered.has(run.deviceId)) guestsLater++;
      }
      finisherOf.set(run.deviceId, run);
    } else {
      const stale = window.nowMs - run.lastMs >= 24 * 3600 * 1000;
      if (stale) abandoned++;
      else inProgress++;
      if (run.slide) {
        if (!stalled.has(run.slide)) stallOrder.push(run.slide);
        bump(stalled, run.slide);
      }
    }
  }
  const steps: JsonObject[] = [];
  ONBOARDING_STEPS.forEach((step, i) => {
    if (i === 0 || stepReached[i] > 0) steps.push({ step, reached: stepReached[i] });
  });
  for (const step of otherSteps) steps.push({ step, reached: otherReached.get(step)! });
  const slideReach = [...slideAt.keys()].sort((a, b) => a - b).map((index) => ({
    slide: slideAt.get(index)!,
    reached: runs.filter((run) => run.slide && run.slideIndex >= index).length,
  }));
  const finishers = sortedKeys(finisherOf).map((device) => finisherOf.get(device)!)
    .sort((a, b) => b.lastMs - a.lastMs)
    .slice(0, 20)
    .map((run) => ({
      deviceId: run.deviceId,
      platform: run.platform,
      completedAt: new Date(run.lastMs).toISOString(),
      minutes: minutesOf(run.lastMs - run.firstMs),
      asGuest: !run.signedIn,
      hasAccount: registered.has(run.deviceId),
    }));
  const record: JsonObject = {
    started: runs.length,
    completed,
    existing,
    inProgress,
    abandoned,
    skippedTour: skipped,
    skippedCompleted: skippedDone,
    steps,
    slides: stallOrder.map((slide) => ({ slide, stalled: stalled.get(slide)! })),
    dwell: dwellOrder.map((key) => ({ slide: key, avgMs: trunc(dwell.get(key)![0], dwell.get(key)![1]) })),
    slideReach,
    completedAsGuest: asGuest,
    completedWithAccount: withAccount,
    guestsLaterSignedIn: guestsLater,
    finishers,
  };
  if (minutes.length) record.medianMinutes = minutesOf(median(minutes));
  return record;
}

// ---- accounts, installs and AI requests ----

function addPeopleAndDevices(metrics: JsonObject, data: AdminData, window: AdminWindow) {
  const start = window.startMs();
  const withDevice = new Set(data.devices.filter((device) => device.userId).map((device) => device.userId));
  let fresh = 0, active = 0, owning = 0;
  for (const account of data.accounts) {
    if (account.createdMs >= start) fresh++;
    if (account.lastSignInMs >= start) active++;
    if (withDevice.has(account.id)) owning++;
  }
  const total = data.accounts.length;
  metrics.users = { total, new: fresh, active, withDevice: owning, noDevice: total - owning };

  const seen = new Map<string, { registered: boolean; userId: string; platform: string; firstMs: number; lastMs: number }>();
  for (const device of data.devices) {
    seen.set(device.id, {
      registered: true,
      userId: device.userId,
      platform: device.platform,
      firstMs: device.createdMs,
      lastMs: Math.max(device.lastSeenMs, device.createdMs),
    });
  }
  for (const call of data.telemetry) {
    if (!call.deviceId) continue;
    let device = seen.get(call.deviceId);
    if (!device) {
      seen.set(call.deviceId, device = { registered: false, userId: "", platform: call.platform, firstMs: call.atMs, lastMs: 0 });
    }
    device.firstMs = Math.min(device.firstMs, call.atMs);
    device.lastMs = Math.max(device.lastMs, call.atMs);
    if (!device.platform) device.platform = call.platform;
  }
  const devices = { total: 0, new: 0, active: 0, guests: 0, newGuests: 0, activeGuests: 0 };
  const perDevice = new Map<string, { users: Set<string>; devices: number }>();
  const perAccount = new Map<string, { users: Set<string>; devices: number }>();
  const share = (map: typeof perDevice, platform: string) => {
    let entry = map.get(platform);
    if (!entry) map.set(platform, entry = { users: new Set(), devices: 0 });
    return entry;
  };
  for (const id of sortedKeys(seen)) {
    const device = seen.get(id)!;
    const isNew = device.firstMs >= start;
    const isActive = device.lastMs >= start;
    devices.total++;
    if (isNew) devices.new++;
    if (isActive) devices.active++;
    if (!device.registered) {
      devices.guests++;
      if (isNew) devices.newGuests++;
      if (isActive) devices.activeGuests++;
    }
    const byDevice = share(perDevice, device.platform);
    byDevice.devices++;
    if (device.registered && device.userId) {
      byDevice.users.add(device.userId);
      const byAccount = share(perAccount, device.platform);
      byAccount.devices++;
      byAccount.users.add(device.userId);
    }
  }
  metrics.devices = devices;
  const shareList = (map: typeof perDevice, byUsers: boolean) =>
    sortedKeys(map).map((platform) => [platform, map.get(platform)!] as const)
      .sort((a, b) => byUsers ? b[1].users.size - a[1].users.size : b[1].devices - a[1].devices)
      .map(([platform, entry]) => ({ platform, users: entry.users.size, devices: entry.devices }));
  metrics.platforms = shareList(perAccount, true);
  metrics.devicePlatforms = shareList(perDevice, false);
}

// The AI request kinds the app asked for, their answers and the heaviest callers.
function addRequests(metrics: JsonObject, data: AdminData, window: AdminWindow) {
  const kinds = new Map<string, { requests: number; ok: number; callers: Set<string> }>();
  const byCaller = new Map<string, number>();
  for (const call of data.aiCalls) {
    if (call.atMs < window.startMs()) continue;
    let tally = kinds.get(call.kind);
    if (!tally) kinds.set(call.kind, tally = { requests: 0, ok: 0, callers: new Set() });
    tally.requests++;
    if (call.status >= 200 && call.status < 300) tally.ok++;
    if (call.userId) {
      tally.callers.add(call.userId);
      bump(byCaller, call.userId);
    }
  }
  const order = sortedKeys(kinds).map((kind) => [kind, kinds.get(kind)!] as const).sort((a, b) => b[1].requests - a[1].requests);
  metrics.kinds = order.map(([kind, t]) => ({
    kind,
    requests: t.requests,
    users: t.callers.size,
    accounts: t.callers.size,
    devices: 0,
    usd: 0,
    tokens: 0,
  }));
  metrics.health = order.map(([kind, t]) => ({ kind, ok: t.ok, failed: t.requests - t.ok, cached: 0, abandoned: 0 }));
  metrics.topUsers = sortedKeys(byCaller).map((id) => [id, byCaller.get(id)!] as const)
    .sort((a, b) => b[1] - a[1])
    .slice(0, 10)
    .map(([id, requests]) => ({ ref: id.slice(0, 8), requests, owner: "account" }));
}

// ---- the replies ----

export function metrics(data: AdminData, window: AdminWindow): JsonObject {
  const out: JsonObject = {};
  addPeopleAndDevices(out, data, window);
  addRequests(out, data, window);
  const sections: [string, (d: AdminData, w: AdminWindow) => JsonObject | null][] = [
    ["features", featuresRecord],
    ["bible", bibleRecord],
    ["insights", insightsRecord],
    ["themes", themesRecord],
    ["devotional", devotionalRecord],
    ["onboarding", onboardingRecord],
    ["paths", pathsRecord],
  ];
  for (const [key, record] of sections) {
    const value = record(data, window);
    if (value) out[key] = value;
  }
  return out;
}

export function snapshot(data: AdminData, window: AdminWindow): JsonObject {
  // No vendor bills this project through these tables, so there is no spend to report.
  return {
    hours: window.hours,
    generatedAt: new Date(window.nowMs).toISOString(),
    totalSpendUsd: 0,
    vendors: [],
    metrics: metrics(data, window),
  };
}

export function evals(): JsonObject {
  return { evals: [], latency: [] };
}

// The reply of "devotional", "onboarding" or "paths": the section's key only when its
// procedure has calls in the window.
export function section(data: AdminData, window: AdminWindow, action: string): JsonObject {
  const record = action === "devotional"
    ? devotionalRecord(data, window)
    : action === "paths"
    ? pathsRecord(data, window)
    : action === "onboarding"
    ? onboardingRecord(data, window)
    : null;
  return record ? { [action]: record } : {};
}

// The same data without the calls of these accounts and of the devices registered to them.
export function withoutUsers(data: AdminData, userIds: Set<string>): AdminData {
  const theirDevices = new Set(data.devices.filter((device) => userIds.has(device.userId)).map((device) => device.id));
  return {
    accounts: data.accounts,
    devices: data.devices,
    telemetry: data.telemetry.filter((call) => !userIds.has(call.userId) && !theirDevices.has(call.deviceId)),
    aiCalls: data.aiCalls.filter((call) => !userIds.has(call.userId)),
  };
}
