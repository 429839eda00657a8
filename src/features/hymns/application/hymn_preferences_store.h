#pragma once

#include <QObject>

class PreferenceStore;

// The hymn library's device-wide display settings. So far the score zoom, which the pinch
// over a score and its zoom badge share; the daily surfaces watch its changes. The rest
// of the settings arrive with the hymn library.
class HymnPreferencesStore : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMinScoreZoom = 0.6;
    static constexpr double kMaxScoreZoom = 3.0;
    static inline const char *kScoreZoomKey = "hymn_score_zoom";

    // On the app's preference store, reached at each use.
    explicit HymnPreferencesStore(QObject *parent = nullptr);
    explicit HymnPreferencesStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads the stored zoom (again on every call) and notifies.
    void initialize();

    // 1.0 until a zoom was stored.
    double scoreZoom() const { return m_scoreZoom; }
    // Clamps to 0.6..3.0; a different zoom is stored, then announced.
    void setScoreZoom(double zoom);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs = nullptr;
    double m_scoreZoom = 1.0;
};
