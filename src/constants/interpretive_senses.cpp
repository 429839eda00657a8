/*
 * Hands out one fixed list of seven senses, kept in a function-local constant.
 */
#include "constants/interpretive_senses.h"

const QList<InterpretiveSense> &interpretiveSenses()
{
    // Built on the first call and kept until the program ends, so a returned reference stays
    // valid.
    static const QList<InterpretiveSense> senses{
        {QStringLiteral("literal"), QStringLiteral("Literal")},
        {QStringLiteral("historical"), QStringLiteral("Historical")},
        {QStringLiteral("poetic"), QStringLiteral("Poetic")},
        {QStringLiteral("symbolic"), QStringLiteral("Symbolic")},
        {QStringLiteral("typological"), QStringLiteral("Typological")},
        {QStringLiteral("allegorical"), QStringLiteral("Allegorical")},
        {QStringLiteral("prophetic"), QStringLiteral("Prophetic")},
    };
    return senses;
}
