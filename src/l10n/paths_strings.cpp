#include "l10n/paths_strings.h"

const PathsStrings &PathsStrings::english()
{
    static const PathsStrings PathsStringsEn{{}, QStringLiteral("Paths"),
        QStringLiteral("Nothing to ask on this path yet \u2014 its sections carry no text to quiz."),
        QStringLiteral("This path could not be built."), QStringLiteral("Skip this board"),
        QStringLiteral("This catechism could not be loaded."), QStringLiteral("This catechism has no questions to walk."),
        QStringLiteral("Paths settings"), QStringLiteral("Catechism"), QStringLiteral("Topic quiz"), QStringLiteral("Lexicon"),
        QStringLiteral("Creed & Confession"), QStringLiteral("Interpretive Analysis"), QStringLiteral("Q. "),
        QStringLiteral("Go deeper in Paths"), QStringLiteral("Path %1 \u00B7 %2"),
        QStringLiteral("Finish path %1 first \u2014 the paths open in order."), QStringLiteral("Finish path %1 to open this one.")};
    return PathsStringsEn;
}

const PathsStrings &PathsStrings::spanish()
{
    static const PathsStrings PathsStringsEs{{}, QStringLiteral("Sendas"),
        QStringLiteral("A\u00FAn no hay nada que preguntar en esta senda: sus secciones no tienen texto para el cuestionario."),
        QStringLiteral("No se pudo preparar esta senda."), QStringLiteral("Saltar este tablero"),
        QStringLiteral("No se pudo cargar este catecismo."), QStringLiteral("Este catecismo no tiene preguntas que recorrer."),
        QStringLiteral("Ajustes de Sendas"), QStringLiteral("Catecismo"), QStringLiteral("Temas"), QStringLiteral("L\u00E9xico"),
        QStringLiteral("Credo y confesi\u00F3n"), QStringLiteral("An\u00E1lisis interpretativo"), QStringLiteral("P. "),
        QStringLiteral("Profundiza en Sendas"), QStringLiteral("Senda %1 \u00B7 %2"),
        QStringLiteral("Termina primero la senda %1: las sendas se abren en orden."),
        QStringLiteral("Termina la senda %1 para abrir esta.")};
    return PathsStringsEs;
}
