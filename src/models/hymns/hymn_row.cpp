/*
 * Turns one hymn's JSON object into the hymn, hymnal, appearance, tune, passages and links it
 * describes. HymnRow::read first checks the type of each known key, then fills the hymn, since the
 * later parts copy its id, and last reads the two nested lists through the helpers here. A wrong
 * type throws, so a caller gets a complete row or none. The two free functions at the end do not
 * throw on a wrong shape: they answer with nullopt or leave out what does not fit.
 */
#include "models/hymns/hymn_row.h"

namespace {

// Also holds keys that fill no field, such as "score_url" and "tune_composer"; being listed here
// is what gets them type-checked.
constexpr const char *kHymnRowTextKeys[] = {"id", "title", "first_line", "author", "meter", "lyrics", "kind", "score_url",
    "hymnal_short_code", "hymnal_name", "hymnal_tradition", "hymn_number", "tune_short_code", "tune_name", "tune_composer", "audio_url",
    "audio_url_piano", "audio_url_organ"};
// "hymnal_year" and "tune_year" are likewise checked and not kept.
constexpr const char *kHymnRowIntKeys[] = {"year_written", "psalm_number", "version", "hymnal_year", "tune_year"};

// Keeps absence apart from zero: a missing number stays nullopt, and the caller picks the default,
// such as 1 for "version".
std::optional<int> hymnRowInt(const Json &object, std::string_view key)
{
    const std::optional<qint64> value = JsonRead::optionalInt(object, key);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// Treats an empty text like a missing one, so a blank short code makes no hymnal or tune. A value
// of the wrong type still throws in optionalString.
std::optional<QString> nonEmptyHymnRowText(const Json &object, std::string_view key)
{
    std::optional<QString> value = JsonRead::optionalString(object, key);
    if (value && value->isEmpty()) {
        return std::nullopt;
    }
    return value;
}

QList<HymnScriptureRef> readHymnScriptureRefs(const Json &row, const QString &hymnId, qsizetype refsSoFar)
{
    QList<HymnScriptureRef> refs;
    const Json &list = JsonRead::memberOrNull(row, "hymn_scripture_index");
    if (!list.is_array()) {
        return refs;
    }
    // Each element is read in full before it is judged, and only a non-object is passed over
    // without a type check.
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<QString> bookId = JsonRead::optionalString(element, "book_id");
        const std::optional<int> chapterStart = hymnRowInt(element, "chapter_start");
        // Checked before skipping, so a mistyped value fails whatever else is missing.
        const std::optional<int> verseStart = hymnRowInt(element, "verse_start");
        const std::optional<int> chapterEnd = hymnRowInt(element, "chapter_end");
        const std::optional<int> verseEnd = hymnRowInt(element, "verse_end");
        const std::optional<QString> refType = JsonRead::optionalString(element, "ref_type");
        // The result is dropped on purpose; the call is there for its type check.
        JsonRead::optionalString(element, "source");
        const std::optional<QString> ownId = JsonRead::optionalString(element, "id");
        if (!bookId || !chapterStart) {
            continue;
        }
        HymnScriptureRef ref;
        // The number counts the references already kept, those with their own id included. With
        // refsSoFar 5 and hymn "h1", if the first element has an id, the second lacks "book_id"
        // and the third has neither fault nor id, the third is named "h1-6".
        ref.id = ownId ? *ownId : QStringLiteral("%1-%2").arg(hymnId).arg(refsSoFar + refs.size());
        ref.hymnId = hymnId;
        ref.bookId = *bookId;
        ref.chapterStart = *chapterStart;
        ref.verseStart = verseStart;
        ref.chapterEnd = chapterEnd;
        ref.verseEnd = verseEnd;
        // The default replaces only a missing type; an empty text is kept as it is.
        ref.refType = refType.value_or(QStringLiteral("primary"));
        refs.append(ref);
    }
    return refs;
}

QList<HymnExternalLink> readHymnExternalLinks(const Json &row, const QString &hymnId)
{
    QList<HymnExternalLink> links;
    const Json &list = JsonRead::memberOrNull(row, "hymn_external_links");
    if (!list.is_array()) {
        return links;
    }
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        const Json &url = JsonRead::memberOrNull(element, "url");
        // The address is tested before the other keys, so a link without a usable one is dropped
        // even if its "platform" or "sort_order" is mistyped. This differs from the passages
        // above, where a mistyped value throws first. A "url" that is not text is skipped too, not
        // reported.
        if (!url.is_string() || url.get<std::string>().empty()) {
            continue;
        }
        Json copy = element;
        copy["hymn_id"] = ss(hymnId);
        HymnExternalLink link;
        link.hymnId = hymnId;
        link.platform = hymnPlatformFromWire(JsonRead::optionalString(copy, "platform"));
        link.url = JsonRead::requiredString(copy, "url");
        link.performer = JsonRead::optionalString(copy, "performer");
        JsonRead::optionalString(copy, "notes");
        link.sortOrder = hymnRowInt(copy, "sort_order").value_or(0);
        links.append(link);
    }
    return links;
}

} // namespace

