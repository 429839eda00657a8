#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ConfessionAudioScrubber;
class ConfessionNowPlayingSectionLine;
class ConfessionTransportControls;
class ElidedTextLabel;
class HymnAudioPlaybackStore;
class QVBoxLayout;

// The body of the desktop now-playing panel while a confession is narrated: an open book,
// the title and author line, the section being read, the scrubber, and the speed and
// transport. The track's document is loaded once per document id, so the other wording's
// track reuses the load; while it loads, or when it failed, there is no section line and
// the section buttons are disabled.
class DesktopConfessionNowPlaying : public QWidget
{
    Q_OBJECT

public:
    using DocumentLoader = std::function<Task<ConfessionDocument>(QString documentId)>;

    DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, QWidget *parent = nullptr);
    DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, DocumentLoader loader, QWidget *parent = nullptr);
    ~DesktopConfessionNowPlaying() override;

    ElidedTextLabel *titleLabel() const { return m_title; }
    ConfessionNowPlayingSectionLine *sectionLine() const { return m_sectionLine; }
    ConfessionAudioScrubber *scrubber() const { return m_scrubber; }
    ConfessionTransportControls *transport() const { return m_transport; }
    // How many document loads were started.
    int documentLoads() const { return m_loads; }

private:
    void refresh();
    void dropControls();
    void _loadDocument(const QString &documentId);
    void documentLoaded(quint64 generation, std::optional<ConfessionDocument> document);

    friend Task<> desktopConfessionLoad(QPointer<DesktopConfessionNowPlaying> view, quint64 generation, QString documentId);

    HymnAudioPlaybackStore &m_store;
    DocumentLoader m_loader;
    QString m_documentId;
    quint64 m_generation = 0;
    std::optional<ConfessionDocument> m_document;
    int m_loads = 0;
    bool m_refreshing = false;
    QString m_shape;
    QVBoxLayout *m_column = nullptr;
    ElidedTextLabel *m_title = nullptr;
    ElidedTextLabel *m_author = nullptr;
    QWidget *m_controls = nullptr;
    ConfessionNowPlayingSectionLine *m_sectionLine = nullptr;
    ConfessionAudioScrubber *m_scrubber = nullptr;
    ConfessionTransportControls *m_transport = nullptr;
};
