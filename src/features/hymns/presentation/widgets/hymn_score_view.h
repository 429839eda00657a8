#pragma once

#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class HymnPreferencesStore;
class HymnProgressNotifier;
class HymnScoreCursorLayer;
class HymnScoreMap;
class HymnScorePage;
class HymnScorePageLayer;
class HymnScoreStage;
class QScrollArea;
class ScrollBarRun;
class TickerProvider;

// A hymn's engraved page while the hymn plays: the page fills the width (or the height,
// when the tallest line of music would not fit it) times the user's score zoom, drawn in
// `ink`; behind the line being sung stands the stage card, and over it the cursor, the
// sung stanza's lyric rows and their verse numbers (or masks over every lyric row while
// lyrics are hidden). The view scrolls by itself to keep the sung line in sight, and
// sideways only when the zoomed page is wider than the view. It learns where playback
// stands only through the progress notifier.
class HymnScoreView : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Left out, each is the app's own.
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    struct Inputs
    {
        QString svg;
        std::shared_ptr<const HymnScoreMap> map;
        HymnProgressNotifier *progress = nullptr;
        // 0 or less: no stanza is highlighted.
        int verse = 0;
        QColor ink;
        QColor accent;
        bool showLyrics = true;
        QColor mask;
    };

    explicit HymnScoreView(Inputs inputs, QWidget *parent = nullptr);
    HymnScoreView(Inputs inputs, Deps deps, QWidget *parent = nullptr);
    ~HymnScoreView() override;

    const Inputs &inputs() const { return m_inputs; }
    void setSvg(const QString &svg);
    void setMap(std::shared_ptr<const HymnScoreMap> map);
    void setProgress(HymnProgressNotifier *progress);
    void setVerse(int verse);
    void setShowLyrics(bool show);
    void setColors(const QColor &ink, const QColor &accent, const QColor &mask);

    // Pixels per score unit now: the fit scale times the zoom.
    double scale() const { return m_scale; }
    double viewportHeight() const { return m_viewportHeight; }
    // The laid-out page (its width and height on screen).
    QSize contentSize() const;
    bool scrollsHorizontally() const { return m_horizontal; }
    bool isFollowing() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    HymnScoreStage *stage() const { return m_stage; }
    HymnScorePage &page() const { return *m_page; }
    // Whether the page image for the current size and colour is in hand.
    bool pageReady() const;
    bool pageFailed() const;

Q_SIGNALS:
    // The page image arrived (or changed).
    void pageUpdated();
    // The page's document does not load.
    void pageFailedToLoad();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();
    void onProgress();
    void followCursor();
    void refreshCursor();

    Inputs m_inputs;
    Deps m_deps;
    HymnPreferencesStore &m_preferences;
    QScrollArea *m_scroll;
    QWidget *m_box;
    HymnScoreStage *m_stage;
    HymnScorePageLayer *m_pageLayer;
    HymnScoreCursorLayer *m_cursor;
    HymnScorePage *m_page;
    ScrollBarRun *m_follow;
    HymnScoreCursorPictures m_cursorPictures;
    QPointer<HymnProgressNotifier> m_progress;
    double m_scale = 1;
    double m_viewportHeight = 0;
    bool m_horizontal = false;
};
