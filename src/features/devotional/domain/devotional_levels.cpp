/*
 * Maps a level number to its type, a type to its base steps, and a base step with its level to the
 * id it is recorded under.
 */
#include "features/devotional/domain/devotional_levels.h"

DevotionalLevelType devotionalLevelType(int level)
{
    // Zero and negative levels are fresh too.
    if (level <= 3) {
        return DevotionalLevelType::fresh;
    }
    // Level 4 practises, level 5 is legendary, level 6 practises again.
    return level % 2 == 0 ? DevotionalLevelType::practice : DevotionalLevelType::legendary;
}

QStringList devotionalLevelBaseIds(DevotionalLevelType type)
{
    switch (type) {
    case DevotionalLevelType::practice:
        return {QStringLiteral("practice-catechism"), QStringLiteral("practice-scripture"), QStringLiteral("practice-vocab")};
    case DevotionalLevelType::legendary:
        return {QStringLiteral("scripture"), QStringLiteral("synthesis"), QStringLiteral("reflect")};
    case DevotionalLevelType::fresh:
        break;
    }
    return {QStringLiteral("scripture")};
}

QString devotionalLevelStepId(const QString &baseId, int level)
{
    // Level 1 keeps the bare id, which `hasKind` matches as the kind itself.
    return level <= 1 ? baseId : baseId + QStringLiteral("~L") + QString::number(level);
}