// Does not advance refsSoFar itself. Between rows the caller must add the size of scriptureRefs,
// or generated ids repeat: two rows of hymn "h1" both read with 0 would each name their first
// reference "h1-0".
HymnRow HymnRow::read(const Json &row, qsizetype refsSoFar)
{
    JsonRead::requireObject(row, "hymn row");
    // Checking up front makes a mistyped value fail in every row, even where the key would not be
    // read below, such as "hymn_number" in a row without a hymnal.
    for (const char *key : kHymnRowTextKeys) {
        JsonRead::optionalString(row, key);
    }
    for (const char *key : kHymnRowIntKeys) {
        JsonRead::optionalInt(row, key);
    }

    HymnRow result;
    Hymn &hymn = result.hymn;
    hymn.id = JsonRead::requiredString(row, "id");
    // The placeholder stands in for a missing title only; an empty title stays empty.
    hymn.title = JsonRead::optionalString(row, "title").value_or(QStringLiteral("(untitled)"));
    hymn.firstLine = JsonRead::optionalString(row, "first_line");
    hymn.author = JsonRead::optionalString(row, "author");
    hymn.yearWritten = hymnRowInt(row, "year_written");
    hymn.meter = JsonRead::optionalString(row, "meter");
    hymn.kind = hymnKindFromWire(JsonRead::optionalString(row, "kind"));
    hymn.psalmNumber = hymnRowInt(row, "psalm_number");
    hymn.lyrics = JsonRead::optionalString(row, "lyrics");
    hymn.version = hymnRowInt(row, "version").value_or(1);

    const std::optional<QString> tuneCode = nonEmptyHymnRowText(row, "tune_short_code");
    if (tuneCode) {
        // A tune without a name shows its code instead, and so does a hymnal below.
        result.tune = Tune{*tuneCode, JsonRead::optionalString(row, "tune_name").value_or(*tuneCode)};
    }
    // The hymnal and the appearance are set together or not at all, so code that finds one may
    // rely on the other. A row with a tune but no hymnal gives the tune and no appearance.
    if (const std::optional<QString> hymnalCode = nonEmptyHymnRowText(row, "hymnal_short_code")) {
        result.hymnal = HymnalSource{*hymnalCode, *hymnalCode, JsonRead::optionalString(row, "hymnal_name").value_or(*hymnalCode),
            JsonRead::optionalString(row, "hymnal_tradition").value_or(QStringLiteral("unknown"))};
        HymnalAppearance appearance;
        appearance.hymnalShortCode = *hymnalCode;
        appearance.hymnId = hymn.id;
        appearance.tuneShortCode = JsonRead::optionalString(row, "tune_short_code");
        appearance.hymnNumber = JsonRead::optionalString(row, "hymn_number");
        appearance.audioUrl = JsonRead::optionalString(row, "audio_url");
        appearance.audioUrlPiano = JsonRead::optionalString(row, "audio_url_piano");
        appearance.audioUrlOrgan = JsonRead::optionalString(row, "audio_url_organ");
        result.appearance = appearance;
    }
    result.scriptureRefs = readHymnScriptureRefs(row, hymn.id, refsSoFar);
    result.externalLinks = readHymnExternalLinks(row, hymn.id);
    return result;
}

// Looks at the id alone, so a row that HymnRow::read would reject for another key still gives its
// id. An empty text id comes back as an empty string, not as nullopt.
std::optional<QString> hymnRowId(const Json &row)
{
    if (!row.is_object()) {
        return std::nullopt;
    }
    const Json &id = JsonRead::memberOrNull(row, "id");
    if (!id.is_string()) {
        return std::nullopt;
    }
    return qs(id.get<std::string>());
}

QList<Json> hymnRowsOfHymnalFile(const Json &file)
{
    QList<Json> rows;
    if (!file.is_object()) {
        return rows;
    }
    const Json &hymns = JsonRead::memberOrNull(file, "hymns");
    if (!hymns.is_array()) {
        return rows;
    }
    // Elements are copied without looking inside them; a mistyped key shows up only when
    // HymnRow::read gets the row.
    for (const Json &element : hymns) {
        if (element.is_object()) {
            rows.append(element);
        }
    }
    return rows;
}
