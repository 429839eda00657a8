#pragma once

#include "etcbc_text.h"

#include <QList>
#include <QString>
#include <QStringList>

class HebrewRoots;

// The clauses of one codex verse and the sentence-structure facts found in them, read
// from the ETCBC4 features of its words once they are aligned to the verse's tagged
// words. Everything here addresses the tagged words by their index in the codex verse.
//
// The database names no clauses and no phrases, so both are cut from its features: a
// phrase runs while its words share the phrase function and type; a clause runs while its
// words share the clause type, relation and text type, and a new one starts where a
// conjunction phrase opens after the clause already has its predicate. Two clauses of
// the same kind that follow each other without a conjunction stay one (counted).
namespace EtcbcClauses {

struct Part
{
    QString role; // the clause notation's code: "s", "v", "vc", "p", "o", "adv", "aux", "_"
    QList<int> words;

    bool operator==(const Part &) const = default;
};

struct Clause
{
    QList<Part> parts; // in text order
    QList<int> otherWords; // conjunctions, relatives and question words
    // The database relates the clause to another clause (a relation other than "NA").
    bool leans = false;

    bool operator==(const Clause &) const = default;
};

// A clause with no verb: its subject and what is said of it.
struct Nominal
{
    QList<int> subject;
    QList<int> predicate;
    bool subjectFirst = false;

    bool operator==(const Nominal &) const = default;
};

// A phrase set before its verb in a clause whose type says so.
struct Fronted
{
    int verb = 0;
    QList<int> words;
    QString role; // "s" subject, "o" object, "p" any other phrase

    bool operator==(const Fronted &) const = default;
};

// An object noun of the verb's own root.
struct Cognate
{
    int verb = 0;
    QList<int> object; // the whole object phrase
    int noun = 0;

    bool operator==(const Cognate &) const = default;
};

struct Verse
{
    QList<Clause> clauses;
    QList<Nominal> nominal;
    QList<Fronted> fronted;
    QList<Cognate> cognate;
    // Clauses that hold two verbal predicates, or two others: neighbours the cut rules
    // could not part.
    int mergedClauses = 0;
    // Clauses of conjunctions, relatives or question words alone, left out: the words
    // that open a clause the database writes in two pieces stand on no clause.
    int clausesWithoutParts = 0;
};

// The tagged words of the verse as the analysis needs them: which ETCBC words each one
// covers (as `EtcbcText::align` gives them) and its Strong's number.
struct TaggedWord
{
    QList<int> etcbc;
    QString strong;
};

// `words` are the verse's ETCBC words. A tagged word stands in the phrase of the last
// ETCBC word it covers: prefixes come first, so a word "וְ/הָ/אָרֶץ" is the subject's,
// not the conjunction's.
Verse analyse(const QList<EtcbcWord> &words, const QList<TaggedWord> &tagged, const HebrewRoots &roots);

// The role code of a phrase function; an empty text for the functions that join
// clauses rather than fill them (conjunctions, relatives, question words).
QString roleOf(const QString &phraseFunction);

} // namespace EtcbcClauses
