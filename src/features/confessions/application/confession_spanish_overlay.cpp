/*
 * Lays Spanish text from a JSON sidecar over an English document. A request goes from apply or has
 * to sidecar, which answers from the finished results, joins a read in progress or starts one
 * through read. That read loads and parses in the background, then records its outcome, null
 * included, before applyTo builds a new document from it. The title lookup at the end uses a fixed
 * table and touches no sidecar.
 */
#include "features/confessions/application/confession_spanish_overlay.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <functional>

// Parsed once and then shared as a pointer to const, so requests for the same document use one
// copy. An empty string or an absent hash entry means "keep the English" for titles, abbreviation,
// chapter headings and section texts.
struct ConfessionSpanishOverlay::Sidecar
{
    struct Heading
    {
        QString label;
        QString title;
    };
    struct Section
    {
        QString title;
        QString text;
    };

    QString title;
    QString abbreviation;
    QHash<QString, Heading> chapters; // by chapter number in decimal
    QHash<QString, Section> sections; // by section id

    static Sidecar fromJson(const Json &json);
    ConfessionDocument applyTo(const ConfessionDocument &document) const;
};

namespace {

struct ConfessionSpanishName
{
    const char *id;
    const char *abbreviation;
    const char *title;
};

// Rows in the order of the library's built-in table.
const ConfessionSpanishName kConfessionSpanishNames[] = {
    {"westminster-confession", "CFW", "Confesión de Fe de Westminster"},
    {"westminster-larger-catechism", "CMyW", "Catecismo Mayor de Westminster"},
    {"westminster-shorter-catechism", "CMW", "Catecismo Menor de Westminster"},
    {"apostles-creed", "CA", "Credo de los Apóstoles"},
    {"nicene-creed", "CN", "Credo Niceno"},
    {"athanasian-creed", "CAt", "Credo Atanasiano"},
    {"chalcedonian-definition", "DCal", "Definición de Calcedonia"},
    {"luthers-small-catechism", "CML", "Catecismo Menor de Lutero"},
    {"thirty-nine-articles", "39A", "Los Treinta y Nueve Artículos"},
    {"augsburg-confession", "CAug", "Confesión de Augsburgo"},
    {"second-london-baptist-confession", "2CBL", "Segunda Confesión Bautista de Londres"},
    {"first-london-baptist-confession", "1CBL", "Primera Confesión Bautista de Londres"},
    {"first-helvetic-confession", "1CH", "Primera Confesión Helvética"},
    {"geneva-catechism", "CG", "Catecismo de Ginebra"},
    {"heidelberg-catechism", "CH", "Catecismo de Heidelberg"},
    {"belgic-confession", "CB", "Confesión Belga"},
    {"canons-of-dort", "CD", "Cánones de Dort"},
    {"consensus-tigurinus", "CZ", "Consenso de Zúrich"},
    {"directory-public-worship", "DCP", "Directorio para el Culto Público"},
    {"form-presbyterial-government", "FGP", "Forma de Gobierno Presbiterial"},
    {"french-confession", "CFF", "Confesión de Fe Francesa"},
    {"irish-articles", "AI", "Artículos Irlandeses"},
    {"savoy-declaration", "DS", "Declaración de Saboya"},
    {"scots-confession", "CEsc", "Confesión Escocesa"},
    {"second-helvetic-confession", "SCH", "Segunda Confesión Helvética"},
    {"zwingli-67-articles", "67A", "Los Sesenta y Siete Artículos"},
    {"bcp-1662", "LOC", "El Libro de Oración Común"},
    {"bcp-1662-collects", "LOC", "Las Colectas del Libro de Oración Común"},
};

QString spanishSidecarText(const Json &object, std::string_view key)
{
    // Trimming here makes a value of only blanks count as empty, which the checks in applyTo read
    // as not translated.
    return JsonRead::stringOr(object, key, QString()).trimmed();
}

// The object under the key, or an empty one for a missing key or null; another type fails.
const Json &spanishSidecarObject(const Json &object, std::string_view key)
{
    // Static because the function returns a reference: a local empty object would be gone before
    // the caller iterates over it.
    static const Json empty = Json::object();
    const Json *member = JsonRead::optionalObject(object, key);
    return member ? *member : empty;
}

// A label under the new abbreviation, with the Spanish question marker.
QString spanishSectionLabel(QString label, const QString &oldAbbreviation, const QString &newAbbreviation)
{
    // The blank belongs to the prefix, so an abbreviation matches only as a whole first word: with
    // "HC" replaced by "CH", "HC Q. 1" becomes "CH P. 1", while "HCX 1" keeps its start.
    const QString prefix = oldAbbreviation + QLatin1Char(' ');
    if (!oldAbbreviation.isEmpty() && label.startsWith(prefix)) {
        label = newAbbreviation + QLatin1Char(' ') + label.mid(prefix.size());
    }
    // Runs whether or not the prefix matched, so a label without an abbreviation still gets its
    // marker changed.
    return label.replace(QStringLiteral("Q. "), QStringLiteral("P. "));
}

} // namespace

