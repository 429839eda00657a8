#pragma once

#include "models/hymns/hymn.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

class CircularProgress;
class HymnAudioPlaybackStore;

// The round play button of a hymn's row: white at 94 % with the play icon, the pause icon
// while this hymn is the current track and playing, and a spinner while a start of it
// runs (taps are ignored meanwhile). Only a change of "this hymn is current and playing"
// repaints it, so the player's position ticks leave every row alone.
class HymnCardPlayButton : public QAbstractButton
{
    Q_OBJECT

public:
    // `store` null: the app's playback store.
    HymnCardPlayButton(
        Hymn hymn, QStringList traditions, Color color, double size, HymnAudioPlaybackStore *store = nullptr, QWidget *parent = nullptr);

    bool showsPause() const { return m_playing; }
    bool starting() const { return m_starting; }
    // Paints so far (for the benchmark of store changes that do not concern this hymn).
    int paints() const { return m_paints; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onStoreChanged();
    Task<> onTap();
    bool selection() const;

    Hymn m_hymn;
    QStringList m_traditions;
    Color m_color;
    double m_size;
    QPointer<HymnAudioPlaybackStore> m_store;
    CircularProgress *m_spinner;
    bool m_playing = false;
    bool m_starting = false;
    int m_paints = 0;
};
