/*
 * Builds the storage addresses of hymn pictures and lays the catalogue's recordings over a
 * library. The picture functions are plain string work: they match the author against a fragment
 * table or the traditions against a small set, then append a path to hymnPublicStorageBase().
 * applyAudioOverlay is a coroutine that reads catalogue rows, indexes them by hymn id and builds a
 * second appearance list, which replaces the library's when at least one entry differs. No state
 * is shared between calls beyond constant tables.
 */
#include "services/hymns/hymn_media.h"

#include "config/build_config.h"
#include "services/backend/postgrest_query.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The recordings of one catalogue row. An empty member means the row holds no text there, and the
// library's own address then stays.
struct HymnAudioRow
{
    std::optional<QString> general;
    std::optional<QString> piano;
    std::optional<QString> organ;
};

// The fragment has to be in lower case, since it is searched for in a lower-cased author; the key
// is the part of the portrait's file name before "-128.jpg".
struct HymnPortraitRow
{
    QLatin1String fragment;
    QLatin1String key;
};

// Hymn writers whose portraits sit beside the commentators'; the first match wins, so
// longer names go before the surnames they contain.
constexpr HymnPortraitRow kHymnPortraits[] = {
    {QLatin1String("charles wesley"), QLatin1String("charles-wesley")},
    {QLatin1String("wesley, charles"), QLatin1String("charles-wesley")},
    {QLatin1String("wesley"), QLatin1String("john-wesley")},
    {QLatin1String("watts"), QLatin1String("isaac-watts")},
    {QLatin1String("luther"), QLatin1String("martin-luther")},
    {QLatin1String("newton"), QLatin1String("john-newton")},
    {QLatin1String("cowper"), QLatin1String("william-cowper")},
    {QLatin1String("toplady"), QLatin1String("augustus-toplady")},
    {QLatin1String("bonar"), QLatin1String("horatius-bonar")},
    {QLatin1String("crosby"), QLatin1String("fanny-crosby")},
    {QLatin1String("havergal"), QLatin1String("frances-ridley-havergal")},
    {QLatin1String("heber"), QLatin1String("reginald-heber")},
    {QLatin1String("neale"), QLatin1String("john-mason-neale")},
    {QLatin1String("doddridge"), QLatin1String("philip-doddridge")},
    {QLatin1String("montgomery"), QLatin1String("james-montgomery")},
    {QLatin1String("lyte"), QLatin1String("henry-francis-lyte")},
    {QLatin1String("clairvaux"), QLatin1String("bernard-of-clairvaux")},
    {QLatin1String("gerhardt"), QLatin1String("paul-gerhardt")},
    {QLatin1String("winkworth"), QLatin1String("catherine-winkworth")},
    {QLatin1String("baxter"), QLatin1String("richard-baxter")},
    {QLatin1String("bunyan"), QLatin1String("john-bunyan")},
    {QLatin1String("aquinas"), QLatin1String("thomas-aquinas")},
    {QLatin1String("bliss"), QLatin1String("philip-bliss")},
};

// Entries are lower case with spaces, not slugs, because firstPictureTradition compares the
// lower-cased tradition before hymnTraditionSlug has touched it. An entry with a capital would
// match nothing.
const QStringList &hymnTraditionPictureSet()
{
    static const QStringList set{QStringLiteral("lutheran"), QStringLiteral("reformed"), QStringLiteral("anglican"),
        QStringLiteral("catholic"), QStringLiteral("african american")};
    return set;
}

// The order of the hymn's own list decides, not that of the set. The tradition comes back in its
// original case; the slug lower-cases it later.
std::optional<QString> firstPictureTradition(const QStringList &traditions)
{
    for (const QString &tradition : traditions) {
        if (hymnTraditionPictureSet().contains(tradition.toLower())) {
            return tradition;
        }
    }
    return std::nullopt;
}

// "African American" with the suffix "-wide.jpg" ends in
// "/hymnal-covers/traditions/african-american-wide.jpg".
QString hymnTraditionCoverUrl(const QString &tradition, QLatin1String suffix)
{
    return hymnPublicStorageBase() + QStringLiteral("/hymnal-covers/traditions/") + hymnTraditionSlug(tradition) + suffix;
}

// Any value other than a string, null included, gives nullopt, so the overlay leaves that
// recording alone. An empty string still counts as text.
std::optional<QString> hymnAudioText(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    return value.is_string() ? std::optional<QString>(qs(value.get<std::string>())) : std::nullopt;
}

} // namespace

QString hymnPublicStorageBase()
{
    QString base = BuildConfig::supabaseUrl();
    // Trailing slashes go first because the appended path starts with one: a base ending in "//"
    // would otherwise give three in a row.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + QStringLiteral("/storage/v1/object/public");
}

