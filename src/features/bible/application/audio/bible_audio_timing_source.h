#pragma once

#include "utils/task.h"

#include <QString>

#include <optional>

class BibleAudioCatalogService;
class LicensedBibleAudioService;
class LicensedAudioTimings;

// Finds the raw verse timing document of one chapter recording. The first source that
// answers wins: the downloaded timing file, the licensed recording's timing, then the
// catalogue edition's ".timing.json" beside its chapter file.
class BibleAudioTimingSource
{
public:
    struct Deps
    {
        BibleAudioCatalogService *catalog = nullptr; // default: the shared catalogue
        LicensedBibleAudioService *licensed = nullptr; // default: the shared licensed service
        LicensedAudioTimings *licensedTimings = nullptr; // default: the shared licensed timings
    };

    // Null when the chapter has none, when the ids fail the id checks, or when the
    // catalogue or its file cannot be had. A downloaded timing file that exists but cannot
    // be read (or is not UTF-8) fails the returned task: that is the caller's to handle.
    static Task<std::optional<QString>> fetchRaw(QString translationId, QString bookId, int chapter);
    static Task<std::optional<QString>> fetchRaw(QString translationId, QString bookId, int chapter, Deps deps);
};
