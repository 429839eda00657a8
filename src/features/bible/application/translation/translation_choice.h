#pragma once

#include "services/bible/translation_store.h"

#include <QString>

#include <optional>

// The answers of the translation dropdown, one text each: a translation id (make it the
// main one), kSecondPrefix + id (show it beside the main one), kPairPrefix + main + "|" +
// second (read the pair), kCopyrights (open the notices); none when dismissed.
namespace TranslationChoice {

inline const QString kSecondPrefix = QStringLiteral("::second:");
inline const QString kPairPrefix = QStringLiteral("::pair:");
inline const QString kCopyrights = QStringLiteral("::copyrights");

QString second(const QString &id);
QString pair(const QString &primary, const QString &second);

// What selecting `chosen` in the list answers. With the parallel switch on, any other
// translation becomes the second one and the main one again (in any case) answers none.
std::optional<QString> forSelection(const QString &chosen, const QString &currentId, bool parallelOn);

// The id after kSecondPrefix; none for any other answer.
std::optional<QString> secondId(const std::optional<QString> &answer);

} // namespace TranslationChoice

// The pair of a kPairPrefix answer with exactly two non-empty parts, ids as written
// (not lower-cased); none for anything else.
std::optional<TranslationPair> parseTranslationPairSelection(const std::optional<QString> &answer);
