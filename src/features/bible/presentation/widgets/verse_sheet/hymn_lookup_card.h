#pragma once

#include "features/bible/domain/hymn_lookup_card_rules.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "utils/task.h"

#include <QList>
#include <QWidget>

#include <functional>

class HymnAudioPlaybackStore;
class HymnInstrumentPlayButton;

// The choir button of a hymn card: "Play" or, while this hymn's choir track plays,
// "Pause", marked as an A.I. rendering. It follows the one app-wide player.
class HymnChoirPlayButton : public SourcePill
{
    Q_OBJECT

public:
    HymnChoirPlayButton(HymnTrack track, HymnAudioPlaybackStore &store, QWidget *parent = nullptr);

    const HymnTrack &track() const { return m_track; }
    bool showsPlaying() const;

private:
    void refresh();
    void tap();

    HymnTrack m_track;
    HymnAudioPlaybackStore &m_store;
};

// A listening service's button: its colour, icon and name; a tap opens the page outside
// the app. Only web addresses get a button.
class HymnLinkButton : public SourcePill
{
    Q_OBJECT

public:
    HymnLinkButton(HymnExternalLink link, std::function<Task<>(QString)> open, QWidget *parent = nullptr);

    const HymnExternalLink &link() const { return m_link; }

private:
    HymnExternalLink m_link;
};

struct HymnLookupCardInputs
{
    // One hymn's results, not empty.
    QList<HymnLookupResult> results;
    // Default the app's player.
    HymnAudioPlaybackStore *audio = nullptr;
    // Opens a link's page; default the platform's browser for web addresses.
    std::function<Task<>(QString)> openLink;
};

// The card of one hymn of the hymn library that meets the verse: its title, psalm number
// and traditions, its first line and author, a pill per hymnal appearance, its recordings
// in the app's player, its listening links and the passage that brought it.
class HymnLookupCard : public QWidget
{
    Q_OBJECT

public:
    explicit HymnLookupCard(HymnLookupCardInputs inputs, QWidget *parent = nullptr);

    const HymnLookupCardModel &model() const { return m_model; }
    // The pills of the title row ("Psalm 23", then the traditions).
    QStringList titlePills() const;
    // The appearance pills' texts ("TPH #12").
    QStringList appearancePills() const;
    HymnChoirPlayButton *choirButton() const { return m_choir; }
    HymnInstrumentPlayButton *instrumentButton() const { return m_instrument; }
    QList<HymnLinkButton *> linkButtons() const { return m_links; }
    QString rangeText() const;

private:
    HymnLookupCardInputs m_inputs;
    HymnLookupCardModel m_model;
    QList<SourcePill *> m_titlePills;
    QList<SourcePill *> m_appearances;
    HymnChoirPlayButton *m_choir = nullptr;
    HymnInstrumentPlayButton *m_instrument = nullptr;
    QList<HymnLinkButton *> m_links;
    QLabel *m_range = nullptr;
};

// A pill of a church tradition in its colour.
SourcePill *traditionPill(const QString &tradition, QWidget *parent = nullptr);
