#pragma once

#include "utils/task.h"

#include <QString>

class ConfessionCatalogService;
class DownloadedConfessionAudioStore;

// Where the answer comes from; each left out is the app's own.
struct ConfessionNarrationSources
{
    DownloadedConfessionAudioStore *downloads = nullptr;
    ConfessionCatalogService *catalog = nullptr;
};

// Whether a document has narration to play: downloaded on this device, or listed by the
// catalogue with a narration size other than 0 (a row without a size may have it). A
// document the catalogue does not list (or no backend at all) has none to stream; a
// catalogue that cannot be read says nothing, so the narration is taken to be there.
Task<bool> confessionNarrationAvailable(QString documentId, ConfessionNarrationSources sources = {});

// What a listen control says when a document has no narration.
inline const QString kConfessionNarrationUnavailable = QStringLiteral("Narration for this document isn't available yet.");
