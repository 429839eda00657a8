#include "features/lexicon/application/grammar/grammar_clauses.h"

GrammarClausesStore &GrammarClausesStore::instance()
{
    static GrammarClausesStore store;
    return store;
}

QCoro::Task<std::optional<QList<VerseClause>>> GrammarClausesStore::forVerse(QString, int, int)
{
    co_return std::nullopt;
}

QCoro::Task<bool> GrammarClausesStore::onDevice()
{
    co_return false;
}
