#include "shared/widgets/reading_font.h"

#include "services/assets/asset_source.h"
#include "shared/state/reading_fonts.h"
#include "utils/log.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>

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

// The reading fonts no Debian package carries come with the built-in assets as the WOFF2
// files of their npm packages (latin, upright): "assets/fonts/<stem>-latin-<weight>-normal.woff2".
struct StagedFamily
{
    const char *family;
    const char *stem;
    std::initializer_list<int> weights;
    bool italic400 = false;
};

const StagedFamily kStagedFamilies[] = {
    {"Lora", "lora", {400, 500, 600, 700}, true},
    {"Merriweather", "merriweather", {400, 700}},
    {"Source Serif 4", "source-serif-4", {400, 500, 600, 700}},
    {"PT Serif", "pt-serif", {400, 700}},
    {"Crimson Text", "crimson-text", {400, 600, 700}},
    {"Bitter", "bitter", {400, 500, 600, 700}},
    {"Spectral", "spectral", {400, 500, 600, 700}},
    // No revival of the 1611 types is packaged; the Fell types are the nearest open one.
    {"KJV1611", "im-fell-english", {400}},
    {"UnifrakturMaguntia", "unifrakturmaguntia", {400}},
    // The face exists in bold only.
    {"UnifrakturCook", "unifrakturcook", {700}},
    {"Open Sans", "open-sans", {400, 500, 600, 700}},
    {"Nunito", "nunito", {400, 500, 600, 700}},
    {"Poppins", "poppins", {400, 500, 600, 700}},
};

const StagedFamily *stagedFamily(const QString &family)
{
    for (const StagedFamily &staged : kStagedFamilies) {
        if (family == QLatin1String(staged.family)) {
            return &staged;
        }
    }
    return nullptr;
}

// Registers each staged family once per process, the first time it is asked for. A
// glimpse of a family (the font sheet's row) registers the one face it shows; the family's
// other faces follow when the family is first asked for whole.
class StagedFontRegistry
{
public:
    // Registers the family whole, or with `face` only its file nearest that weight (the
    // lighter on a tie); true when anything of the family is registered.
    bool ensure(const QString &family, std::optional<int> face, AssetSource *assets)
    {
        const StagedFamily *staged = stagedFamily(family);
        if (!staged) {
            return false;
        }
        QMutexLocker lock(&m_mutex);
        if (const auto known = m_registered.constFind(family); known != m_registered.constEnd()) {
            return *known;
        }
        if (const auto known = m_faceShown.constFind(family); face && known != m_faceShown.constEnd()) {
            return *known;
        }
        QStringList files;
        if (face) {
            int nearest = *staged->weights.begin();
            for (int candidate : staged->weights) {
                if (std::abs(candidate - *face) < std::abs(nearest - *face)) {
                    nearest = candidate;
                }
            }
            files.append(fileOf(*staged, nearest, false));
        } else {
            for (int weight : staged->weights) {
                files.append(fileOf(*staged, weight, false));
            }
            if (staged->italic400) {
                files.append(fileOf(*staged, 400, true));
            }
        }
        const bool any = registerFiles(*staged, files, assets) || (!face && m_faceShown.value(family));
        (face ? m_faceShown : m_registered).insert(family, any);
        return any;
    }

    // Registers the rest of a family of which only a glimpsed face is registered: that face
    // alone makes the family look installed.
    void completeGlimpsed(const QString &family)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_faceShown.value(family) || m_registered.contains(family)) {
                return;
            }
        }
        ensure(family, std::nullopt, nullptr);
    }

private:
    static QString fileOf(const StagedFamily &staged, int weight, bool italic)
    {
        return QStringLiteral("assets/fonts/%1-latin-%2-%3.woff2")
            .arg(QLatin1String(staged.stem))
            .arg(weight)
            .arg(italic ? QLatin1String("italic") : QLatin1String("normal"));
    }

    // Registers the files not registered yet; true when at least one of them registered.
    bool registerFiles(const StagedFamily &staged, const QStringList &files, AssetSource *assets)
    {
        AssetSource &source = assets ? *assets : AssetSource::instance();
        const QString family = QLatin1String(staged.family);
        bool any = false;
        QString faceName;
        for (const QString &file : files) {
            if (m_files.contains(file)) {
                continue;
            }
            const std::optional<QByteArray> bytes = source.read(file);
            const int id = bytes ? QFontDatabase::addApplicationFontFromData(*bytes) : -1;
            if (id < 0) {
                debugPrint(QStringLiteral("[ReadingFont] font not loaded: ") + file);
                continue;
            }
            m_files.insert(file);
            any = true;
            if (const QStringList names = QFontDatabase::applicationFontFamilies(id); !names.isEmpty()) {
                faceName = names.first();
            }
        }
        // A family the app names apart from its files resolves to their face: KJV1611, and
        // the packages whose files carry the name of their variable master's first
        // instance ("Bitter Thin" for every weight of Bitter).
        if (any && !faceName.isEmpty() && faceName != family) {
            QFont::insertSubstitution(family, faceName);
        }
        return any;
    }

    QMutex m_mutex;
    // Families registered whole, and families of which one face is.
    QHash<QString, bool> m_registered;
    QHash<QString, bool> m_faceShown;
    QSet<QString> m_files;
};

StagedFontRegistry &stagedFontRegistry()
{
    static StagedFontRegistry registry;
    return registry;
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
    if (fontId == QLatin1String("KJV1611")) {
        ensureStagedReadingFont(fontId);
        font.setFamilies({fontId});
        return font;
    }
    // What the desktop has first, then the files the app carries; never the network.
    stagedFontRegistry().completeGlimpsed(fontId);
    if (familyPresence().has(fontId) || ensureStagedReadingFont(fontId)) {
        font.setFamilies({fontId});
    }
    return font;
}

QFont applyReadingFontFace(const QString &fontId, QFont font)
{
    if (fontId.isEmpty() || fontId == QLatin1String("system")) {
        return font;
    }
    if (fontId == QLatin1String("KJV1611")) {
        stagedFontRegistry().ensure(fontId, font.weight(), nullptr);
        font.setFamilies({fontId});
        return font;
    }
    if (familyPresence().has(fontId) || stagedFontRegistry().ensure(fontId, font.weight(), nullptr)) {
        font.setFamilies({fontId});
    }
    return font;
}

bool ensureStagedReadingFont(const QString &family, AssetSource *assets)
{
    return stagedFontRegistry().ensure(family, std::nullopt, assets);
}

bool isStagedReadingFont(const QString &family)
{
    return stagedFamily(family) != nullptr;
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
    (void)QtConcurrent::run([] {
        QFontDatabase::families();
        // The toolkit keeps, for the whole process, the fallback families it looked up for a
        // family, style and script, and each lookup sorts every installed font. Measuring
        // the default font's Latin, digits and the Greek and Hebrew of the reader's lexicon
        // control here looks up the ones the first frame asks for, off its path.
        QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("In the beginning 1:1 α א"));
    });
}
