#pragma once

#include <QString>

// One downloadable pack of reference data, as the catalogue lists it. Only what the views
// read so far; the catalogue's other fields arrive with the pack downloads.
struct AssetPack
{
    QString id;
    // The name shown in download lists.
    QString title;
    // Never counted as missing.
    bool optional = false;

    bool operator==(const AssetPack &) const = default;
};
