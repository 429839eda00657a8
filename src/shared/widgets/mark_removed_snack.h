#pragma once

#include <functional>

class SnackHost;

// "Mark removed", persistent, with "Undo" and a close control read as "Dismiss"; any snack
// on screen goes first, and the next snack shown replaces it. The reader's mark editor and
// the drawer's marks page both say it.
void showMarkRemovedSnack(SnackHost &messenger, std::function<void()> onUndo);
