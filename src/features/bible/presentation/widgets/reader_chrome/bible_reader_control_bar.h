#pragma once

#include "features/bible/application/reader_chrome/reader_control_bar_model.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppRouter;
class BibleAudioCursorController;
class BibleListenStore;
class BibleTelemetry;
class BottomNavVisibilityStore;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;
class QLabel;
class ReaderGlassBackdrop;
class ReaderPieceMotion;
class ReaderRowFootprint;
class ReadingModeStore;
class TickerProvider;

// What the reader hands its control bar: the place read and the actions to offer. An
// action left out is not offered (its button is dimmed or absent); a label left out is
// not shown.
struct BibleReaderControls
{
    QString translationId;
    QString bookId;
    std::function<void()> previous;
    std::function<void()> next;
    std::optional<QString> previousLabel;
    std::optional<QString> nextLabel;
    // What the play button does; none: listening on in the listen store.
    std::function<void()> listen;
    // Given the button's rectangle in the window, for a page that grows from it.
    std::function<void(std::optional<QRectF>)> insights;
};

// A piece of reader glass with its enter and leave look: painted at `scale` about its
// centre and at `opacity`.
class ReaderGlassPiece : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    void setPresence(double opacity, double scale);
    double presenceOpacity() const { return m_opacity; }
    double presenceScale() const { return m_scale; }

protected:
    // The stadium of glass at the current scale, then the painter moved for the content.
    void paintGlass(QPainter &painter, Color fill, Color edge);
    void keyPressEvent(QKeyEvent *event) override;

private:
    double m_opacity = 1.0;
    double m_scale = 1.0;
};

// A 44 × 44 round button on reader glass: the chevrons, the listen play button and the
// insights button. Without an action it is dimmed, untooltipped and ignores taps.
class ReaderCircleButton : public ReaderGlassPiece
{
    Q_OBJECT

public:
    static constexpr int kSize = 44;

    explicit ReaderCircleButton(const QString &icon, QWidget *parent = nullptr);
    void setIconName(const QString &icon);
    QString iconName() const { return m_icon; }
    // Enabled with an action; the tooltip shows only then.
    void setAction(std::function<void()> action, const std::optional<QString> &tooltip = std::nullopt);
    bool hasAction() const { return static_cast<bool>(m_action); }
    // Scaled to 0.88 while pressed (the insights button).
    void setPressScale(bool on) { m_pressScale = on; }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    std::function<void()> m_action;
    bool m_pressScale = false;
};

// The lexicon-underline switch: the script's letter ("α" or "א"). On reader glass it is a
// glass stadium; off glass, a raised chip.
class LexiconUnderlinePill : public ReaderGlassPiece
{
    Q_OBJECT

public:
    LexiconUnderlinePill(bool onGlass, QWidget *parent = nullptr);
    void setState(bool underlinesOn, const QString &letter);
    bool underlinesOn() const { return m_on; }
    QString letter() const { return m_letter; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_onGlass;
    bool m_on = false;
    QString m_letter;
};

// The card above the row after the underlines are first turned on.
class LexiconUnderlineHintBand : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static inline const QString kText = QStringLiteral("Tap an underlined word for lexical information.");

