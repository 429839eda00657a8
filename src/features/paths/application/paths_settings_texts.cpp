/*
 * Supplies the fixed English and Spanish wording of the settings sheets. Each of() builds both of
 * its tables at the first call and returns a reference that stays valid while the program runs.
 * The choices test for Spanish alone, so another language value would read as English.
 */
#include "features/paths/application/paths_settings_texts.h"

QString triviaChapterCountLabel(int count, StudyLanguage language)
{
    if (count == 0) {
        return language == StudyLanguage::es ? QStringLiteral("Todas") : QStringLiteral("All");
    }
    return QString::number(count);
}

QString pathsLanguageName(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("Español") : QStringLiteral("English");
}

const PathsSettingsTexts &PathsSettingsTexts::of(StudyLanguage language)
{
    // The values fill the fields by position, in the order the struct declares them. As the fields
    // are all QString, two swapped texts would still compile and show under the wrong label. The
    // two adjacent literals in the middle join into one text, the fourth field, languageNote.
    static const PathsSettingsTexts english{QStringLiteral("Catechism"), QStringLiteral("Creed / confession"), QStringLiteral("Language"),
        QStringLiteral("Spanish shows this page, the catechism questions and the Bible trivia in Spanish, with Scripture quoted from the "
                       "NBLA. The catechisms are a Spanish rendering of the English text."),
        QStringLiteral("Sound effects"), QStringLiteral("Keep"), QStringLiteral("Reset"), QStringLiteral("Not started yet")};
    // Must keep the same order as the English table: the seventh value, "Reiniciar", lands in
    // reset. A value left out at the end would compile and leave its label empty.
    static const PathsSettingsTexts spanish{QStringLiteral("Catecismo"), QStringLiteral("Credo / confesión"), QStringLiteral("Idioma"),
        QStringLiteral("En español se muestran esta página, las preguntas del catecismo y la trivia bíblica, con la Escritura citada de "
                       "la NBLA. Los catecismos son una traducción al español del texto inglés."),
        QStringLiteral("Efectos de sonido"), QStringLiteral("Conservar"), QStringLiteral("Reiniciar"), QStringLiteral("Aún no empezado")};
    return language == StudyLanguage::es ? spanish : english;
}

const TriviaSettingsTexts &TriviaSettingsTexts::of(StudyLanguage language)
{
    static const TriviaSettingsTexts english{QStringLiteral("Bible trivia settings"), QStringLiteral("Difficulty"),
        QStringLiteral("Questions per chapter"), QStringLiteral("Applies to every chapter round on the map."),
        QStringLiteral("Animate scene backgrounds")};
    static const TriviaSettingsTexts spanish{QStringLiteral("Ajustes de la trivia bíblica"), QStringLiteral("Dificultad"),
        QStringLiteral("Preguntas por capítulo"), QStringLiteral("Se aplica a cada ronda de capítulo del mapa."),
        QStringLiteral("Animar los fondos de escena")};
    return language == StudyLanguage::es ? spanish : english;
}
