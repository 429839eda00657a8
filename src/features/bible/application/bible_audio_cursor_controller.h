#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Stand-in for the audio cursor that follows narration verse by verse: until narration
// timing exists no verse is ever being read, so nothing in the reader lights up.
class BibleAudioCursorController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The verse the narration reads now.
    std::optional<int> activeVerse() const { return std::nullopt; }
    bool isActiveVerse(const QString &, int, const QString &, int) const { return false; }

Q_SIGNALS:
    void activeVerseChanged();
};
