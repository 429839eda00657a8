#pragma once

#include <QMetaType>
#include <QString>

// The analyze hub's built-in home data: starter clusters, classic verses and the items of
// the day, read from the analyze assets for one translation. A placeholder for the analyze
// hub's repository: it carries what it will be built from, and loads nothing yet.
class MockAnalyzeRepository
{
public:
    MockAnalyzeRepository(QString starterClustersPath, QString classicVersesPath, QString translationId);

    // The one instance the router hands the analyze list screens.
    static const MockAnalyzeRepository &builtIn();

    const QString &starterClustersPath() const { return m_starterClustersPath; }
    const QString &classicVersesPath() const { return m_classicVersesPath; }
    const QString &translationId() const { return m_translationId; }

private:
    QString m_starterClustersPath;
    QString m_classicVersesPath;
    QString m_translationId;
};

Q_DECLARE_METATYPE(const MockAnalyzeRepository *)
