#pragma once

#include <QString>

// The stem of an English word by the Porter algorithm (steps 1a to 5b), for the folded
// lower-case words of Bible search: "loved" → "love", "righteousness" → "righteous".
// Words under three characters stay as they are, and so does anything after steps 1a
// and 1b when they leave a single character. Step 2 follows the common reference code
// ("bli" → "ble", and "logi" → "log") rather than the first description of the
// algorithm. Never fails; characters other than a–z count as consonants.
QString porterStem(const QString &word);
