#include "letter_collections.h"

#include "commentary_assets.h"
#include "generator_failure.h"
#include "letter_footnotes.h"
#include "source_files.h"
#include "staged_output.h"

#include "services/downloads/gunzip.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

const QString kLettersDataFolder = QStringLiteral("letters_early_church");
const QString kLettersBucketFolder = QStringLiteral("packs/letters");
const QString kLettersSeed = QStringLiteral("seed/letters.json");
const QString kLettersManifest = QStringLiteral("assets/letters/generated-manifest.json");
const QString kLettersFootnotes = QStringLiteral("paragraph_notes.tsv");
// The numbering the footnotes' references were read against.
const QString kLettersVersification = QStringLiteral("bsb/bsb_verses.tsv");
// The emulator puts its own address in place of this when it loads a seed file.
const QString kLettersBucketUrl = QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/letters/");
const char *const kLettersLicence = "public domain: the Ante-Nicene and Nicene and Post-Nicene Fathers translations (1885-1900), "
                                    "as mirrored by HistoricalChristianFaith/Writings-Database (\"All works in this repo are in "
                                    "the public domain.\")";

struct PreparedLetterCollection
{
    QString id;
    QString author;
    int authorYear = 0;
    QString tradition;
    QString title;
    SourceInput input;
    QByteArray bytes;
    QByteArray gz;
    int letters = 0;
    int paragraphs = 0;
    std::optional<int> firstYear;
    std::optional<int> lastYear;
    QString source;
    QString sourceUrl;
    int references = 0;
    int lettersWithReference = 0;
    int paragraphsWithReference = 0;
};

// The footnotes of every letter and what the collections took of them.
struct LetterFootnoteUse
{
    const LetterFootnotes *notes = nullptr;
    QSet<QString> placed;
};

QString letterCollectionKilobytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// A text, or null for null and absent members (the input writes null for "none").
Json letterTextOrNull(const Json &object, std::string_view key)
{
    return jsonOrNull(JsonRead::optionalString(object, key));
}

Json letterSectionJson(const Json &section)
{
    Json paragraphs = Json::array();
    for (const Json &paragraph : JsonRead::requiredList(section, "paragraphs")) {
        paragraphs.push_back(ss(JsonRead::asString(paragraph, "paragraph")));
    }
    return Json{{"id", ss(JsonRead::requiredString(section, "id"))}, {"label", letterTextOrNull(section, "label")},
        {"paragraphs", std::move(paragraphs)}};
}

// The letter's footnote references in the form the app reads a letter's "scripture_refs":
// each with the section and the paragraph (its index in the section) whose text carries the
// note, the note's text as the reference's source. A note naming a section the letter lacks
// or a paragraph past the section's end stops the run with the letter id.
Json letterScriptureRefs(const QString &letterId, const Json &sections, LetterFootnoteUse &use, PreparedLetterCollection &item)
{
    Json refs = Json::array();
    if (!use.notes) {
        return refs;
    }
    const auto found = use.notes->byLetter.constFind(letterId);
    if (found == use.notes->byLetter.cend()) {
        return refs;
    }
    use.placed.insert(letterId);
    QSet<QString> paragraphs;
    for (const LetterFootnote &note : *found) {
        const Json *section = nullptr;
        for (const Json &candidate : sections) {
            if (qs(candidate["id"].get<std::string>()) == note.sectionId) {
                section = &candidate;
            }
        }
        if (!section) {
            failGeneration(QStringLiteral("letters: letter %1 has no section %2 for its note %3").arg(letterId, note.sectionId).arg(note.note));
        }
        const qsizetype count = qsizetype((*section)["paragraphs"].size());
        if (note.paragraph >= count) {
            failGeneration(QStringLiteral("letters: letter %1, section %2 has %3 paragraphs; its note %4 names paragraph index %5")
                               .arg(letterId, note.sectionId)
                               .arg(count)
                               .arg(note.note)
                               .arg(note.paragraph));
        }
        for (const LetterFootnoteReference &ref : note.references) {
            const bool range = ref.verseEnd != ref.verseStart;
            refs.push_back(Json{{"letter_id", ss(letterId)}, {"section_id", ss(note.sectionId)}, {"paragraph", note.paragraph},
                {"book_id", ss(ref.bookId)}, {"chapter_start", ref.chapter}, {"verse_start", ref.verseStart},
                {"chapter_end", range ? Json(ref.chapter) : Json(nullptr)}, {"verse_end", range ? Json(ref.verseEnd) : Json(nullptr)},
                {"ref_type", "footnote"}, {"source", ss(note.text)}});
            paragraphs.insert(note.sectionId + QLatin1Char('/') + QString::number(note.paragraph));
        }
    }
    item.references += int(refs.size());
    item.lettersWithReference += refs.empty() ? 0 : 1;
    item.paragraphsWithReference += int(paragraphs.size());
    return refs;
}

