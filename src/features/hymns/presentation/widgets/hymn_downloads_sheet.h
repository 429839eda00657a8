#pragma once

#include "services/hymns/downloaded_hymn.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class DownloadedHymnsStore;
class HymnAudioPlaybackStore;
class HymnDataService;
class HymnDownloadService;
class DownloadsSummaryCard;
class QLabel;
class QVBoxLayout;

// What the downloads card and sheet read and change; left out, each is the app's own.
struct HymnDownloadsDeps
{
    DownloadedHymnsStore *downloads = nullptr;
    HymnDownloadService *service = nullptr;
    HymnDataService *hymns = nullptr;
    HymnAudioPlaybackStore *playback = nullptr;
};

// The hymns home's "Downloads" card ("3 hymns · 12 MB · available offline") while any
// hymn is saved for offline playback; nothing at all otherwise. A tap opens the sheet.
class HymnsDownloadsCard : public QWidget
{
    Q_OBJECT

public:
    explicit HymnsDownloadsCard(HymnDownloadsDeps deps = {}, QWidget *parent = nullptr);

    QString line() const;
    QSize sizeHint() const override;

private:
    void refresh();

    HymnDownloadsDeps m_deps;
    DownloadedHymnsStore *m_downloads;
    DownloadsSummaryCard *m_card;
};

// The sheet of saved hymns: a header with their count and size and "Update all (N)" while
// the catalogue has newer versions of some, then one row per hymn (newest first) that
// plays it, updates it or removes it at once. The catalogue's versions are read once per
// opening; the rows follow every change of the downloads.
class HymnDownloadsSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText
        = QStringLiteral("No downloads yet. Tap the download icon on a hymn to save it for offline playback.");

    explicit HymnDownloadsSheet(HymnDownloadsDeps deps = {}, QWidget *parent = nullptr);

    // The header's second line ("2 hymns · 4.1 MB") and the update-all label, empty without one.
    QString headerLine() const;
    QString updateAllLabel() const;
    // The row titles shown, in order; empty while the empty text shows.
    QStringList rowTitles() const;
    bool showsEmptyText() const;
    bool catalogueLoaded() const { return m_versionsLoaded; }
    bool isUpdating(const QString &hymnId) const { return m_updating.contains(hymnId); }
    bool hasUpdate(const DownloadedHymn &entry) const;

    // The actions of the header and the rows, also for tests.
    Task<> updateAll();
    Task<> update(DownloadedHymn entry);
    Task<> remove(QString hymnId);
    void play(const DownloadedHymn &entry);

Q_SIGNALS:
    // After every rebuild (a change of the downloads or of the running updates).
    void rebuilt();

private:
    Task<> loadVersions();
    void rebuild();

    HymnDownloadsDeps m_deps;
    DownloadedHymnsStore *m_downloads;
    QHash<QString, qint64> m_catalogVersions;
    bool m_versionsLoaded = false;
    QSet<QString> m_updating;
    QWidget *m_header = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column;
    QString m_headerLine;
    QString m_updateAllLabel;
    QStringList m_rowTitles;
};

// Opens the sheet on the root navigator of `context` (at most 85 % of the window's height,
// centred and at most 640 wide on a wide window); done when it closes.
Task<> showHymnDownloadsSheet(QWidget *context, HymnDownloadsDeps deps = {});
