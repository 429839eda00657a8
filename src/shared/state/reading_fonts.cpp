/*
 * Holds the table of selectable reading fonts and the rules that pick a font or weight from it.
 * Lookups go through findFont, which answers null for an unknown id; its callers then choose their
 * own fallback, the first catalogue entry or the id itself. The catalogue is built on first use
 * and not changed afterwards, so references into it stay valid.
 */
#include "shared/state/reading_fonts.h"

#include "constants/bible_translations.h"
#include "shared/state/reading_preferences_store.h"

#include <cstdlib>

namespace {

ReadingFont font(
    const char *id, const char *label, QList<int> weights, bool coversOriginalLanguages = false, std::optional<QString> sample = {})
{
    return ReadingFont{QString::fromUtf8(id), QString::fromUtf8(label), std::move(weights), coversOriginalLanguages, std::move(sample)};
}

} // namespace

const QList<ReadingFont> &readingFontCatalog()
{
    static const QList<int> four = {400, 500, 600, 700};
    static const QList<int> two = {400, 700};
    static const QList<int> one = {400};
    // The first entry is the fallback for unknown ids, so "system" must stay in front. Each weight
    // list must be non-empty and ascending, because nearestSupportedWeight starts from its front
    // and settles ties by order.
    static const QList<ReadingFont> catalog = {
        font("system", "System", four),
        font("Lora", "Lora", four),
        font("Merriweather", "Merriweather", two),
        font("EB Garamond", "EB Garamond", four),
        font("Source Serif 4", "Source Serif 4", four),
        font("PT Serif", "PT Serif", two),
        font("Noto Serif", "Noto Serif", four),
        font("Crimson Text", "Crimson Text", {400, 600, 700}),
        font("Bitter", "Bitter", four),
        font("Spectral", "Spectral", four),
        font("Cardo", "Cardo", two, true, QStringLiteral("ἐν ἀρχῇ · בְּרֵאשִׁית")),
        font("KJV1611", "KJV 1611", one),
        font("UnifrakturMaguntia", "Elizabethan English", one),
        font("UnifrakturCook", "Elizabethan Bold", one),
        font("Inter", "Inter", four),
        font("Open Sans", "Open Sans", four),
        font("Nunito", "Nunito", four),
        font("Poppins", "Poppins", four),
    };
    return catalog;
}

namespace {

const ReadingFont *findFont(const QString &fontId)
{
    for (const ReadingFont &entry : readingFontCatalog()) {
        if (entry.id == fontId) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const ReadingFont &readingFontFor(const QString &fontId)
{
    const ReadingFont *font = findFont(fontId);
    return font ? *font : readingFontCatalog().front();
}

QString readingFontLabel(const QString &fontId)
{
    const ReadingFont *font = findFont(fontId);
    return font ? font->label : fontId;
}

int nearestSupportedWeight(const QString &fontId, int weight)
{
    const QList<int> &weights = readingFontFor(fontId).weights;
    int best = weights.front();
    for (int candidate : weights) {
        // Only a strictly closer weight wins. With 400 and 700 to choose from, 550 is 150 from
        // both and stays at 400, while 600 gives 700.
        if (std::abs(candidate - weight) < std::abs(best - weight)) {
            best = candidate;
        }
    }
    return best;
}

void selectReadingFont(ReadingPreferencesStore &store, const QString &fontId)
{
    store.setFontFamily(fontId);
    // The family is already stored and announced here, so listeners can see it with the old weight
    // for a moment. Going from Lora at 500 to PT Serif ends at 400.
    const int weight = nearestSupportedWeight(fontId, store.fontWeight());
    if (weight != store.fontWeight()) {
        store.setFontWeight(weight);
    }
}

int quotationFontWeight(int weight)
{
    // 400 gives 700 and 500 gives 800; 700 would give 1000 and is held at 900.
    return std::clamp(weight + 300, 700, 900);
}

QString verseFontId(const BibleTranslation *translation, const QString &chosenFontId)
{
    if (!translation) {
        return chosenFontId;
    }
    const QString &language = translation->language;
    if (language == QLatin1String("hbo") || language == QLatin1String("arc")) {
        // An id the catalogue lacks is judged by the "system" entry, which does not cover these
        // languages, so it gives way to the Hebrew font.
        return readingFontFor(chosenFontId).coversOriginalLanguages ? chosenFontId : QStringLiteral("Noto Serif Hebrew");
    }
    if (language == QLatin1String("syc")) {
        return QStringLiteral("Noto Sans Syriac");
    }
    if (language == QLatin1String("cop")) {
        return QStringLiteral("Noto Sans Coptic");
    }
    return chosenFontId;
}
