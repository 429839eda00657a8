/*
 * Turns the ETCBC analysis of Hebrew books into clause texts and structure facts per KJV verse,
 * then joins the books into two JSON assets. convert walks the codex verses in order: it aligns
 * the words, collects glosses, has the clauses analysed, cuts them into pieces by KJV verse and
 * notes the facts. It writes nothing per KJV verse until the walk is over, because a later codex
 * verse that fails to align can still rule out a KJV verse that already has pieces. assemble then
 * takes the converted books in canon order and adds up their counts.
 */
#include "hebrew_grammar_assets.h"

#include "book_codes.h"
#include "etcbc_clauses.h"
#include "hebrew_roots.h"

#include <QHash>

#include <set>

namespace HebrewGrammarAssets {

namespace {

using Place = std::pair<int, int>;

// The KJV chapter and verse a word stands in, which can differ between words of one codex verse.
Place placeOf(const KjvToken &token)
{
    return {token.place.chapter, token.place.verse};
}

Json positionsJson(const QList<int> &positions)
{
    Json list = Json::array();
    for (const int position : positions) {
        list.push_back(position);
    }
    return list;
}

QString placeName(const QString &bookId, const Place &place)
{
    return QStringLiteral("%1 %2:%3").arg(bookId).arg(place.first).arg(place.second);
}

// One clause, or the part of one that stands in one KJV verse.
struct Piece
{
    // The KJV verse, not the codex verse.
    Place place;
    // Counted across all codex verses that feed the KJV verse, since piecesIn lives as long as the
    // whole walk.
    int index = 0; // among the pieces of its verse
    // Ready in the clause notation: a role, "=" and positions, or "&" and the positions of words
    // outside the parts.
    QStringList items;
    // The piece it leans on: the one before it in the text.
    int leansOn = -1;
};

} // namespace

// Expects ascending positions, as it neither sorts nor merges. For 0, 2, 3, 4, 7 the inner loop
// stops at once on 0, runs from 2 to 4 and stops on 7, giving "0,2-4,7". A repeated position
// starts a new run, and an empty list gives an empty string.
QString positionList(const QList<int> &positions)
{
    QStringList pieces;
    for (int i = 0; i < positions.size();) {
        int j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) {
            ++j;
        }
        pieces.append(j == i ? QString::number(positions[i]) : QStringLiteral("%1-%2").arg(positions[i]).arg(positions[j]));
        i = j + 1;
    }
    return pieces.join(QLatin1Char(','));
}

