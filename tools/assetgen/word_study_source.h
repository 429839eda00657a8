#pragma once

#include "generated_bible.h"
#include "word_study_text.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// The word-study sources: an English edition in USFM whose words carry the Strong's
// numbers of its source-language tagging. The text of every verse is the display text of
// the generated translation, so the reader's words and the source's words are the same;
// the numbers come from the edition's own tagging, matched to the display words in order.

// One word of an edition's tagging, in reading order.
struct TaggedWord
{
    QString word;
    QString strong; // padded; empty when the word has none
    bool added = false; // supplied by the translators (set in italics)
};

// Text pieces with their tagging, cut into the reader's words. A piece tagged as a whole
// ("the world" for G2889) gives its number to its words that are not function words, or
// to all of them when every word is one: a surface of several words would never match a
// tapped word. An article ("the", "a", "an") loses its number where a word of the same
// run that is no function word carries that number too ("the same love", each word tagged
// apart, "the" and "love" with G0026): it is no rendering of its own.
class TaggedTextRun
{
public:
    // group: pieces sharing a group number form one tagged unit; -1 for untagged text.
    void append(QStringView text, const QString &strong, bool added, int group);
    QList<TaggedWord> words() const;

private:
    QString m_text;
    struct Attributes
    {
        QString strong;
        bool added = false;
        int group = -1;
    };
    QList<Attributes> m_attributes; // one per character of m_text
};

// Articles, personal pronouns, auxiliaries, common prepositions and conjunctions.
bool isFunctionWord(const QString &normalized);
// "the", "a" and "an".
bool isArticle(const QString &normalized);

struct SourceVerseStats
{
    int taggedWords = 0;
    int untaggedWords = 0;
    int unmatchedTags = 0; // tagged words of the edition with no display word to go to
    QMap<QString, int> droppedByNumber; // tags the filter refused
};

// Decides whether a tagged word keeps its number (normalised word, number).
using TagFilter = std::function<bool(const QString &, const QString &)>;

// The USFM text of one verse: its display words, each tagged word as one "\w" with its
// number, supplied words inside "\add ... \add*" (opened and closed at word boundaries,
// so that punctuation stays with its word when the markers are cleaned away), and a
// superscription as a plain "[title] " prefix.
QString usfmVerseText(const QString &displayText, const QList<TaggedWord> &tags, const TagFilter &filter, SourceVerseStats &stats);

// A display word of a verse and what it took from the tagging: the same matching of the
// lookup forms, in order, that usfmVerseText makes.
struct AlignedWord
{
    int start = 0; // in the whole display text
    int end = 0;
    QString strong; // empty: no number
    bool added = false;
};

struct VerseAlignment
{
    // The words after a superscription ("[A Psalm of David.] …"), which the tagging leaves out.
    QList<AlignedWord> words;
    // Where those words begin in the display text.
    int bodyStart = 0;
    // Tagged words with a number that no display word took: the tagging and the text disagree.
    int unmatchedTags = 0;
};

VerseAlignment alignVerseWords(const QString &displayText, const QList<TaggedWord> &tags);

struct WordStudySourceSpec
{
    QString sourceId; // "kjv"
    QString fileTag; // "kjv2006": the files are named NN-CODEeng-<tag>.usfm
};

struct WordStudySource
{
    QString sourceId;
    QMap<QString, QByteArray> files; // asset path -> USFM
    // The files as the app parses them, by book id in canonical order.
    QList<QPair<QString, QList<WordStudyText::Verse>>> books;
    SourceVerseStats stats;
    int verses = 0;
    // Verses whose cleaned source text differs from the display text (should be none).
    QStringList mismatches;
};

// tagsFor(book id, chapter, verse) gives the edition's tagging of a verse (empty when it
// has none).
using VerseTags = std::function<QList<TaggedWord>(const QString &, int, int)>;

WordStudySource buildWordStudySource(
    const GeneratedTranslation &display, const WordStudySourceSpec &spec, const VerseTags &tagsFor, const TagFilter &filter = {});

// The file name number of a book in the common numbering: 02-40 for the Old Testament,
// 70-96 for the New.
int sourceFileNumber(int canonOrder);
