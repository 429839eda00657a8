#pragma once

#include "features/bible/presentation/widgets/verse_sheet/verse_sources_deps.h"

#include <QString>
#include <QWidget>

#include <functional>

class DecoratedBox;
class QVBoxLayout;
class VerseTabHeader;

// What the verse sheet's hymns and letters tabs are given.
struct VerseLinksTabInputs
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    VerseSourcesDeps deps;
};

// The online catalogue's part of a links tab, for the verse last shown: drawn again when
// connectivity changes and when the subclass's source calls `refresh`. It shows the small
// loader while the source loads; when nothing came back, one muted notice if the tab's
// empty state is this section's to show; else one row per catalogue item, a card that goes
// through on a tap, 8 px apart and 12 px after the last.
class OnlineLinksSection : public QWidget
{
    Q_OBJECT

public:
    // The verse shown and whether the empty state is this section's to show.
    void showVerse(const QString &bookId, int chapter, int verse, bool emptyState);

    bool showsLoader() const { return m_loader; }
    // The notice's text; empty while none is shown.
    QString emptyText() const { return m_emptyText; }

protected:
    OnlineLinksSection(VerseSourcesDeps deps, const QString &objectName, QWidget *parent);

    // Fills the emptied section through the calls below; only once a verse is shown.
    virtual void draw(bool online) = 0;
    void refresh();

    void showLoader();
    // Nothing unless the empty state is this section's.
    void showEmpty(const QString &icon, const QString &text, int weight);
    // A row's rounded box, for the row's views.
    static DecoratedBox *rowBox();
    void addRow(DecoratedBox *box, std::function<void()> onTap, const QString &objectName);
    void endRows();

    const VerseSourcesDeps &deps() const { return m_deps; }
    const QString &bookId() const { return m_bookId; }
    int chapter() const { return m_chapter; }
    int verse() const { return m_verse; }

private:
    VerseSourcesDeps m_deps;
    QVBoxLayout *m_column;
    QString m_bookId;
    int m_chapter = 0;
    int m_verse = 0;
    bool m_emptyState = true;
    bool m_loader = false;
    QString m_emptyText;
};

// A verse-sheet tab listing what is linked to the verse, in a scrolling column rebuilt
// whole: the header, whose "Add" links one more item, the online section (kept across
// rebuilds), then the subclass's cards, 10 px apart, and the room left below.
class VerseLinksTab : public QWidget
{
    Q_OBJECT

public:
    // Null while the tab shows only its loading ring.
    VerseTabHeader *header() const { return m_header; }
    // The header's expand control follows the sheet.
    void setExpanded(bool expanded);

protected:
    VerseLinksTab(VerseLinksTabInputs inputs, const QString &objectName, QWidget *parent);

    // The column's widget, the parent of the online section.
    QWidget *content() const { return m_content; }
    // Taken over; made once, by the subclass's constructor.
    void setOnlineSection(OnlineLinksSection *section);

    // Empties the column (the online section comes out of it, hidden no more than it was).
    void clearList();
    // The loading ring alone, after `clearList`.
    void showLoadingRing();
    // After `clearList`: the header and the online section for the verse.
    void beginList(const QString &icon, const QString &title, std::function<void()> onAdd, bool emptyState);
    // A muted line over what follows it.
    void addListNotice(const QString &icon, const QString &text, const QString &objectName);
    void addCard(QWidget *card);
    void endList();

    VerseLinksTabInputs m_inputs;

private:
    QVBoxLayout *m_column;
    QWidget *m_content;
    VerseTabHeader *m_header = nullptr;
    OnlineLinksSection *m_online = nullptr;
};
