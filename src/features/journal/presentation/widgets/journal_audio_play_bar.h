#pragma once

#include "features/journal/application/journal_play_bar_rules.h"
#include "features/journal/domain/journal_entry.h"
#include "utils/task.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class HymnAudioPlaybackStore;
class QSlider;
class JournalPlayBarButton;
class JournalPlayBarTimes;

// A compact player for one journal entry's recording: a round play/pause button, a seek
// slider and "12:07 / 48:30". It plays nothing itself: the app-wide player plays the
// entry's track ("journal:" + id), so every bar of one entry, and every transcript row,
// shows and drives the same playback.
class JournalAudioPlayBar : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kLoadFailed = QStringLiteral("Couldn't load the recording.");

    // A playable link for a storage object path; default: the journal audio service's.
    using LinkSigner = std::function<Task<QUrl>(QString objectPath)>;

    JournalAudioPlayBar(JournalEntry entry, HymnAudioPlaybackStore *audio, QWidget *parent = nullptr, LinkSigner signLink = {});
    ~JournalAudioPlayBar() override;

    // The entry as the page last passed it (its title, length or object path may change).
    void setEntry(JournalEntry entry);
    const JournalEntry &entry() const { return m_entry; }

    QString _trackId() const;
    // What the bar shows for the player as it stands now.
    JournalPlayBarValues values() const;
    bool isLoading() const { return m_loading; }
    QSlider *slider() const { return m_slider; }
    QWidget *playButton() const;

    // The button's action: toggles this entry's loaded track, else loads it from the
    // beginning (once: taps while loading do nothing).
    void _onPlayPause();

    QSize sizeHint() const override;

private:
    static Task<> loadAndPlay(
        QPointer<JournalAudioPlayBar> self, HymnAudioPlaybackStore *audio, JournalEntry entry, QString objectPath, LinkSigner signLink);
    void refresh();
    void onSliderValue(int value);

    JournalEntry m_entry;
    QPointer<HymnAudioPlaybackStore> m_audio;
    LinkSigner m_signLink;
    bool m_loading = false;
    JournalPlayBarValues m_shown;
    // True while the bar moves the slider itself, so that only the user's moves seek.
    bool m_syncing = false;
    JournalPlayBarButton *m_button = nullptr;
    QSlider *m_slider = nullptr;
    JournalPlayBarTimes *m_times = nullptr;
};
