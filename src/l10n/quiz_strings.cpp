#include "l10n/quiz_strings.h"

const QuizStrings &QuizStrings::english()
{
    static const QuizStrings strings{StudyLanguage::en, QStringLiteral("Correct!"), QStringLiteral("Incorrect"), QStringLiteral("Answer: "),
        QStringLiteral("Why?"), QStringLiteral("Continue"), QStringLiteral("Finish")};
    return strings;
}

const QuizStrings &QuizStrings::spanish()
{
    static const QuizStrings strings{StudyLanguage::es, QStringLiteral("\u00A1Correcto!"), QStringLiteral("Incorrecto"),
        QStringLiteral("Respuesta: "), QStringLiteral("\u00BFPor qu\u00E9?"), QStringLiteral("Continuar"), QStringLiteral("Terminar")};
    return strings;
}

const QuizStrings &QuizStrings::of(StudyLanguage language)
{
    return language == StudyLanguage::es ? spanish() : english();
}
