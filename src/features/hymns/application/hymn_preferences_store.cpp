#include "features/hymns/application/hymn_preferences_store.h"

#include "services/preferences/preference_store.h"

#include <algorithm>
#include <cmath>

HymnPreferencesStore::HymnPreferencesStore(QObject *parent)
    : QObject(parent)
{ }

HymnPreferencesStore::HymnPreferencesStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(&prefs)
{ }

PreferenceStore &HymnPreferencesStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

void HymnPreferencesStore::initialize()
{
    const std::optional<double> stored = prefs().getDouble(QLatin1String(kScoreZoomKey));
    // A stored value outside the range (or not a number) is brought back inside it; a
    // zoom set in full screen does not come back larger than the views outside it allow.
    m_scoreZoom = stored && std::isfinite(*stored) ? std::clamp(*stored, kMinScoreZoom, kMaxStartZoom) : 1.0;
    const std::optional<QString> face = prefs().getString(QLatin1String(kSheetViewKey));
    m_sheetView = face ? HymnSheetViews::fromName(*face) : std::nullopt;
    Q_EMIT changed();
}

void HymnPreferencesStore::setScoreZoom(double zoom)
{
    if (std::isnan(zoom)) {
        return;
    }
    const double clamped = std::clamp(zoom, kMinScoreZoom, kMaxScoreZoom);
    if (clamped == m_scoreZoom) {
        return;
    }
    m_scoreZoom = clamped;
    prefs().setDouble(QLatin1String(kScoreZoomKey), clamped);
    Q_EMIT changed();
}

void HymnPreferencesStore::setPreferredSheetView(HymnSheetView view)
{
    if (m_sheetView == view) {
        return;
    }
    m_sheetView = view;
    // The sheet switches faces at once; the choice is kept for the next start after.
    Q_EMIT changed();
    prefs().setString(QLatin1String(kSheetViewKey), HymnSheetViews::name(view));
}