// Throws on a wrong type anywhere, which discards the whole sidecar: one bad chapter entry leaves
// the document fully English rather than half translated. The caller, read, catches the error.
ConfessionSpanishOverlay::Sidecar ConfessionSpanishOverlay::Sidecar::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "sidecar");
    Sidecar sidecar;
    sidecar.title = spanishSidecarText(json, "title");
    sidecar.abbreviation = spanishSidecarText(json, "abbreviation");
    const Json &chapters = spanishSidecarObject(json, "chapters");
    for (auto it = chapters.begin(); it != chapters.end(); ++it) {
        // The two branches differ in value category, so the conditional yields a temporary copy,
        // and binding it to a const reference keeps it alive for this pass of the loop.
        const Json &entry = it.value().is_null() ? Json::object() : JsonRead::requireObject(it.value(), "chapter");
        sidecar.chapters.insert(QString::fromStdString(it.key()), {spanishSidecarText(entry, "label"), spanishSidecarText(entry, "title")});
    }
    const Json &sections = spanishSidecarObject(json, "sections");
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        const Json &entry = it.value().is_null() ? Json::object() : JsonRead::requireObject(it.value(), "section");
        sidecar.sections.insert(QString::fromStdString(it.key()), {spanishSidecarText(entry, "title"), spanishSidecarText(entry, "text")});
    }
    return sidecar;
}

// Works on copies and leaves the given document as it was. Chapters and sections keep their number
// and order, since entries are only looked up by key and a sidecar entry that matches nothing is
// ignored.
ConfessionDocument ConfessionSpanishOverlay::Sidecar::applyTo(const ConfessionDocument &document) const
{
    const QString oldAbbreviation = document.meta.abbreviation;
    // Falling back to the old abbreviation makes the prefix swap in the labels a no-op, while "Q.
    // " still turns into "P. ".
    const QString newAbbreviation = abbreviation.isEmpty() ? oldAbbreviation : abbreviation;
    ConfessionMeta::Changes changes;
    if (!title.isEmpty()) {
        changes.title = title;
    }
    changes.abbreviation = newAbbreviation;

    QList<ConfessionChapter> chapterList;
    chapterList.reserve(document.chapters.size());
    for (const ConfessionChapter &chapter : document.chapters) {
        ConfessionChapter translated = chapter;
        // The key must be the plain decimal number: chapter 1 finds "1" but not "01". Label and
        // title are replaced independently, so an entry may translate just one of them.
        if (const auto heading = chapters.constFind(QString::number(chapter.number)); heading != chapters.constEnd()) {
            if (!heading->label.isEmpty()) {
                translated.label = heading->label;
            }
            if (!heading->title.isEmpty()) {
                translated.title = heading->title;
            }
        }
        for (ConfessionSection &section : translated.sections) {
            const auto entry = sections.constFind(section.id);
            // Text decides whether a section counts as translated. An entry with only a title is
            // skipped here, before the label changes, so an English section does not end up under
            // a Spanish label.
            if (entry == sections.constEnd() || entry->text.isEmpty()) {
                continue;
            }
            section.label = spanishSectionLabel(section.label, oldAbbreviation, newAbbreviation);
            // Taken over even when empty, unlike a chapter title: once the text is Spanish, the
            // English title is not kept.
            section.title = entry->title;
            section.text = entry->text;
            // Both were made for the wording just replaced and would no longer fit the Spanish
            // text.
            section.modernText.reset();
            section.lineRoles.clear();
        }
        chapterList.append(std::move(translated));
    }
    return ConfessionDocument{document.meta.copyWith(changes), std::move(chapterList)};
}

ConfessionSpanishOverlay &ConfessionSpanishOverlay::instance()
{
    static ConfessionSpanishOverlay overlay;
    return overlay;
}

