/*
 * Turns the sentence-structure JSON into typed facts per verse and answers asynchronous questions
 * about them. The store hands `parseGrammarStructure` to its loader; that function passes verse
 * objects to `parseGrammarStructureVerse`, where one helper walks the entries under a key and
 * small converters read their elements. Defects are treated at two levels: some skip a single
 * entry or element, others throw and cost the whole asset. The store's queries await the same
 * loader and then read the map it gives.
 */
#include "features/lexicon/application/grammar/grammar_structure.h"

#include "features/lexicon/application/grammar/grammar_asset_loader.h"
#include "utils/errors.h"
#include "utils/json_table.h"

#include <QSet>

#include <limits>

namespace {

using StructureJson = nlohmann::json;

// Strings as they are, integers in decimal, anything else as its JSON text.
QString structureText(const StructureJson &value)
{
    // Strings are taken out directly because `dump` would keep the JSON quotes: the role "s" has
    // to come out as the bare letter to compare equal later.
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string &>());
    }
    return QString::fromStdString(value.dump());
}

// Gives a value only for a JSON integer that fits an `int`. 3.0 is a floating-point number to the
// JSON library and 3000000000 is too large, so both give none.
std::optional<int> structureInt(const StructureJson &value)
{
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // `is_number_integer` is true for signed and unsigned storage alike. A huge unsigned value
    // read as signed could wrap to a negative number and pass the range test, so each storage kind
    // is read in its own type before it is narrowed.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<int>::max()) ? std::optional<int>(int(number)) : std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(number);
}

// An integer where the asset must have one: anything else drops the whole asset.
int structureRequiredInt(const StructureJson &value, const char *key)
{
    if (const std::optional<int> number = structureInt(value)) {
        return *number;
    }
    throw FormatError(QStringLiteral("grammar structure: \"%1\" entry without its integer").arg(QLatin1String(key)));
}

// The integer elements of a list, in order; a value that is no list gives none.
QList<int> structurePositions(const StructureJson &value)
{
    QList<int> positions;
    if (!value.is_array()) {
        return positions;
    }
    for (const StructureJson &element : value) {
        // An element that is no fitting integer is left out and the rest are kept: [4, "x", 6]
        // gives 4 and 6.
        if (const std::optional<int> number = structureInt(element)) {
            positions.append(*number);
        }
    }
    return positions;
}

// The entries under a key of at least `minimum` elements; a key that holds no list drops
// the whole asset.
template<typename Each>
void eachStructureEntry(const StructureJson &verse, const char *key, size_t minimum, Each each)
{
    // A missing key is normal and means that the verse has no facts of that kind; only a key with
    // the wrong type of value is an error.
    const auto found = verse.find(key);
    if (found == verse.end()) {
        return;
    }
    if (!found->is_array()) {
        throw FormatError(QStringLiteral("grammar structure: \"%1\" is not a list").arg(QLatin1String(key)));
    }
    for (const StructureJson &entry : *found) {
        // This size test is what lets the callbacks index elements 0 to `minimum` − 1 unchecked. A
        // callback that reads further has to test the size itself.
        if (entry.is_array() && entry.size() >= minimum) {
            each(entry);
        }
    }
}

} // namespace

