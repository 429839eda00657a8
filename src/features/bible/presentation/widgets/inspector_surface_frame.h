#pragma once

#include "features/bible/domain/desktop_inspector.h"

#include <QPointer>
#include <QWidget>

class AnimationController;
class TickerProvider;

// The frame every sheet body of the reader sits in, in a bottom sheet or in the inspector
// panel. In the panel the body fills the frame inside 20 px on every side. In a bottom
// sheet the bottom inset is the system's + 20 + `bottomInsetAdjust` (never below 0); a
// sheet that hugs its content is as high as the body, any other takes `heightFactor` of
// the height it is given, anchored at the bottom, and a new factor is reached over 280 ms.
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
        // The device's own bottom inset (none on the desktop).
        double systemBottomInset = 0.0;
    };

    BibleInspectorSurfaceFrame(Options options, QWidget *child, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~BibleInspectorSurfaceFrame() override;

    const Options &options() const { return m_options; }
    QWidget *child() const { return m_child; }
    InspectorSurfaceInsets insets() const;
    // The factor in effect now (moving towards the last one set).
    double currentFactor() const;
    void setHeightFactor(double factor);
    // Where the body is placed.
    QRect childGeometry() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    Options m_options;
    QPointer<QWidget> m_child;
    AnimationController *m_factor;
};
