#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

class PreferenceStore;

// The device copy of an AI result (an analysis, a lexeme reading): the AI function's raw output object as JSON text under
// a versioned device-wide key ("iw_cache_v3:…"), read back at the next start. Neither the
// key (which names the passages) nor the text reaches the log.
namespace AnalysisOutputStore {

// The stored output object, or none when nothing is stored or the text is not a JSON
// object (decoded depth-limited); a damaged entry is logged under `tag`.
std::optional<Json> read(PreferenceStore &prefs, const QString &key, const QString &tag);
// Stores the output's JSON text. A failed write is logged under `tag` and otherwise
// ignored: the result stays in memory and the device asks again next run.
void write(PreferenceStore &prefs, const QString &key, const Json &output, const QString &tag);

} // namespace AnalysisOutputStore
