/*
 * Runs the grammar rules over the verses of the tagged books and gathers, per lens and rule id,
 * the verses where the rule matches. build parses the structure text once, then hands the books in
 * batches to worker threads. Each worker runs placesOfBook, which fills a BookPlaces of its own
 * and only reads what is shared. The calling thread collects those results, puts them in canon
 * order and walks the rule tables to write the JSON and the counts in details. An exception thrown
 * in a worker comes out of build, through future.get().
 */
#include "grammar_places_generator.h"

#include "book_codes.h"

#include "features/lexicon/application/grammar/grammar_asset_loader.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>
#include <future>
#include <map>
#include <vector>

namespace {

// Rule id -> the book's places of the rule, in verse order.
using PlacesOfBook = QHash<QString, QList<int>>;

// What one worker hands back for its book; build reads it afterwards without changing it.
struct BookPlaces
{
    QString bookId;
    // Decides which lenses are filled: 0 alone for a Hebrew book, those of kGreekLenses for any
    // other.
    bool hebrew = false;
    // By lens.
    std::map<int, PlacesOfBook> lenses;
    // Counts the rows read, including those in which no rule matches.
    int verses = 0;
    // Greek tokens that some edition leaves out.
    int partialTokens = 0;
};

// An id that BookCodes does not know gets 1000 and so sorts behind the books with a lower order.
int placesCanonOrder(const QString &bookId)
{
    const SourceBook *book = BookCodes::byId(bookId);
    return book ? book->order : 1000;
}

// The positions of the row's tokens that the edition keeps, to tell whether two lenses
// read the same words.
QList<int> placesKeptTokens(const LexemeVerse &row, int edition)
{
    QList<int> kept;
    for (qsizetype i = 0; i < row.tokens.size(); ++i) {
        // An edition is one bit of the mask: a token with editions 65 (64 + 1) is kept for 1 and
        // 64 and dropped for 128.
        if ((row.tokens.at(i).editions & edition) != 0) {
            kept.append(int(i));
        }
    }
    return kept;
}

void placesAddReading(PlacesOfBook &places, const GrammarReading &reading, int code)
{
    for (const GrammarMatch &match : reading.matches) {
        // The code goes in once per match, without a check for repeats, so the counts that build
        // takes from these lists are counts of matches, not of distinct verses.
        places[match.rule.id].append(code);
    }
}

BookPlaces placesOfBook(const LexemeIndexBuilder::TaggedBook &book, const GrammarStructureMap &structure)
{
    BookPlaces out;
    out.bookId = book.bookId;
    out.hebrew = book.corpus == LexemeTaggedBook::kHebrew;
    const QList<LexemeVerse> rows = parseTaggedBook(book.json);
    for (const LexemeVerse &row : rows) {
        ++out.verses;
        // The structure need not have an entry for the verse; the reading then gets no facts
        // instead of being skipped.
        const VerseStructure *facts = grammarVerseEntry(structure, book.bookId, row.chapter, row.verse);
        const std::optional<VerseStructure> verseFacts = facts ? std::optional<VerseStructure>(*facts) : std::nullopt;
        // Chapter 3 verse 16 becomes 3016. The code stays unambiguous as long as verse numbers are
        // below 1000.
        const int code = row.chapter * 1000 + row.verse;
        if (out.hebrew) {
            // A Hebrew row is read whole, with no edition to cut it to, so the steps below apply
            // to Greek rows alone.
            placesAddReading(out.lenses[0], GrammarReading::of(grammarVerseOfRow(row, std::nullopt, true, verseFacts)), code);
            continue;
        }
        for (const LexemeToken &token : row.tokens) {
            // Counted per token before the loop over the lenses, so a token that two editions
            // leave out still counts once.
            out.partialTokens += token.editions == LexemeToken::kAllEditions ? 0 : 1;
        }
        // An edition that keeps the same words as one read before has the same reading.
        std::vector<std::pair<QList<int>, GrammarReading>> read;
        for (const int lens : GrammarPlacesGenerator::kGreekLenses) {
            const QList<int> kept = placesKeptTokens(row, lens);
            // The lists hold positions in the same row, so equal lists mean equal words. Where the
            // three lenses keep the same tokens, the rules run once and the reading is entered
            // three times.
            const auto same = std::find_if(read.begin(), read.end(), [&kept](const auto &earlier) { return earlier.first == kept; });
            if (same == read.end()) {
                read.emplace_back(kept, GrammarReading::of(grammarVerseOfRow(row, lens, false, verseFacts)));
                placesAddReading(out.lenses[lens], read.back().second, code);
            } else {
                placesAddReading(out.lenses[lens], same->second, code);
            }
        }
    }
    return out;
}

} // namespace

