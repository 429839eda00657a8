#pragma once

// The synthetic chronology the chronology benchmarks measure (no dated passage set ships):
// 6 eras from 2200 BC to AD 100 and 3,000 passages over 66 books, one of them of 150
// passages; 200 before the record, 150 of those counted from creation; the dated ones
// spread over the eras, about 480 to an era.

#include "utils/json.h"

#include <string>

namespace BenchChronology {

inline constexpr int kPassages = 3000;
inline constexpr int kBooks = 66;
inline constexpr int kPrehistory = 200;
inline constexpr int kCounted = 150;
inline constexpr int kLongBookPassages = 150;

inline std::string bookId(int book)
{
    return book == 0 ? std::string("psalms") : "book-" + std::to_string(book);
}

// Six eras back to back from 2200 BC to AD 100, of unequal text shares.
inline Json syntheticEras()
{
    Json eras = Json::array();
    const int bounds[] = {2200, 1500, 1050, 930, 586, 5, -100};
    for (int i = 0; i < 6; ++i) {
        eras.push_back(Json{{"id", i + 1}, {"name", "Era " + std::to_string(i + 1)}, {"short", "E" + std::to_string(i + 1)},
            {"from", bounds[i]}, {"to", bounds[i + 1] + 1}, {"textShare", 2 + i % 3}});
    }
    return eras;
}

inline Json syntheticPassages()
{
    Json passages = Json::array();
    int inBook[kBooks] = {};
    for (int i = 0; i < kPassages; ++i) {
        // The first 150 go to the long book, the rest round the other 65.
        const int book = i < kLongBookPassages ? 0 : 1 + (i - kLongBookPassages) % (kBooks - 1);
        const int n = inBook[book]++;
        const int chapter = 1 + n / 4;
        const int verse = 1 + (n % 4) * 8;
        Json p{
            {"book", bookId(book)}, {"start", {chapter, verse}}, {"end", {chapter, verse + 7}}, {"title", "Passage " + std::to_string(i)}};
        if (i % 15 == 0 && i / 15 < kPrehistory) {
            p["confidence"] = "prehistory";
            if (i / 15 < kCounted) {
                p["am"] = {1 + (i / 15) * 13, 10 + (i / 15) * 13};
            }
        } else {
            const int year = 2199 - (i * 7919) % 2290;
            p["low"] = year;
            if (i % 3 == 0) {
                p["high"] = year - 5;
            }
            p["era"] = 1 + (2199 - year) / 400;
        }
        passages.push_back(std::move(p));
    }
    return passages;
}

// The synthetic passages and 200 more, four in each of 50 books of their own, all dated
// within 15 years of 1007 BC: the candidates of a Meanwhile list of a passage of that year.
inline constexpr int kCrowdBooks = 50;
inline constexpr int kCrowdYear = 1007;

inline Json crowdedPassages()
{
    Json passages = syntheticPassages();
    for (int book = 0; book < kCrowdBooks; ++book) {
        for (int n = 0; n < 4; ++n) {
            const int year = kCrowdYear - 7 + (book * 4 + n) % 15;
            passages.push_back(Json{{"book", "crowd-" + std::to_string(book)}, {"start", {1 + n, 1}}, {"end", {1 + n, 20}},
                {"title", "Crowded passage " + std::to_string(book * 4 + n)}, {"low", year}, {"era", 1 + (2199 - year) / 400}});
        }
    }
    return passages;
}

// 300 harmony entries over the synthetic passages: each names the spans of the two
// passages after it as its parallels.
inline Json syntheticHarmony()
{
    const Json passages = syntheticPassages();
    Json entries = Json::array();
    for (int i = 0; i < 300; ++i) {
        const Json &p = passages[size_t((i * 7) % (kPassages - 2))];
        Json also = Json::array();
        for (int k = 1; k <= 2; ++k) {
            const Json &q = passages[size_t((i * 7) % (kPassages - 2) + k)];
            also.push_back(Json{{"book", q["book"]}, {"start", q["start"]}, {"end", q["end"]}});
        }
        entries.push_back(Json{{"book", p["book"]}, {"start", p["start"]}, {"end", p["end"]}, {"also", also}});
    }
    return Json{{"source", "Synthetic harmony"}, {"entries", entries}};
}

} // namespace BenchChronology
