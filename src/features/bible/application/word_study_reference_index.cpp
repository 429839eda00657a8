/*
 * Supplies the shared WordStudyReferenceIndex, whose coroutines await nothing and give false, an
 * empty list or no value.
 */
#include "features/bible/application/word_study_reference_index.h"

namespace {

class NoReferenceIndex final : public WordStudyReferenceIndex
{
public:
    QCoro::Task<bool> hasArticle(QString) override { co_return false; }
    QCoro::Task<bool> hasEntry(QString, QString) override { co_return false; }
    QCoro::Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString) override { co_return QList<LexiconEntryRecord>(); }
    QCoro::Task<std::optional<WordStudyLatinStats>> latinStats(QString) override { co_return std::nullopt; }
};

} // namespace

WordStudyReferenceIndex &WordStudyReferenceIndex::instance()
{
    // Built on the first call and owned here; callers must not delete it.
    static NoReferenceIndex index;
    return index;
}
