#pragma once

#include "features/hymns/application/hymn_sheet_view.h"

#include <QObject>

#include <optional>

class PreferenceStore;

// The hymn library's device-wide display settings ("hymn_score_zoom",
// "hymn_sheet_view_v2"): the score zoom, which the pinch over a score and its zoom badge
// share, and the face the now-playing sheet last showed; the daily surfaces watch its
// changes.
class HymnPreferencesStore : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMinScoreZoom = 0.6;
    static constexpr double kMaxScoreZoom = 3.0;
    // A zoom above this is kept only while a score is shown full screen: a stored one
    // comes back at most this large.
    static constexpr double kMaxStartZoom = 1.0;
    static inline const char *kScoreZoomKey = "hymn_score_zoom";
    static inline const char *kSheetViewKey = "hymn_sheet_view_v2";

    // On the app's preference store, reached at each use.
    explicit HymnPreferencesStore(QObject *parent = nullptr);
    explicit HymnPreferencesStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads the stored zoom (clamped to 0.6..1.0) and sheet face, again on every call,
    // and notifies.
    void initialize();

    // 1.0 until a zoom was stored.
    double scoreZoom() const { return m_scoreZoom; }
    // Clamps to 0.6..3.0; a different zoom is stored, then announced.
    void setScoreZoom(double zoom);

    // None until a face was chosen (or when the stored name is no face).
    std::optional<HymnSheetView> preferredSheetView() const { return m_sheetView; }
    // A different face is announced, then stored by its name.
    void setPreferredSheetView(HymnSheetView view);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs = nullptr;
    double m_scoreZoom = 1.0;
    std::optional<HymnSheetView> m_sheetView;
};
