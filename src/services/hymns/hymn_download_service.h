#pragma once

#include <QCoroTask>
#include <QString>

class DownloadedHymnsStore;

// Saves single hymns for offline playback into "hymn_downloads/<hymn id>/" under the
// documents folder and records them in DownloadedHymnsStore.
//
// Stand-in: it holds what the score loader needs, storing score files fetched elsewhere
// into an existing download; the download and removal of a hymn come with the hymn
// library.
class HymnDownloadService
{
public:
    static inline const QString kFolder = QStringLiteral("hymn_downloads");

    static HymnDownloadService &instance();
    // Left out, the store is DownloadedHymnsStore::instance().
    explicit HymnDownloadService(DownloadedHymnsStore *downloads = nullptr);

    // For a downloaded hymn: writes "score.svg" and "score.map.json" into its folder
    // (each whole), adds their sizes to the record when it had no score before, and
    // stores both paths in it. A hymn that is not downloaded, an id that is not a plain
    // folder name, no documents folder or any write error: nothing changes.
    QCoro::Task<> saveScore(QString hymnId, QString svg, QString mapJson);

private:
    DownloadedHymnsStore &downloads() const;

    DownloadedHymnsStore *m_downloads;
};
