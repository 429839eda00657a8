#pragma once

// Fills every slot of shared/widgets/feature_views/ with its feature's own view, sheet or
// action, so that one feature shows another's without including it. The app calls it once
// at start-up, before the first window; a test that shows such a view calls it too. Calling
// it again installs the same functions.
void installFeatureViews();