VerseStructure parseGrammarStructureVerse(const StructureJson &verse)
{
    VerseStructure structure;
    QSet<QString> handChecked;
    // The hand-checked pairs are read before the links, since each link looks itself up while it
    // is built. A pair is keyed as "participle:verb", so [3, 7] becomes "3:7"; `structureText`
    // makes the number 3 and the string "3" give the same key.
    eachStructureEntry(verse, "k", 2,
        [&](const StructureJson &entry) { handChecked.insert(structureText(entry[0]) + QLatin1Char(':') + structureText(entry[1])); });
    eachStructureEntry(verse, "p", 4, [&](const StructureJson &entry) {
        ParticipleLink link;
        link.participle = structureRequiredInt(entry[0], "p");
        link.mainChapter = structureRequiredInt(entry[1], "p");
        link.mainVerse = structureRequiredInt(entry[2], "p");
        link.mainVerb = structureRequiredInt(entry[3], "p");
        // The form and the gloss are optional fifth and sixth elements; a four-element entry is
        // still a full link, with both texts empty.
        link.mainForm = entry.size() > 4 ? structureText(entry[4]) : QString();
        link.mainGloss = entry.size() > 5 ? structureText(entry[5]) : QString();
        link.handChecked = handChecked.contains(QString::number(link.participle) + QLatin1Char(':') + QString::number(link.mainVerb));
        structure.participleLinks.append(std::move(link));
    });
    // Four elements are required, but only the first three are kept. A copula that is no integer
    // throws, while a subject or predicate that is no list becomes an empty list.
    eachStructureEntry(verse, "c", 4, [&](const StructureJson &entry) {
        structure.copulaClauses.append(
            CopulaClause{structureRequiredInt(entry[0], "c"), structurePositions(entry[1]), structurePositions(entry[2])});
    });
    eachStructureEntry(verse, "n", 2, [&](const StructureJson &entry) {
        structure.neuterPluralSubjects.append(NeuterPluralSubject{structureRequiredInt(entry[0], "n"), structurePositions(entry[1])});
    });
    eachStructureEntry(verse, "z", 3, [&](const StructureJson &entry) {
        // Only the exact string "S-P" sets the flag; another string or a value of another type
        // counts as not subject first, without an error.
        const bool subjectFirst = entry[2].is_string() && entry[2].get_ref<const std::string &>() == "S-P";
        structure.nominalClauses.append(NominalClause{structurePositions(entry[0]), structurePositions(entry[1]), subjectFirst});
    });
    eachStructureEntry(verse, "f", 3, [&](const StructureJson &entry) {
        // Uses `structureInt`, not the throwing variant, so a bad verb position costs this one
        // entry and the rest of the asset survives.
        if (const std::optional<int> verb = structureInt(entry[0])) {
            structure.frontedPhrases.append(FrontedPhrase{*verb, structurePositions(entry[1]), structureText(entry[2])});
        }
    });
    eachStructureEntry(verse, "o", 3, [&](const StructureJson &entry) {
        const std::optional<int> verb = structureInt(entry[0]);
        const std::optional<int> noun = structureInt(entry[2]);
        // Both positions must be present, as the fact is a pair; half of it is not stored.
        if (verb && noun) {
            structure.cognateObjects.append(CognateObject{*verb, *noun});
        }
    });
    return structure;
}

GrammarStructureMap parseGrammarStructure(const QByteArray &utf8)
{
    return parseGrammarBooks<VerseStructure>(utf8, [](const JsonTable &verse) {
        // A verse value that is no object is answered with none, so `parseGrammarStructureVerse`
        // is reached only with an object.
        return verse.is_object() ? std::optional<VerseStructure>(parseGrammarStructureVerse(verse)) : std::nullopt;
    });
}

GrammarStructureStore &GrammarStructureStore::instance()
{
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even when threads race for it.
    static GrammarStructureStore store;
    return store;
}

GrammarStructureStore::GrammarStructureStore()
    : GrammarStructureStore(GrammarAssetDeps{})
{ }

GrammarStructureStore::GrammarStructureStore(GrammarAssetDeps deps)
    : m_loader(std::make_unique<GrammarAssetLoader<GrammarStructureMap>>(kAssetPath, &parseGrammarStructure, std::move(deps)))
{ }

// Defaulted here and not in the header, because destroying the `unique_ptr` needs the full loader
// type, which the header only declares.
GrammarStructureStore::~GrammarStructureStore() = default;

// The book id is taken by value so that the coroutine holds its own copy while it is suspended; a
// reference could outlive the caller's string.
Task<std::optional<VerseStructure>> GrammarStructureStore::forVerse(QString bookId, int chapter, int verse)
{
    auto loading = m_loader->value();
    const std::shared_ptr<const GrammarStructureMap> books = co_await loading;
    // `found` points into the map, which the local `books` pointer keeps alive. The verse is
    // therefore copied into the result before the coroutine ends and lets go of the map.
    const VerseStructure *found = grammarVerseEntry(*books, bookId, chapter, verse);
    co_return found ? std::optional<VerseStructure>(*found) : std::nullopt;
}

Task<bool> GrammarStructureStore::onDevice()
{
    auto loading = m_loader->value();
    const std::shared_ptr<const GrammarStructureMap> books = co_await loading;
    co_return !books->isEmpty();
}

Task<bool> GrammarStructureStore::onDeviceFor(QString bookId)
{
    auto loading = m_loader->value();
    const std::shared_ptr<const GrammarStructureMap> books = co_await loading;
    co_return grammarBooksCoverTestamentOf(*books, bookId);
}

// Asks `onDeviceFor` with one representative book id: `hebrew` true asks for "genesis", false for
// "matthew". That book itself need not be in the data, as the question is about its testament.
Task<bool> GrammarStructureStore::onDeviceForLanguage(bool hebrew)
{
    // The first book of the testament stands for all of its books.
    auto asking = onDeviceFor(hebrew ? QStringLiteral("genesis") : QStringLiteral("matthew"));
    co_return co_await asking;
}
