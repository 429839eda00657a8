/*
 * Keeps one slot for the pending portrait flight and builds the reader's location; whichever
 * letter takes the flight must ask under the id it was recorded with.
 */
#include "features/letters/application/letter_portrait_flight.h"

#include <QUrl>

#include <utility>

QString letterReaderLocation(const QString &letterId)
{
    return QStringLiteral("/letters/") + QString::fromLatin1(QUrl::toPercentEncoding(letterId));
}

LetterPortraitFlightController &LetterPortraitFlightController::instance()
{
    static LetterPortraitFlightController controller;
    return controller;
}

void LetterPortraitFlightController::record(LetterPortraitFlight flight)
{
    m_pending = std::move(flight);
}

std::optional<LetterPortraitFlight> LetterPortraitFlightController::take(const QString &letterId)
{
    if (!m_pending || m_pending->letterId != letterId) {
        return std::nullopt;
    }
    // The exchange also empties the slot; a plain move would leave the optional engaged.
    return std::exchange(m_pending, std::nullopt);
}
