#pragma once

#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_score_loader.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class HymnNowPlayingSheet;
class HymnPreferencesStore;
class HymnProgressNotifier;
class PageHeader;
class QLabel;
class TickerProvider;

// Where a hymn whose audio cannot play is read instead, at "/hymns/read/:hymnId": its
// saved sheet music, note roll and words under a note on why there is no sound. It plays
// nothing and starts no download.
class HymnSheetReaderScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kOfflineNote
        = QStringLiteral("You are offline and this hymn's audio is not downloaded. Its sheet music and words are on this device.");
    static inline const QString kUnavailableNote
        = QStringLiteral("This hymn's audio is not available right now. Its sheet music and words are below.");
    static inline const QString kNothingSaved = QStringLiteral(
        "Nothing is saved on this device for this hymn yet. Open it once while online, or install its hymnal, to keep its sheet "
        "music and words here.");

    struct Deps
    {
        // Left out: loadHymnScore, the connectivity service, the app's hymn preferences
        // and frames.
        std::function<Task<HymnScoreBundle>(QString hymnId)> loadScore;
        std::function<NetworkType()> networkType;
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, QWidget *parent = nullptr);
    HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, Deps deps, QWidget *parent = nullptr);
    ~HymnSheetReaderScreen() override;

    PageHeader *header() const { return m_header; }
    QLabel *noteLabel() const { return m_note; }
    bool offline() const { return m_offline; }
    bool loaded() const { return m_loaded; }
    // Null until loaded, and when there is nothing to read.
    HymnNowPlayingSheet *sheet() const { return m_sheet; }
    // The muted sentence when there is nothing to read.
    QLabel *emptyLabel() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct HymnSheetReaderLoad;
    void showBundle(const HymnScoreBundle &bundle);

    QString m_hymnId;
    Deps m_deps;
    bool m_offline = false;
    bool m_loaded = false;
    HymnProgressNotifier *m_progress;
    PageHeader *m_header;
    QLabel *m_note;
    QWidget *m_body;
    HymnNowPlayingSheet *m_sheet = nullptr;
    QLabel *m_empty = nullptr;
};
