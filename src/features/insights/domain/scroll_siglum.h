#pragma once

#include <QString>

// A scroll's siglum as shown: every caret followed by lower-case letters or digits becomes
// those characters in superscript ("4QPs^f" → "4QPsᶠ"); "q", which has no superscript
// letter, and a caret before anything else stay as they are.
QString displaySiglum(const QString &siglum);
