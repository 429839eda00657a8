#pragma once

#include "features/hymns/application/hymn_now_playing_rules.h"

#include <QWidget>

#include <functional>
#include <optional>

class HymnNowPlayingFill;
class HymnPreferencesStore;
class HymnProgressNotifier;
class HymnScoreHeader;
class HymnSheetViewSwitch;
class TickerProvider;

// A hymn's sheet as the players show it: a bordered card with the score header (the
// verse, the ask and full-screen buttons, the view switch when it offers more than one
// face, an embedded transport when given) over the face shown. The face is the user's
// choice here, else the preferred one, else notes, else the first offered; a choice made
// on a hymn with a score is remembered as the preferred face. New words or a new page (another
// hymn) forget the choice.
class HymnNowPlayingSheet : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        HymnSheetContent content;
        HymnProgressNotifier *progress = nullptr;
        int verse = 1;
        int verseCount = 1;
        std::function<void()> onAsk;
        std::function<void()> onToggleFullscreen;
        bool fullscreen = false;
        // Makes the transport embedded in the header (a new one on each rebuild).
        std::function<QWidget *(QWidget *parent)> transport;
    };

    struct Deps
    {
        // Left out, each is the app's own.
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit HymnNowPlayingSheet(Inputs inputs, QWidget *parent = nullptr);
    HymnNowPlayingSheet(Inputs inputs, Deps deps, QWidget *parent = nullptr);
    ~HymnNowPlayingSheet() override;

    // A new page, map, words or artwork, or another full-screen state or header, rebuild;
    // a new verse only passes through.
    void setInputs(Inputs inputs);

    QList<HymnSheetView> offeredFaces() const { return m_inputs.content.offeredFaces(); }
    HymnSheetView shownFace() const;
    // As a click on the view switch.
    void selectFace(HymnSheetView face);

    HymnScoreHeader *header() const { return m_header; }
    HymnSheetViewSwitch *viewSwitch() const { return m_switch; }
    HymnNowPlayingFill *fill() const { return m_fill; }
    QWidget *embeddedTransport() const { return m_transport; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void rebuildFill();
    HymnPreferencesStore &preferences() const;

    Inputs m_inputs;
    Deps m_deps;
    std::optional<HymnSheetView> m_local;
    QWidget *m_card;
    HymnScoreHeader *m_header = nullptr;
    HymnSheetViewSwitch *m_switch = nullptr;
    QWidget *m_transport = nullptr;
    HymnNowPlayingFill *m_fill = nullptr;
};
