#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"
#include "utils/task.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AssetSource;

// The analyze hub's two built-in assets. Each load fails (throws) when its asset is missing
// or malformed: a required key missing or of the wrong type, or a list element that is no
// object; the home repository then falls back to the built-in data. Every load reads its
// asset; bytes equal to the last ones parsed give the same records without a new parse.

// "assets/analyze/classic_verses.json": {"verses": [{"bookId", "book", "chapter",
// "verseStart", "verseEnd"?, "kindLabel"?, "hook"?, "distribution"?}]}.
class ClassicVersesLoader
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/analyze/classic_verses.json");

    // Default: the app's assets.
    explicit ClassicVersesLoader(QString path = kAssetPath, const AssetSource *assets = nullptr);

    const QString &path() const { return m_path; }
    Task<QList<FeaturedVerse>> load() const;
    // Each a one-verse analysis without companions; "kindLabel" defaults to "Interpretive
    // Analysis".
    static QList<FeaturedVerse> parse(const QByteArray &json);

private:
    QString m_path;
    const AssetSource *m_assets;
};

// "assets/analyze/starter_clusters.json": {"clusters": [{"refs"?, "theme"?, "hook"?,
// "hues"?}]}.
class StarterClustersLoader
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/analyze/starter_clusters.json");

    explicit StarterClustersLoader(QString path = kAssetPath, const AssetSource *assets = nullptr);

    const QString &path() const { return m_path; }
    Task<QList<StarterCluster>> load() const;
    static QList<StarterCluster> parse(const QByteArray &json);

private:
    QString m_path;
    const AssetSource *m_assets;
};
