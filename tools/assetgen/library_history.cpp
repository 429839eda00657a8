/*
 * Builds three JSON lists of people, creeds and hymns, each entry with a year to place it by, plus
 * a manifest of the inputs and counts. generateLibraryHistory() reads the hymn catalogue, then the
 * commentary list, the letter collections and the confession documents, and collects entries in
 * maps keyed by id. The hymn catalogue comes before the letters because its names are recorded in
 * a name index through which a letter writer joins an existing person. The helpers in
 * LibraryHistoryAssets turn a credit such as "Luther, Martin (1483-1546)" into a name, a life span
 * and an id. Nothing is written until all inputs have been read.
 */
#include "library_history.h"

#include "commentary_generator.h"
#include "confession_documents.h"
#include "openhymnal_scores.h"
#include "source_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace {

const QString kHistoryPeople = QStringLiteral("assets/history/people.json");
const QString kHistoryCreeds = QStringLiteral("assets/history/creeds.json");
const QString kHistoryHymns = QStringLiteral("assets/history/hymns.json");
const QString kHistoryManifest = QStringLiteral("assets/history/generated-manifest.json");

// Written word for word into the manifest, so it has to change together with DatedCredit::anchor()
// and the steps in generateLibraryHistory() that set an anchor.
const char *const kHistoryAnchorRule = "a person's anchor is the year they turned 40, or their death year when that came first; "
                                       "a letter writer's is the letter collection's author_year; a commentary author's the first "
                                       "year of the commentary's catalogue period; a creed's its Metadata Year; a hymn's its "
                                       "text author's";
const char *const kHistoryLicence = "public domain: the Open Hymnal metadata, the Creeds.json and reformed_standards_api "
                                    "metadata, the early-church letter collections of HistoricalChristianFaith/Writings-Database "
                                    "and the SWORD commentary modules' catalogue data";

// One entry on its way into a shelf file, by id.
using HistoryShelf = QMap<QString, Json>;

// The map iterates in key order, which gives the list its sorting by id and makes the output
// independent of the order of the inputs. An empty shelf gives an empty list, not a missing
// member.
Json historyItems(const HistoryShelf &shelf)
{
    Json items = Json::array();
    for (const Json &item : shelf) {
        items.push_back(item);
    }
    return Json{{"items", std::move(items)}};
}

// A value that is not a JSON string reads as empty, just like an absent one. A year given as a
// JSON number therefore counts as no year for the callers.
QString historyText(const Json &record, const char *key)
{
    const Json &value = JsonRead::memberOrNull(record, key);
    return value.is_string() ? qs(value.get<std::string>()).trimmed() : QString();
}

// Numbering starts at 2 and takes the first free number: with "john-smith" and "john-smith-2" on
// the shelf, the next one becomes "john-smith-3". The caller must insert the entry before it asks
// for another id.
QString historyUniqueId(const HistoryShelf &shelf, const QString &base)
{
    QString id = base;
    for (int n = 2; shelf.contains(id); ++n) {
        id = base + QLatin1Char('-') + QString::number(n);
    }
    return id;
}

Json historyPerson(const QString &id, const QString &name, int anchor)
{
    return Json{{"id", ss(id)}, {"name", ss(name)}, {"anchor", anchor}, {"entity", "person"}};
}

// Both events are written even when a year is approximate; the circa flag beside the year carries
// that.
Json historyLifeEvents(const LibraryHistoryAssets::DatedCredit &credit)
{
    return Json::array({Json{{"year", credit.born}, {"text", "Born"}, {"circa", credit.bornCirca}},
        Json{{"year", credit.died}, {"text", "Died"}, {"circa", credit.diedCirca}}});
}

// The first four-digit (or shorter) year of a catalogue period: "1869–1885" -> 1869.
std::optional<int> historyFirstYear(const QString &period)
{
    // The first run of digits wins wherever it stands in the text. A period without a digit gives
    // none, and the commentary's author is then left out.
    static const QRegularExpression year(QStringLiteral("\\d{1,4}"));
    const QRegularExpressionMatch match = year.match(period);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured().toInt();
}

Json historySource(const SourceInput &input)
{
    return Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}};
}

} // namespace

