#include "features/analyze/data/mock_analyze_repository.h"

MockAnalyzeRepository::MockAnalyzeRepository(QString starterClustersPath, QString classicVersesPath, QString translationId)
    : m_starterClustersPath(std::move(starterClustersPath))
    , m_classicVersesPath(std::move(classicVersesPath))
    , m_translationId(std::move(translationId))
{ }

const MockAnalyzeRepository &MockAnalyzeRepository::builtIn()
{
    static const MockAnalyzeRepository repository(QStringLiteral("assets/analyze/starter_clusters.json"),
        QStringLiteral("assets/analyze/classic_verses.json"), QStringLiteral("kjv"));
    return repository;
}
