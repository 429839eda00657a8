#pragma once

#include "features/paths/presentation/widgets/paths_settings_controls.h"
#include "features/paths/presentation/widgets/trivia_settings_controls.h"
#include "utils/task.h"

class QWidget;

// The settings sheets of the paths screen, one per mode: a bottom sheet on the root
// navigator as tall as its content, in the paths language (followed when it is changed in
// the sheet), the bold title over the controls. Each completes when the sheet closes.
// "Paths settings" over PathsSettingsControls.
Task<> showPathsSettingsSheet(QWidget *context, PathsSettingsStores stores = PathsSettingsStores());
// "Bible trivia settings" over TriviaSettingsControls.
Task<> showTriviaSettingsSheet(QWidget *context, TriviaSettingsStores stores = TriviaSettingsStores());
