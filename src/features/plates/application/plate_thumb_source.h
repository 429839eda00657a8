#pragma once

#include "models/plate_entry.h"

#include <QString>

class AssetPackDownloader;

// Where a plate's thumbnail is read from: the installed plates pack's file when it is
// there, else the pack's public storage address; never the built-in assets. Empty when the
// plate's `source` or `sourceId` is not a safe path segment (an installed pack is
// downloaded, so neither may reach a path or an address), which shows no thumbnail.
QString plateThumbSource(const PlateEntry &plate, const AssetPackDownloader *downloader = nullptr);
// Whether the plate's thumbnail path may be built at all.
bool plateThumbIsSafe(const PlateEntry &plate);
