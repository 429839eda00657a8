#pragma once

#include "features/hymns/presentation/screens/hymn_screen_nav.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "services/hymns/hymn_score_map.h"
#include "utils/task.h"

#include <QWidget>

#include <memory>
#include <optional>

class AssetSource;
class DesktopSidebarStore;
class HymnPreferencesStore;
class QAbstractButton;
class QLabel;

// The built-in sample hymn in the in-place score player, with its own piano and organ
// recordings, at "/hymns/score-demo". It can go full screen: the header and the desktop
// sidebar step aside and the score may grow to three times its size.
class HymnScoreDemoScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("'Tis Midnight, and on Olive's Brow");
    static inline const QString kOpeningLine
        = QStringLiteral("\"’Tis midnight, and on Olive’s brow the star is dimmed that lately shone\"");
    static inline const QString kSvgAsset = QStringLiteral("assets/hymns/sample/tismid.svg");
    static inline const QString kMapAsset = QStringLiteral("assets/hymns/sample/tismid.scoremap.json");

    struct Deps
    {
        // Left out, each is the app's own.
        AssetSource *assets = nullptr;
        DesktopSidebarStore *sidebar = nullptr;
        HymnPreferencesStore *preferences = nullptr;
        HymnScreenNav nav;
        HymnScorePlayerNative::Deps player;
    };

    explicit HymnScoreDemoScreen(bool autoplay, QWidget *parent = nullptr);
    HymnScoreDemoScreen(bool autoplay, Deps deps, QWidget *parent = nullptr);
    ~HymnScoreDemoScreen() override;

    bool fullscreen() const { return m_fullscreen; }
    void toggleFullscreen();
    // Null until the sample has loaded.
    HymnScorePlayerNative *player() const { return m_player; }
    QWidget *header() const { return m_header; }
    QAbstractButton *closeButton() const { return m_close; }
    // The failure text, when loading failed.
    QLabel *failureLabel() const { return m_failure; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct HymnScoreDemoLoad;
    struct Sample
    {
        QString svg;
        std::shared_ptr<const HymnScoreMap> map;
    };

    void showSample(const Sample &sample);
    void showFailure(const QString &error);
    void rebuildPlayer();

    bool m_autoplay;
    Deps m_deps;
    bool m_fullscreen = false;
    bool m_sidebarTouched = false;
    std::optional<Sample> m_sample;
    QWidget *m_header;
    QAbstractButton *m_close;
    QWidget *m_body;
    HymnScorePlayerNative *m_player = nullptr;
    QLabel *m_failure = nullptr;
};
