#include "l10n/quiz_strings.h"

const QuizStrings &QuizStrings::english()
{
    static const QuizStrings QuizStringsEn{{}, QStringLiteral("Correct!"), QStringLiteral("Incorrect"), QStringLiteral("Answer: "),
        QStringLiteral("Why?"), QStringLiteral("Continue"), QStringLiteral("Finish"), QStringLiteral("Back"),
        QStringLiteral("Question %1 of %2")};
    return QuizStringsEn;
}

const QuizStrings &QuizStrings::spanish()
{
    static const QuizStrings QuizStringsEs{{}, QStringLiteral("\u00A1Correcto!"), QStringLiteral("Incorrecto"),
        QStringLiteral("Respuesta: "), QStringLiteral("\u00BFPor qu\u00E9?"), QStringLiteral("Continuar"), QStringLiteral("Terminar"),
        QStringLiteral("Atr\u00E1s"), QStringLiteral("Pregunta %1 de %2")};
    return QuizStringsEs;
}
