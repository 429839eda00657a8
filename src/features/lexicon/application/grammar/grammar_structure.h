#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// Sentence-structure facts of one verse, derived from syntax trees of the source text.
// Every position is a `GrammarWord.position`: an index into the verse's full tagged token
// list.
struct ParticipleLink
{
    int participle = 0;
    // Where the main verb stands, possibly another verse.
    int mainChapter = 0;
    int mainVerse = 0;
    int mainVerb = 0;
    QString mainForm;
    QString mainGloss;
    // Confirmed by hand for text the syntax trees do not cover.
    bool handChecked = false;

    bool operator==(const ParticipleLink &) const = default;
};

struct CopulaClause
{
    int copula = 0;
    QList<int> subject;
    QList<int> predicate;

    bool operator==(const CopulaClause &) const = default;
};

struct NeuterPluralSubject
{
    int verb = 0;
    QList<int> subject;

    bool operator==(const NeuterPluralSubject &) const = default;
};

struct NominalClause
{
    QList<int> subject;
    QList<int> predicate;
    bool subjectFirst = false;

    bool operator==(const NominalClause &) const = default;
};

struct FrontedPhrase
{
    int verb = 0;
    QList<int> words;
    // "s" subject, "o" object, anything else a phrase.
    QString role;

    bool operator==(const FrontedPhrase &) const = default;
};

struct CognateObject
{
    int verb = 0;
    int noun = 0;

    bool operator==(const CognateObject &) const = default;
};

struct VerseStructure
{
    QList<ParticipleLink> participleLinks;
    QList<CopulaClause> copulaClauses;
    QList<NeuterPluralSubject> neuterPluralSubjects;
    QList<NominalClause> nominalClauses;
    QList<FrontedPhrase> frontedPhrases;
    QList<CognateObject> cognateObjects;

    bool operator==(const VerseStructure &) const = default;
};

// The sentence structure of the tagged verses, by book id, chapter and verse.
//
// Stand-in: this build ships no sentence-structure data, so no verse has a structure and
// the data is never on the device.
class GrammarStructureStore
{
public:
    static GrammarStructureStore &instance();

    // The verse's structure; none when the book or the verse is not in the data.
    QCoro::Task<std::optional<VerseStructure>> forVerse(QString bookId, int chapter, int verse);
    // Whether any structure data is on this device.
    QCoro::Task<bool> onDevice();
};
