#pragma once

class BibleCanon;
class Clock;
class PreferenceStore;

// What the devotional stores are built on; defaults are the process's own.
struct DevotionalStoreDeps
{
    PreferenceStore *prefs = nullptr;
    const Clock *clock = nullptr;
    // The reading plan's chapter counts.
    BibleCanon *canon = nullptr;
};