namespace GrammarPlacesGenerator {

Output build(const QList<LexemeIndexBuilder::TaggedBook> &books, const QByteArray &structureText)
{
    // Has to outlive the workers, which hold it by reference.
    const GrammarStructureMap structure = parseGrammarStructure(structureText);
    // Built before the workers share them.
    (void)kGreekGrammarRules();
    (void)kHebrewGrammarRules();

    // A few books at a time: the readings are independent, the engine keeps no state.
    std::vector<BookPlaces> read;
    constexpr size_t kAtOnce = 4;
    for (qsizetype from = 0; from < books.size(); from += qsizetype(kAtOnce)) {
        std::vector<std::future<BookPlaces>> running;
        for (qsizetype i = from; i < std::min(books.size(), from + qsizetype(kAtOnce)); ++i) {
            // The index is captured by value because the loop goes on changing it. The books and
            // the structure are captured by reference; that holds even if a get() below throws,
            // since a future from std::async waits for its thread when it is destroyed.
            running.push_back(std::async(std::launch::async, [&books, &structure, i] { return placesOfBook(books.at(i), structure); }));
        }
        // Collected in starting order, whichever thread ends first, so the output does not depend
        // on timing.
        for (auto &future : running) {
            read.push_back(future.get());
        }
    }
    std::stable_sort(read.begin(), read.end(),
        [](const BookPlaces &a, const BookPlaces &b) { return placesCanonOrder(a.bookId) < placesCanonOrder(b.bookId); });

    Json lenses = Json::object();
    Json counts = Json::object();
    Json without = Json::object();
    Json verses = Json::object();
    // Pairs each lens with its rule table. A lens added to kGreekLenses also needs a row here, or
    // its readings are gathered but never written.
    const std::vector<std::pair<int, const std::vector<GrammarRuleDef> *>> tables{
        {0, &kHebrewGrammarRules()}, {1, &kGreekGrammarRules()}, {64, &kGreekGrammarRules()}, {128, &kGreekGrammarRules()}};
    for (const auto &[lens, table] : tables) {
        Json rules = Json::object();
        Json lensCounts = Json::object();
        Json lensWithout = Json::array();
        int lensVerses = 0;
        for (const BookPlaces &book : read) {
            // True for Hebrew books under lens 0 and for the others under the Greek lenses.
            if (book.hebrew == (lens == 0)) {
                lensVerses += book.verses;
            }
        }
        for (const GrammarRuleDef &def : *table) {
            const std::string id = ss(def.rule.id);
            // Places are pooled by rule id, so the first definition with an id already brings all
            // of them; a second one would write the same places again.
            if (rules.contains(id)) {
                continue;
            }
            Json byBook = Json::object();
            int places = 0;
            for (const BookPlaces &book : read) {
                const auto found = book.lenses.find(lens);
                // A Hebrew book has no entry under a Greek lens and the other way round.
                if (found == book.lenses.end()) {
                    continue;
                }
                const QList<int> codes = found->second.value(def.rule.id);
                // A book without places is left out of the rule's object, while the rule itself
                // stays, with an empty object if no book has any.
                if (codes.isEmpty()) {
                    continue;
                }
                Json list = Json::array();
                for (const int code : codes) {
                    list.push_back(code);
                }
                byBook[ss(book.bookId)] = std::move(list);
                places += int(codes.size());
            }
            rules[id] = std::move(byBook);
            lensCounts[id] = places;
            if (places == 0) {
                lensWithout.push_back(id);
            }
        }
        const std::string key = std::to_string(lens);
        lenses[key] = std::move(rules);
        counts[key] = std::move(lensCounts);
        without[key] = std::move(lensWithout);
        verses[key] = lensVerses;
    }
    // Compares the complete rule objects, so it must come before lenses is moved into the output
    // below.
    const bool greekAgree = lenses["1"] == lenses["64"] && lenses["1"] == lenses["128"];
    int partialTokens = 0;
    for (const BookPlaces &book : read) {
        partialTokens += book.partialTokens;
    }

    Output out;
    out.json = toJsonBytes(Json{{"lenses", std::move(lenses)}});
    out.details
        = Json{{"greek_lenses_identical", greekAgree}, {"greek_tokens_not_in_every_edition", partialTokens}, {"places", std::move(counts)},
            {"rules_without_places", std::move(without)}, {"structure_books", int(structure.size())}, {"verses", std::move(verses)}};
    return out;
}

} // namespace GrammarPlacesGenerator
