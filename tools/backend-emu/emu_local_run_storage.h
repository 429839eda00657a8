#pragma once

// What the local run's backend holds in storage before the build's bucket folders are laid
// over it: the desktop update manifest, which publishes no build, so that the app's update
// check against the local backend hears "no update" instead of a 404 at every start.

class BackendEmulator;

namespace EmuLocalRunStorage {

inline constexpr const char *kDesktopBuildsBucket = "desktop-builds";
inline constexpr const char *kDesktopManifest = "desktop-latest-linux.json";

// Puts the manifest {"build": 0, ...}; a bucket folder's own manifest put later wins.
void seed(BackendEmulator &emulator);

} // namespace EmuLocalRunStorage
