#pragma once

#include <QString>

#include <optional>

class TranslationStore;

// A link from outside that names a translation ("/bible?...&translation=kjv") chooses
// what the reader reads from then on, as picking it in the reader would: the choice
// becomes the main translation, so the reader, the reading settings and the next start
// all agree with what the link opened.

// The translation of a "/bible" location, when it names one of the table's.
std::optional<QString> linkedTranslation(const QString &location);

// Makes the location's translation the main one when it names another.
void followLinkedTranslation(TranslationStore &store, const QString &location);
