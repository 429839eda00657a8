/*
 * Picks the preference store or client that was set, and otherwise the process-wide instance, anew
 * at each call.
 */
#include "features/study/application/analysis/analysis_service_deps.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

PreferenceStore &AnalysisServiceDeps::prefsOrApp() const
{
    return prefs ? *prefs : PreferenceStore::instance();
}

AiGenerationClient &AnalysisServiceDeps::aiOrApp() const
{
    return ai ? *ai : AiGenerationClient::instance();
}
