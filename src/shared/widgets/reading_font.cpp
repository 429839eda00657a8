#include "shared/widgets/reading_font.h"

#include "shared/state/reading_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Whether fontconfig has a family. Asking it resolves the family's aliases every time,
// about a millisecond, and the reader asks for each row it builds (a change of the
// column's width builds every row above the view again); the answers are kept until the
// toolkit reports that the installed fonts changed.
class FamilyPresence
{
public:
    bool has(const QString &family)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_watching && qGuiApp) {
            m_watching = true;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                QMutexLocker reset(&m_mutex);
                m_known.clear();
            });
        }
        if (const auto known = m_known.constFind(family); known != m_known.constEnd()) {
            return *known;
        }
        const bool present = QFontDatabase::hasFamily(family);
        // Without an application to report changes, nothing is kept.
        if (m_watching) {
            m_known.insert(family, present);
        }
        return present;
    }

private:
    QMutex m_mutex;
    QHash<QString, bool> m_known;
    bool m_watching = false;
};

FamilyPresence &familyPresence()
{
    static FamilyPresence presence;
    return presence;
}

} // namespace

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
    if (fontId == QLatin1String("KJV1611") || familyPresence().has(fontId)) {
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

void warmFontDatabase()
{
    // The global pool, which the app waits for as it ends.
    (void)QtConcurrent::run([] { QFontDatabase::families(); });
}
