/*
 * Draws the shared body of the tabs that list what is linked to a verse: a column that is emptied
 * and refilled as a whole, around one online section that outlives each refill. A subclass calls
 * clearList, then either showLoadingRing or beginList, and after beginList its notices, its cards
 * and endList. beginList hands the verse to the online section, which remembers it and redraws
 * itself when connectivity changes. Each redraw empties the section and resets its loader and
 * notice state before the subclass's draw fills it again.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_links_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// A store given in the deps wins; the application's own store is reached only when they hold none.
ConnectivityStore &verseLinksConnectivity(const VerseSourcesDeps &deps)
{
    return deps.connectivity ? *deps.connectivity : AppStores::instance().connectivity();
}

// A row's own button may be what rebuilds the column: its views go once it has returned.
void clearVerseLinksColumn(QVBoxLayout *column)
{
    clearLayoutLater(column);
}

} // namespace

OnlineLinksSection::OnlineLinksSection(VerseSourcesDeps deps, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(objectName);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // A change that arrives before the first showVerse finds an empty book id, and refresh returns
    // without drawing.
    connect(&verseLinksConnectivity(m_deps), &ConnectivityStore::changed, this, [this] { refresh(); });
}

void OnlineLinksSection::showVerse(const QString &bookId, int chapter, int verse, bool emptyState)
{
    m_bookId = bookId;
    m_chapter = chapter;
    m_verse = verse;
    m_emptyState = emptyState;
    refresh();
}

void OnlineLinksSection::refresh()
{
    if (m_bookId.isEmpty()) {
        return;
    }
    const bool online = verseLinksConnectivity(m_deps).online();
    clearVerseLinksColumn(m_column);
    // Reset together with the views, because draw sets these again only if it calls showLoader or
    // showEmpty.
    m_loader = false;
    m_emptyText.clear();
    draw(online);
}

void OnlineLinksSection::showLoader()
{
    m_loader = true;
    m_column->addWidget(onlineSectionLoader(this, m_deps.ticker));
}

void OnlineLinksSection::showEmpty(const QString &icon, const QString &text, int weight)
{
    if (m_emptyState) {
        m_emptyText = text;
        m_column->addWidget(sourcesNotice(icon, text, 12, weight, this));
    }
}

DecoratedBox *OnlineLinksSection::rowBox()
{
    return new DecoratedBox(gradientCardDecoration(12, std::nullopt, false));
}

void OnlineLinksSection::addRow(DecoratedBox *box, std::function<void()> onTap, const QString &objectName)
{
    auto *row = new InteractiveCard(box, std::move(onTap), 12, this);
    row->setObjectName(objectName);
    m_column->addWidget(row);
    m_column->addSpacing(8);
}

// Adds to the 8 px addRow leaves after the last row: 8 + 4 = 12 px below the rows.
void OnlineLinksSection::endRows()
{
    m_column->addSpacing(4);
}

VerseLinksTab::VerseLinksTab(VerseLinksTabInputs inputs, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(objectName);
    m_column = verseTabScrollColumn(this);
    m_content = m_column->parentWidget();
}

void VerseLinksTab::setOnlineSection(OnlineLinksSection *section)
{
    m_online = section;
    // Out of the column until a list places it.
    m_online->hide();
}

void VerseLinksTab::clearList()
{
    // The online section leaves the layout first, since the clearing that follows discards what
    // the column still holds and beginList places this same section again.
    m_column->removeWidget(m_online);
    clearVerseLinksColumn(m_column);
    // The header goes with the column, so setExpanded must not reach it until beginList has made
    // another.
    m_header = nullptr;
}

void VerseLinksTab::showLoadingRing()
{
    m_column->addWidget(verseTabLoadingRing(m_inputs.deps.ticker));
    m_column->addStretch(1);
}

void VerseLinksTab::beginList(const QString &icon, const QString &title, std::function<void()> onAdd, bool emptyState)
{
    QPointer<VerseLinksTab> self(this);
    m_header = new VerseTabHeader(VerseTabHeader::Inputs{icon, title, m_inputs.expanded, m_inputs.onToggleExpanded,
        new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"), [self, onAdd = std::move(onAdd)] {
            if (self) {
                onAdd();
            }
        })});
    m_column->addWidget(m_header);
    // setOnlineSection must have run by now: the section is used here without a null check.
    m_column->addWidget(m_online);
    m_online->show();
    m_online->showVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse, emptyState);
}

void VerseLinksTab::addListNotice(const QString &icon, const QString &text, const QString &objectName)
{
    QWidget *notice = sourcesNotice(icon, text, 12, 600);
    notice->setObjectName(objectName);
    m_column->addWidget(notice);
}

void VerseLinksTab::addCard(QWidget *card)
{
    m_column->addWidget(card);
    m_column->addSpacing(10);
}

void VerseLinksTab::endList()
{
    m_column->addStretch(1);
}

void VerseLinksTab::setExpanded(bool expanded)
{
    // Stored even while there is no header, so that the next beginList builds one in the current
    // state.
    m_inputs.expanded = expanded;
    if (m_header) {
        m_header->setExpanded(expanded);
    }
}
