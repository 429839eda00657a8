#pragma once

#include "models/confession_document.h"
#include "shared/widgets/reader_rail_player.h"
#include "utils/task.h"

#include <QWidget>

#include <chrono>
#include <functional>

class HymnAudioPlaybackStore;
class QLabel;

// The pieces the three confession players share, and the now-playing sheet the listen
// pill opens.

// The position slider with the position and duration under it (mm:ss, tabular figures);
// each move, also while dragging, seeks to whole milliseconds.
class ConfessionAudioScrubber : public ReaderRailScrubber
{
    Q_OBJECT

public:
    ConfessionAudioScrubber(std::chrono::milliseconds position, std::chrono::milliseconds duration,
        std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent = nullptr);
};

// Previous section, back 10 seconds, play or pause, forward 10 seconds, next section; an
// absent action disables its button.
class ConfessionTransportControls : public ReaderRailTransport
{
    Q_OBJECT

public:
    ConfessionTransportControls(bool playing, Actions actions, QWidget *parent = nullptr);
};

// A sound-wave icon and the section being read, centred, in at most two lines.
class ConfessionNowPlayingSectionLine : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionNowPlayingSectionLine(const QString &label, QWidget *parent = nullptr);
    QString label() const;

private:
    QLabel *m_text;
};

// The section a player shows and the buttons it offers, from the player and the document.
struct ConfessionPlayerSections
{
    int index = 0;
    qsizetype count = 0;
    // `confessionAnchorLabel` of the current section in the track's wording; empty without one.
    QString lineText;
    bool hasSection = false;
};
ConfessionPlayerSections confessionPlayerSections(const HymnAudioPlaybackStore &audio, const ConfessionDocument *document);

// The shared actions on the player; previous and next only inside the document's sections.
ReaderRailTransport::Actions confessionTransportActions(HymnAudioPlaybackStore &audio, const ConfessionPlayerSections &sections);

// The sheet's content: title row, section line, scrubber and transport, rebuilt on every
// change of the player. When the player holds no confession track any more it asks, after
// this turn, to be closed.
class ConfessionNowPlayingSheet : public QWidget
{
    Q_OBJECT

public:
    ConfessionNowPlayingSheet(ConfessionDocument document, HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);

    // Runs instead of closing the sheet's route (tests without a navigator).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    ConfessionNowPlayingSectionLine *sectionLine() const { return m_sectionLine; }
    ConfessionAudioScrubber *scrubber() const { return m_scrubber; }
    ConfessionTransportControls *transport() const { return m_transport; }
    QWidget *titleRow() const { return m_titleRow; }

private:
    void rebuild();

    ConfessionDocument m_document;
    HymnAudioPlaybackStore &m_audio;
    std::function<void()> m_onClose;
    bool m_closing = false;
    QString m_shape;
    QWidget *m_body = nullptr;
    QWidget *m_titleRow = nullptr;
    ConfessionNowPlayingSectionLine *m_sectionLine = nullptr;
    ConfessionAudioScrubber *m_scrubber = nullptr;
    ConfessionTransportControls *m_transport = nullptr;
};

// Opens the sheet over `context` for the document; completes when it closes.
Task<> showConfessionNowPlayingSheet(QWidget *context, ConfessionDocument document);

// The side-rail player of the desktop reader: "Listen" while another track (or none) is
// loaded, the narration with its section while this document's plays.
class ConfessionRailPlayer : public ReaderRailPlayer
{
    Q_OBJECT

public:
    ConfessionRailPlayer(ConfessionDocument document, bool useModern, HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);
};
