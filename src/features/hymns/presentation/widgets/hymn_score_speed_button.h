#pragma once

#include <QAbstractButton>
#include <QList>

#include <functional>

class QAbstractButton;

// The hymn score's speed chip: a speed icon and the rate ("1×", "0.75×"). A click opens
// the speed sheet; the chosen rate goes to `onChanged`.
class HymnScoreSpeedButton : public QAbstractButton
{
    Q_OBJECT

public:
    HymnScoreSpeedButton(double rate, std::function<void(double)> onChanged, QWidget *parent = nullptr);

    double rate() const { return m_rate; }
    void setRate(double rate);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rate;
    std::function<void(double)> m_onChanged;
};

// The sheet's content: "Playback speed" and one chip per offered rate, in lines; 1.0 says
// "Normal" below its rate, and the chip within 0.001 of the current rate is filled. A
// click calls `onSelect` with its rate and closes the sheet.
class HymnScoreSpeedSheet : public QWidget
{
    Q_OBJECT

public:
    HymnScoreSpeedSheet(double current, std::function<void(double)> onSelect, QWidget *parent = nullptr);

    const QList<QAbstractButton *> &chips() const { return m_chips; }
    // The selected chip's index, or -1.
    int selectedChip() const;

private:
    QList<QAbstractButton *> m_chips;
};