namespace LibraryHistoryAssets {

std::optional<DatedCredit> readDatedCredit(const QString &credit)
{
    // Splits the credit into the name and its last parenthesis, which has to end the text and hold
    // no other parenthesis. At least one visible character must come before it, so a credit of
    // years alone is refused.
    static const QRegularExpression pattern(QStringLiteral("^(.*\\S)\\s*\\(([^()]*)\\)\\s*$"));
    // Groups 1 to 3 are the birth side (circa mark, year, alternative year), groups 4 to 6 the
    // same for the death side. In "1181/1182-1226" group 2 is 1181, group 3 "/1182" and group 5
    // 1226: the first of two years is taken and the birth is marked approximate. Only a plain
    // hyphen joins the years, and a span with one end open does not match.
    static const QRegularExpression span(QStringLiteral("^(circa |c\\. )?(\\d{1,4})(/\\d{1,4})?-(circa |c\\. )?(\\d{1,4})(/\\d{1,4})?$"));
    const QRegularExpressionMatch parts = pattern.match(credit.trimmed());
    if (!parts.hasMatch()) {
        return std::nullopt;
    }
    const QString years = parts.captured(2).trimmed();
    const QRegularExpressionMatch dates = span.match(years);
    if (!dates.hasMatch()) {
        return std::nullopt;
    }
    DatedCredit dated;
    dated.name = readingOrder(parts.captured(1));
    dated.born = dates.captured(2).toInt();
    dated.died = dates.captured(5).toInt();
    // "circa" before the first year dates the whole span.
    dated.bornCirca = !dates.captured(1).isEmpty() || !dates.captured(3).isEmpty();
    dated.diedCirca = !dates.captured(1).isEmpty() || !dates.captured(4).isEmpty() || !dates.captured(6).isEmpty();
    dated.period = QString(years).replace(QLatin1Char('-'), QChar(0x2013));
    // Refuses spans that run backwards, such as a shortened "1207-74", which would read as a death
    // in the year 74 and give an anchor long before the birth.
    if (dated.died < dated.born) {
        return std::nullopt;
    }
    return dated;
}

// Takes the text before the first comma as the surname and joins the remaining parts, in their
// order, in front of it. "Oatman, Jr., Johnson" splits into three parts: "Jr." becomes the suffix,
// "Johnson" the given name, and the result is "Johnson Oatman Jr.". With nothing after the comma
// the surname stands alone.
QString readingOrder(const QString &name)
{
    QStringList parts = name.split(QLatin1Char(','));
    if (parts.size() < 2) {
        return name.trimmed();
    }
    for (QString &part : parts) {
        part = part.trimmed();
    }
    const QString surname = parts.takeFirst();
    // A generation written as its own part ("Oatman, Jr., Johnson") or after the given
    // names ("Bickersteth, Edward Henry Jr.") goes to the end.
    static const QRegularExpression generation(QStringLiteral("(?:^|\\s+)(Jr\\.|Sr\\.)$"));
    QString suffix;
    QStringList given;
    for (const QString &part : parts) {
        const QRegularExpressionMatch match = generation.match(part);
        // Only the first generation mark is moved; once the suffix is set, a later part stays
        // among the given names as it is. The text before the mark is kept, so "Edward Henry Jr."
        // still gives "Edward Henry".
        if (match.hasMatch() && suffix.isEmpty()) {
            suffix = QLatin1Char(' ') + match.captured(1);
            const QString rest = part.left(match.capturedStart()).trimmed();
            if (!rest.isEmpty()) {
                given.append(rest);
            }
        } else if (!part.isEmpty()) {
            given.append(part);
        }
    }
    const QString givenNames = given.join(QLatin1Char(' '));
    return (givenNames.isEmpty() ? surname : givenNames + QLatin1Char(' ') + surname) + suffix;
}

// Lower case comes first because the pattern keeps only a-z and the digits. A final full stop
// would leave a hyphen at the end ("Jr." gives "jr-"), hence the trimming. Accented letters also
// turn into hyphens, so different names can give one id; historyUniqueId() tells them apart.
QString personId(const QString &name)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString id = name.toLower().replace(others, QStringLiteral("-"));
    while (id.startsWith(QLatin1Char('-'))) {
        id.remove(0, 1);
    }
    while (id.endsWith(QLatin1Char('-'))) {
        id.chop(1);
    }
    return id;
}

QStringList credits(const QString &field)
{
    // Blank pieces are dropped, so "A; ; B;" gives two credits and an empty field gives an empty
    // list, which the hymn step tests before it takes the first.
    QStringList list;
    for (const QString &part : field.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty()) {
            list.append(part.trimmed());
        }
    }
    return list;
}

} // namespace LibraryHistoryAssets

