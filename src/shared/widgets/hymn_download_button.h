#pragma once

#include "shared/state/hymn_card_rules.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

#include <optional>

class CircularProgress;
class ConnectivityStore;
class DownloadedHymnsStore;
class HymnDownloadService;

// What the offline control reads and calls; left out, each is the app's own.
struct HymnDownloadButtonDeps
{
    DownloadedHymnsStore *downloads = nullptr;
    ConnectivityStore *connectivity = nullptr;
    HymnDownloadService *service = nullptr;
};

// The offline control of a hymn. Not downloaded: "Download for offline", which downloads it
// with a ring that fills as it goes; downloaded: a check, "Downloaded · tap to remove",
// which asks "Remove download?" first; downloaded at a version below the catalogue's
// (given): a sync arrow, "Update available · tap to update". Offline and not downloaded,
// nothing, so that no download can start. A download that yields nothing returns to the
// former look. A failed one stays on the row: an error mark in the warning colour, named
// "Download failed: <error> · tap to try again", which a tap starts again.
class HymnDownloadButton : public QAbstractButton
{
    Q_OBJECT

public:
    using Mode = HymnDownloadMode;

    using Deps = HymnDownloadButtonDeps;

    // Without a catalogue version (the now-playing views): never offers an update.
    HymnDownloadButton(QString hymnId, int size, QWidget *parent = nullptr);
    HymnDownloadButton(QString hymnId, int size, Deps deps, QWidget *parent = nullptr);
    HymnDownloadButton(
        QString hymnId, QStringList traditions, std::optional<qint64> catalogVersion, int size, Deps deps = {}, QWidget *parent = nullptr);

    void setHymnId(const QString &hymnId);
    Mode mode() const { return m_mode; }
    // The fraction shown while a download runs (0 turns without a value); none otherwise.
    std::optional<double> progress() const { return m_progress; }
    // The last download's failure, until the next one starts.
    const std::optional<QString> &failure() const { return m_failure; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void onTap();
    Task<> download();
    Task<> remove();
    void setProgress(std::optional<double> progress);

    QString m_hymnId;
    QStringList m_traditions;
    std::optional<qint64> m_catalogVersion;
    int m_size;
    QPointer<DownloadedHymnsStore> m_downloads;
    QPointer<ConnectivityStore> m_connectivity;
    HymnDownloadService *m_service;
    CircularProgress *m_ring;
    std::optional<double> m_progress;
    std::optional<QString> m_failure;
    Mode m_mode = Mode::hidden;
};