ConfessionSpanishOverlay::ConfessionSpanishOverlay()
    : ConfessionSpanishOverlay(ConfessionSpanishOverlayDeps{})
{ }

// Keeps a reference, so a source passed in must outlive the overlay and any background read still
// using it.
ConfessionSpanishOverlay::ConfessionSpanishOverlay(ConfessionSpanishOverlayDeps deps)
    : m_assets(deps.assets ? *deps.assets : AssetSource::instance())
{ }

ConfessionSpanishOverlay::~ConfessionSpanishOverlay() = default;

std::optional<QString> ConfessionSpanishOverlay::sidecarPathFor(const QString &documentId)
{
    const std::optional<ConfessionLibraryEntry> entry = ConfessionLibraryService::bundledEntryById(documentId);
    if (!entry) {
        return std::nullopt;
    }
    // Splits before the last slash, which stays with the file name: "a/b.json" gives "a" + "/es" +
    // "/b.json". The asset path must therefore contain a slash.
    const qsizetype slash = entry->assetPath.lastIndexOf(QLatin1Char('/'));
    return entry->assetPath.left(slash) + QStringLiteral("/es") + entry->assetPath.mid(slash);
}

// The document is taken by value so that it lives in the coroutine while the sidecar is being
// read; a reference could dangle across the wait.
Task<ConfessionDocument> ConfessionSpanishOverlay::apply(ConfessionDocument document)
{
    auto looking = sidecar(document.meta.id);
    const SidecarRef found = co_await looking;
    if (!found) {
        co_return document;
    }
    co_return found->applyTo(document);
}

Task<bool> ConfessionSpanishOverlay::has(QString documentId)
{
    auto looking = sidecar(documentId);
    const SidecarRef found = co_await looking;
    co_return found != nullptr;
}

Task<ConfessionSpanishOverlay::SidecarRef> ConfessionSpanishOverlay::sidecar(QString documentId)
{
    // A stored null is a valid answer too, meaning there is nothing to overlay, so the test is
    // whether the key exists and not whether the pointer is set.
    if (const auto resolved = m_resolved.constFind(documentId); resolved != m_resolved.constEnd()) {
        co_return *resolved;
    }
    if (const auto running = m_reading.constFind(documentId); running != m_reading.constEnd()) {
        // Copied out of the hash before waiting, because read removes the entry when it finishes
        // and would leave the iterator invalid.
        const SharedFuture<SidecarRef> joined = *running;
        co_return co_await joined;
    }
    const SharedFuture<SidecarRef> reading = share(read(documentId));
    // A read that finishes without suspending, as for an id with no path, has already done its
    // removal from m_reading. Inserting it now would leave an entry that nothing takes out again.
    if (!reading.isReady()) {
        m_reading.insert(documentId, reading);
    }
    co_return co_await reading;
}

Task<ConfessionSpanishOverlay::SidecarRef> ConfessionSpanishOverlay::read(QString documentId)
{
    SidecarRef found;
    if (const std::optional<QString> path = sidecarPathFor(documentId)) {
        AssetSource *assets = &m_assets;
        // The work captures only the asset source and its own copy of the path, so the background
        // task touches neither hash.
        std::function<SidecarRef()> work = [assets, path = *path]() -> SidecarRef {
            const std::optional<QByteArray> bytes = assets->read(path);
            // A missing file is an ordinary result and is not logged; only an exception reaches
            // the log below.
            if (!bytes) {
                return nullptr;
            }
            return std::make_shared<const Sidecar>(Sidecar::fromJson(parseJson(*bytes)));
        };
        try {
            auto reading = runInBackground(std::move(work));
            found = co_await reading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[ConfessionSpanish] %1 unreadable: %2").arg(*path, errorMessage(error)));
        }
    }
    // Stored on success, absence and failure alike, so a failed read is not repeated by this
    // overlay. There is no suspension between storing the result and dropping the running entry,
    // so a request finds one or the other.
    m_resolved.insert(documentId, found);
    m_reading.remove(documentId);
    co_return found;
}

QString spanishConfessionTitle(const QString &documentId, const QString &fallback)
{
    for (const ConfessionSpanishName &name : kConfessionSpanishNames) {
        if (documentId == QLatin1String(name.id)) {
            // The titles hold accented letters and need UTF-8 decoding; the ids are plain ASCII,
            // for which the Latin-1 comparison is enough.
            return QString::fromUtf8(name.title);
        }
    }
    return fallback;
}
