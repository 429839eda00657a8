#pragma once

#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <optional>

class ApiBibleAudioService;
class BibleAudioCatalogService;
class LicensedBibleAudioService;

// What to play for one chapter: the downloaded chapter files first, else one stream URL
// (the catalogue edition's file when it answers, the licensed recording, or the online
// audio service).
class BibleListenSources
{
public:
    struct Deps
    {
        BibleAudioCatalogService *catalog = nullptr; // default: the shared catalogue
        LicensedBibleAudioService *licensed = nullptr; // default: the shared licensed service
        ApiBibleAudioService *online = nullptr; // default: the shared online audio service
    };

    // File paths or URLs; empty when the chapter has no audio or the ids fail the id
    // checks. With `advance`, the consecutive downloaded chapters that follow are queued
    // too.
    static Task<QStringList> resolve(QString bookId, int chapter, QString translationId, bool advance);
    static Task<QStringList> resolve(QString bookId, int chapter, QString translationId, bool advance, Deps deps);

private:
    static Task<std::optional<QString>> streamUrl(QString bookId, int chapter, QString translationId, Deps deps);
};