// The layout must run parallel to the book: layout[v] belongs to codex verse v, and its token w to
// that verse's word w.
Book convert(const OshbBook &book, const KjvLayout &layout, const EtcbcBook &etcbc, const HebrewRoots &roots)
{
    Book out;
    out.bookId = book.bookId;
    out.codexVerses = int(book.verses.size());
    // Sized up front so that the glosses stay parallel to the codex verses; a verse that fails to
    // align keeps an empty entry.
    out.glosses.resize(book.verses.size());
    // Keyed by the codex's own chapter and verse, unlike the KJV places in the maps below.
    QHash<Place, int> etcbcVerse;
    for (int i = 0; i < etcbc.size(); ++i) {
        etcbcVerse.insert({etcbc[i].chapter, etcbc[i].verse}, i);
    }

    // KJV verses that hold a word of an unaligned codex verse. They are filtered out after the
    // walk.
    std::set<Place> failed;
    QList<Piece> pieces;
    std::map<Place, int> piecesIn;
    std::map<Place, Json> structure;
    // Whether the piece written last comes just before the next codex verse's first one.
    bool continuous = false;

    for (int v = 0; v < book.verses.size(); ++v) {
        const OshbVerse &verse = book.verses[v];
        const QList<KjvToken> &tokens = layout[v];
        const auto found = etcbcVerse.constFind({verse.chapter, verse.verse});
        const std::optional<QList<QList<int>>> covered
            = found == etcbcVerse.constEnd() ? std::nullopt : EtcbcText::align(verse.words, etcbc[*found].words);
        // A verse the database lacks and one whose words do not align are treated alike.
        if (!covered) {
            out.unaligned.append(placeName(book.bookId, {verse.chapter, verse.verse}));
            for (const KjvToken &token : tokens) {
                // If the codex verse spreads over two KJV verses, both are marked, even when other
                // codex verses fill the rest of them.
                failed.insert(placeOf(token));
            }
            // Keeps the next clause from leaning on a piece from before the gap.
            continuous = false;
            continue;
        }
        ++out.alignedVerses;
        const QList<EtcbcWord> &words = etcbc[*found].words;

        // Each word's glosses: those of the ETCBC words it covers, once each.
        QStringList glosses;
        QList<EtcbcClauses::TaggedWord> tagged;
        for (int w = 0; w < verse.words.size(); ++w) {
            QStringList parts;
            for (const int e : (*covered)[w]) {
                if (!words[e].gloss.isEmpty()) {
                    parts.append(words[e].gloss);
                }
            }
            // A word without a gloss adds an empty string, which keeps the list parallel to the
            // verse's words.
            glosses.append(parts.join(QLatin1Char('/')));
            tagged.append({(*covered)[w], verse.words[w].strong});
        }
        out.glosses[v] = glosses;

        const EtcbcClauses::Verse analysis = EtcbcClauses::analyse(words, tagged, roots);
        out.mergedClauses += analysis.mergedClauses;
        out.clausesWithoutParts += analysis.clausesWithoutParts;
        out.clauseCount += int(analysis.clauses.size());
        // The analysis speaks of word indexes in the codex verse; the assets need positions in the
        // KJV verse's token list.
        auto positions = [&](const QList<int> &indexes) {
            QList<int> list;
            for (const int w : indexes) {
                list.append(tokens[w].position);
            }
            return list;
        };
        // The one KJV verse all these words stand in, or none.
        auto onePlace = [&](std::initializer_list<QList<int>> groups) -> std::optional<Place> {
            // Stays empty when the groups hold no word at all, so such a fact is not written
            // either.
            std::optional<Place> place;
            for (const QList<int> &group : groups) {
                for (const int w : group) {
                    if (place && *place != placeOf(tokens[w])) {
                        return std::nullopt;
                    }
                    place = placeOf(tokens[w]);
                }
            }
            return place;
        };

        for (const EtcbcClauses::Clause &clause : analysis.clauses) {
            // Where the KJV divides the verse, the clause is cut: each part keeps the
            // words that stand in its verse.
            std::map<int, Place> order; // first word -> KJV verse
            // The places come from words in parts alone. Other words in a KJV verse where the
            // clause has no part word end up in no piece.
            for (const EtcbcClauses::Part &part : clause.parts) {
                for (const int w : part.words) {
                    bool known = false;
                    for (const auto &[first, place] : order) {
                        known = known || place == placeOf(tokens[w]);
                    }
                    if (!known) {
                        // The key is the first word met in that KJV verse, so the loop over this
                        // map takes the pieces by that word's index.
                        order.emplace(w, placeOf(tokens[w]));
                    }
                }
            }
            out.dividedClauses += order.size() > 1 ? 1 : 0;
            bool first = true;
            // A clause with words 0 to 3 in one KJV verse and 4 to 6 in the next gives two pieces,
            // each listing its own words.
            for (const auto &[firstWord, place] : order) {
                Piece piece;
                piece.place = place;
                piece.index = piecesIn[place]++;
                // Only the first piece of a cut clause can lean. continuous becomes true once a
                // piece has been appended, so the index of the last piece is valid here.
                if (first && clause.leans && continuous) {
                    piece.leansOn = int(pieces.size()) - 1;
                }
                for (const EtcbcClauses::Part &part : clause.parts) {
                    QList<int> here;
                    for (const int w : part.words) {
                        if (placeOf(tokens[w]) == place) {
                            here.append(tokens[w].position);
                        }
                    }
                    // A role whose words all stand in the other KJV verse is not mentioned in this
                    // piece.
                    if (!here.isEmpty()) {
                        piece.items.append(part.role + QLatin1Char('=') + positionList(here));
                    }
                }
                QList<int> other;
                for (const int w : clause.otherWords) {
                    if (placeOf(tokens[w]) == place) {
                        other.append(tokens[w].position);
                    }
                }
                if (!other.isEmpty()) {
                    piece.items.append(QLatin1Char('&') + positionList(other));
                }
                pieces.append(piece);
                first = false;
                continuous = true;
            }
        }

        // Entries under "z" hold the subject's positions, the predicate's positions and which of
        // the two comes first.
        for (const EtcbcClauses::Nominal &fact : analysis.nominal) {
            if (const auto place = onePlace({fact.subject, fact.predicate})) {
                structure[*place]["z"].push_back(Json::array(
                    {positionsJson(positions(fact.subject)), positionsJson(positions(fact.predicate)), fact.subjectFirst ? "S-P" : "P-S"}));
                // Counted during the walk, before failed KJV verses are dropped, so the totals of
                // facts include those of verses left out later.
                ++out.nominal;
            } else {
                ++out.factsAcrossVerses;
            }
        }
        // Entries under "f" hold the verb's position, the positions of the fronted words and their
        // role.
        for (const EtcbcClauses::Fronted &fact : analysis.fronted) {
            if (const auto place = onePlace({{fact.verb}, fact.words})) {
                structure[*place]["f"].push_back(
                    Json::array({tokens[fact.verb].position, positionsJson(positions(fact.words)), ss(fact.role)}));
                ++out.fronted;
            } else {
                ++out.factsAcrossVerses;
            }
        }
        // Entries under "o" hold the verb's position, those of the whole object and that of the
        // cognate noun.
        for (const EtcbcClauses::Cognate &fact : analysis.cognate) {
            if (const auto place = onePlace({{fact.verb, fact.noun}, fact.object})) {
                structure[*place]["o"].push_back(
                    Json::array({tokens[fact.verb].position, positionsJson(positions(fact.object)), tokens[fact.noun].position}));
                ++out.cognate;
            } else {
                ++out.factsAcrossVerses;
            }
        }
    }

    // Verses with a word of a left-out codex verse are left out whole.
    std::map<Place, QStringList> texts;
    for (const Piece &piece : std::as_const(pieces)) {
        // KJV verses are dropped whole, so in a verse that stays no piece is missing and each
        // index still equals the piece's place in the text.
        if (failed.count(piece.place)) {
            continue;
        }
        QStringList items;
        if (piece.leansOn >= 0) {
            const Piece &target = pieces[piece.leansOn];
            if (target.place == piece.place) {
                // "^0" points to the first piece of the same verse, while the branch below names
                // another verse, as in "^4:22". If the target's verse was left out, no mark is
                // written and the piece stands without a link.
                items.append(QStringLiteral("^%1").arg(target.index));
            } else if (!failed.count(target.place)) {
                items.append(QStringLiteral("^%1:%2").arg(target.place.first).arg(target.place.second));
            }
        }
        items.append(piece.items);
        // Bars separate the items of a piece and semicolons, added below, the pieces of a verse. A
        // piece that leans on the first one, with a part at 3 to 5 and another word at 6, reads
        // "^0|", the role, "=3-5|&6".
        texts[piece.place].append(items.join(QLatin1Char('|')));
    }
    for (auto &[place, clauses] : texts) {
        out.clauses.emplace(place, clauses.join(QLatin1Char(';')));
    }
    for (auto &[place, object] : structure) {
        // Facts of a failed KJV verse go the same way as its clauses, so both assets leave out the
        // same verses.
        if (!failed.count(place)) {
            out.structure.emplace(place, std::move(object));
        }
    }
    // The set is ordered, so the names come out by chapter and verse.
    for (const Place &place : failed) {
        out.leftOut.append(placeName(book.bookId, place));
    }
    return out;
}

