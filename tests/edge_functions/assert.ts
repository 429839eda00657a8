// The few assertions the suite uses (it imports nothing from outside the repository).

function same(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a as object);
  const keysB = Object.keys(b as object);
  if (keysA.length !== keysB.length) return false;
  return keysA.every((key) => same((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

export function assertEquals(actual: unknown, expected: unknown, label = "") {
  if (!same(actual, expected)) {
    throw new Error(`${label ? label + ": " : ""}expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
  }
}

export function assert(condition: unknown, label = "assertion failed"): asserts condition {
  if (!condition) throw new Error(label);
}

export function assertMatch(actual: string, pattern: RegExp, label = "") {
  if (!pattern.test(actual)) throw new Error(`${label ? label + ": " : ""}${JSON.stringify(actual)} does not match ${pattern}`);
}
