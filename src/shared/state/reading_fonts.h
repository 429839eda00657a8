#pragma once

#include <QList>
#include <QString>

#include <optional>

struct BibleTranslation;
class ReadingPreferencesStore;

// One font the user can pick for Scripture and study text.
struct ReadingFont
{
    // The family name fontconfig knows, "system" for the toolkit's default, or "KJV1611".
    QString id;
    QString label;
    // Ascending.
    QList<int> weights;
    // Has Greek and Hebrew glyphs.
    bool coversOriginalLanguages = false;
    std::optional<QString> sample;
};

// The eighteen fonts in picker order.
const QList<ReadingFont> &readingFontCatalog();
// The entry of an id; the "system" entry for an id the catalog lacks.
const ReadingFont &readingFontFor(const QString &fontId);
// The entry's label; the id itself for an id the catalog lacks.
QString readingFontLabel(const QString &fontId);
// The font's own weight closest to `weight`; the lighter one on a tie.
int nearestSupportedWeight(const QString &fontId, int weight);
// Makes the font the reading font and moves the weight to one the font has.
void selectReadingFont(ReadingPreferencesStore &store, const QString &fontId);
// The weight of quoted text: 300 heavier, within 700..900.
int quotationFontWeight(int weight);

// The font for a translation's verse text: Hebrew and Aramaic texts take "Noto Serif
// Hebrew" unless the chosen font has Hebrew itself; Syriac and Coptic always take their
// Noto font; everything else the chosen font. The reader passes the chosen weight only
// when the answer is the chosen font.
QString verseFontId(const BibleTranslation *translation, const QString &chosenFontId);
