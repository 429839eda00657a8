#pragma once

#include "features/bible/application/verse_sheet/verse_online_sources.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_links_tab.h"
#include "shared/state/verse_sources_rules.h"

#include <QList>
#include <QPointer>

class HymnLookupCard;

// The hymns of the online catalogue indexed to the verse: looked up while online, once per
// verse; offline, or when nothing (or a failure) came back, the overview text when it
// speaks for the tab, else nothing. A row's tap plays the hymn in the app's player.
class OnlineHymnsForVerseSection : public OnlineLinksSection
{
    Q_OBJECT

public:
    OnlineHymnsForVerseSection(VerseSourcesDeps deps, QWidget *parent = nullptr);

    const OnlineHymnsForVerse &lookup() const { return *m_lookup; }
    bool showsOverview() const { return !emptyText().isEmpty(); }
    // The hymns of the rows shown.
    QList<Hymn> rows() const { return m_rows; }

protected:
    void draw(bool online) override;

private:
    OnlineHymnsForVerse *m_lookup;
    QList<Hymn> m_rows;
};

using VerseHymnsTabInputs = VerseLinksTabInputs;

// The verse sheet's hymns tab: the user's hymn links to the verse, the loaded hymn
// library's hymns that cover it (a lookup card per hymn) and the online catalogue's
// hymns indexed to it; its header's "Add" links a hymn to the verse.
class VerseHymnsTab : public VerseLinksTab
{
    Q_OBJECT

public:
    explicit VerseHymnsTab(VerseHymnsTabInputs inputs, QWidget *parent = nullptr);

    OnlineHymnsForVerseSection *onlineSection() const { return m_online; }
    const QList<PersonalHymnMatch> &personalMatches() const { return m_personal; }
    QList<HymnLookupCard *> lookupCards() const { return m_cards; }
    // "N hymns matched for this verse"; empty without lookup cards.
    QString countLine() const { return m_countLine; }

    void attachHymn();

private:
    static Task<> runAttach(QPointer<VerseHymnsTab> self);
    void rebuild();

    OnlineHymnsForVerseSection *m_online = nullptr;
    QList<PersonalHymnMatch> m_personal;
    QList<HymnLookupCard *> m_cards;
    QString m_countLine;
};
