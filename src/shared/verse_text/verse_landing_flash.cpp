/*
 * Marks links to a verse with a numbered flash parameter and gives the strength of the flash over
 * time. The number grows with every call, so landing twice on the same verse yields two different
 * locations. The opacity curve rises, holds at full strength and falls back to 0.
 */
#include "shared/verse_text/verse_landing_flash.h"

#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace {

const QString kFlash = QStringLiteral("flash");

} // namespace

QString verseLandingFlashQuery()
{
    // The UI thread is the only caller.
    static qint64 counter = 0;
    return QStringLiteral("&flash=") + QString::number(++counter);
}

QString withVerseLandingFlash(const QString &location)
{
    const QUrl url(location, QUrl::StrictMode);
    // Other paths, and links without a verse, come back unchanged and use up no number.
    if (!url.isValid() || url.path() != QLatin1String("/bible")) {
        return location;
    }
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("verse"))) {
        return location;
    }
    // One value per key: where a key repeats, the first value wins, as in the app's links.
    QList<std::pair<QString, QString>> items;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const bool seen = std::any_of(items.cbegin(), items.cend(), [&key](const auto &item) { return item.first == key; });
        // An old flash value is dropped so that only the new one remains: "/bible?verse=3&flash=7"
        // becomes "/bible?verse=3&flash=8" when 8 is next.
        if (key != kFlash && !seen) {
            items.append({key, value});
        }
    }
    QStringList parts;
    for (const auto &[key, value] : std::as_const(items)) {
        parts.append(
            QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    // The verse key guarantees at least one part, so the appended "&" always follows a value.
    return QStringLiteral("/bible?") + parts.join(QLatin1Char('&')) + verseLandingFlashQuery();
}

double VerseLandingFlash::value() const
{
    if (!opacity) {
        return 0.0;
    }
    return shape ? shape(opacity->value()) : opacity->value();
}

double verseLandingFlashOpacity(double elapsedMs)
{
    using Flash = VerseLandingFlash;
    // Outside the open interval the flash is invisible, which also covers negative times.
    if (elapsedMs <= 0 || elapsedMs >= Flash::kTotalMs) {
        return 0.0;
    }
    if (elapsedMs < Flash::kRiseMs) {
        return Curves::easeOut().transform(elapsedMs / Flash::kRiseMs);
    }
    if (elapsedMs <= Flash::kRiseMs + Flash::kHoldMs) {
        return 1.0;
    }
    // Subtracting rise and hold restarts the fraction at 0, so the fall begins from the held 1
    // without a jump.
    return 1.0 - Curves::easeInOut().transform((elapsedMs - Flash::kRiseMs - Flash::kHoldMs) / Flash::kFallMs);
}
