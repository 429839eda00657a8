#pragma once

#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/lexicon_sources.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

// What the word-study sheet asks of the dictionary, the encyclopedia and the Latin
// lexicon: whether an English word has an entry or an article and what they say, and the
// Latin entries and form counts of a Vulgate word. None of these calls fails: trouble
// reads as "no" (or none).
class WordStudyReferenceIndex
{
public:
    virtual ~WordStudyReferenceIndex() = default;

    // The index that answers no to every question: what a view made without the app's
    // index reads.
    static WordStudyReferenceIndex &none();

    virtual Task<bool> hasArticle(QString word) = 0;
    virtual Task<bool> hasEntry(QString languageCode, QString word) = 0;
    virtual Task<std::optional<IsbeArticle>> article(QString word) = 0;
    virtual Task<std::optional<DictionaryResult>> dictionaryEntry(QString languageCode, QString word) = 0;
    virtual Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString form) = 0;
    virtual Task<std::optional<LatinLemmaStats>> latinStats(QString lemma) = 0;
};

// The index over the app's dictionary, encyclopedia and Latin lexicon services.
class ServiceWordStudyReferenceIndex final : public WordStudyReferenceIndex
{
public:
    ServiceWordStudyReferenceIndex(DictionaryService &dictionary, IsbeService &encyclopedia, LatinLexiconService &latin);

    Task<bool> hasArticle(QString word) override;
    Task<bool> hasEntry(QString languageCode, QString word) override;
    Task<std::optional<IsbeArticle>> article(QString word) override;
    Task<std::optional<DictionaryResult>> dictionaryEntry(QString languageCode, QString word) override;
    Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString form) override;
    Task<std::optional<LatinLemmaStats>> latinStats(QString lemma) override;

private:
    DictionaryService &m_dictionary;
    IsbeService &m_encyclopedia;
    LatinLexiconService &m_latin;
};
