#pragma once

#include "features/living_scene/application/original_word.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct TriviaQuestion;

// One keyword of a verse in a chapter's table.
struct ChapterKeyword
{
    OriginalWord word;
    // A lower-case English word that picks this keyword when its verse has several: it must
    // occur in the answer of the question.
    std::optional<QString> match = {};
};

// The keyword chosen for a trivia question and the verse it belongs to.
struct KeywordMatch
{
    OriginalWord word;
    int verse = 0;
};

// A chapter's keywords by verse number, each verse's in table order.
using ChapterKeywordTable = QMap<int, QList<ChapterKeyword>>;

// The tables of the five chapters that have a hand-made scene.
const ChapterKeywordTable &kEdenKeywords();
const ChapterKeywordTable &kExodusKeywords();
const ChapterKeywordTable &kPsalm23Keywords();
const ChapterKeywordTable &kJonahKeywords();
const ChapterKeywordTable &kRevelation22Keywords();

// The five tables by chapter key (book id, ".", chapter): "genesis.2", "exodus.14",
// "psalms.23", "jonah.1", "revelation.22".
const QHash<QString, const ChapterKeywordTable *> &kSceneKeywordTables();

// The table of that chapter, or none.
const ChapterKeywordTable *chapterKeywordsFor(const QString &bookId, int chapter);

// The table keyword of a question. The verses from the first listed to the last listed are
// walked, listed or not; the first with keywords decides. A single keyword is the answer;
// of several, the first whose match word occurs in the lower-cased answer of the English
// question (the one a translation was made from) — and when none occurs the question has
// no table keyword, whatever later verses hold, so that it goes to the fallback scan.
std::optional<KeywordMatch> keywordForQuestion(const TriviaQuestion &question);

// The reference shown with a keyword: the label, or the book's abbreviation when the label
// is empty (the id itself for a book outside the table), upper-cased, then " chapter:verse"
// ("GEN 2:7"). The trivia session passes the Spanish abbreviation as the label.
QString keywordReference(const QString &bookId, int chapter, int verse, const QString &label);

// Book id to the abbreviation `keywordReference` prints ("genesis" "Gen", "john" "Jn"); 67
// entries, both spellings of the Song's id giving "SS".
const QHash<QString, QString> &kKeywordBookAbbreviations();
