#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class AnimationController;
class TickerProvider;
class TransformEffect;

// Switches its content when its key changes; the same key changes nothing. Both views
// stand stacked from the top left while the incoming one fades in (ease-out cubic) and the
// outgoing one fades out (ease-in cubic) and is then deleted. `slide`, the inspector's
// panel: they move by 8 % of the width on the right (180 ms). `zoom`, a verse-sheet tab's
// views: they scale from 0.92 about their top centre (280 ms).
class InspectorSwitcher : public QWidget
{
    Q_OBJECT

public:
    enum class Motion { slide, zoom };

    explicit InspectorSwitcher(QWidget *parent = nullptr, TickerProvider *ticker = nullptr, Motion motion = Motion::slide);
    ~InspectorSwitcher() override;

    // Takes `content` over. Returns false (and deletes `content`) for the key shown now.
    bool setContent(QWidget *content, const QString &key);
    void clear();
    QWidget *current() const { return m_current; }
    QWidget *outgoing() const { return m_outgoing; }
    const QString &key() const { return m_key; }
    bool isSwitching() const;
    // The view shown now asks the size.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void finish();

    QPointer<QWidget> m_current;
    QPointer<QWidget> m_outgoing;
    QString m_key = QStringLiteral("closed");
    Motion m_motion;
    std::chrono::milliseconds m_duration;
    AnimationController *m_switch;
};

// The panel card: the surface colour, a 1 px border, corners of radius 28. Its child fills
// it; the body's surface frame keeps 20 px free on every side.
class DesktopInspectorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopInspectorPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The inspector's side of the reader row: a box whose width animates between 0 and the
// panel width (220 ms, ease-out cubic) and shows the card at exactly the panel width,
// aligned to its right edge and clipped to the width it has now; under the card it paints
// the card's shadow. `onStep` runs after each width step (the column has been laid out
// anew by then), `onResized` at the end of each run.
class DesktopInspectorSide : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopInspectorSide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DesktopInspectorSide() override;

    InspectorSwitcher *switcher() const { return m_switcher; }
    DesktopInspectorPanel *panel() const { return m_panel; }
    // Opens towards the panel width, or closes to 0.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    bool isAnimating() const;
    double currentWidth() const;

    std::function<void()> onStep;
    std::function<void()> onResized;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyWidth(double width);
    void placePanel();

    DesktopInspectorPanel *m_panel;
    InspectorSwitcher *m_switcher;
    AnimationController *m_width;
    bool m_open = false;
};