QStringList generateLibraryHistory(const LibraryHistoryInputs &inputs, AssetWriter &writer)
{
    using namespace LibraryHistoryAssets;
    QStringList skipped;
    Json sources = Json::array();
    HistoryShelf people;
    HistoryShelf creeds;
    HistoryShelf hymns;
    // Person ids by name in reading order, so that a name met again joins its entry.
    QMap<QString, QString> personByName;
    int datedCredits = 0;

    // The Open Hymnal: every dated credit is a person, every hymn with a dated text author a hymn.
    const QString hymnal = inputs.data + QStringLiteral("/hymns_openhymnal/openhymnal_hymns.json");
    // The folder is tested for being empty because the path would otherwise start at the root of
    // the file system.
    if (!inputs.data.isEmpty() && QFileInfo::exists(hymnal)) {
        sources.push_back(historySource(SourceFiles::describeFile(hymnal, QStringLiteral("hymns_openhymnal/openhymnal_hymns.json"))));
        const Json catalog = parseJson(SourceFiles::readJson(hymnal));
        for (const Json &record : catalog) {
            for (const char *field : {"author", "translator", "composer"}) {
                for (const QString &credit : credits(historyText(record, field))) {
                    const std::optional<DatedCredit> dated = readDatedCredit(credit);
                    // The name alone decides who is the same person: the first dated credit met
                    // supplies the span, and later credits of that name are passed over even when
                    // their years differ. Undated credits make no entry.
                    if (!dated || personByName.contains(dated->name)) {
                        continue;
                    }
                    const QString id = historyUniqueId(people, personId(dated->name));
                    Json person = historyPerson(id, dated->name, dated->anchor());
                    person["period"] = ss(dated->period);
                    person["events"] = historyLifeEvents(*dated);
                    people.insert(id, std::move(person));
                    personByName.insert(dated->name, id);
                    ++datedCredits;
                }
            }
            const QString author = historyText(record, "author");
            const QStringList authors = credits(author);
            // Only the first author dates the hymn. When that one has no readable life span the
            // hymn is left out, even if a later author has one; the full author field is still
            // what the entry shows.
            const std::optional<DatedCredit> textAuthor = authors.isEmpty() ? std::nullopt : readDatedCredit(authors.first());
            if (!textAuthor) {
                continue;
            }
            const QString id = openHymnalId(QFileInfo(historyText(record, "file")).fileName());
            // Inserting under an id already present replaces the earlier hymn, so two records with
            // the same file name leave one entry, the later one.
            hymns.insert(id,
                Json{{"id", ss(id)}, {"name", ss(historyText(record, "title"))}, {"anchor", textAuthor->anchor()},
                    {"period", ss(textAuthor->period)}, {"author", ss(author)}});
        }
    } else {
        skipped.append(QStringLiteral("history: shared data hymns_openhymnal absent: no hymn writers and no hymns"));
    }

    // The authors of the hosted commentaries, dated by their catalogue period.
    int commentaryAuthors = 0;
    for (const CommentarySpec &spec : commentarySpecs()) {
        const std::optional<int> year = historyFirstYear(spec.period);
        if (!year) {
            continue;
        }
        // Commentary authors are not entered in the name index. Each commentary with a dated
        // period therefore gets its own person, with a numbered id when the name is taken, and
        // keeps its own link to the commentary.
        const QString id = historyUniqueId(people, personId(spec.author));
        Json person = historyPerson(id, spec.author, *year);
        person["period"] = ss(spec.period);
        person["commentary"] = ss(spec.id);
        people.insert(id, std::move(person));
        ++commentaryAuthors;
    }

    // The early-church letter writers; one already present takes its letters instead.
    int letterWriters = 0;
    const QString collections = inputs.data + QStringLiteral("/letters_early_church/collections.json");
    if (!inputs.data.isEmpty() && QFileInfo::exists(collections)) {
        sources.push_back(historySource(SourceFiles::describeFile(collections, QStringLiteral("letters_early_church/collections.json"))));
        const Json index = parseJsonObject(SourceFiles::readJson(collections));
        for (const Json &collection : JsonRead::requiredList(index, "collections")) {
            const QString author = JsonRead::requiredString(collection, "author").trimmed();
            const QString collectionId = JsonRead::requiredString(collection, "id");
            const auto known = personByName.constFind(author);
            Json *person = nullptr;
            if (known != personByName.constEnd()) {
                // The pointer refers into the map and is used before the next insertion. A writer
                // already known keeps the anchor and life events of the earlier entry and gains
                // only the letter members.
                person = &people[*known];
            } else {
                const QString id = historyUniqueId(people, personId(author));
                people.insert(id, historyPerson(id, author, int(JsonRead::requiredInt(collection, "author_year"))));
                // Recorded at once, so that a second collection by the same writer finds this
                // entry instead of adding another person.
                personByName.insert(author, id);
                person = &people[id];
                ++letterWriters;
            }
            (*person)["letters"] = ss(collectionId);
            (*person)["lettersAuthor"] = ss(author);
        }
    } else {
        skipped.append(QStringLiteral("history: shared data letters_early_church absent: no letter writers"));
    }

    // The confession documents that carry their metadata, under the confession library's ids.
    for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
        const QString path = inputs.data + QLatin1Char('/') + spec.input;
        // The cheap tests come before the file is touched. A document in another format or absent
        // from the folder is passed over without a line of its own.
        if (inputs.data.isEmpty() || !ConfessionDocuments::readsCreedsJson(spec) || !QFileInfo(path).isFile()) {
            continue;
        }
        const Json document = parseJson(SourceFiles::readJson(path));
        const Json *metadata = document.is_object() ? JsonRead::optionalObject(document, "Metadata") : nullptr;
        bool yearRead = false;
        // The whole text must be a number: "1647" is read, while "c. 1647" or an absent year
        // leaves yearRead false. The flag is needed because toInt() answers 0 on failure. The
        // metadata pointer refers into the document, which has to live to the end of this round.
        const int year = metadata ? historyText(*metadata, "Year").toInt(&yearRead) : 0;
        if (!metadata || !yearRead) {
            continue;
        }
        // Added only once the document is accepted, so the manifest lists no confession file that
        // gave no creed.
        sources.push_back(historySource(SourceFiles::describeFile(path, spec.input)));
        QStringList authors;
        if (const Json *list = JsonRead::optionalList(*metadata, "Authors")) {
            for (const Json &name : *list) {
                if (name.is_string()) {
                    authors.append(qs(name.get<std::string>()).trimmed());
                }
            }
        }
        const QString location = historyText(*metadata, "Location");
        const QString url = historyText(*metadata, "SourceUrl");
        Json creed{{"id", ss(spec.id)}, {"name", ss(historyText(*metadata, "Title"))}, {"anchor", year},
            {"summary", ss(historyText(*metadata, "OriginStory"))}, {"abbreviation", ss(spec.abbreviation)}, {"kind", ss(spec.kind)},
            {"tradition", ss(spec.tradition)}, {"author", ss(authors.join(QStringLiteral("; ")))},
            {"events",
                Json::array({Json{{"year", year},
                    {"text", ss(location.isEmpty() ? QStringLiteral("Written") : QStringLiteral("Written in ") + location)}}})}};
        if (!url.isEmpty()) {
            creed["sources"] = Json::array({Json{{"title", "Source text"}, {"url", ss(url)}}});
        }
        creeds.insert(spec.id, std::move(creed));
    }
    if (creeds.isEmpty()) {
        skipped.append(QStringLiteral("history: no confession document with its metadata: no creeds"));
    }

    // All three lists are written even when empty, so an absent input replaces an earlier list
    // with an empty one. The manifest follows, with the counts taken from the finished maps.
    writer.writeFile(kHistoryPeople, toJsonBytes(historyItems(people)));
    writer.writeFile(kHistoryCreeds, toJsonBytes(historyItems(creeds)));
    writer.writeFile(kHistoryHymns, toJsonBytes(historyItems(hymns)));
    writer.writeFile(kHistoryManifest,
        toJsonBytes(Json{{"inputs", std::move(sources)}, {"licence", kHistoryLicence}, {"anchor_rule", kHistoryAnchorRule},
            {"names", "\"Surname, Given\" credits are named \"Given Surname\"; a trailing Jr. or Sr. stays at the end"},
            {"counts",
                Json{{"people", people.size()}, {"dated_hymnal_persons", datedCredits}, {"commentary_authors", commentaryAuthors},
                    {"letter_writers_added", letterWriters}, {"creeds", creeds.size()}, {"hymns", hymns.size()}}},
            {"skipped", jsonStringList(skipped)}}));
    if (inputs.print) {
        inputs.print(
            QStringLiteral("[assetgen] history: %1 people, %2 creeds, %3 hymns").arg(people.size()).arg(creeds.size()).arg(hymns.size()));
    }
    return skipped;
}
