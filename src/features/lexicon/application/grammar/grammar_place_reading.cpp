#include "features/lexicon/application/grammar/grammar_place_reading.h"

#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"

#include <memory>
#include <unordered_map>

namespace {

// A tagged book's rows by chapter × 1000 + verse: the row's index in the book's list.
using PlaceRowIndex = QHash<int, qsizetype>;

int placeRowKey(int chapter, int verse)
{
    return chapter * 1000 + verse;
}

// The row index of each verse list asked for, built once per list and shared by every place
// of its book. An entry holds its list weakly: it goes with the list, and an address that a
// later list reuses is not mistaken for the old one.
class PlaceRowIndexes
{
public:
    std::shared_ptr<const PlaceRowIndex> of(const LexemeBookVerses &verses)
    {
        const auto found = m_entries.find(verses.get());
        if (found != m_entries.end() && found->second.list.lock() == verses) {
            return found->second.index;
        }
        std::erase_if(m_entries, [](const auto &entry) { return entry.second.list.expired(); });
        auto index = std::make_shared<PlaceRowIndex>();
        index->reserve(verses->size());
        for (qsizetype row = 0; row < verses->size(); ++row) {
            // A later row of the same verse stands for it.
            index->insert(placeRowKey(verses->at(row).chapter, verses->at(row).verse), row);
        }
        m_entries[verses.get()] = Entry{verses, index};
        return index;
    }

private:
    struct Entry
    {
        std::weak_ptr<const QList<LexemeVerse>> list;
        std::shared_ptr<const PlaceRowIndex> index;
    };
    std::unordered_map<const QList<LexemeVerse> *, Entry> m_entries;
};

// Read on the UI loop only.
PlaceRowIndexes &placeRowIndexes()
{
    static PlaceRowIndexes indexes;
    return indexes;
}

} // namespace

QString GrammarPlaceReading::formsOf(const GrammarMatch &match) const
{
    QString forms;
    std::optional<int> previous;
    for (const int index : match.words()) {
        if (index < 0 || index >= verse.words.size()) {
            continue;
        }
        if (previous) {
            forms += index == *previous + 1 ? QStringLiteral(" ") : QStringLiteral(" \u2026 ");
        }
        forms += verse.words.at(index).form;
        previous = index;
    }
    return forms;
}

Task<std::optional<GrammarPlaceReading>> readGrammarPlace(QString ruleId, GrammarPlace place, int lens, GrammarPlaceSources sources)
{
    LexemeTaggedBook &books = sources.books ? *sources.books : LexemeTaggedBook::instance();
    GrammarStructureStore &structure = sources.structure ? *sources.structure : GrammarStructureStore::instance();
    const bool hebrew = grammarRuleIsHebrew(ruleId);

    // Every token: the lens filters through the verse's own edition mask below.
    auto booking = books.book(place.book, hebrew ? LexemeTaggedBook::kHebrew : LexemeTaggedBook::kGreek, std::nullopt);
    const LexemeBookVerses verses = co_await booking;
    if (!verses || verses->isEmpty()) {
        co_return std::nullopt;
    }
    const std::shared_ptr<const PlaceRowIndex> rows = placeRowIndexes().of(verses);
    const auto row = rows->constFind(placeRowKey(place.chapter, place.verse));
    if (row == rows->constEnd()) {
        co_return std::nullopt;
    }

    auto structuring = structure.forVerse(place.book, place.chapter, place.verse);
    const std::optional<VerseStructure> facts = co_await structuring;
    GrammarPlaceReading reading;
    reading.verse = grammarVerseOfRow(verses->at(*row), hebrew ? std::nullopt : std::optional<int>(lens), hebrew, facts);
    GrammarReading all = GrammarReading::of(reading.verse);
    for (GrammarMatch &match : all.matches) {
        if (match.rule.id == ruleId) {
            reading.matches.append(std::move(match));
        }
    }
    co_return reading;
}

GrammarPlaceReadings::GrammarPlaceReadings(QString ruleId, int lens, GrammarPlaceSources sources)
    : m_ruleId(std::move(ruleId))
    , m_lens(lens)
    , m_sources(sources)
{ }

void GrammarPlaceReadings::readAhead(const QString &bookId)
{
    if (m_readAhead.contains(bookId)) {
        return;
    }
    m_readAhead.insert(bookId);
    LexemeTaggedBook &books = m_sources.books ? *m_sources.books : LexemeTaggedBook::instance();
    // The store keeps what it read for the process: a later reading of a place finds it.
    fireAndForget(books.book(bookId, grammarRuleIsHebrew(m_ruleId) ? LexemeTaggedBook::kHebrew : LexemeTaggedBook::kGreek, std::nullopt),
        QStringLiteral("GrammarPlaces"));
}

GrammarPlaceReadings::Reading GrammarPlaceReadings::of(const GrammarPlace &place)
{
    if (const auto known = m_readings.constFind(place); known != m_readings.constEnd()) {
        return *known;
    }
    Reading reading = share(readGrammarPlace(m_ruleId, place, m_lens, m_sources));
    m_readings.insert(place, reading);
    return reading;
}
