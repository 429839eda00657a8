/*
 * Turns Hebrew text notes and verse-map lines into two kinds of JSON, returned as bytes with
 * counts and notes; nothing is written to disk here. Both builders first collect their data in
 * maps sorted by chapter and verse, then fill the JSON and an `expected` structure side by side in
 * the same loop. The finished bytes are parsed by the app's own reader and compared with
 * `expected`, so a change to the JSON's shape has to be made in that reader too.
 */
#include "readings_assets.h"

#include "book_codes.h"
#include "generator_failure.h"

#include "features/insights/data/book_readings.h"
#include "features/insights/data/versification_maps.h"
#include "utils/json.h"

#include <map>

namespace ReadingsAssets {

namespace {

const QString kOmitted = QStringLiteral("–");

Json siglaJson(const QStringList &sigla)
{
    return jsonStringList(sigla);
}

Json unitJson(const VariationUnit &unit)
{
    Json alts = Json::array();
    for (const AltReading &alt : unit.alts) {
        alts.push_back(Json{{"text", ss(alt.text)}, {"with", siglaJson(alt.witnesses)}});
    }
    return Json{{"base", ss(unit.base)}, {"with", siglaJson(unit.witnesses)}, {"alt", std::move(alts)}};
}

} // namespace

// Notes are filed by the place of the word they follow, not by the number of their codex verse, so
// two notes of one codex verse can end up under different KJV verses.
BookOutput bookReadings(const OshbBook &book, const KjvLayout &layout)
{
    BookOutput output;
    std::map<std::pair<int, int>, QList<VariationUnit>> places;
    for (qsizetype v = 0; v < book.verses.size(); ++v) {
        const OshbVerse &verse = book.verses.at(v);
        for (const OshbVariantNote &note : verse.variants) {
            // The message counts words from 1 while `afterWord` is an index from 0, so a note
            // before the first word (-1) reads "after word 0".
            const QString where = QStringLiteral("%1 %2:%3 (codex) after word %4")
                                      .arg(book.bookId)
                                      .arg(verse.chapter)
                                      .arg(verse.verse)
                                      .arg(note.afterWord + 1);
            // The layout is looked up by the verse's position in the book's list, not by its verse
            // number.
            const QList<KjvToken> &tokens = layout.value(v);
            if (tokens.isEmpty()) {
                output.leftOut.append(where + QStringLiteral(": the verse has no words"));
                continue;
            }
            VariationUnit unit;
            unit.witnesses = {QStringLiteral("Qere")};
            AltReading ketiv;
            ketiv.witnesses = {QStringLiteral("Ketiv")};
            // An unset Ketiv and an empty one count alike as not written.
            const bool written = note.written && !note.written->isEmpty();
            const bool read = !note.read.isEmpty();
            if (written && read) {
                unit.base = note.read;
                ketiv.text = *note.written;
            } else if (read) {
                unit.base = note.read;
                ketiv.text = kOmitted;
            } else if (written) {
                unit.base = kOmitted;
                ketiv.text = QLatin1Char('+') + *note.written;
            } else {
                output.leftOut.append(where + QStringLiteral(": neither a written nor a read word"));
                continue;
            }
            unit.alts = {ketiv};
            // The index is held within the verse: with 5 tokens, -1 becomes 0, 2 stays 2 and 7
            // becomes 4. The token list is known not to be empty at this point.
            const KjvPlace &place = tokens.at(std::max(0, std::min(note.afterWord, int(tokens.size()) - 1))).place;
            places[{place.chapter, place.verse}].append(std::move(unit));
            ++output.units;
        }
    }
    // Leaves `json` empty, but `leftOut` may still carry lines for notes that were dropped.
    if (places.empty()) {
        return output;
    }

    Json units = Json::object();
    BookReadings::Units expected;
    std::map<int, Json> chapters;
    for (const auto &[place, list] : places) {
        Json verseUnits = Json::array();
        for (const VariationUnit &unit : list) {
            verseUnits.push_back(unitJson(unit));
        }
        chapters[place.first][std::to_string(place.second)] = std::move(verseUnits);
        expected[place.first][place.second] = list;
    }
    for (auto &[chapter, verses] : chapters) {
        units[std::to_string(chapter)] = std::move(verses);
    }
    output.json = toJsonBytes(Json{{"source", "oshb"}, {"units", std::move(units)}});

    const BookReadings back = BookReadings::parse(QString::fromUtf8(output.json));
    if (back.source() != QLatin1String("oshb") || back.units() != expected) {
        failGeneration(QStringLiteral("readings of %1 do not read back as written").arg(book.bookId));
    }
    return output;
}

// Works in two passes: the lines are gathered per book under their KJV place, then the books are
// walked in canon order to give the output. A book id that is not in the canon list would
// therefore produce no entries.
VersificationOutput versification(const QList<VerseMapLine> &lines, const QSet<QString> &kjvVerses)
{
    VersificationOutput output;
    QHash<QString, std::map<std::pair<int, int>, std::pair<int, int>>> byBook;
    int parts = 0;
    for (const VerseMapLine &line : lines) {
        if (!line.kjvPart.isEmpty()) {
            // That KJV verse is mostly the codex verse of its own number.
            ++parts;
            continue;
        }
        const QString kjvKey = QStringLiteral("%1:%2:%3").arg(line.bookId).arg(line.kjvChapter).arg(line.kjvVerse);
        if (!kjvVerses.contains(kjvKey)) {
            output.notes.append(QStringLiteral("left out: %1 %2:%3 → KJV %4:%5, a verse the tagged text does not have")
                                    .arg(line.bookId)
                                    .arg(line.wlcChapter)
                                    .arg(line.wlcVerse)
                                    .arg(line.kjvChapter)
                                    .arg(line.kjvVerse));
            continue;
        }
        // The last codex verse for a KJV verse wins: after a psalm's title, the verse itself.
        byBook[line.bookId][{line.kjvChapter, line.kjvVerse}] = {line.wlcChapter, line.wlcVerse};
    }
    // Added even when the count is 0.
    output.notes.append(QStringLiteral("%1 lines whose KJV side is a part add nothing").arg(parts));

    Json root = Json::object();
    OtVersification::Places expected;
    for (const SourceBook &book : BookCodes::canonBooks()) {
        const auto found = byBook.constFind(book.id);
        if (found == byBook.constEnd()) {
            continue;
        }
        Json entries = Json::object();
        for (const auto &[kjv, wlc] : *found) {
            // Equal numbers are dropped here and not while the lines are read, because an equal
            // line may be the last one and must then replace an earlier one. If KJV 5:1 gets codex
            // 5:2 and then 5:1, the result is no entry; filtering earlier would have kept 5:2. If
            // 3:1 gets 3:1 and then 3:2, [3, 2] is written.
            if (kjv == wlc) {
                continue;
            }
            const QString key = versificationKey(kjv.first, kjv.second);
            entries[ss(key)] = Json::array({wlc.first, wlc.second});
            expected[book.id].insert(key, wlc);
            ++output.entries;
        }
        // A book whose numbers all agree gets no key at all.
        if (!entries.empty()) {
            root[ss(book.id)] = std::move(entries);
        }
    }
    output.json = toJsonBytes(root);
    if (OtVersification::parse(QString::fromUtf8(output.json)).books() != expected) {
        failGeneration(QStringLiteral("versification.json does not read back as written"));
    }
    return output;
}

} // namespace ReadingsAssets
