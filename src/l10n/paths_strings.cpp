/*
 * Holds the English and Spanish wording of the study paths as two constant objects, each built at
 * the first call of its function and returned by reference from then on. The texts are matched to
 * the struct's fields purely by position, so both lists must follow the order of the declaration.
 * Texts with %1, %2 or %3 are patterns that the struct's small formatting methods fill in; the
 * others are used as they stand.
 */
#include "l10n/paths_strings.h"

const PathsStrings &PathsStrings::english()
{
    // The leading {} stands for the base class, and the texts after it fill the fields in order:
    // "Q. " is the thirteenth and lands in rangeLabelPrefix. All the fields are strings, so two
    // swapped texts still compile, and a list that is too short leaves the last fields empty. A
    // new field needs its text at the same place in both languages.
    static const PathsStrings PathsStringsEn{{}, QStringLiteral("Paths"),
        QStringLiteral("Nothing to ask on this path yet \u2014 its sections carry no text to quiz."),
        QStringLiteral("This path could not be built."), QStringLiteral("Skip this board"),
        QStringLiteral("This catechism could not be loaded."), QStringLiteral("This catechism has no questions to walk."),
        QStringLiteral("Paths settings"), QStringLiteral("Catechism"), QStringLiteral("Topic quiz"), QStringLiteral("Lexicon"),
        QStringLiteral("Creed & Confession"), QStringLiteral("Interpretive Analysis"), QStringLiteral("Q. "),
        QStringLiteral("Go deeper in Paths"), QStringLiteral("Path %1 \u00B7 %2"),
        QStringLiteral("Finish path %1 first \u2014 the paths open in order."), QStringLiteral("Finish path %1 to open this one."),
        QStringLiteral("PATH "), QStringLiteral("Complete \u00B7 %1"), QStringLiteral("Complete \u00B7 %1 of %2 first try"),
        QStringLiteral("Opens after path %1 \u00B7 %2"), QStringLiteral("Question %1 of %2 \u00B7 %3"),
        QStringLiteral("Start here \u00B7 %1"), QStringLiteral("Start"), QStringLiteral("Continue"),
        QStringLiteral("Today\u2019s path done"), QStringLiteral("Set complete"), QStringLiteral("Question %1 of %2"),
        QStringLiteral("Next up \u00B7 %1 \u00B7 whenever you like"),
        QStringLiteral("Every path walked. Replay any path, or pick another catechism in Customize."),
        QStringLiteral("Short quizzes on the catechism, one path at a time."), QStringLiteral("Set complete \u00B7 pick another catechism"),
        QStringLiteral("Today\u2019s path done \u00B7 next: %1"), QStringLiteral("%1 \u00B7 pick up where you left off"),
        QStringLiteral("%1 \u00B7 question %2 of %3"), QStringLiteral("Quiz paths"),
        QStringLiteral("Walk the catechism, one path at a time."),
        QStringLiteral(
            "Short quizzes with the proof-text behind each answer. Finish a path to open the next; it waits for you between days."),
        QStringLiteral("Bible Trivia")};
    // The object lives until the program ends, so callers may keep the reference.
    return PathsStringsEn;
}

const PathsStrings &PathsStrings::spanish()
{
    // Placeholders go by meaning, not by place in the sentence: in the session title %1 is the
    // path's number and %2 its title, so number 3 and "La Ley" give "Senda 3 · La Ley". A
    // translation may move them but must keep the same set as the English text. The spaces ending
    // "P. " and "SENDA " belong to those prefixes, and the one after "te" joins the two halves of
    // a split text.
    static const PathsStrings PathsStringsEs{{}, QStringLiteral("Sendas"),
        QStringLiteral("A\u00FAn no hay nada que preguntar en esta senda: sus secciones no tienen texto para el cuestionario."),
        QStringLiteral("No se pudo preparar esta senda."), QStringLiteral("Saltar este tablero"),
        QStringLiteral("No se pudo cargar este catecismo."), QStringLiteral("Este catecismo no tiene preguntas que recorrer."),
        QStringLiteral("Ajustes de Sendas"), QStringLiteral("Catecismo"), QStringLiteral("Temas"), QStringLiteral("L\u00E9xico"),
        QStringLiteral("Credo y confesi\u00F3n"), QStringLiteral("An\u00E1lisis interpretativo"), QStringLiteral("P. "),
        QStringLiteral("Profundiza en Sendas"), QStringLiteral("Senda %1 \u00B7 %2"),
        QStringLiteral("Termina primero la senda %1: las sendas se abren en orden."),
        QStringLiteral("Termina la senda %1 para abrir esta."), QStringLiteral("SENDA "), QStringLiteral("Completada \u00B7 %1"),
        QStringLiteral("Completada \u00B7 %1 de %2 a la primera"), QStringLiteral("Se abre tras la senda %1 \u00B7 %2"),
        QStringLiteral("Pregunta %1 de %2 \u00B7 %3"), QStringLiteral("Empieza aqu\u00ED \u00B7 %1"), QStringLiteral("Comenzar"),
        QStringLiteral("Continuar"), QStringLiteral("Senda de hoy completada"), QStringLiteral("Catecismo completado"),
        QStringLiteral("Pregunta %1 de %2"), QStringLiteral("Siguiente \u00B7 %1 \u00B7 cuando quieras"),
        QStringLiteral("Todas las sendas recorridas. Repite cualquiera o elige otro catecismo en Personalizar."),
        QStringLiteral("Cuestionarios breves sobre el catecismo, una senda a la vez."),
        QStringLiteral("Catecismo completado \u00B7 elige otro"), QStringLiteral("Senda de hoy completada \u00B7 siguiente: %1"),
        QStringLiteral("%1 \u00B7 retoma donde lo dejaste"), QStringLiteral("%1 \u00B7 pregunta %2 de %3"),
        QStringLiteral("Sendas de estudio"), QStringLiteral("Recorre el catecismo, una senda a la vez."),
        QStringLiteral("Cuestionarios breves con el texto de prueba tras cada respuesta. Termina una senda para abrir la siguiente; te "
                       "espera de un d\u00EDa a otro."),
        QStringLiteral("Trivia b\u00EDblica")};
    return PathsStringsEs;
}
