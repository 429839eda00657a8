#pragma once

#include "services/bible/bsb_text_basis.h"
#include "utils/task.h"

// The translators' notes of Rotherham's version on the text it follows, from
// "assets/readings/rotherham_versions.json" (the format of the BSB's text-basis notes).
// Read once per process; a missing or broken file is the empty set for the whole run.
class RotherhamNotes
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/readings/rotherham_versions.json");

    static Task<BsbTextBasis> load();
};
