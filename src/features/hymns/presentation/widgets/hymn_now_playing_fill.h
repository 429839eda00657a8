#pragma once

#include "features/hymns/application/hymn_now_playing_rules.h"

#include <QWidget>

#include <memory>

class HymnLyricsView;
class HymnNoteRollView;
class HymnPreferencesStore;
class HymnProgressNotifier;
class HymnScorePlayerContent;
class TickerProvider;

// One face of a hymn sheet: the engraved score with its cursor (pinch to zoom), the note
// roll, the words with the sung stanza lit, or the portrait (the artwork covering the
// face; an unavailable-image icon when it is no web address or does not load).
class HymnNowPlayingFill : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        HymnSheetView face = HymnSheetView::Sheet;
        HymnSheetContent content;
        HymnProgressNotifier *progress = nullptr;
        int verse = 1;
        int verseCount = 1;
        bool fullscreen = false;
    };

    struct Deps
    {
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    HymnNowPlayingFill(Inputs inputs, Deps deps, QWidget *parent = nullptr);
    ~HymnNowPlayingFill() override;

    HymnSheetView face() const { return m_inputs.face; }
    // Passes the stanza to the face shown.
    void setVerse(int verse, int verseCount);

    HymnScorePlayerContent *scoreContent() const { return m_score; }
    HymnNoteRollView *noteRoll() const { return m_roll; }
    HymnLyricsView *lyricsView() const { return m_lyrics; }
    // The picture of the portrait face, once loaded.
    bool showsPortraitImage() const { return !m_portrait.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct HymnPortraitLoad;
    std::optional<int> lyricsVerse() const;

    Inputs m_inputs;
    Deps m_deps;
    HymnScorePlayerContent *m_score = nullptr;
    HymnNoteRollView *m_roll = nullptr;
    HymnLyricsView *m_lyrics = nullptr;
    QPixmap m_portrait;
};
