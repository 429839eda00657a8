#pragma once

#include <QList>
#include <QString>

// The lexeme page's four tabs, in the tab bar's order.
enum class LexemeTab { overview, data, map, occurrences };

struct LexemeTabSpec
{
    LexemeTab tab;
    QString label;
    // A Material icon name.
    QString icon;
    // Drawn mirrored in right-to-left text.
    bool mirrored = false;
};

// "Overview", "Data", "Connections", "Occurrences" with their icons.
const QList<LexemeTabSpec> &lexemeTabs();
const LexemeTabSpec &lexemeTabSpec(LexemeTab tab);

// The page's breakpoints, read from the window's width.
namespace LexemePageLayout {
inline constexpr double kNarrowBelow = 760;
inline constexpr double kDesktopFrom = 1180;
// The widest the page's column grows on the desktop and in the wide body.
inline constexpr double kMaxColumn = 1180;
inline constexpr int kGap = 16;
} // namespace LexemePageLayout

// Tabs on the desktop shell and on windows narrower than 760; between, one long column. A
// width that is no number counts as not narrower.
bool useLexemeTabs(bool desktop, double windowWidth);

// What a body shows, one section after another. `gap` is the constant space between
// sections; a section that shows nothing takes no room, but its gaps stay.
enum class LexemeSection {
    gap,
    indexPackNotice,
    dossier,
    sensesNotice,
    missingStatsNotice,
    definition,
    kpiRow,
    peerGroup,
    rootFamily,
    wordHistory,
    authorShare,
    methodNote,
    filterRow,
    comparison,
    renderings,
    canon,
    chapterLine,
    parsing,
    collocation,
    connections,
    distribution,
    concordance,
};

// The sections of a tab, top to bottom; those that need the word's statistics only with them.
QList<LexemeSection> lexemeTabSections(LexemeTab tab, bool hasStats);
// The wide body's one column: no peer group, no occurrences distribution, no connections.
QList<LexemeSection> lexemeWideSections(bool hasStats);
