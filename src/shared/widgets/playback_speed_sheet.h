#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

// The speeds a narration can be played at, and their labels: a whole number without
// decimals ("1x", "2x"), the others with theirs ("0.75x", "1.25x").
struct PlaybackSpeeds
{
    static const QList<double> &offered();
    static QString label(double speed);
};

// The sheet's content: a heading and one row per offered speed; the row equal to the
// current speed exactly is bold with a check mark. A tap calls `onSelect` with its speed
// (the marked one too) and closes the sheet.
class PlaybackSpeedList : public QWidget
{
    Q_OBJECT

public:
    PlaybackSpeedList(double current, std::function<void(double)> onSelect, QWidget *parent = nullptr);

    const QList<QAbstractButton *> &rows() const { return m_rows; }
    // The marked row's index, or -1.
    int markedRow() const;

private:
    QList<QAbstractButton *> m_rows;
    double m_current;
};

// Opens the speed sheet on the root navigator of `context`; completes when it closes.
Task<> showPlaybackSpeedSheet(QWidget *context, double currentSpeed, std::function<void(double)> onSelect);
