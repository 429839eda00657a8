#pragma once

class AuthStore;
class BottomNavVisibilityStore;
class DesktopSidebarStore;
class DrawerAnimationStore;
class HymnAudioPlaybackStore;
class NavLocationMemory;
class NavigationPreferencesStore;
class ReadingModeStore;
class TabConfigStore;
class TickerProvider;

// The stores the shell's frames read and drive: the tab scaffold, the bottom bar and the
// desktop rail. The router's pages hand the same set to every scaffold they make, so the
// bar's visibility, reading mode and the rail's collapse are shared by all frames.
struct ShellStores
{
    BottomNavVisibilityStore *bottomNav = nullptr;
    ReadingModeStore *readingMode = nullptr;
    NavigationPreferencesStore *navigationPreferences = nullptr;
    TabConfigStore *tabConfig = nullptr;
    DesktopSidebarStore *sidebar = nullptr;
    AuthStore *auth = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    // The process's drawer and location memory when left out.
    DrawerAnimationStore *drawer = nullptr;
    NavLocationMemory *locations = nullptr;
    // The app's frames when left out.
    TickerProvider *ticker = nullptr;
};
