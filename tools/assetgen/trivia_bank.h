#pragma once

#include "bsb_cross_references.h"
#include "generated_bible.h"
#include "word_study_source.h"

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The built-in Bible trivia bank ("assets/trivia/"), made from the texts the project
// already ships: no public-domain trivia bank exists, so every question asks for a word of
// a verse and is answered by that verse's own word. Written through the app's
// TriviaQuestion and read back through its decoder before anything is written.
//
// The rules:
// - A verse can carry a question when its KJV display text has at least 6 words and at
//   most 240 characters, its tagged words match its display words (no tagged word left
//   over), and the answer stands outside a psalm title. The answer is a display word of at
//   least 4 letters, not a supplied (italic) word nor a piece of a hyphenated word
//   ("lehem" of "Beth-lehem", which no option is either), tagged with a Strong's number that
//   occurs once in the verse and in at most `maxAnswerVerses` (3,000) KJV verses, so
//   "LORD" and the particles never serve.
// - Up to five questions per chapter from distinct verses: the chapter's candidate verses
//   are cut into five equal runs and each run gives one. The verses of run r are tried in
//   the order of a SeededRandom seeded with the FNV-1a hash of "<book>.<chapter>#<r>"; a
//   verse's answer words and wrong options are drawn from one seeded with the FNV-1a hash
//   of its question id ("<book>.<chapter>.<verse>"), so another machine writes the same bank.
// - Wrong options: three display words of other verses of the same chapter, tagged with
//   three numbers that differ from the answer's and from each other, none occurring in
//   the question's verse (ignoring case), of the answer's capitalisation (a name is
//   answered by names), those within three letters of the answer's length first. An answer
//   word that cannot get three makes no question; a verse none of whose words can, none.
// - Difficulty from the number of KJV verses the answer's number occurs in: `easyFrom`
//   (300) or more easy (1), `hardBelow` (40) to below `easyFrom` medium (2), fewer hard (3).
// - "q": "Complete " + book name + " " + chapter + ":" + verse + ": “" + the text before
//   + "_____" + the text after + "”"; "a" the word as displayed, without the punctuation
//   around it, which stays in the text; "w" the three options as displayed; no "x" (the
//   why sheet shows the verse itself); "v" the verse.
// - Modern wording: when the BSB verse exists and exactly one run of its words carries
//   the answer's number, "qm" is the same sentence over the BSB text with that run
//   blanked, "am" the run, "wm" the BSB words of the three wrong options' numbers in the
//   same chapter (the first run of each); when any is missing, or two of the four read
//   the same, no modern fields.
// - Spanish: the same over the Reina-Valera 1909, "Completa " + the Spanish book name …
//   ": «…_____…»", written to "es/<book>.json" as {"id", "q", "a", "w"}; none when a
//   piece is missing (the session then shows the English question). Verses the module
//   numbers otherwise are left out.
// - English headings: each chapter's first BSB "\s1" heading, with the verse that follows
//   it ("v"); "headings_es.json" is {"books": {}}: no Spanish text here has headings.
namespace TriviaBank {

inline const QString kFolder = QStringLiteral("assets/trivia/");

struct Verse
{
    QString text;
    QList<TaggedWord> tags;
};
// Chapter → verse number → verse.
using Chapters = QMap<int, QMap<int, Verse>>;
// Book id → its chapters.
using Text = QHash<QString, Chapters>;

struct Book
{
    QString id;
    QString name; // the English display name
    bool newTestament = false;
};

struct Heading
{
    int verse = 0;
    QString title;
};
// Book id → chapter → its first "\s1" heading.
using Headings = QHash<QString, QMap<int, Heading>>;

// A converted translation's verses with their tagging (tagsFor(book id, chapter, verse)),
// for the books given.
Text textOf(const GeneratedTranslation &translation, const std::function<QList<TaggedWord>(const QString &, int, int)> &tagsFor);

// The verses a SWORD conversion noted as holding a verse of another number
// ("<id>: <book> <c>:<v> also holds what the module's footnote numbers …"), as
// "<book>:<chapter>:<verse>".
QSet<QString> renumberedVerses(const GeneratedTranslation &translation);

// Each chapter's first level-1 heading of a BSB book, at the first verse under it.
QMap<int, Heading> firstHeadings(const BsbCrossReferences::Book &book);

struct Inputs
{
    // The books in canonical order.
    QList<Book> books;
    Text kjv;
    // None: no modern wording (and, without headings, an empty "headings.json").
    std::optional<Text> bsb;
    Headings bsbHeadings;
    // None: no Spanish files.
    std::optional<Text> rv1909;
    // "<book>:<chapter>:<verse>" of RV1909 verses in another numbering.
    QSet<QString> rv1909Renumbered;
    int easyFrom = 300;
    int hardBelow = 40;
    int maxAnswerVerses = 3000;
};

struct Output
{
    // Asset path → bytes, sorted by path.
    QMap<QString, QByteArray> files;
    // Counts for the manifest and the report, keys sorted.
    Json counts = Json::object();
};

// Throws std::runtime_error naming the file when a written file does not read back as
// the questions it was made from.
Output build(const Inputs &inputs);

// "Credit line: Bible trivia questions generated from …" naming the texts the bank was
// made from, and the whole notice for "assets/licenses/trivia.txt".
QString creditLine(bool bsb, bool rv1909);
QByteArray licenceNotice(bool bsb, bool rv1909);

} // namespace TriviaBank
