/*
 * Tells current onboarding slides and steps from retired ones by their key, and joins the counts
 * of the retired ones into one line of text.
 */
#include "features/admin/application/admin_onboarding_live_flow.h"

#include "features/onboarding/domain/welcome_slide_keys.h"

#include <QSet>
#include <QStringList>

namespace {

// Made once: the carousel's slides never change while the app runs.
const QSet<QString> &liveSlides()
{
    static const QSet<QString> slides = [] {
        // The list gets a name because begin() and end() must come from the same object.
        const QStringList keys = liveFunnelSlideKeys();
        return QSet<QString>(keys.begin(), keys.end());
    }();
    return slides;
}

} // namespace

bool isRetiredSlide(const QString &slide)
{
    return !liveSlides().contains(slide);
}

bool isRetiredStep(const QString &step)
{
    return step == QLatin1String("signed_in");
}

QString retiredSummary(const QList<QPair<qint64, QString>> &pairs)
{
    QStringList parts;
    for (const auto &[count, label] : pairs) {
        // With Sync 0 and Topics 3 the result is "Topics 3".
        if (count > 0) {
            parts.append(label + QLatin1Char(' ') + QString::number(count));
        }
    }
    return parts.join(QStringLiteral(" · "));
}
