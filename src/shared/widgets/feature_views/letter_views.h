#pragma once

#include <QString>

class ConnectivityStore;
class QWidget;

// What other features show of the letters (features/letters), filled by
// `installFeatureViews`.

// The button that keeps one letter's text on the device: a check that removes it once
// downloaded, the download icon while online, nothing offline. `connectivity` left out is
// the app's.
struct LetterTextDownloadView
{
    static constexpr const char *name = "letter text download button";
    using Signature = QWidget *(QString letterId, ConnectivityStore *connectivity, QWidget *parent);
};
