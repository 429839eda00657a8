#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;
class QTimer;

// The column of five dots between the two passages of a new link, lit from the first to
// the second as the progress runs, with a chevron once it is complete.
class ConnectorPainter
{
public:
    static constexpr double kWidth = 44;
    static constexpr double kHeight = 52;

    static void paint(QPainter &painter, const QSizeF &box, double progress, const QColor &color);
};

// Played over the assistant's message area once it has linked two passages: "CREATING
// CONNECTION", the two references as pills with the dots lighting between them, then the
// "Linked" badge. 1,400 ms; `done` is called 400 ms after the run ends, once, and never
// when the view has gone before.
class AiChatConnectionAnimation : public QWidget
{
    Q_OBJECT

public:
    AiChatConnectionAnimation(
        QString fromLabel, QString toLabel, std::function<void()> done, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AiChatConnectionAnimation() override;

    double value() const;
    // Sets the run at `value` (0..1); the grabs and benches show one frame with it.
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_from;
    QString m_to;
    std::function<void()> m_done;
    AnimationController *m_run;
    AnimationController *m_wait;
    bool m_doneScheduled = false;
};
