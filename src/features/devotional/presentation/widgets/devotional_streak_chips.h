#pragma once

#include <QWidget>

class StreakFirePlayer;
class StreakFireRive;

// The streak counter of page headers and quiz rows: the animated flame of `size` showing
// the count, and until it is ready (for good in this build) a chip of an amber flame and
// the count.
class DevotionalStreakChips : public QWidget
{
    Q_OBJECT

public:
    DevotionalStreakChips(int count, int size, QWidget *parent = nullptr, StreakFirePlayer *player = nullptr);

    int count() const { return m_count; }
    // Updates the chip and the flame's number in place.
    void setCount(int count);
    StreakFireRive *fire() const { return m_fire; }
    // The chip that stands in while the flame is not ready.
    QWidget *chip() const { return m_chip; }

private:
    int m_count;
    QWidget *m_chip;
    StreakFireRive *m_fire;
};
