#pragma once

// The text service of a test over the build's generated KJV (and the other generated
// translations), for views and services that read real verses.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "test_support.h"

namespace TestSupport {

struct GeneratedKjvText
{
    GeneratedKjvText()
        : assets({generatedAssetRoot()})
        , json([this] {
            BibleJsonService::Deps deps;
            deps.assets = &assets;
            return deps;
        }())
        , text(json)
    { }

    // Whether the build generated the KJV; tests skip without it.
    bool available() const { return assets.exists(QStringLiteral("assets/bible/translations/kjv/index.json")); }

    FileAssetSource assets;
    BibleJsonService json;
    BibleJsonTextSource text;
};

} // namespace TestSupport
