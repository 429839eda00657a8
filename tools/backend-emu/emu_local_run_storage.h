#pragma once

// What the local run's backend holds in storage before the build's bucket folders are laid
// over it: the desktop update manifest, which publishes no build, so that the app's update
// check against the local backend hears "no update" instead of a 404 at every start; and an
// empty file list for every asset pack, so that a pack the generator had nothing for (the
// illustrations) reads as published empty rather than as a failed download.

class BackendEmulator;

namespace EmuLocalRunStorage {

inline constexpr const char *kDesktopBuildsBucket = "desktop-builds";
inline constexpr const char *kDesktopManifest = "desktop-latest-linux.json";
inline constexpr const char *kAssetPacksBucket = "asset-packs";

// Puts the manifest {"build": 0, ...} and "<pack id>/files.json" {"version": 1, "files": []}
// for each pack; a bucket folder's own files put later win.
void seed(BackendEmulator &emulator);

} // namespace EmuLocalRunStorage
