/*
 * Supplies the two implementations of the reference index: one that answers from constants and one
 * that hands each question to a service. Callers can therefore hold an index in every case and
 * need no null test before asking. The service-backed one keeps no results, so each call asks the
 * service again.
 */
#include "features/bible/application/word_study/word_study_reference_index.h"

namespace {

// These coroutines never suspend on anything; they finish with an empty answer as soon as they
// run.
class NoReferenceIndex final : public WordStudyReferenceIndex
{
public:
    Task<bool> hasArticle(QString) override { co_return false; }
    Task<bool> hasEntry(QString, QString) override { co_return false; }
    Task<std::optional<IsbeArticle>> article(QString) override { co_return std::nullopt; }
    Task<std::optional<DictionaryResult>> dictionaryEntry(QString, QString) override { co_return std::nullopt; }
    Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString) override { co_return QList<LexiconEntryRecord>(); }
    Task<std::optional<LatinLemmaStats>> latinStats(QString) override { co_return std::nullopt; }
};

} // namespace

WordStudyReferenceIndex &WordStudyReferenceIndex::none()
{
    // Built on first use and shared by all callers, which is harmless as it has no state. Callers
    // must not delete it.
    static NoReferenceIndex index;
    return index;
}

// Only references are kept, so the three services must outlive this index and any call still in
// progress.
ServiceWordStudyReferenceIndex::ServiceWordStudyReferenceIndex(
    DictionaryService &dictionary, IsbeService &encyclopedia, LatinLexiconService &latin)
    : m_dictionary(dictionary)
    , m_encyclopedia(encyclopedia)
    , m_latin(latin)
{ }

Task<bool> ServiceWordStudyReferenceIndex::hasArticle(QString word)
{
    auto asking = m_encyclopedia.hasArticle(std::move(word));
    co_return co_await asking;
}

Task<bool> ServiceWordStudyReferenceIndex::hasEntry(QString languageCode, QString word)
{
    auto asking = m_dictionary.hasEntry(std::move(languageCode), std::move(word));
    co_return co_await asking;
}

Task<std::optional<IsbeArticle>> ServiceWordStudyReferenceIndex::article(QString word)
{
    auto asking = m_encyclopedia.lookupWord(std::move(word));
    co_return co_await asking;
}

Task<std::optional<DictionaryResult>> ServiceWordStudyReferenceIndex::dictionaryEntry(QString languageCode, QString word)
{
    auto asking = m_dictionary.lookup(std::move(languageCode), std::move(word));
    co_return co_await asking;
}

Task<QList<LexiconEntryRecord>> ServiceWordStudyReferenceIndex::latinEntriesForForm(QString form)
{
    auto asking = m_latin.lookupByForm(std::move(form));
    co_return co_await asking;
}

Task<std::optional<LatinLemmaStats>> ServiceWordStudyReferenceIndex::latinStats(QString lemma)
{
    auto asking = m_latin.lookupStats(std::move(lemma));
    co_return co_await asking;
}
