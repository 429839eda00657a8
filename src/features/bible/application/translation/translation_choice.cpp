/*
 * Builds and takes apart the texts a translation dropdown answers with. `forSelection` turns a
 * pick into such a text, and the two readers return none when the prefix is not theirs, so a
 * caller can try them in turn.
 */
#include "features/bible/application/translation/translation_choice.h"

#include <QStringList>

namespace TranslationChoice {

QString second(const QString &id)
{
    return kSecondPrefix + id;
}

QString pair(const QString &primary, const QString &second)
{
    return kPairPrefix + primary + QLatin1Char('|') + second;
}

std::optional<QString> forSelection(const QString &chosen, const QString &currentId, bool parallelOn)
{
    if (!parallelOn) {
        return chosen;
    }
    // With the switch on, picking `KJV` while `kjv` is open gives none, so a translation is not
    // set beside itself.
    if (chosen.toLower() == currentId.toLower()) {
        return std::nullopt;
    }
    return second(chosen);
}

std::optional<QString> secondId(const std::optional<QString> &answer)
{
    if (!answer || !answer->startsWith(kSecondPrefix)) {
        return std::nullopt;
    }
    return answer->mid(kSecondPrefix.size());
}

} // namespace TranslationChoice

std::optional<TranslationPair> parseTranslationPairSelection(const std::optional<QString> &answer)
{
    if (!answer || !answer->startsWith(TranslationChoice::kPairPrefix)) {
        return std::nullopt;
    }
    const QStringList parts = answer->mid(TranslationChoice::kPairPrefix.size()).split(QLatin1Char('|'));
    // `a|b` passes; `a|`, `a` and `a|b|c` do not, so an id holding the separator cannot be read
    // back.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) {
        return std::nullopt;
    }
    return TranslationPair{parts[0], parts[1]};
}
