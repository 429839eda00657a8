#pragma once

#include <QWidget>

#include <memory>

class DrawerAnimationStore;
class PinchFontSizeTracker;
class QTimer;
class ReadingPreferencesStore;

// Pinching the text changes the reading font size in whole points, within the bounds:
// two fingers on a touch screen, or a trackpad pinch. The child keeps every event (it
// scrolls, takes taps and selections as before); the wrapper only watches them. While a
// pinch scales, a "Font Size: 19pt" badge floats near the top, and it goes 1.2 s after the
// pinch ends.
class PinchFontSizeGesture : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBadgeHideMs = 1200;
    static constexpr int kBadgeTop = 56 + 8;

    // How the gesture stands to its child: it holds the child in its own box (wrap), or it
    // only watches a child placed elsewhere, as a layer that lets every pointer through and
    // shows nothing but the badge (watch; the caller lays it over the child).
    enum class Hold {
        wrap,
        watch,
    };

    PinchFontSizeGesture(QWidget *child, double minimum, double maximum, QWidget *parent = nullptr, Hold hold = Hold::wrap);
    ~PinchFontSizeGesture() override;

    // Where the size is read and saved, and the drawer that a pinch closes (optional).
    void setStores(ReadingPreferencesStore *reading, DrawerAnimationStore *drawer);

    QWidget *child() const { return m_child; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // The badge while it shows, else null.
    QWidget *badge() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void revealBadge();
    void scheduleHideBadge();
    void removeBadge();
    void placeBadge();

    QWidget *m_child;
    double m_minimum;
    double m_maximum;
    ReadingPreferencesStore *m_reading = nullptr;
    DrawerAnimationStore *m_drawer = nullptr;
    std::unique_ptr<PinchFontSizeTracker> m_tracker;
    QWidget *m_badge = nullptr;
    QTimer *m_hideTimer = nullptr;
    double m_trackpadScale = 1.0;
};
