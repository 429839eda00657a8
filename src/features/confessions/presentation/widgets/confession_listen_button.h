#pragma once

#include "features/confessions/presentation/confession_narration_launcher.h"
#include "models/confession_document.h"
#include "shared/widgets/narration_listen_switch.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

class HymnAudioPlaybackStore;
class RailIconButton;

// The pill of a narrated document: stop ("Stop listening"), the document's label (a tap
// opens the full player) and play or pause.
class ConfessionListenPill : public QWidget
{
    Q_OBJECT

public:
    using Actions = NarrationPillActions;

    ConfessionListenPill(const QString &label, bool playing, Actions actions, QWidget *parent = nullptr);
    void setState(const QString &label, bool playing);

    RailIconButton *stopButton() const { return m_stop; }
    QAbstractButton *labelButton() const { return m_label; }
    RailIconButton *playPauseButton() const { return m_play; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    Actions m_actions;
    RailIconButton *m_stop;
    QAbstractButton *m_label;
    RailIconButton *m_play;
};

// The reader's floating listen control: a round "Listen" button, or while this document's
// narration is loaded in the player, its pill. It keeps no state of its own and follows
// the player's track and playing flag.
class ConfessionListenButton : public NarrationListenSwitch
{
    Q_OBJECT

public:
    static constexpr int kCircleSize = 44;

    ConfessionListenButton(ConfessionDocument document, bool useModern, HymnAudioPlaybackStore &audio,
        ConfessionNarrationLaunch launch = {}, QWidget *parent = nullptr);
    ~ConfessionListenButton() override;

    // A new wording while this document plays switches the narration after this turn.
    void setUseModern(bool useModern);
    // Opens the full player; the app's now-playing sheet unless a test sets its own.
    void setOnOpen(std::function<void()> onOpen) { m_onOpen = std::move(onOpen); }

    QAbstractButton *circle() const { return m_circle; }
    ConfessionListenPill *pill() const { return m_pill; }
    // The round button is muted for a document without narration; asked once when built.
    void setNarrationAvailable(bool available);
    bool narrationUnavailable() const;

private:
    bool _isThisDoc() const;
    void _play();
    void _stop();
    void refresh();

    ConfessionDocument m_document;
    bool m_useModern;
    HymnAudioPlaybackStore &m_audio;
    ConfessionNarrationLaunch m_launch;
    std::function<void()> m_onOpen;
    QAbstractButton *m_circle;
    ConfessionListenPill *m_pill;
};
