#pragma once

#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QString>

#include <vector>

class ConnectivityStore;
class QWidget;
class ReaderScrollView;
class TickerProvider;
struct LetterScriptureRef;

// What other features show of the letters (features/letters), filled by
// `installFeatureViews`.

// Forgets the letter narration installs, finished and under way, once the local library is
// wiped (deleting the account wipes it).
struct LetterNarrationResetAction
{
    static constexpr const char *name = "letter narration reset";
    using Signature = void();
};

// The button that keeps one letter's text on the device: a check that removes it once
// downloaded, the download icon while online, nothing offline. `connectivity` left out is
// the app's.
struct LetterTextDownloadView
{
    static constexpr const char *name = "letter text download button";
    using Signature = QWidget *(QString letterId, ConnectivityStore *connectivity, QWidget *parent);
};

// The verses of a passage in a translation, as a sheet over `host` with "Open In Bible";
// completes when it closes.
struct LetterScripturePreviewSheetView
{
    static constexpr const char *name = "letter scripture preview sheet";
    using Signature = Task<>(QWidget *host, LetterScriptureRef ref, QString translationId);
};

#include <functional>

// One anchor of a long reading page for the page aids below: the row spot's key, its label,
// whether it opens a group, whether the label's part before " · " is drawn extra bold.
struct PageAidAnchor
{
    AnchorKey key;
    QString label;
    bool isHeading = false;
    bool emphasizeLead = false;
};

// The long-page aids over `page` as one layer that lets the pointer through elsewhere: the
// quick scroller over the anchors, the back-to-top button 44 from the right and 16 from the
// bottom, and the "Contents" button when there is more than one anchor. The host keeps the
// layer's geometry on the page's.
struct LetterPageAidsView
{
    static constexpr const char *name = "letter page aids";
    using Signature = QWidget *(ReaderScrollView *page, std::vector<PageAidAnchor> anchors, QWidget *parent, TickerProvider *ticker);
};

// Where a reading page's aids stand (see ReaderPageAidsView).
struct PageAidsPlacement
{
    // A wide window: the index rail alone beside the page, with `railFooter` (taken over,
    // a rail player say) under its card.
    bool rail = false;
    QWidget *railFooter = nullptr;
    // A narrow window: the quick scroller with its bottom lifted this much, the "Contents"
    // button with two anchors or more, and the back-to-top button this far from the right
    // and the bottom.
    double scrollerLift = 0;
    double backToTopRight = 44;
    double backToTopBottom = 16;
    // Runs with the anchor's index when the user jumps to it, before the page scrolls.
    std::function<void(int index)> onJump;
};

// The aids of a reading page over `page` as one layer that lets the pointer through
// elsewhere, placed as `placement` says; the host keeps the layer's geometry on the area
// over the page (the rail stands 16 from the layer's right edge).
struct ReaderPageAidsView
{
    static constexpr const char *name = "reader page aids";
    using Signature = QWidget *(
        ReaderScrollView *page, std::vector<PageAidAnchor> anchors, PageAidsPlacement placement, QWidget *parent, TickerProvider *ticker);
};
