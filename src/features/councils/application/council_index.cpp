/*
 * Reads the list of councils from a bundled JSON asset and answers questions about it. load()
 * reads once and hands out copies; read() turns every failure into an empty fallback index, so
 * callers need no error handling of their own. Hidden councils stay in the stored list but are
 * left out of every answer, which lets the index tell "nothing there" from "everything hidden".
 * Any new query has to make the same hidden test.
 */
#include "features/councils/application/council_index.h"

#include "features/councils/application/council_texts.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"

#include <QHash>

#include <algorithm>

namespace {

// A meta value is taken only as a non-empty string; anything else keeps the default.
QString councilMetaText(const Json &meta, std::string_view key, const QString &fallback)
{
    const Json &value = JsonRead::memberOrNull(meta, key);
    // The type is tested first because get_ref throws when the value is not a string.
    if (value.is_string() && !value.get_ref<const std::string &>().empty()) {
        return qs(value.get_ref<const std::string &>());
    }
    return fallback;
}

} // namespace

// The list is kept in the order given; fromJson() sorts it before it gets here.
CouncilIndex::CouncilIndex(QString title, QString subtitle, QString source, QList<Council> all)
    : m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_source(std::move(source))
    , m_all(std::move(all))
{ }

Task<CouncilIndex> CouncilIndex::load()
{
    // Only a finished read is remembered; the read itself is short and synchronous.
    static std::optional<CouncilIndex> loaded;
    if (!loaded) {
        // read() answers a failure with the fallback index, so that answer is kept for later calls
        // too.
        loaded = read(AssetSource::instance());
    }
    co_return CouncilIndex(*loaded);
}

CouncilIndex CouncilIndex::read(const AssetSource &assets)
{
    // Covers reading, parsing and building alike: an exception from a single council gives up the
    // whole index rather than returning part of it.
    try {
        const std::optional<QByteArray> bytes = assets.read(kAssetPath);
        if (!bytes) {
            return fallback();
        }
        const Json json = parseJson(*bytes);
        if (!json.is_object()) {
            return fallback();
        }
        return fromJson(json);
    } catch (...) {
        // Unreadable in any way: the list says so; nothing is logged.
        return fallback();
    }
}

CouncilIndex CouncilIndex::fromJson(const Json &json)
{
    QList<Council> all;
    // Without a list the index is simply empty but keeps the title from the meta block. Entries
    // that are not objects are skipped and the rest still load.
    if (const Json *list = JsonRead::optionalList(json, "councils")) {
        all.reserve(qsizetype(list->size()));
        for (const Json &element : *list) {
            if (element.is_object()) {
                all.append(Council::fromJson(element));
            }
        }
    }
    // Stable, so councils with the same ordinal keep the order they have in the asset. The queries
    // walk this list and return their results in the same order.
    std::stable_sort(all.begin(), all.end(), [](const Council &a, const Council &b) { return a.ordinal < b.ordinal; });
    const Json &meta = JsonRead::memberOrNull(json, "meta");
    return CouncilIndex(councilMetaText(meta, "title", kDefaultTitle), councilMetaText(meta, "subtitle", QString()),
        councilMetaText(meta, "source", QString()), std::move(all));
}

CouncilIndex CouncilIndex::fallback()
{
    return CouncilIndex(kFallbackTitle, QString(), QString(), {});
}

QList<Council> CouncilIndex::councils() const
{
    QList<Council> visible;
    for (const Council &council : m_all) {
        if (!council.hidden) {
            visible.append(council);
        }
    }
    return visible;
}

// A hidden council is answered as if it did not exist, so its id cannot be used to reach it.
std::optional<Council> CouncilIndex::byId(const QString &id) const
{
    for (const Council &council : m_all) {
        if (!council.hidden && council.id == id) {
            return council;
        }
    }
    return std::nullopt;
}

// Means that none is visible, not that none is stored.
bool CouncilIndex::isEmpty() const
{
    return std::none_of(m_all.cbegin(), m_all.cend(), [](const Council &council) { return !council.hidden; });
}

bool CouncilIndex::allHidden() const
{
    // False for the fallback index, which stores nothing, and true only when councils were read
    // and each of them is hidden.
    return isEmpty() && !m_all.isEmpty();
}

