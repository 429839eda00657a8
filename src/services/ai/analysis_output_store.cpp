#include "services/ai/analysis_output_store.h"

#include "services/preferences/preference_store.h"
#include "utils/log.h"

namespace AnalysisOutputStore {

std::optional<Json> read(PreferenceStore &prefs, const QString &key, const QString &tag)
{
    try {
        const std::optional<QString> stored = prefs.getString(key);
        if (!stored) {
            return std::nullopt;
        }
        Json json = parseJson(*stored);
        if (!json.is_object()) {
            debugPrint(QStringLiteral("%1 a stored result is not an object").arg(tag));
            return std::nullopt;
        }
        return json;
    } catch (const std::exception &) {
        // The decoder's message quotes the text it stopped at: it stays out of the log.
        debugPrint(QStringLiteral("%1 a stored result is unreadable").arg(tag));
        return std::nullopt;
    }
}

void write(PreferenceStore &prefs, const QString &key, const Json &output, const QString &tag)
{
    try {
        prefs.setString(key, toJsonString(output));
    } catch (const std::exception &) {
        // The store's message names the key.
        debugPrint(QStringLiteral("%1 could not store a result").arg(tag));
    }
}

} // namespace AnalysisOutputStore