QString hymnTraditionSlug(const QString &tradition)
{
    // Static, so the pattern is built once. The "+" folds a whole run into one hyphen, and runs at
    // either end leave one too: "Reformed (USA)" becomes "reformed-usa-". Letters outside a to z
    // count as separators.
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    return tradition.toLower().replace(others, QStringLiteral("-"));
}

std::optional<QString> authorPortraitUrl(const std::optional<QString> &author)
{
    if (!author || author->isEmpty()) {
        return std::nullopt;
    }
    const QString lower = author->toLower();
    // With "Charles Wesley" the first row matches and the search ends; "John Wesley" passes the
    // two longer fragments and stops at "wesley". Moving that short row up would give both the
    // same portrait.
    for (const HymnPortraitRow &row : kHymnPortraits) {
        if (lower.contains(row.fragment)) {
            return hymnPublicStorageBase() + QStringLiteral("/commentaries/portraits/") + row.key + QStringLiteral("-128.jpg");
        }
    }
    return std::nullopt;
}

std::optional<QString> hymnBackgroundUrl(const std::optional<QString> &author, const QStringList &traditions)
{
    // Tradition before author here, the reverse of hymnPictureUrl. For an author matching "watts"
    // and the tradition "Anglican", this gives "anglican-wide.jpg" while hymnPictureUrl gives
    // "isaac-watts-128.jpg".
    if (const std::optional<QString> tradition = firstPictureTradition(traditions)) {
        return hymnTraditionCoverUrl(*tradition, QLatin1String("-wide.jpg"));
    }
    return authorPortraitUrl(author);
}

std::optional<QString> hymnPictureUrl(const std::optional<QString> &author, const QStringList &traditions)
{
    if (std::optional<QString> portrait = authorPortraitUrl(author)) {
        return portrait;
    }
    if (const std::optional<QString> tradition = firstPictureTradition(traditions)) {
        return hymnTraditionCoverUrl(*tradition, QLatin1String(".jpg"));
    }
    return std::nullopt;
}

// Both parameters are taken by value, so the coroutine holds its own copies while it is suspended
// in the query.
Task<HymnLibrary> applyAudioOverlay(HymnLibrary library, BackendReader backend)
{
    if (!backend.isConfigured()) {
        co_return library;
    }
    PostgrestQuery query(QStringLiteral("hymn_catalog"));
    query.select(QStringLiteral("id, audio_url, audio_url_piano, audio_url_organ"))
        .orFilter({PostgrestCondition::notNull(QStringLiteral("audio_url")), PostgrestCondition::notNull(QStringLiteral("audio_url_piano")),
            PostgrestCondition::notNull(QStringLiteral("audio_url_organ"))});
    auto reading = backend.trySelect(query, kHymnAudioOverlayLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    if (!rows) {
        co_return library;
    }
    QHash<QString, HymnAudioRow> byId;
    for (const Json &row : *rows) {
        // This check also protects the next statement: row["id"] on a const object needs the key
        // to exist, and get<std::string>() throws for another type.
        if (!row.is_object() || !JsonRead::memberOrNull(row, "id").is_string()) {
            continue;
        }
        // insert replaces an earlier entry, so of two rows with the same id the later one counts
        // as a whole; their recordings are not merged.
        byId.insert(qs(row["id"].get<std::string>()),
            HymnAudioRow{hymnAudioText(row, "audio_url"), hymnAudioText(row, "audio_url_piano"), hymnAudioText(row, "audio_url_organ")});
    }
    if (byId.isEmpty()) {
        co_return library;
    }
    // The result goes into a separate list, and std::as_const keeps the loop from detaching the
    // original, so an unchanged library still shares its data with the caller's copy.
    QList<HymnalAppearance> overlaid;
    overlaid.reserve(library.appearances.size());
    bool changed = false;
    for (const HymnalAppearance &appearance : std::as_const(library.appearances)) {
        const auto row = byId.constFind(appearance.hymnId);
        if (row == byId.constEnd()) {
            overlaid.append(appearance);
            continue;
        }
        HymnalAppearance next = appearance;
        // Each recording is decided by itself: a row with just a piano address replaces that one
        // and leaves the general and organ addresses as the library had them.
        next.audioUrl = row->general ? row->general : appearance.audioUrl;
        next.audioUrlPiano = row->piano ? row->piano : appearance.audioUrlPiano;
        next.audioUrlOrgan = row->organ ? row->organ : appearance.audioUrlOrgan;
        // Compared by value, so a catalogue address equal to the library's is no change. Once
        // true, the flag stays true for the rest of the loop.
        changed = changed || next != appearance;
        overlaid.append(next);
    }
    // Nothing differs: the caller keeps the very list it had.
    if (changed) {
        library.appearances = std::move(overlaid);
    }
    co_return library;
}