QSet<CouncilReceptionStance> CouncilIndex::stancesPresent() const
{
    // A set, so a stance shared by several councils appears once.
    QSet<CouncilReceptionStance> stances;
    for (const Council &council : m_all) {
        if (!council.hidden) {
            stances.insert(council.receptionStance);
        }
    }
    return stances;
}

QString CouncilIndex::yearRangeLabel() const
{
    std::optional<int> earliest;
    std::optional<int> latest;
    for (const Council &council : m_all) {
        if (council.hidden) {
            continue;
        }
        // The list is ordered by ordinal and not by year, so both ends are searched for instead of
        // taken from the first and last entries. Visible years 325, 381 and 451 give "325 – 451".
        earliest = earliest ? std::min(*earliest, council.year) : council.year;
        latest = latest ? std::max(*latest, council.year) : council.year;
    }
    if (!earliest) {
        return QString();
    }
    return QString::number(*earliest) + QStringLiteral(" – ") + QString::number(*latest);
}

QString CouncilIndex::displayTitle() const
{
    const int visible = int(std::count_if(m_all.cbegin(), m_all.cend(), [](const Council &council) { return !council.hidden; }));
    const std::optional<QString> word = councilCountWord(visible);
    // The title from the asset holds while nothing is hidden. With 3 of 7 hidden, 4 are visible
    // and the title is built from the word for 4; a count without a word falls back to the asset's
    // title.
    if (visible == int(m_all.size()) || !word) {
        return m_title;
    }
    // The plural stays for one: "The First One Councils".
    return QStringLiteral("The First ") + *word + QStringLiteral(" Councils");
}

QList<Council> CouncilIndex::councilsOfDocument(const QString &documentId) const
{
    // The library's creeds of the councils, as their own sources name their authors: the
    // Nicene Creed "First Council of Nicaea" and "First Council of Constantinople" (its text
    // is the creed of Nicaea as received in 381), the Definition "Council of Chalcedon".
    static const QHash<QString, QStringList> libraryCreeds = {
        {QStringLiteral("nicene-creed"), {QStringLiteral("nicaea-325"), QStringLiteral("constantinople-381")}},
        {QStringLiteral("chalcedonian-definition"), {QStringLiteral("chalcedon-451")}}};
    // Empty for a document outside the table, which then matches only through the councils' own
    // document lists.
    const QStringList creedOf = libraryCreeds.value(documentId);
    QList<Council> found;
    // An empty id matches nothing, even if a council's document carries an empty one.
    if (documentId.isEmpty()) {
        return found;
    }
    for (const Council &council : m_all) {
        if (council.hidden) {
            continue;
        }
        // A document without an id is an empty optional, which never equals a string, so it cannot
        // match.
        const bool lists = std::any_of(council.documents.cbegin(), council.documents.cend(),
            [&](const CouncilDocument &document) { return document.documentId == documentId; });
        // One test for both ways in, so a council that lists the creed and also stands in the
        // table is added once. "nicene-creed" finds nicaea-325 and constantinople-381 even when
        // neither lists it.
        if (lists || creedOf.contains(council.id)) {
            found.append(council);
        }
    }
    return found;
}

// Works like councilsOfDocument() but goes by the listed letters alone, with no table beside them.
QList<Council> CouncilIndex::councilsOfLetter(const QString &letterId) const
{
    QList<Council> found;
    if (letterId.isEmpty()) {
        return found;
    }
    for (const Council &council : m_all) {
        if (!council.hidden
            && std::any_of(council.documents.cbegin(), council.documents.cend(),
                [&](const CouncilDocument &document) { return document.letterId == letterId; })) {
            found.append(council);
        }
    }
    return found;
}

Color councilStanceColor(CouncilReceptionStance stance)
{
    switch (stance) {
    case CouncilReceptionStance::full:
        return AppColors::primary();
    case CouncilReceptionStance::partial:
        return AppColors::textSecondary();
    case CouncilReceptionStance::rejected:
        return AppColors::warning();
    }
    // A value outside the enumeration gets the same neutral colour as partial reception.
    return AppColors::textSecondary();
}
