#include "features/settings/presentation/reading_font.h"

#include "features/settings/application/reading_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

QFont::Weight readingFontWeight(int weight)
{
    if (weight >= 100 && weight <= 900 && weight % 100 == 0) {
        return QFont::Weight(weight);
    }
    return QFont::Normal;
}

QFont applyReadingFont(const QString &fontId, QFont font, std::optional<int> weight)
{
    if (weight) {
        font.setWeight(readingFontWeight(*weight));
    }
    if (fontId.isEmpty() || fontId == QLatin1String("system")) {
        return font;
    }
    if (fontId == QLatin1String("KJV1611") || QFontDatabase::hasFamily(fontId)) {
        font.setFamilies({fontId});
    }
    return font;
}

QFont applyOriginalLanguageFont(const QString &fontId, QFont font)
{
    if (!readingFontFor(fontId).coversOriginalLanguages) {
        return font;
    }
    return applyReadingFont(fontId, std::move(font));
}

void warmReadingFont(const QString &fontId, int weight)
{
    const QFontMetricsF metrics(applyReadingFont(fontId, QFont(), weight));
    metrics.horizontalAdvance(QStringLiteral("In the beginning"));
}
