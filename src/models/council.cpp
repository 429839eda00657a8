/*
 * Decodes councils from JSON and converts the two council enums to and from their names.
 * Council::fromJson drives the work: it reads its own keys through the small helpers above it and
 * hands nested objects to the other fromJson functions. The helpers differ in what they do with
 * empty text, odd list elements and wrong kinds, so the helper picked for a key sets how tolerant
 * that key is. Nothing here catches an exception, so a throw from a nested record abandons the
 * council being built.
 */
#include "models/council.h"

#include <algorithm>
#include <limits>

namespace {

// Null or missing is empty; any other kind than a string throws.
QString councilText(const Json &json, std::string_view key)
{
    return JsonRead::optionalString(json, key).value_or(QString());
}

// Null, missing or empty is none.
std::optional<QString> councilNonEmptyText(const Json &json, std::string_view key)
{
    std::optional<QString> text = JsonRead::optionalString(json, key);
    // Folding "" into none lets callers test presence alone.
    if (text && text->isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// Any number cut toward zero; null or missing is 0.
int councilNumber(const Json &json, std::string_view key)
{
    const qint64 value = JsonRead::optionalTruncatedInt(json, key).value_or(0);
    // Clamping before the cast keeps large values from wrapping: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A list's elements as text: strings as they are, anything else as it prints (3 is "3",
// true is "true"), never quoted.
QString councilPrintedForm(const Json &value)
{
    // Strings take their own branch because printing a JSON string would add quotes and escapes.
    return value.is_string() ? qs(value.get_ref<const std::string &>()) : toJsonString(value);
}

QStringList councilTextList(const Json &json, std::string_view key)
{
    QStringList texts;
    // A null pointer stands for no list and leaves the result empty. Unlike councilRecords, no
    // element is dropped here, so the result is as long as the list.
    if (const Json *list = JsonRead::optionalList(json, key)) {
        texts.reserve(qsizetype(list->size()));
        for (const Json &element : *list) {
            texts.append(councilPrintedForm(element));
        }
    }
    return texts;
}

// The object elements decoded, the others skipped.
template<typename T>
QList<T> councilRecords(const Json &json, std::string_view key)
{
    QList<T> records;
    if (const Json *list = JsonRead::optionalList(json, key)) {
        for (const Json &element : *list) {
            // Only the element's kind is forgiven: [{"number": 1}, 5] gives one record, but an
            // object with a wrongly typed field still throws from T::fromJson.
            if (element.is_object()) {
                records.append(T::fromJson(element));
            }
        }
    }
    return records;
}

bool councilLiteralTrue(const Json &json, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(json, key);
    // The kind is tested first because get<bool> throws on anything but a boolean. The text "true"
    // and the number 1 therefore count as false, without an error.
    return value.is_boolean() && value.get<bool>();
}

} // namespace

CouncilReceptionStance CouncilReceptionStances::parse(const std::optional<QString> &name)
{
    // An empty optional compares unequal to any text, so a missing name falls through both tests
    // without a check of its own.
    if (name == QLatin1String("full")) {
        return CouncilReceptionStance::full;
    }
    if (name == QLatin1String("rejected")) {
        return CouncilReceptionStance::rejected;
    }
    return CouncilReceptionStance::partial;
}

QString CouncilReceptionStances::name(CouncilReceptionStance stance)
{
    switch (stance) {
    case CouncilReceptionStance::full:
        return QStringLiteral("full");
    case CouncilReceptionStance::partial:
        return QStringLiteral("partial");
    case CouncilReceptionStance::rejected:
        return QStringLiteral("rejected");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it gives
    // the same fallback as parse().
    return QStringLiteral("partial");
}

CouncilDocumentKind CouncilDocumentKinds::parse(const std::optional<QString> &name)
{
    // parse() can return only the kinds listed here, apart from its fallback. A new enumerator
    // needs an entry here as well as a case in name(); without the entry its own name would parse
    // as `letter`.
    static const CouncilDocumentKind kinds[] = {CouncilDocumentKind::definition, CouncilDocumentKind::canons, CouncilDocumentKind::letter,
        CouncilDocumentKind::edict, CouncilDocumentKind::sentence, CouncilDocumentKind::treatise};
    if (name) {
        for (CouncilDocumentKind kind : kinds) {
            // Matching against name() keeps the spellings in one place, so both directions agree.
            // The comparison is exact: "Canons" is not `canons`.
            if (*name == CouncilDocumentKinds::name(kind)) {
                return kind;
            }
        }
    }
    return CouncilDocumentKind::letter;
}

QString CouncilDocumentKinds::name(CouncilDocumentKind kind)
{
    switch (kind) {
    case CouncilDocumentKind::definition:
        return QStringLiteral("definition");
    case CouncilDocumentKind::canons:
        return QStringLiteral("canons");
    case CouncilDocumentKind::letter:
        return QStringLiteral("letter");
    case CouncilDocumentKind::edict:
        return QStringLiteral("edict");
    case CouncilDocumentKind::sentence:
        return QStringLiteral("sentence");
    case CouncilDocumentKind::treatise:
        return QStringLiteral("treatise");
    }
    return QStringLiteral("letter");
}

CouncilCanon CouncilCanon::fromJson(const Json &json)
{
    // Positional initialization follows the field order in the struct. Swapping `epitome` and
    // `why` on one side only would still compile and exchange the two texts.
    return {councilNumber(json, "number"), councilText(json, "epitome"), councilText(json, "why")};
}

CouncilTerm CouncilTerm::fromJson(const Json &json)
{
    CouncilTerm term;
    term.strong = councilNonEmptyText(json, "strong");
    term.gr = councilText(json, "gr");
    term.tr = councilText(json, "tr");
    term.en = councilText(json, "en");
    term.note = councilText(json, "note");
    return term;
}

CouncilDocument CouncilDocument::fromJson(const Json &json)
{
    CouncilDocument document;
    document.kind = CouncilDocumentKinds::parse(JsonRead::optionalString(json, "kind"));
    document.title = councilText(json, "title");
    document.by = councilText(json, "by");
    document.source = councilText(json, "source");
    // These two ids skip the empty-to-none step because isAvailable() tests presence only: a
    // "documentId" of "" still makes a document that is not pending available.
    document.documentId = JsonRead::optionalString(json, "documentId");
    document.letterId = JsonRead::optionalString(json, "letterId");
    document.pending = councilLiteralTrue(json, "pending");
    return document;
}

CouncilFigure CouncilFigure::fromJson(const Json &json)
{
    CouncilFigure figure;
    figure.authorId = councilText(json, "authorId");
    figure.name = councilText(json, "name");
    figure.role = councilText(json, "role");
    figure.letterSlug = councilNonEmptyText(json, "letterSlug");
    return figure;
}

CouncilAftermath CouncilAftermath::fromJson(const Json &json)
{
    CouncilAftermath after;
    // Returning early means an `after` that is a text or a list yields empty fields, where a wrong
    // kind elsewhere would throw.
    if (!json.is_object()) {
        return after;
    }
    after.split = councilText(json, "split");
    after.language = councilText(json, "language");
    if (const Json *list = JsonRead::optionalList(json, "communions")) {
        for (const Json &pair : *list) {
            // Each entry is a pair of name and flag, and the size test must come before pair[1] is
            // touched. ["A", true] is received, ["A", 1] is kept but not received, ["A"] is
            // skipped, and elements past the second are ignored.
            if (pair.is_array() && pair.size() >= 2) {
                after.communions.append({councilPrintedForm(pair[0]), pair[1].is_boolean() && pair[1].get<bool>()});
            }
        }
    }
    return after;
}

Council Council::fromJson(const Json &json)
{
    Council council;
    council.id = councilText(json, "id");
    council.numeral = councilText(json, "numeral");
    council.ordinal = councilNumber(json, "ordinal");
    council.name = councilText(json, "name");
    council.year = councilNumber(json, "year");
    council.yearLabel = councilText(json, "yearLabel");
    council.city = councilText(json, "city");
    council.convener = councilText(json, "convener");
    council.bishops = councilText(json, "bishops");
    council.question = councilText(json, "question");
    council.ruling = councilText(json, "ruling");
    council.rulingPull = councilText(json, "rulingPull");
    council.condemned = councilTextList(json, "condemned");
    council.condemnedGloss = councilText(json, "condemnedGloss");
    // Read as a number of its own, not counted from `canonHighlights`, so the two need not agree.
    council.canons = councilNumber(json, "canons");
    council.canonsNote = councilText(json, "canonsNote");
    council.canonHighlights = councilRecords<CouncilCanon>(json, "canonHighlights");
    // Keeps "" apart from none, a difference councilText erases for `canonsNote`.
    council.canonsSuppliedNote = JsonRead::optionalString(json, "canonsSuppliedNote");
    council.terms = councilRecords<CouncilTerm>(json, "terms");
    council.documents = councilRecords<CouncilDocument>(json, "documents");
    council.figures = councilRecords<CouncilFigure>(json, "figures");
    council.after = CouncilAftermath::fromJson(JsonRead::memberOrNull(json, "after"));
    council.topicIds = councilTextList(json, "topicIds");
    council.reception = councilText(json, "reception");
    council.receptionStance = CouncilReceptionStances::parse(JsonRead::optionalString(json, "receptionStance"));
    council.hidden = councilLiteralTrue(json, "hidden");
    return council;
}

QList<CouncilDocument> Council::availableDocuments() const
{
    // Shares its test with pendingDocuments(), so every document lands in exactly one of the two
    // lists. Both return copies built anew on each call.
    QList<CouncilDocument> available;
    for (const CouncilDocument &document : documents) {
        if (document.isAvailable()) {
            available.append(document);
        }
    }
    return available;
}

QList<CouncilDocument> Council::pendingDocuments() const
{
    QList<CouncilDocument> pending;
    for (const CouncilDocument &document : documents) {
        // Includes documents that are not flagged pending but name neither a document nor a
        // letter.
        if (!document.isAvailable()) {
            pending.append(document);
        }
    }
    return pending;
}
