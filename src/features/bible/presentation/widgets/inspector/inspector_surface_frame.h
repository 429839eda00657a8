#pragma once

#include "features/bible/domain/desktop_inspector.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AnimationController;
class PersistentSheetController;
class QVBoxLayout;
class TickerProvider;

// The frame every sheet body of the reader sits in, in a bottom sheet or in the inspector
// panel. In the panel the body fills the frame inside 20 px on every side. In a bottom
// sheet the bottom inset is the system's + 20 + `bottomInsetAdjust` (never below 0); a
// sheet that hugs its content is as high as the body, any other takes `heightFactor` of
// the height it may have (the sheet's available height, else the frame's own), anchored
// at the bottom, and a new factor is reached over 280 ms.
//
// The frame decides the height of the sheet it is in: the sheet (`showFramedSheet`) is only
// bounded by its host, and a body that caps its own content does so inside the frame.
class BibleInspectorSurfaceFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFactorMs = 280;

    struct Options
    {
        InspectorSurfaceMode mode = InspectorSurfaceMode::bottomSheet;
        double heightFactor = 0.62;
        double bottomInsetAdjust = 0.0;
        bool hugContent = false;
        // The device's own bottom inset; none reads the window's safe area.
        std::optional<double> systemBottomInset;
    };

    BibleInspectorSurfaceFrame(Options options, QWidget *child, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~BibleInspectorSurfaceFrame() override;

    // Lays `body` out as a frame of `options` around `child`, filling `body`.
    static BibleInspectorSurfaceFrame *install(QWidget *body, Options options, QWidget *child, TickerProvider *ticker = nullptr);
    // The frame `body` sits in, as `install` placed it; null when there is none.
    static BibleInspectorSurfaceFrame *of(const QWidget *body);

    const Options &options() const { return m_options; }
    QWidget *child() const { return m_child; }
    InspectorSurfaceInsets insets() const;
    // The factor in effect now (moving towards the last one set).
    double currentFactor() const;
    void setHeightFactor(double factor);
    // Where the body is placed.
    QRect childGeometry() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place();
    // The body's own height at a width, inside the insets.
    int childHeightForWidth(int width) const;
    // Whether the frame takes its share of the height rather than its body's.
    bool takesShare() const;

    Options m_options;
    QPointer<QWidget> m_child;
    AnimationController *m_factor;
    QPointer<PersistentSheetController> m_sheet;
};

// What a framed body shows: a column whose height for a width is its content's, capped at
// `windowShare` of the window's height (0: no cap); what does not fit scrolls inside.
class SurfaceContentBox : public QWidget
{
    Q_OBJECT

public:
    explicit SurfaceContentBox(double windowShare = 0.0, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    double windowShare() const { return m_windowShare; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QVBoxLayout *m_column;
    double m_windowShare;
};

// Shows a framed reader body as a persistent bottom sheet over `host`: the frame's top
// inset holds the grab handle and the frame alone decides the height.
PersistentSheetController *showFramedSheet(QWidget *host, QWidget *body, TickerProvider *ticker = nullptr);
