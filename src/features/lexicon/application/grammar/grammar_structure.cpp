#include "features/lexicon/application/grammar/grammar_structure.h"

GrammarStructureStore &GrammarStructureStore::instance()
{
    static GrammarStructureStore store;
    return store;
}

QCoro::Task<std::optional<VerseStructure>> GrammarStructureStore::forVerse(QString, int, int)
{
    co_return std::nullopt;
}

QCoro::Task<bool> GrammarStructureStore::onDevice()
{
    co_return false;
}
