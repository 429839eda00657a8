#pragma once

#include "services/topics/topic_scripture_queries.h"
#include "utils/color.h"

#include <QList>
#include <QString>

// How a topic's Scripture tab reads its four verse lists: whether there is anything to
// show, the verses per book for the by-book bars, and how a verse chip looks.

inline const QString kTopicScriptureEmpty = QStringLiteral("No Scripture is grounded in this topic yet.");

// True when all four lists are empty. A topic grounded only in confession proof-texts (every
// built-in topic offline) has Scripture to show.
bool topicScriptureIsEmpty(const TopicScriptureSources &sources);
// The verses the Scripture tab lists: the four lists together (each verse is in one).
int topicScriptureVerseCount(const TopicScriptureSources &sources);

struct TopicBookCount
{
    QString bookId;
    // The book's English name, or the id for a book the canon does not know.
    QString label;
    int verses = 0;
    // verses / the largest book's verses.
    double share = 0;

    bool operator==(const TopicBookCount &) const = default;
};

// One count per distinct verse (book, chapter, verse) over the four lists in order, the
// books in canonical order, unknown ones last (position 999) in the order first met.
QList<TopicBookCount> topicScriptureByBook(const TopicScriptureSources &sources);
// "2 books · 3 verses. Tap a book to open its Insights with this topic plotted."
QString topicScriptureByBookSummary(const QList<TopicBookCount> &books);
// The part of a bar's track the book fills: its share kept to 0.03..1.
double topicBookBarFraction(double share);

struct TopicVerseChipLook
{
    Color fill;
    Color outline;
    Color label;
    // "·" and the author count follow the citation.
    bool showsAuthors = false;

    bool operator==(const TopicVerseChipLook &) const = default;
};
// Muted (AI-suggested): the text at 5 % on the border colour with secondary text; else
// the group's colour at 12 % outlined at 50 % with the text colour. Authors only for the
// cited groups and a count above 0.
TopicVerseChipLook topicVerseChipLook(Color group, bool muted, bool showCited, int authors);