PreparedLetterCollection prepareLetterCollection(const Json &entry, const QDir &folder, LetterFootnoteUse &footnotes)
{
    PreparedLetterCollection item;
    item.id = JsonRead::requiredString(entry, "id");
    if (!QRegularExpression(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$")).match(item.id).hasMatch()) {
        failGeneration(QStringLiteral("letters: collection id \"%1\" is no plain file name").arg(item.id));
    }
    item.author = JsonRead::requiredString(entry, "author");
    item.authorYear = int(JsonRead::requiredInt(entry, "author_year"));
    item.tradition = JsonRead::requiredString(entry, "tradition");
    item.title = JsonRead::requiredString(entry, "collection");
    const QString relative = JsonRead::requiredString(entry, "file");
    const QString path = folder.filePath(relative);
    const QByteArray input = SourceFiles::readJson(path);
    item.input = {kLettersDataFolder + QLatin1Char('/') + relative, SourceFiles::sha256(input)};

    const Json document = parseJsonObject(input);
    QStringList series = JsonRead::stringListOr(document, "series", {});
    Json letters = Json::array();
    for (const Json &letter : JsonRead::requiredList(document, "letters")) {
        JsonRead::requireObject(letter, "letter");
        const QString id = JsonRead::requiredString(letter, "id");
        const QString title = JsonRead::requiredString(letter, "title");
        const QString page = JsonRead::stringOr(letter, "upstream_source", QString());
        QString source = LetterCollections::editionOfPage(page);
        if (source.isEmpty() && !series.isEmpty()) {
            source = LetterCollections::editionOfPage(series.first() + QLatin1Char('/'));
        }
        const std::optional<qint64> year = JsonRead::optionalInt(letter, "year_written");
        if (year) {
            item.firstYear = std::min(item.firstYear.value_or(int(*year)), int(*year));
            item.lastYear = std::max(item.lastYear.value_or(int(*year)), int(*year));
        }
        Json sections = Json::array();
        for (const Json &section : JsonRead::requiredList(letter, "sections")) {
            sections.push_back(letterSectionJson(section));
            item.paragraphs += int(sections.back()["paragraphs"].size());
        }
        Json refs = letterScriptureRefs(id, sections, footnotes, item);
        if (item.sourceUrl.isEmpty() && !page.isEmpty()) {
            item.source = source;
            item.sourceUrl = QStringLiteral("https://") + page;
        }
        letters.push_back(Json{{"id", ss(id)}, {"title", ss(title)}, {"author", ss(item.author)},
            {"recipient", letterTextOrNull(letter, "recipient")}, {"year_written", year ? Json(*year) : Json(nullptr)},
            {"year_written_qualifier", letterTextOrNull(letter, "year_written_qualifier")}, {"tradition", ss(item.tradition)},
            {"source", source.isEmpty() ? Json(nullptr) : Json(ss(source))}, {"is_public_domain", true}, {"full_text_url", ""},
            {"scripture_refs", std::move(refs)}, {"body", Json{{"id", ss(id)}, {"title", ss(title)}, {"author", ss(item.author)}, {"sections", std::move(sections)}}}});
    }
    item.letters = int(letters.size());
    const Json meta{{"id", ss(item.id)}, {"title", ss(item.title)}, {"author", ss(item.author)}, {"tradition", ss(item.tradition)},
        {"language", "en"}, {"letter_count", item.letters}, {"source", item.source.isEmpty() ? Json(nullptr) : Json(ss(item.source))}};
    item.bytes = toJsonBytes(Json{{"letters", std::move(letters)}, {"meta", meta}});
    item.gz = CommentaryAssets::gzip(item.bytes);
    if (gunzip(item.gz) != item.bytes) {
        failGeneration(item.id + QStringLiteral(": the gzip copy does not give back the document"));
    }
    return item;
}

Json letterCatalogRow(const PreparedLetterCollection &item, int sortOrder)
{
    Json period = nullptr;
    if (item.firstYear) {
        period = *item.firstYear == *item.lastYear ? ss(QString::number(*item.firstYear))
                                                   : ss(QStringLiteral("%1–%2").arg(*item.firstYear).arg(*item.lastYear));
    }
    return Json{{"id", ss(item.id)}, {"author", ss(item.author)}, {"tradition", ss(item.tradition)}, {"period", period},
        {"description", nullptr}, {"source", item.source.isEmpty() ? Json(nullptr) : Json(ss(item.source))},
        {"source_url", item.sourceUrl.isEmpty() ? Json(nullptr) : Json(ss(item.sourceUrl))}, {"portrait_url", nullptr},
        {"data_url", ss(kLettersBucketUrl + item.id + QStringLiteral(".json.gz"))}, {"file_size_bytes", qint64(item.gz.size())},
        {"audio_size_bytes", nullptr}, {"letter_count", item.letters}, {"sort_order", sortOrder}, {"version", 1}};
}

// The footnotes with the references read from them, or why there are none: without the
// table, or without the numbering to check its references against, the letters carry no
// references.
struct LetterFootnoteRead
{
    std::optional<LetterFootnotes> notes;
    QString skipped;
    Json manifest = nullptr;
};

LetterFootnoteRead readLetterFootnotes(const LetterCollectionInputs &inputs, const QDir &folder)
{
    LetterFootnoteRead read;
    const QString table = folder.filePath(kLettersFootnotes);
    const QString numbering = QDir(inputs.data).filePath(kLettersVersification);
    if (!QFileInfo::exists(table)) {
        read.skipped = QStringLiteral("letters: scripture references (no %1)").arg(kLettersFootnotes);
        return read;
    }
    if (!QFileInfo::exists(numbering)) {
        read.skipped = QStringLiteral("letters: scripture references (no %1 to check them against)").arg(kLettersVersification);
        return read;
    }
    const QByteArray tableBytes = SourceFiles::read(table);
    const QByteArray numberingBytes = SourceFiles::read(numbering);
    read.notes = LetterFootnoteTable::read(tableBytes, EnglishVersification::fromBsbVerses(numberingBytes));
    read.manifest = Json{{"input", Json{{"path", ss(kLettersDataFolder + QLatin1Char('/') + kLettersFootnotes)},
                                       {"sha256", ss(SourceFiles::sha256(tableBytes))}}},
        {"versification", Json{{"path", ss(kLettersVersification)}, {"sha256", ss(SourceFiles::sha256(numberingBytes))}}},
        {"notes", read.notes->notes}, {"dropped", jsonStringList(read.notes->dropped)}};
    return read;
}

// Without the data the step's earlier outputs go, so that a build that lost its data
// offers no collection it can no longer make; the manifest says why.
QStringList writeNoLetterCollections(AssetWriter &writer, const char *why, QStringList skipped)
{
    StagedOutput staged(writer.root(), QStringLiteral("letters"));
    staged.commit({kLettersBucketFolder});
    writer.removePath(kLettersSeed);
    writer.writeFile(kLettersManifest, toJsonBytes(Json{{"source", why}, {"collections", Json::array()}}));
    return skipped;
}

} // namespace

