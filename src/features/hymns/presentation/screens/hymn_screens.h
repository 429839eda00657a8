#pragma once

class DesktopSidebarStore;
class HymnAudioPlaybackStore;
class ScreenFactory;

// The hymn screens of the route table: the now-playing screen, the sheet reader and the
// score demo, over the shell's audio store and sidebar (the app's own when left out).
void registerHymnScreens(ScreenFactory &screens, HymnAudioPlaybackStore *audio = nullptr, DesktopSidebarStore *sidebar = nullptr);
