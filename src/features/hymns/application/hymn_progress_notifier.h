#pragma once

#include <QObject>

// The one value through which players and the score views meet: the fraction (0 to 1)
// of the current pass of the tune. Players and the score sync write it; the engraved
// score, the note roll and the lyrics follow it. Announces only real changes.
class HymnProgressNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    double value() const { return m_value; }
    void setValue(double value);

Q_SIGNALS:
    void valueChanged(double value);

private:
    double m_value = 0.0;
};
