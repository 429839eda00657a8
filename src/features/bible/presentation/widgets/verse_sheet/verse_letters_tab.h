#pragma once

#include "features/bible/application/verse_sheet/verse_online_sources.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_links_tab.h"
#include "shared/state/verse_sources_rules.h"

#include <QList>
#include <QPointer>

#include <optional>

// The letters of the whole catalogue that engage the verse, loaded once while online and
// kept for every verse after; offline, or when none covers the verse (or the load failed),
// its explanatory text when it speaks for the tab, else nothing.
class OnlineLettersForVerseSection : public OnlineLinksSection
{
    Q_OBJECT

public:
    OnlineLettersForVerseSection(VerseSourcesDeps deps, QWidget *parent = nullptr);

    const OnlineLettersLibrary &library() const { return *m_library; }
    QList<CatalogLetterForVerse> rows() const { return m_rows; }

protected:
    void draw(bool online) override;

private:
    OnlineLettersLibrary *m_library;
    QList<CatalogLetterForVerse> m_rows;
};

using VerseLettersTabInputs = VerseLinksTabInputs;

// The verse sheet's letters tab: the user's links between installed letters and the verse
// and the catalogue's letters that engage it; its header's "Add" links a letter, or one
// section of it, to the verse.
class VerseLettersTab : public VerseLinksTab
{
    Q_OBJECT

public:
    explicit VerseLettersTab(VerseLettersTabInputs inputs, QWidget *parent = nullptr);

    bool loading() const { return !m_installed.has_value(); }
    OnlineLettersForVerseSection *onlineSection() const { return m_online; }
    // The personal cards shown (none while the installed library is empty).
    const QList<PersonalLetterMatch> &personalMatches() const { return m_personal; }
    // "Your references · N"; empty without personal cards.
    QString listHeader() const { return m_listHeader; }
    // The personal card of a link's "You linked …" text, in order.
    QStringList linkedLabels() const;

    void attachLetter();
    // Asks, then removes the link.
    void confirmRemove(const PersonalLetterMatch &match);

private:
    static Task<> loadInstalled(QPointer<VerseLettersTab> self);
    static Task<> runAttach(QPointer<VerseLettersTab> self);
    static Task<> runRemove(QPointer<VerseLettersTab> self, PersonalLetterMatch match);
    void rebuild();
    QWidget *personalCard(const PersonalLetterMatch &match);

    OnlineLettersForVerseSection *m_online = nullptr;
    // None until the installed letters have loaded; a failed load is an empty library.
    std::optional<LetterLibrary> m_installed;
    QList<PersonalLetterMatch> m_personal;
    QString m_listHeader;
};
