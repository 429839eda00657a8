/*
 * Builds councils indexes as in-memory JSON of fixed content, which the benchmarks serialise into
 * a fake asset source and decode again, so the results rest on no asset file. One builder makes
 * the seven councils in a single pass, with running counters that number documents, terms and
 * figures across councils rather than within each. The other starts from that result, copies its
 * first council as a template, swaps in other lists and appends it last. Nothing is random, so
 * repeated runs decode the same bytes.
 */
#pragma once

// A synthetic councils index for the councils benchmarks: seven councils holding 40
// documents, 30 terms and 50 figures between them, every text of a realistic length.

#include "utils/json.h"

#include <string>

namespace BenchCouncils {

inline Json syntheticIndex()
{
    // One stance for each council: the loop below indexes this by council, so an eighth turn would
    // read past its end.
    const char *stances[] = {"full", "full", "partial", "full", "partial", "partial", "rejected"};
    const char *kinds[] = {"definition", "canons", "letter", "edict", "sentence", "treatise"};
    Json councils = Json::array();
    int documents = 0;
    int terms = 0;
    int figures = 0;
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i + 1);
        // Years step by 70 from 325, so the last council falls in 745. The ordinal counts from 1,
        // which leaves 8 for the council that dossierIndex adds.
        Json council{{"id", "council-" + n}, {"numeral", n}, {"ordinal", i + 1}, {"name", "Council " + n}, {"year", 325 + i * 70},
            {"yearLabel", "AD " + std::to_string(325 + i * 70)}, {"city", "City " + n}, {"convener", "An emperor"},
            {"bishops", "about 200"}, {"question", "A question the council met on, told in one long sentence of prose " + n + "."},
            {"ruling", std::string(600, 'r')}, {"rulingPull", "A short quotation drawn from the ruling"},
            {"condemned", Json::array({"A teacher", "His followers"})}, {"condemnedGloss", std::string(200, 'g')}, {"canons", 20 + i},
            {"canonsNote", "on discipline"}, {"reception", std::string(300, 'c')}, {"receptionStance", stances[i]},
            {"topicIds", Json::array({"trinity", "lords-supper", "means-of-grace"})}};
        Json highlights = Json::array();
        for (int c = 0; c < 4; ++c) {
            highlights.push_back({{"number", c + 1}, {"epitome", std::string(120, 'e')}, {"why", std::string(80, 'w')}});
        }
        council["canonHighlights"] = highlights;
        Json docs = Json::array();
        const int docCount = i < 5 ? 6 : 5; // 40 in all
        for (int d = 0; d < docCount; ++d, ++documents) {
            Json doc{{"kind", kinds[d % 6]}, {"title", "Document " + std::to_string(documents)}, {"by", "Someone"}, {"source", "A source"}};
            // The place within the council picks the kind of link, while the running count goes
            // into the id. The sixth council starts at 30 and gives document-30, letter-31, a
            // pending one, document-33 and letter-34.
            if (d % 3 == 0) {
                doc["documentId"] = "document-" + std::to_string(documents);
            } else if (d % 3 == 1) {
                doc["letterId"] = "letter-" + std::to_string(documents);
            } else {
                doc["pending"] = true;
            }
            docs.push_back(std::move(doc));
        }
        council["documents"] = docs;
        Json termList = Json::array();
        const int termCount = i < 2 ? 6 : 4; // 30 in all
        for (int t = 0; t < termCount; ++t, ++terms) {
            termList.push_back({{"strong", "G" + std::to_string(3000 + terms)}, {"gr", "λόγος"}, {"tr", "logos"}, {"en", "word"},
                {"note", std::string(150, 'n')}});
        }
        council["terms"] = termList;
        Json people = Json::array();
        const int figureCount = i < 1 ? 8 : 7; // 50 in all
        for (int f = 0; f < figureCount; ++f, ++figures) {
            people.push_back({{"authorId", "author-" + std::to_string(figures)}, {"name", "Person " + std::to_string(figures)},
                {"role", "Bishop"}, {"letterSlug", f % 2 ? "" : "slug-" + std::to_string(figures)}});
        }
        council["figures"] = people;
        // Each pair is spelled out as an array because the JSON library reads a braced list of
        // pairs that begin with strings as an object, which would turn the communions into keys.
        council["after"] = {{"split", std::string(300, 's')}, {"language", std::string(200, 'l')},
            {"communions",
                Json::array({Json::array({"Rome", true}), Json::array({"Constantinople", true}), Json::array({"Others", false})})}};
        councils.push_back(std::move(council));
    }
    return Json{{"meta", {{"title", "The Seven Councils"}, {"subtitle", "The early church"}, {"source", "A synthetic index."}}},
        {"councils", std::move(councils)}};
}

// The synthetic index with an eighth council as large as a dossier gets: 12 documents
// (a third of them saved, a third pending), 8 terms (two without a Strong's number) and
// 10 figures, for the dossier benchmarks.
inline Json dossierIndex()
{
    Json index = syntheticIndex();
    // A copy, so the changes below leave the first council alone. Fields that are not replaced,
    // such as the year, the ruling and the canon highlights, keep that council's values.
    Json council = index["councils"][0];
    council["id"] = "council-largest";
    council["ordinal"] = 8;
    council["name"] = "The largest council";
    const char *kinds[] = {"definition", "canons", "letter", "edict", "sentence", "treatise"};
    Json docs = Json::array();
    for (int d = 0; d < 12; ++d) {
        Json doc{{"kind", kinds[d % 6]}, {"title", "A document of the council with a title of some length " + std::to_string(d)},
            {"by", "The council"}, {"source", "A source, volume " + std::to_string(d)}};
        // Twelve documents give four of each case. The "largest-" prefix keeps these ids apart
        // from those of the first seven councils.
        if (d % 3 == 0) {
            doc["documentId"] = "largest-document-" + std::to_string(d);
        } else if (d % 3 == 1) {
            doc["letterId"] = "largest-letter-" + std::to_string(d);
        } else {
            doc["pending"] = true;
        }
        docs.push_back(std::move(doc));
    }
    council["documents"] = docs;
    Json terms = Json::array();
    for (int t = 0; t < 8; ++t) {
        terms.push_back({{"strong", t < 6 ? "G" + std::to_string(3600 + t) : ""}, {"gr", "ὁμοούσιος"}, {"tr", "homoousios"},
            {"en", "of one being"}, {"note", std::string(150, 'n')}});
    }
    council["terms"] = terms;
    Json people = Json::array();
    for (int f = 0; f < 10; ++f) {
        people.push_back({{"authorId", "largest-author-" + std::to_string(f)}, {"name", "Gregory of Place " + std::to_string(f)},
            {"role", "Bishop"}, {"letterSlug", f % 2 ? "" : "largest-slug-" + std::to_string(f)}});
    }
    council["figures"] = people;
    // Appended last, at position 7, so the seven keep their places; the moved-from council is not
    // used again.
    index["councils"].push_back(std::move(council));
    return index;
}

} // namespace BenchCouncils
