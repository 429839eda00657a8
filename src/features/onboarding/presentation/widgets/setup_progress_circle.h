#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class AnimationController;
class TickerProvider;

// The starter library's download ring, 148 px: a faint track with an orange arc that
// grows to the progress and the percentage under a cloud, an endless spinner while the
// progress is unknown, and, once done, a check in a tinted disc. Switching between the
// loading and the done face cross-fades while the incoming face grows from 0.7.
class SetupProgressCircle : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 148;
    static constexpr int kFaceMs = 420;
    static constexpr int kArcMs = 320;
    static constexpr int kSpinMs = 1333;

    SetupProgressCircle(bool done, std::optional<double> progress, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool done() const { return m_done; }
    std::optional<double> progress() const { return m_progress; }
    void setState(bool done, std::optional<double> progress);

    // The arc's fraction drawn now (0..1).
    double arcValue() const;
    // The spinner's turn now (0..1); stands still while animations are off.
    double spinTurn() const;
    bool spinning() const;
    // 1 while the done face is fully in.
    double doneFace() const;
    // The percentage shown, empty without a known progress.
    QString percentText() const;

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void syncSpin();
    void paintLoading(QPainter &painter, const QRectF &box) const;
    void paintDone(QPainter &painter, const QRectF &box) const;

    bool m_done;
    std::optional<double> m_progress;
    AnimationController *m_arc;
    AnimationController *m_spin;
    AnimationController *m_face;
};
