#pragma once

#include <QSlider>

#include <chrono>
#include <functional>

// The position slider of the hymn players, painted in the palette: a thin track (the
// played part in the primary colour, the rest in the border colour) and a round thumb
// with a halo while pressed. Its range is the duration in milliseconds (at least 1), and
// every move while dragging seeks.
class HymnPlaybackSlider : public QSlider
{
    Q_OBJECT

public:
    struct Look
    {
        double trackHeight = 3;
        double thumbRadius = 6;
        double haloRadius = 14;
    };

    HymnPlaybackSlider(Look look, std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent = nullptr);

    // Ignored while the user drags.
    void setTimes(std::chrono::milliseconds position, std::chrono::milliseconds duration);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAt(double x) const;
    void dragTo(double x);

    Look m_look;
    std::function<void(std::chrono::milliseconds)> m_onSeek;
    bool m_dragging = false;
};