QString LetterCollections::editionOfPage(const QString &page)
{
    static const QRegularExpression volume(QStringLiteral("/(ANF|NPNF([12]))-0*(\\d+)/"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = volume.match(page);
    if (!match.hasMatch()) {
        return {};
    }
    const QString number = match.captured(3);
    if (match.captured(1).compare(QLatin1String("ANF"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Ante-Nicene Fathers, Vol. ") + number;
    }
    const QString series = match.captured(2) == QLatin1String("1") ? QStringLiteral("I") : QStringLiteral("II");
    return QStringLiteral("Nicene and Post-Nicene Fathers, Series %1, Vol. %2").arg(series, number);
}

QStringList generateLetterCollections(const LetterCollectionInputs &inputs, AssetWriter &writer)
{
    const QDir folder(QDir(inputs.data).filePath(kLettersDataFolder));
    const QString index = folder.filePath(QStringLiteral("collections.json"));
    if (inputs.data.isEmpty() || !QFileInfo::exists(index)) {
        inputs.print(QStringLiteral("[assetgen] letters: shared data %1 not found; skipped").arg(folder.path()));
        return writeNoLetterCollections(writer, "shared data absent", {QStringLiteral("letters: shared data absent")});
    }

    const QByteArray indexBytes = SourceFiles::readJson(index);
    QStringList skipped;
    const LetterFootnoteRead footnotes = readLetterFootnotes(inputs, folder);
    if (!footnotes.skipped.isEmpty()) {
        inputs.print(QStringLiteral("[assetgen] ") + footnotes.skipped + QStringLiteral("; skipped"));
        skipped << footnotes.skipped;
    }
    LetterFootnoteUse use{footnotes.notes ? &*footnotes.notes : nullptr, {}};
    QList<PreparedLetterCollection> prepared;
    QString upstream;
    QString commit;
    try {
        const Json collections = parseJsonObject(indexBytes);
        upstream = JsonRead::stringOr(collections, "upstream", QString());
        commit = JsonRead::stringOr(collections, "commit", QString());
        for (const Json &entry : JsonRead::requiredList(collections, "collections")) {
            prepared.append(prepareLetterCollection(JsonRead::requireObject(entry, "collection"), folder, use));
        }
    } catch (const FormatError &error) {
        failGeneration(QStringLiteral("%1: %2").arg(folder.path(), error.message()));
    }
    if (use.notes) {
        QStringList strays;
        for (auto it = use.notes->byLetter.cbegin(); it != use.notes->byLetter.cend(); ++it) {
            if (!use.placed.contains(it.key())) {
                strays.append(it.key());
            }
        }
        if (!strays.isEmpty()) {
            strays.sort();
            failGeneration(QStringLiteral("letters: %1 names letters no collection holds: %2").arg(kLettersFootnotes, strays.join(QStringLiteral(", "))));
        }
    }
    if (prepared.isEmpty()) {
        return writeNoLetterCollections(writer, "shared data letters_early_church lists no collection", skipped);
    }
    // The catalogue lists by "sort_order" descending: the earliest writer gets the highest.
    QList<int> byYear(prepared.size());
    std::iota(byYear.begin(), byYear.end(), 0);
    std::stable_sort(byYear.begin(), byYear.end(), [&](int a, int b) { return prepared[a].authorYear < prepared[b].authorYear; });

    Json catalog = Json::array();
    StagedOutput staged(writer.root(), QStringLiteral("letters"));
    for (qsizetype rank = 0; rank < byYear.size(); ++rank) {
        const PreparedLetterCollection &item = prepared[byYear[rank]];
        catalog.push_back(letterCatalogRow(item, int(byYear.size() - rank)));
        staged.add(kLettersBucketFolder + QLatin1Char('/') + item.id + QStringLiteral(".json.gz"), item.gz);
    }
    staged.add(kLettersSeed, toJsonBytes(Json{{"tables", Json{{"letter_collection_catalog", std::move(catalog)}}}}));
    for (const StagedOutput::File &file : staged.commit({kLettersBucketFolder})) {
        writer.record(file.path, file.bytes);
    }

    Json entries = Json::array();
    int letters = 0;
    int paragraphs = 0;
    int references = 0;
    int lettersWithReference = 0;
    int paragraphsWithReference = 0;
    for (const PreparedLetterCollection &item : prepared) {
        letters += item.letters;
        paragraphs += item.paragraphs;
        references += item.references;
        lettersWithReference += item.lettersWithReference;
        paragraphsWithReference += item.paragraphsWithReference;
        entries.push_back(Json{{"id", ss(item.id)}, {"author", ss(item.author)},
            {"hosted", ss(kLettersBucketFolder + QLatin1Char('/') + item.id + QStringLiteral(".json.gz"))},
            {"input", Json{{"path", ss(item.input.path)}, {"sha256", ss(item.input.sha256)}}}, {"letters", item.letters},
            {"paragraphs", item.paragraphs}, {"scripture_refs", item.references}, {"letters_with_refs", item.lettersWithReference},
            {"paragraphs_with_refs", item.paragraphsWithReference}, {"bytes", qint64(item.bytes.size())},
            {"gz_bytes", qint64(item.gz.size())}});
        inputs.print(QStringLiteral("[assetgen] letters %1: %2 letters, %3 paragraphs, %4 (%5 gz)")
                         .arg(item.id)
                         .arg(item.letters)
                         .arg(item.paragraphs)
                         .arg(letterCollectionKilobytes(item.bytes.size()), letterCollectionKilobytes(item.gz.size())));
    }
    const Json manifest{{"source", ss(QStringLiteral("shared data %1 (%2 at commit %3)").arg(kLettersDataFolder, upstream, commit))},
        {"upstream", Json{{"repository", ss(upstream)}, {"commit", ss(commit)}}}, {"licence", kLettersLicence},
        {"input",
            Json{{"path", ss(kLettersDataFolder + QStringLiteral("/collections.json"))}, {"sha256", ss(SourceFiles::sha256(indexBytes))}}},
        {"footnotes", footnotes.manifest}, {"left_out", "portraits, topics and narration: the data has none"},
        {"collections", std::move(entries)}, {"seed", Json{{"path", ss(kLettersSeed)}, {"catalogue_rows", qint64(prepared.size())}}},
        {"totals",
            Json{{"collections", qint64(prepared.size())}, {"letters", letters}, {"paragraphs", paragraphs}, {"scripture_refs", references},
                {"letters_with_refs", lettersWithReference}, {"paragraphs_with_refs", paragraphsWithReference}}}};
    writer.writeFile(kLettersManifest, toJsonBytes(manifest));
    if (footnotes.notes) {
        const QStringList &dropped = footnotes.notes->dropped;
        inputs.print(QStringLiteral("[assetgen] letters: %1 footnotes, %2 scripture references on %3 paragraphs of %4 letters; "
                                    "dropped for a verse the English numbering lacks: %5%6")
                         .arg(footnotes.notes->notes)
                         .arg(references)
                         .arg(paragraphsWithReference)
                         .arg(lettersWithReference)
                         .arg(dropped.size())
                         .arg(dropped.isEmpty() ? QString() : QStringLiteral(" (") + dropped.join(QStringLiteral(", ")) + QLatin1Char(')')));
    }
    inputs.print(QStringLiteral("[assetgen] letters: %1 collections, %2 letters, %3 paragraphs; %4")
                     .arg(prepared.size())
                     .arg(letters)
                     .arg(paragraphs)
                     .arg(kLettersSeed));
    return skipped;
}
