#pragma once

#include <QRectF>
#include <QString>

#include <optional>

// Where a letter's author portrait was on screen when its row was tapped: the reader's
// masthead flies the portrait from there to its own place.
struct LetterPortraitFlight
{
    QString letterId;
    // The row avatar's rectangle in global coordinates.
    QRectF fromRect;
    QString portrait;
    // Half the avatar's shorter side when it was round, else 12.
    double fromRadius = 0;

    friend bool operator==(const LetterPortraitFlight &, const LetterPortraitFlight &) = default;
};

// The reader's location for a letter: "/letters/" and the id, percent-encoded so that an
// id from a catalogue cannot reach another route or add a query.
QString letterReaderLocation(const QString &letterId);

// Hands the pending flight from the tapped list to the reader's first frame: at most one,
// for the process.
class LetterPortraitFlightController
{
public:
    static LetterPortraitFlightController &instance();

    const std::optional<LetterPortraitFlight> &pending() const { return m_pending; }
    // Replaces any earlier pending flight.
    void record(LetterPortraitFlight flight);
    // The pending flight when it is for `letterId`, which is then no longer pending; none,
    // and the pending flight kept, for any other letter.
    std::optional<LetterPortraitFlight> take(const QString &letterId);
    void clear() { m_pending.reset(); }

private:
    std::optional<LetterPortraitFlight> m_pending;
};