    explicit LexiconUnderlineHintBand(std::function<void()> dismiss, QWidget *parent = nullptr);
    QAbstractButton *closeButton() const { return m_close; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    QAbstractButton *m_close;
};

// Shows or hides the app's bottom bar: an arrow up while reading mode is on, down while off.
class ReaderModePill : public ReaderGlassPiece
{
    Q_OBJECT

public:
    explicit ReaderModePill(QWidget *parent = nullptr);
    void setReadingMode(bool on);
    bool readingMode() const { return m_on; }
    QSize sizeHint() const override { return QSize(17 + 20 + 17, 10 + 20 + 10); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
};

// The listen control while Bible narration is loaded: stop, the chapter and verse being
// read (it opens the full player) and play/pause.
class ReaderListenPill : public ReaderGlassPiece
{
    Q_OBJECT

public:
    ReaderListenPill(QWidget *parent = nullptr);
    void setState(const QString &label, bool playing, int maxLabelWidth);
    void setActions(std::function<void()> open, std::function<void()> close, std::function<void()> playPause);
    QString label() const { return m_label; }
    // The label as painted, cut to its room.
    QString shownLabel() const;
    bool playing() const { return m_playing; }
    QAbstractButton *closeButton() const { return m_close; }
    QAbstractButton *labelButton() const { return m_labelButton; }
    QAbstractButton *playPauseButton() const { return m_disc; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF labelRect() const;

    QString m_label;
    bool m_playing = false;
    int m_maxLabelWidth = 0;
    QAbstractButton *m_close;
    QAbstractButton *m_labelButton;
    QAbstractButton *m_disc;
};

struct BibleReaderControlBarDeps
{
    HymnAudioPlaybackStore *audio = nullptr; // required
    BibleListenStore *listen = nullptr; // required
    BibleAudioCursorController *cursor = nullptr; // none: the verse is never known
    LexiconUnderlineStore *underlines = nullptr; // none: the lexicon pill stays off
    ReadingModeStore *readingMode = nullptr; // none: no reading-mode pill
    BottomNavVisibilityStore *bottomNav = nullptr;
    BibleTelemetry *telemetry = nullptr;
    TickerProvider *ticker = nullptr; // default: the system's
    // Opens the Bible now-playing sheet; default: showBibleNowPlayingSheet over the bar
    // with `router`.
    AppRouter *router = nullptr;
    std::function<void()> openNowPlaying;
    // Default: the bar's window against useDesktopShell.
    std::function<bool()> desktopShell;
};

// The row of floating controls at the bottom of the Bible reader, drawn on reader glass:
// previous and next chapter at the two ends and, centred between them, the asides (the
// lexicon-underline pill and, for books with insights, the insights button) and the main
// pieces (the reading-mode pill outside the desktop shell, and the listen control while
// the translation offers narration). While Bible narration is loaded the asides step
// away and the play button grows into the listen pill. Above the row, the underline hint
// band shows while the hint does. All glass of the row shares one backdrop capture of the
// reading surface (setBackdropSource). Only the pieces take the pointer; the rest lets it
// through to the text.
class BibleReaderControlBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMargin = 12;
    static constexpr int kGap = 10;
    static constexpr std::chrono::milliseconds kSwapDuration{240};

    explicit BibleReaderControlBar(BibleReaderControlBarDeps deps, QWidget *parent = nullptr);
    ~BibleReaderControlBar() override;

    void setControls(BibleReaderControls controls);
    const BibleReaderControls &controls() const { return m_controls; }
    // Whether the translation has narration (unknown counts as none).
    void setListenOffered(bool offered);
    // The reading surface under the bar, for its glass.
    void setBackdropSource(QWidget *source);
    ReaderGlassBackdrop *backdrop() const { return m_backdrop; }

    const ReaderControlBarModel &model() const { return m_model; }
    // How often the pieces were rebuilt from a changed model.
    int rebuildCount() const { return m_rebuilds; }

    ReaderCircleButton *previousButton() const { return m_previous; }
    ReaderCircleButton *nextButton() const { return m_next; }
    ReaderCircleButton *insightsButton() const { return m_insights; }
    // The play button ("listen-play"), hidden while the pill shows.
    ReaderCircleButton *listenButton() const { return m_listen; }
    ReaderListenPill *listenPill() const { return m_pill; }
    LexiconUnderlinePill *lexiconPill() const { return m_lexicon; }
    ReaderModePill *modePill() const { return m_mode; }
    LexiconUnderlineHintBand *hintBand() const { return m_hint; }
    // The centre group's rectangle in the bar.
    QRect groupRect() const { return m_groupRect; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The bar's height changed (the hint band came or went).
    void sizeHintChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Piece;

    void refresh();
    void rebuild();
    void relayout();
    void updateMask();
    void enterReadingMode();
    void onListenTapped();
    bool desktopShell() const;

    BibleReaderControlBarDeps m_deps;
    BibleReaderControls m_controls;
    bool m_listenOffered = false;
    ReaderControlBarModel m_model;
    bool m_built = false;
    int m_rebuilds = 0;
    ReaderGlassBackdrop *m_backdrop;
    QWidget *m_group;
    QRect m_groupRect;
    ReaderCircleButton *m_previous;
    ReaderCircleButton *m_next;
    ReaderCircleButton *m_insights;
    ReaderCircleButton *m_listen;
    ReaderListenPill *m_pill;
    LexiconUnderlinePill *m_lexicon;
    ReaderModePill *m_mode;
    LexiconUnderlineHintBand *m_hint;
    // The asides (lexicon, insights) and the two listen controls, each in its footprint.
    std::unique_ptr<Piece> m_lexiconPiece;
    std::unique_ptr<Piece> m_insightsPiece;
    std::unique_ptr<Piece> m_playPiece;
    std::unique_ptr<Piece> m_pillPiece;
};
