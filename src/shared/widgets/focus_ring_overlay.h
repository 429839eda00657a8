#pragma once

#include <QPointer>
#include <QWidget>

// The keyboard's focus ring of a window, drawn above everything in it: a ring in the
// primary colour (with a thin halo in the background colour, so it shows on any fill)
// around the control the keyboard reached with Tab or Shift+Tab, following it as it
// moves, scrolls or resizes, and clipped to the part of it that shows. A click, or focus
// given by the app, shows none. A view that draws its own ring sets kOwnRingProperty. A
// view whose keys act on a part of it (a painted list's current row) sets
// kFocusRectProperty to that part, a QRect in its own coordinates: the ring goes around
// the part and follows each change of the property.
class FocusRingOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kOwnRingProperty = "vellumarDrawsOwnFocusRing";
    static constexpr const char *kFocusRectProperty = "vellumarFocusRect";
    static constexpr double kRingWidth = 2.0;
    static constexpr double kRingGap = 2.0;

    // Covers `parent`, which it watches for the window's focus.
    explicit FocusRingOverlay(QWidget *parent);
    ~FocusRingOverlay() override;

    // The control the ring stands around, or null.
    QWidget *target() const { return m_target; }
    // The ring's outer rectangle in this overlay; empty without one.
    QRectF ringRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *target);
    // Repaints where the ring stood and where it stands now, nothing else: the overlay
    // covers the window, and a whole repaint of it repaints everything beneath.
    void refresh();

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
    QRect m_painted;
};
