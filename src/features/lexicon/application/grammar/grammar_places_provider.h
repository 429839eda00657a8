#pragma once

#include "utils/task.h"

#include <QObject>

#include <functional>
#include <memory>

class AssetPackGeneration;
class GrammarPlaces;

struct GrammarPlacesProviderDeps
{
    // Required: the index is asked for again after every asset-pack change.
    AssetPackGeneration *generation = nullptr;
    // Default: the load of GrammarPlacesStore::instance().
    std::function<Task<std::shared_ptr<const GrammarPlaces>>()> load;
};

// What the grammar screens watch for the rule places: the index of the places store, asked
// for on the first read and again after every asset-pack change, so that a pack that
// brings the asset shows its places. Lives as long as the provider container.
class GrammarPlacesProvider : public QObject
{
    Q_OBJECT

public:
    explicit GrammarPlacesProvider(GrammarPlacesProviderDeps deps, QObject *parent = nullptr);
    ~GrammarPlacesProvider() override;

    // The index; null while it loads (the first read starts the load).
    std::shared_ptr<const GrammarPlaces> value();

Q_SIGNALS:
    // The value was set or cleared.
    void changed();

private:
    void refresh();
    Task<> loadInto(int request);

    GrammarPlacesProviderDeps m_deps;
    std::shared_ptr<const GrammarPlaces> m_value;
    bool m_started = false;
    int m_request = 0;
    bool m_loading = false;
};