Output assemble(const QList<Book> &books)
{
    // Points into the caller's list, which stays untouched during the call. Of two books with one
    // id, the later counts.
    QHash<QString, const Book *> byId;
    for (const Book &book : books) {
        byId.insert(book.bookId, &book);
    }
    Json clauses = Json::object();
    Json structure = Json::object();
    int codexVerses = 0;
    int aligned = 0;
    int clauseCount = 0;
    int merged = 0;
    int divided = 0;
    int withoutParts = 0;
    int nominal = 0;
    int fronted = 0;
    int cognate = 0;
    int acrossVerses = 0;
    int clauseVerses = 0;
    int structureVerses = 0;
    QStringList unaligned;
    QStringList leftOut;
    // The canon list sets the order and also the selection: a book whose id is not in it adds
    // neither verses nor counts.
    for (const SourceBook &meta : BookCodes::canonBooks()) {
        const Book *book = byId.value(meta.id);
        if (!book) {
            continue;
        }
        codexVerses += book->codexVerses;
        aligned += book->alignedVerses;
        clauseCount += book->clauseCount;
        merged += book->mergedClauses;
        divided += book->dividedClauses;
        withoutParts += book->clausesWithoutParts;
        nominal += book->nominal;
        fronted += book->fronted;
        cognate += book->cognate;
        acrossVerses += book->factsAcrossVerses;
        unaligned.append(book->unaligned);
        leftOut.append(book->leftOut);
        auto key = [](const Place &place) { return std::to_string(place.first) + ':' + std::to_string(place.second); };
        // A book without clause texts gets no entry in that asset but still counts in the totals;
        // the structure below works alike.
        if (!book->clauses.empty()) {
            Json verses = Json::object();
            for (const auto &[place, text] : book->clauses) {
                verses[key(place)] = ss(text);
            }
            clauseVerses += int(book->clauses.size());
            clauses[ss(meta.id)] = std::move(verses);
        }
        if (!book->structure.empty()) {
            Json verses = Json::object();
            for (const auto &[place, object] : book->structure) {
                verses[key(place)] = object;
            }
            structureVerses += int(book->structure.size());
            structure[ss(meta.id)] = std::move(verses);
        }
    }
    Output out;
    out.clauses = toJsonBytes(Json{{"books", std::move(clauses)}});
    out.structure = toJsonBytes(Json{{"books", std::move(structure)}});
    // The factor 100.0 keeps the division from being an integer one: 199 of 200 verses give "99.50
    // %". With no verses at all the share is 0 instead of a division by zero.
    const double share = codexVerses > 0 ? 100.0 * aligned / codexVerses : 0.0;
    out.details = Json{{"codex_verses", codexVerses}, {"aligned_verses", aligned},
        {"aligned_share", ss(QString::number(share, 'f', 2) + QStringLiteral(" %"))}, {"unaligned_verses", jsonStringList(unaligned)},
        {"left_out_kjv_verses", int(leftOut.size())}, {"left_out", jsonStringList(leftOut)}, {"clause_verses", clauseVerses},
        {"clauses", clauseCount}, {"merged_clauses", merged}, {"clauses_divided_by_the_kjv", divided},
        {"clauses_without_parts", withoutParts}, {"structure_verses", structureVerses}, {"nominal_clauses", nominal},
        {"fronted_phrases", fronted}, {"cognate_objects", cognate}, {"facts_across_verses", acrossVerses}};
    return out;
}

} // namespace HebrewGrammarAssets
