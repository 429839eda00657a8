/*
 * Builds the quiz wording for English and Spanish, one constant object per language, made once on
 * first use. Each is filled in two steps: the result bar's texts and the question count by
 * position, then the why sheet's texts by field name. The patterns among them are completed by the
 * struct's own methods.
 */
#include "l10n/quiz_strings.h"

const QuizStrings &QuizStrings::english()
{
    // The lambda lets the named fields be assigned before the object becomes constant. The eight
    // texts after the base's {} must keep the order of the declaration.
    static const QuizStrings QuizStringsEn = [] {
        QuizStrings s{{}, QStringLiteral("Correct!"), QStringLiteral("Incorrect"), QStringLiteral("Answer: "), QStringLiteral("Why?"),
            QStringLiteral("Continue"), QStringLiteral("Finish"), QStringLiteral("Back"), QStringLiteral("Question %1 of %2")};
        s.whyScripture = QStringLiteral("Scripture");
        s.whyProofTexts = QStringLiteral("Proof texts");
        s.whyCreeds = QStringLiteral("Creeds & confessions");
        s.whyTheologians = QStringLiteral("Theologians");
        s.whyNoPassage = QStringLiteral("No passage is named for this question.");
        s.whyVersesFailed = QStringLiteral("The verses could not be loaded.");
        s.whyOpenInBible = QStringLiteral("Open in the Bible");
        s.whyLibraryFailed = QStringLiteral("The library could not be searched.");
        s.whyNoConfession = QStringLiteral("No creed or confession cites this passage.");
        s.whyCommentariesFailed = QStringLiteral("The commentaries could not be searched.");
        s.whyNoCommentary = QStringLiteral("No commentary on this passage in your library yet.");
        // Only a count of exactly 1 takes this form: 1 gives "+ 1 more proof text in this
        // section.", while 3, and 0 as well, take the plural below.
        s.whyLeftOverOnePattern = QStringLiteral("+ %1 more proof text in this section.");
        s.whyLeftOverManyPattern = QStringLiteral("+ %1 more proof texts in this section.");
        s.whyReadVoicePattern = QStringLiteral("Read %1 on this passage");
        return s;
    }();
    return QuizStringsEn;
}

const QuizStrings &QuizStrings::spanish()
{
    static const QuizStrings QuizStringsEs = [] {
        // A why text not assigned below would stay an empty string, with no fall back to the
        // English one, so a field added there needs a line here too.
        QuizStrings s{{}, QStringLiteral("\u00A1Correcto!"), QStringLiteral("Incorrecto"), QStringLiteral("Respuesta: "),
            QStringLiteral("\u00BFPor qu\u00E9?"), QStringLiteral("Continuar"), QStringLiteral("Terminar"), QStringLiteral("Atr\u00E1s"),
            QStringLiteral("Pregunta %1 de %2")};
        s.whyScripture = QStringLiteral("Escritura");
        s.whyProofTexts = QStringLiteral("Textos de prueba");
        s.whyCreeds = QStringLiteral("Credos y confesiones");
        s.whyTheologians = QStringLiteral("Te\u00F3logos");
        s.whyNoPassage = QStringLiteral("Esta pregunta no cita ning\u00FAn pasaje.");
        s.whyVersesFailed = QStringLiteral("No se pudieron cargar los vers\u00EDculos.");
        s.whyOpenInBible = QStringLiteral("Abrir en la Biblia");
        s.whyLibraryFailed = QStringLiteral("No se pudo consultar la biblioteca.");
        s.whyNoConfession = QStringLiteral("Ning\u00FAn credo ni confesi\u00F3n cita este pasaje.");
        s.whyCommentariesFailed = QStringLiteral("No se pudieron consultar los comentarios.");
        s.whyNoCommentary = QStringLiteral("A\u00FAn no hay comentario sobre este pasaje en tu biblioteca.");
        s.whyLeftOverOnePattern = QStringLiteral("+ %1 texto de prueba m\u00E1s en esta secci\u00F3n.");
        s.whyLeftOverManyPattern = QStringLiteral("+ %1 textos de prueba m\u00E1s en esta secci\u00F3n.");
        // The "a" that Spanish puts before a person is part of the pattern, so callers pass the
        // bare name in both languages.
        s.whyReadVoicePattern = QStringLiteral("Leer a %1 sobre este pasaje");
        return s;
    }();
    return QuizStringsEs;
}
