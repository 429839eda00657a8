#pragma once

#include "services/word_study/lexicon_sources.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// What the word-study sheet asks of the dictionary, the encyclopedia and the Latin
// lexicon: whether an English word has an entry or an article, and the Latin entries and
// form counts of a Vulgate word. None of these calls fails: trouble reads as "no".
//
// Stand-in: until those services land, the app's index answers no to every question.
struct WordStudyLatinStats
{
    struct Form
    {
        QString form;
        int count = 0;
    };
    int verseCount = 0;
    int oldTestamentCount = 0;
    int newTestamentCount = 0;
    QList<Form> forms;
};

class WordStudyReferenceIndex
{
public:
    virtual ~WordStudyReferenceIndex() = default;

    static WordStudyReferenceIndex &instance();

    virtual QCoro::Task<bool> hasArticle(QString word) = 0;
    virtual QCoro::Task<bool> hasEntry(QString languageCode, QString word) = 0;
    virtual QCoro::Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString form) = 0;
    virtual QCoro::Task<std::optional<WordStudyLatinStats>> latinStats(QString lemma) = 0;
};
