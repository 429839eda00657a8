#pragma once

#include "features/bible/application/verse_online_sources.h"
#include "features/bible/domain/verse_sources_rules.h"
#include "features/bible/presentation/widgets/verse_sources_deps.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class HymnLookupCard;
class QVBoxLayout;
class VerseTabHeader;

// The hymns of the online catalogue indexed to the verse: looked up while online, once per
// verse; offline, or when nothing (or a failure) came back, the overview text when it
// speaks for the tab, else nothing. A row's tap plays the hymn in the app's player.
class OnlineHymnsForVerseSection : public QWidget
{
    Q_OBJECT

public:
    OnlineHymnsForVerseSection(VerseSourcesDeps deps, QWidget *parent = nullptr);

    // The verse shown and whether the empty state is this section's to show.
    void showVerse(const QString &bookId, int chapter, int verse, bool emptyState);

    const OnlineHymnsForVerse &lookup() const { return *m_lookup; }
    bool showsOverview() const { return m_overview; }
    bool showsLoader() const { return m_loader; }
    // The hymns of the rows shown.
    QList<Hymn> rows() const { return m_rows; }

private:
    void refresh();
    bool online() const;

    VerseSourcesDeps m_deps;
    OnlineHymnsForVerse *m_lookup;
    QVBoxLayout *m_column;
    QString m_bookId;
    int m_chapter = 0;
    int m_verse = 0;
    bool m_emptyState = true;
    bool m_overview = false;
    bool m_loader = false;
    QList<Hymn> m_rows;
};

struct VerseHymnsTabInputs
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    VerseSourcesDeps deps;
};

// The verse sheet's hymns tab: the user's hymn links to the verse, the loaded hymn
// library's hymns that cover it (a lookup card per hymn) and the online catalogue's
// hymns indexed to it; its header's "Add" links a hymn to the verse.
class VerseHymnsTab : public QWidget
{
    Q_OBJECT

public:
    explicit VerseHymnsTab(VerseHymnsTabInputs inputs, QWidget *parent = nullptr);

    VerseTabHeader *header() const { return m_header; }
    // The header's expand control follows the sheet.
    void setExpanded(bool expanded);
    OnlineHymnsForVerseSection *onlineSection() const { return m_online; }
    const QList<PersonalHymnMatch> &personalMatches() const { return m_personal; }
    QList<HymnLookupCard *> lookupCards() const { return m_cards; }
    // "N hymns matched for this verse"; empty without lookup cards.
    QString countLine() const { return m_countLine; }

    void attachHymn();

private:
    static QCoro::Task<> runAttach(QPointer<VerseHymnsTab> self);
    void rebuild();

    VerseHymnsTabInputs m_inputs;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    VerseTabHeader *m_header = nullptr;
    OnlineHymnsForVerseSection *m_online = nullptr;
    QList<PersonalHymnMatch> m_personal;
    QList<HymnLookupCard *> m_cards;
    QString m_countLine;
};
