#pragma once

class AiGenerationClient;
class PreferenceStore;

// What an analysis service asks through and keeps its device copies in.
struct AnalysisServiceDeps
{
    // Default: the process's preference store, reached at each use.
    PreferenceStore *prefs = nullptr;
    // Default: the process's client.
    AiGenerationClient *ai = nullptr;

    PreferenceStore &prefsOrApp() const;
    AiGenerationClient &aiOrApp() const;
};
