#pragma once

#include "models/hymns/hymn.h"

#include <QStringList>
#include <QWidget>

class ConnectivityStore;
class DownloadedHymnsStore;
class ElidedTextLabel;
class HymnAudioPlaybackStore;
class HymnCardPlayButton;
class HymnDownloadButton;
class HymnDownloadService;
class HymnLeadingThumb;
class HymnTopicChipRow;
class HymnTraditionChip;

// What a hymn's row reads and calls; left out, each is the app's own.
struct HymnListCardDeps
{
    HymnAudioPlaybackStore *playback = nullptr;
    DownloadedHymnsStore *downloads = nullptr;
    ConnectivityStore *connectivity = nullptr;
    HymnDownloadService *downloadService = nullptr;
};

// The row every list of hymns shows: on the gradient card surface (radius 12, no shadow,
// 14 inside) the leading thumbnail, the title (two lines at most) with the first
// tradition as a chip, the line of author, year and meter when there is one, the topic
// chips when the hymn has topics, the offline control (offering an update when the
// hymn's version is above the downloaded one) and the round play button in the hymn's
// accent colour. The card has no tap of its own; a list that plays on a tap wraps it.
class HymnListCard : public QWidget
{
    Q_OBJECT

public:
    using Deps = HymnListCardDeps;

    HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds = {}, QWidget *parent = nullptr);
    HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds, Deps deps, QWidget *parent = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    // The lines of text shown, top to bottom: the title, then the meta line when there is one.
    QStringList lines() const;

    HymnLeadingThumb *thumb() const { return m_thumb; }
    HymnTraditionChip *traditionChip() const { return m_traditionChip; }
    HymnTopicChipRow *topicChips() const { return m_topicChips; }
    HymnDownloadButton *downloadButton() const { return m_download; }
    HymnCardPlayButton *playButton() const { return m_play; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Hymn m_hymn;
    ElidedTextLabel *m_title;
    ElidedTextLabel *m_meta = nullptr;
    HymnLeadingThumb *m_thumb;
    HymnTraditionChip *m_traditionChip = nullptr;
    HymnTopicChipRow *m_topicChips = nullptr;
    HymnDownloadButton *m_download;
    HymnCardPlayButton *m_play;
};
