#pragma once

#include "utils/color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationController;
class Clock;
class QMenu;
class TickerProvider;

// One vertical reader tab against a screen edge, usable on its own (the reading-settings
// preview draws two fixed ones): a 19 px body when active, 16 px when idle and a 5 px
// sliver when tucked, inside a tap area of its whole height that is 30 px wide (16 when
// tucked). Width, colour and corners move over 200 ms; a tucked label fades out. A tap
// runs `onTap`; a secondary click offers "Close <name>" and its choice runs `onClose`.
class ReaderEdgeTab : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QString label;
        QString spokenName;
        bool active = false;
        bool tucked = false;
        bool onLeft = false;
        bool operator==(const Look &) const = default;
    };

    static constexpr int kTapWidth = 30;
    static constexpr int kTuckedTapWidth = 16;
    static int tapWidth(bool tucked) { return tucked ? kTuckedTapWidth : kTapWidth; }
    static double bodyWidthFor(const Look &look) { return look.tucked ? 5 : look.active ? 19 : 16; }

    explicit ReaderEdgeTab(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~ReaderEdgeTab() override;

    void setLook(const Look &look);
    const Look &look() const { return m_look; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    // How opaque the whole tab is drawn (a pulled tab dims).
    void setDrawOpacity(double opacity);
    double drawOpacity() const { return m_opacity; }
    // The body width drawn now, between the last look and this one while they move.
    double bodyWidth() const;
    double labelOpacity() const;
    // A press that turned into a drag is no tap.
    void cancelPress() { m_pressed = false; }
    // The one-item close menu over the tab; null without a close action.
    QMenu *offerClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Paint
    {
        double body = 16;
        Color fill;
        double outline = 1;
        double radius = 9;
    };
    Paint paintFor(const Look &look) const;

    Look m_look;
    bool m_hasLook = false;
    Paint m_from;
    double m_opacity = 1.0;
    bool m_pressed = false;
    std::function<void()> m_onTap;
    std::function<void()> m_onClose;
    std::unique_ptr<AnimationController> m_morph;
    std::unique_ptr<AnimationController> m_labelFade;
};

// The pull gesture around one tab: dragged toward the page the tab follows the pointer
// (0 … 96 px) and dims from 48 px on; released far enough, or flung, it runs
// `pulledClose` with the distance; in every case it then returns over 180 ms. The builder
// sets up the tab again whenever whether it is pulled changes.
class ReaderEdgeTabPull : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<void(ReaderEdgeTab &tab, bool pulled)>;

    ReaderEdgeTabPull(bool onLeft, std::function<void(double pulled)> pulledClose, Builder builder, TickerProvider *ticker = nullptr,
        const Clock *clock = nullptr, QWidget *parent = nullptr);
    ~ReaderEdgeTabPull() override;

    ReaderEdgeTab *tab() const { return m_tab; }
    void setOnLeft(bool onLeft);
    void setBuilder(Builder builder) { m_builder = std::move(builder); }
    void setPulledClose(std::function<void(double)> pulledClose) { m_pulledClose = std::move(pulledClose); }
    void build();
    double offset() const { return m_offset; }
    bool returning() const;

    // The gesture's steps; the pointer drives them, tests may too. `dx` and `velocity`
    // are along the screen's x axis.
    void dragStart();
    void dragUpdate(double dx);
    void dragEnd(double velocity);
    void dragCancel();

Q_SIGNALS:
    // The tab moved (its slot's hit area follows).
    void moved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setOffset(double offset);
    void release();
    void placeTab();

    bool m_onLeft;
    std::function<void(double)> m_pulledClose;
    Builder m_builder;
    const Clock &m_clock;
    ReaderEdgeTab *m_tab;
    std::unique_ptr<AnimationController> m_return;
    std::unique_ptr<AnimationController> m_dim;
    double m_offset = 0;
    double m_releaseFrom = 0;
    bool m_lastPulled = false;
    // The pointer: where it went down, and the last moves (ms, global x) for the fling.
    bool m_pointerDown = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_lastX = 0;
    QList<std::pair<qint64, double>> m_samples;
};
