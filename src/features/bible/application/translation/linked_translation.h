#pragma once

#include "utils/task.h"

#include <QString>

#include <optional>

class BibleTextSource;
class TranslationStore;

// A link from outside that names a translation ("/bible?...&translation=kjv") opens that
// translation for its visit (the route carries it), and chooses what the reader reads
// from then on only as picking it in the reader would: once its text loads, the choice
// becomes the main translation, so the reader, the reading settings and the next start
// all agree with what the link opened. A text that cannot load here (an online one
// without a backend or offline) leaves the user's own choice in place.

// The translation of a "/bible" location, when it names one of the table's.
std::optional<QString> linkedTranslation(const QString &location);

// Makes the location's translation the main one when it names another and its text
// loads (its index and the chapter the location opens), unless a newer choice was made
// meanwhile.
Task<> followLinkedTranslation(TranslationStore *store, BibleTextSource *text, QString location);
