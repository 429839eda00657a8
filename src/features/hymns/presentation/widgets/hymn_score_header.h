#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class HymnSheetViewSwitch;
class QLabel;
class QAbstractButton;
class QToolButton;

// The row above a hymn's score: "Verse 2 of 4" (with two verses or more), the study
// assistant's button, a view switch or a transport when given, and the lyrics and full
// screen buttons when their actions are given.
class HymnScoreHeader : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        int verse = 1;
        int verseCount = 1;
        bool showLyrics = true;
        std::function<void()> onToggleLyrics;
        std::function<void()> onToggleFullscreen;
        bool fullscreen = false;
        std::function<void()> onAsk;
        HymnSheetViewSwitch *viewSwitch = nullptr;
        QWidget *transport = nullptr;
    };

    explicit HymnScoreHeader(Inputs inputs, QWidget *parent = nullptr);

    // "Verse 2 of 4", or empty under two verses.
    static QString verseLabel(int verse, int verseCount);

    void setVerse(int verse, int verseCount);
    void setShowLyrics(bool show);
    void setFullscreen(bool fullscreen);

    QLabel *verseLabelWidget() const { return m_verse; }
    QToolButton *lyricsButton() const { return m_lyrics; }
    QToolButton *fullscreenButton() const { return m_fullscreen; }
    QAbstractButton *askButton() const { return m_ask; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    Inputs m_inputs;
    QLabel *m_verse;
    QAbstractButton *m_ask = nullptr;
    QToolButton *m_lyrics = nullptr;
    QToolButton *m_fullscreen = nullptr;
};
