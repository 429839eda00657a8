#pragma once

#include <QString>

#include <optional>

class QWidget;

// What other features show of the atlas (features/atlas), filled by `installFeatureViews`.

// The insights page's "Places" card of a book (of one chapter when given), under `caption`.
struct AtlasPlacesCardView
{
    static constexpr const char *name = "atlas places card";
    using Signature = QWidget *(QString bookId, std::optional<int> chapter, QString caption);
};
