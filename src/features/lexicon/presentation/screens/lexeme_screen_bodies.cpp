// The lexeme page's two bodies: the tabbed one and the one long column.

#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "features/lexicon/presentation/screens/lexeme_screen_tab_bar.h"
#include "features/lexicon/presentation/screens/lexeme_screen_word_bar.h"
#include "shared/widgets/opaque_scroll_content.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kLexemeColumnPad = 16;
constexpr int kLexemeColumnBottom = 28;

} // namespace

QScrollArea *LexemeScreenState::makeScrollArea()
{
    // Both bodies get their scroll area here. It must exist before `buildColumn` can do anything,
    // because that method returns at once while `m_scroll` is null.
    QScrollArea *scroll = plainScrollArea(nullptr);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LexemeScreenState::scrolled);
    m_lastScroll = 0;
    m_scroll = scroll;
    return scroll;
}

QWidget *LexemeScreenState::makeTabbedBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabs = new LexemeTabBar(
        m_tab, [this](LexemeTab tab) { setTab(tab); }, m_desktop, body);
    m_tabBar = tabs;
    // On the desktop the tabs sit above the scrolling column; otherwise the word bar is on top and
    // the tabs are at the bottom. The stretch of 1 gives the scroll area all the height the bars
    // leave.
    if (m_desktop) {
        column->addWidget(tabs);
        column->addWidget(makeScrollArea(), 1);
    } else {
        m_wordBar = new LexemeWordBar(
            m_context.dossier, m_depth, [this](LexiconDepth depth) { view().setDepth(depth); }, body);
        column->addWidget(m_wordBar);
        column->addWidget(makeScrollArea(), 1);
        column->addWidget(tabs);
    }
    return body;
}

QWidget *LexemeScreenState::makeWideBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_desktop) {
        m_wordBar = new LexemeWordBar(
            m_context.dossier, m_depth, [this](LexiconDepth depth) { view().setDepth(depth); }, body);
        column->addWidget(m_wordBar);
    }
    column->addWidget(makeScrollArea(), 1);
    return body;
}

void LexemeScreenState::buildColumn()
{
    if (!m_scroll) {
        return;
    }
    const bool tabbed = m_bodyKind == LexemeBodyKind::tabbed;
    // The key names the body and what it shows: a tab with enum value 2 ends it in "|2", the wide
    // body in "|wide". An unchanged key leaves the existing column and its scroll position alone.
    const QString key = m_bodyKey + QLatin1Char('|') + (tabbed ? QString::number(int(m_tab)) : QStringLiteral("wide"));
    if (key == m_columnKey && m_column) {
        return;
    }
    m_columnKey = key;
    ++m_columnBuilds;
    m_sections.clear();

    // The column lies on the background the screen paints anyway: opaque, a scroll moves
    // what is painted.
    auto *content = new OpaqueScrollContent;
    auto *row = new QHBoxLayout(content);
    // The column is centred and at most 1180 wide on the desktop and in the wide body.
    const bool capped = m_desktop || !tabbed;
    // Only the wide body makes room for the shell's bottom dock, rounded up to whole pixels: an
    // inset of 40.5 gives 28 + 41 = 69, while the tabbed body stays at 28.
    const int bottom = kLexemeColumnBottom + (tabbed ? 0 : int(std::ceil(shellBottomDockInset(&m_screen))));
    row->setContentsMargins(kLexemeColumnPad, kLexemeColumnPad, kLexemeColumnPad, bottom);
    row->setSpacing(0);
    auto *column = new QWidget(content);
    if (capped) {
        column->setMaximumWidth(int(LexemePageLayout::kMaxColumn));
    }
    auto *sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    const bool hasStats = m_context.dossier.stats.has_value();
    const QList<LexemeSection> list = tabbed ? lexemeTabSections(m_tab, hasStats) : lexemeWideSections(hasStats);
    for (const LexemeSection section : list) {
        if (section == LexemeSection::gap) {
            sections->addSpacing(LexemePageLayout::kGap);
            continue;
        }
        // A section without a view adds nothing to the layout or to `m_sections`.
        if (LexemeSectionView *view = makeLexemeSection(section, m_context, column)) {
            sections->addWidget(view);
            m_sections.append(view);
        }
    }
    sections->addStretch(1);
    row->addStretch(capped ? 1 : 0);
    // Stretches of 1, 1000 and 1 give the column nearly all the width until its maximum stops it;
    // the side stretches then share the rest. In a 1600 pixel content the paddings leave 1568, the
    // column takes 1180 and each side gets 194.
    row->addWidget(column, capped ? 1000 : 1);
    row->addStretch(capped ? 1 : 0);
    m_column = column;
    // A new tab starts at its top.
    setPlainScrollContent(m_scroll, content);
    // Reset after the content is swapped, because a swap can move the scroll bar and so call
    // `scrolled`.
    m_lastScroll = 0;
}
