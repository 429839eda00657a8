#pragma once

#include "etcbc_text.h"
#include "oshb_text.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

class HebrewRoots;

// The Hebrew half of the grammar assets ("assets/lexicons/grammar_clauses.json" and
// "assets/lexicons/grammar_structure.json") and the word-level glosses of the tagged
// Hebrew text, from the ETCBC4 database aligned to the Open Scriptures Hebrew Bible.
// Positions are those of the tagged text: a word's index in its KJV verse's token list.
namespace HebrewGrammarAssets {

// One book's share. A codex verse whose consonants the two texts read apart is left out,
// and with it every KJV verse it has words in; its words keep their lemmas' glosses.
struct Book
{
    QString bookId;
    OshbWordGlosses glosses; // per codex verse, per word ("in/beginning")
    // By KJV chapter and verse: the verse's clause text and its structure object.
    std::map<std::pair<int, int>, QString> clauses;
    std::map<std::pair<int, int>, Json> structure;

    int codexVerses = 0;
    int alignedVerses = 0;
    QStringList unaligned; // codex verses, "genesis 4:22"
    QStringList leftOut; // KJV verses without clauses and structure
    int clauseCount = 0;
    int mergedClauses = 0; // clauses that hold two verbal predicates, or two others
    int dividedClauses = 0; // clauses cut in two where the KJV divides a verse
    int clausesWithoutParts = 0; // left out: a clause's opening words alone
    int nominal = 0;
    int fronted = 0;
    int cognate = 0;
    int factsAcrossVerses = 0; // facts left out because their words stand in two KJV verses
};

// `etcbc` is the database's book of the same id (empty when it has none).
Book convert(const OshbBook &book, const KjvLayout &layout, const EtcbcBook &etcbc, const HebrewRoots &roots);

struct Output
{
    QByteArray clauses;
    QByteArray structure;
    Json details = Json::object();
};

// Both assets over the books, in canonical order of the books, chapters and verses.
Output assemble(const QList<Book> &books);

// A position list in the clause notation: runs of consecutive positions as ranges
// ("0,2-4,7").
QString positionList(const QList<int> &positions);

} // namespace HebrewGrammarAssets
