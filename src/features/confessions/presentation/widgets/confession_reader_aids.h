#pragma once

#include "models/confession_document.h"
#include "shared/widgets/feature_views/letter_views.h"

#include <QWidget>

#include <functional>
#include <vector>

class HymnAudioPlaybackStore;
class ReaderScrollView;
class TickerProvider;

// What floats over the reader's page (see confessionReaderAidsPlan for where): on the
// desktop shell the contents rail with the rail player; on a narrow window the quick
// scroller, "Contents", the listen button (with the hide-bar pill of a pinned tab) and
// back-to-top.
struct ConfessionReaderAidsInputs
{
    std::vector<PageAidAnchor> anchors;
    // Runs with the anchor's index when the user jumps to it.
    std::function<void(int index)> onJump;
    bool pinned = false;
    ReaderScrollView *page = nullptr;
    bool desktopShell = false;
    ConfessionDocument document;
    // Taken into the aids beside the listen button; none off a pinned narrow page.
    QWidget *hideBarPill = nullptr;
    bool useModern = false;
    HymnAudioPlaybackStore *audio = nullptr;
    TickerProvider *ticker = nullptr;
};

// The aids as one layer over the page that lets the pointer through elsewhere; its
// geometry is the caller's (the area over the page). Null when the app installed no
// reading-page aids.
QWidget *buildConfessionReaderAids(ConfessionReaderAidsInputs inputs, QWidget *parent);

// The listen button the aids hold, if any.
QWidget *confessionAidsListenButton(const QWidget *aids);
