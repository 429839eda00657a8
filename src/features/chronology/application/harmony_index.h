#pragma once

#include "models/pericope.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AssetSource;
class ChronologyIndex;

// The parallel accounts of the chronology's passages: for a passage named by its exact
// span, the other passages that tell the same event (the gospels' shared scenes, the
// retold histories). Read once from the built-in harmony asset.
//
// A load that fails or stores nothing leaves the index empty and unloaded; the next
// `ensureLoaded` reads the asset again. Nothing is logged and no error reaches the
// caller. UI loop only.
class HarmonyIndex
{
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/harmony.json");

    // One parallel account as the asset names it.
    struct Target
    {
        QString book;
        int startChapter = 0;
        int startVerse = 0;
        int endChapter = 0;
        int endVerse = 0;

        bool operator==(const Target &) const = default;
    };

    // Reads through `assets`, the app's asset source when left out.
    explicit HarmonyIndex(AssetSource *assets = nullptr);
    HarmonyIndex(const HarmonyIndex &) = delete;
    HarmonyIndex &operator=(const HarmonyIndex &) = delete;

    // The app's index.
    static HarmonyIndex &instance();

    bool isLoaded() const { return m_loaded; }
    // Completes at once when loaded, else with the load in flight (started when none is);
    // never fails.
    Task<> ensureLoaded();

    // "matthew 8:1-8:4": the book id and the span, the key the asset's entries are stored
    // under, so only an exact span finds its parallels.
    static QString keyOf(const Pericope &pericope);

    // The stored targets of the key, in the asset's order; empty when none.
    QList<Target> targetsOf(const QString &key) const { return m_entries.value(key); }

    // The passages of `chronology` that the asset names as parallels of `pericope`, target
    // by target in the asset's order and each target's matches in the book's order; a
    // passage named by two targets is listed twice. Neither checks nor starts a load.
    QList<Pericope> alsoToldIn(const Pericope &pericope, const ChronologyIndex &chronology) const;
    // Over the app's chronology index.
    QList<Pericope> alsoToldIn(const Pericope &pericope) const;

private:
    Task<> load();
    AssetSource &assets() const;

    AssetSource *m_assets;
    QHash<QString, QList<Target>> m_entries;
    bool m_loaded = false;
    SharedRun m_run;
};
