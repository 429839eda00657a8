/*
 * Maps the written span of a passage to its parallel accounts and resolves those against a
 * chronology. ensureLoaded runs load, which decodes the asset into a local hash and stores it only
 * once every entry has passed. A lookup builds the same text key from a passage as the loader
 * built from the entry, takes the targets under it and searches each target's book for the exact
 * span. Until a load has stored something, lookups return an empty list.
 */
#include "features/chronology/application/harmony_index.h"

#include "features/chronology/application/chronology_index.h"
#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/json_decode.h"

namespace {

// A number as the JSON spells it, so a key is only ever equal to the same written span.
QString harmonyPrinted(const Json &value)
{
    // A string is taken without the quotes that dump would put around it, so "8" and 8 both give
    // the text 8. A number written as 8.0 stays 8.0 and does not match a key that keyOf makes from
    // an integer.
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

QString harmonySpanKey(
    const QString &book, const QString &startChapter, const QString &startVerse, const QString &endChapter, const QString &endVerse)
{
    // The five-argument arg fills all places in one pass, so a percent sign followed by a digit
    // inside the book text is not replaced by a later value.
    return QStringLiteral("%1 %2:%3-%4:%5").arg(book, startChapter, startVerse, endChapter, endVerse);
}

// A [chapter, verse] pair of an entry that has a valid target: anything else fails the load.
const Json &harmonyRequiredPair(const Json &entry, const char *key)
{
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() < 2) {
        throw FormatError(QStringLiteral("harmony entry without a %1 pair").arg(QLatin1String(key)));
    }
    return *it;
}

// Drops the fraction, so 8.9 becomes 8. A value that is not a number throws, and load's catch
// turns that into an empty index.
int harmonyTruncated(const Json &value)
{
    if (!value.is_number()) {
        throw FormatError(QStringLiteral("harmony target with a span that is not a number"));
    }
    return int(value.get<double>());
}

// None for a target the entry names badly (skipped); throws for a span that is not numbers.
std::optional<HarmonyIndex::Target> harmonyTargetFromJson(const Json &json)
{
    // The shape is checked before any number is read. A missing book or a pair with fewer than two
    // elements only loses this target, while a full pair holding text gets past this check and
    // throws in harmonyTruncated.
    const auto book = json.find("book");
    const auto start = json.find("start");
    const auto end = json.find("end");
    if (book == json.end() || !book->is_string() || start == json.end() || !start->is_array() || start->size() < 2 || end == json.end()
        || !end->is_array() || end->size() < 2) {
        return std::nullopt;
    }
    return HarmonyIndex::Target{QString::fromStdString(book->get<std::string>()), harmonyTruncated((*start)[0]),
        harmonyTruncated((*start)[1]), harmonyTruncated((*end)[0]), harmonyTruncated((*end)[1])};
}

} // namespace

HarmonyIndex::HarmonyIndex(AssetSource *assets)
    : m_assets(assets)
{ }

HarmonyIndex &HarmonyIndex::instance()
{
    static HarmonyIndex index;
    return index;
}

AssetSource &HarmonyIndex::assets() const
{
    return m_assets ? *m_assets : AssetSource::instance();
}

Task<> HarmonyIndex::ensureLoaded()
{
    if (m_loaded) {
        co_return;
    }
    // Callers that arrive while a load is running wait for that one instead of starting a second,
    // which would clear and refill the same members.
    co_await m_run.join([this] { return load(); });
}

Task<> HarmonyIndex::load()
{
    m_entries.clear();
    try {
        const Json root = co_await decodeJsonMap(co_await assets().loadString(kAsset));
        // Only the type of the source is checked; its text is not kept.
        if (const auto source = root.find("source"); source != root.end() && !source->is_string() && !source->is_null()) {
            throw FormatError(QStringLiteral("harmony source is not text"));
        }
        // Filled locally because a later entry can still throw. The member stays empty until the
        // whole list has been read.
        QHash<QString, QList<Target>> entries;
        if (const auto list = root.find("entries"); list != root.end() && !list->is_null()) {
            if (!list->is_array()) {
                throw FormatError(QStringLiteral("harmony entries is not a list"));
            }
            for (const Json &entry : *list) {
                if (!entry.is_object()) {
                    continue;
                }
                QList<Target> targets;
                if (const auto also = entry.find("also"); also != entry.end() && !also->is_null()) {
                    if (!also->is_array()) {
                        throw FormatError(QStringLiteral("harmony also is not a list"));
                    }
                    for (const Json &element : *also) {
                        if (element.is_object()) {
                            if (std::optional<Target> target = harmonyTargetFromJson(element)) {
                                targets.append(std::move(*target));
                            }
                        }
                    }
                }
                if (targets.isEmpty()) {
                    // Its span is never read, so a malformed one does no harm here.
                    continue;
                }
                // From here the entry has at least one usable target, so a missing or short span
                // is an error for the whole file and no longer a reason to skip.
                const Json &start = harmonyRequiredPair(entry, "start");
                const Json &end = harmonyRequiredPair(entry, "end");
                const auto book = entry.find("book");
                const QString bookText = book == entry.end() ? QString() : harmonyPrinted(*book);
                // insert replaces the value of an existing key, so when two entries spell the same
                // span the later one's targets stand alone and are not joined to the earlier ones.
                entries.insert(harmonySpanKey(bookText, harmonyPrinted(start[0]), harmonyPrinted(start[1]), harmonyPrinted(end[0]),
                                   harmonyPrinted(end[1])),
                    targets);
            }
        }
        m_entries = std::move(entries);
    } catch (...) {
        // A missing asset, text that is not JSON or a malformed entry: no harmony at all
        // rather than part of one, and the next ensureLoaded reads again.
        m_entries.clear();
    }
    // An asset that decodes well but yields no entry counts as not loaded, so the next
    // ensureLoaded reads it again.
    m_loaded = !m_entries.isEmpty();
}

QString HarmonyIndex::keyOf(const Pericope &pericope)
{
    // Must go through the same harmonySpanKey as load, in the same order of parts, or no stored
    // entry would be found.
    return harmonySpanKey(pericope.book, QString::number(pericope.startChapter), QString::number(pericope.startVerse),
        QString::number(pericope.endChapter), QString::number(pericope.endVerse));
}

QList<Pericope> HarmonyIndex::alsoToldIn(const Pericope &pericope, const ChronologyIndex &chronology) const
{
    const auto it = m_entries.constFind(keyOf(pericope));
    if (it == m_entries.constEnd()) {
        return {};
    }
    QList<Pericope> parallels;
    // All four numbers must agree: a target of 8:1 to 8:4 does not match a passage of 8:1 to 8:5.
    // A target without a match in its book adds nothing to the result.
    for (const Target &target : *it) {
        for (const Pericope &candidate : chronology.forBook(target.book)) {
            if (candidate.startChapter == target.startChapter && candidate.startVerse == target.startVerse
                && candidate.endChapter == target.endChapter && candidate.endVerse == target.endVerse) {
                parallels.append(candidate);
            }
        }
    }
    return parallels;
}

QList<Pericope> HarmonyIndex::alsoToldIn(const Pericope &pericope) const
{
    return alsoToldIn(pericope, ChronologyIndex::instance());
}
