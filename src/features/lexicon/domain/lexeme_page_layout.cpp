/*
 * Decides how the lexeme page is arranged: tabs or one long column, and which sections follow one
 * another in each. useLexemeTabs makes the choice, then lexemeTabSections or lexemeWideSections
 * lists the body, with spacing as entries of its own. Sections that need statistics are added
 * together with their gaps, so leaving them out does not double the space.
 */
#include "features/lexicon/domain/lexeme_page_layout.h"

#include <cmath>

using S = LexemeSection;

const QList<LexemeTabSpec> &lexemeTabs()
{
    // Built once and handed out by reference. The rows must stay in the enum's order, because
    // lexemeTabSpec uses the tab's value as the index.
    static const QList<LexemeTabSpec> tabs = {
        {LexemeTab::overview, QStringLiteral("Overview"), QStringLiteral("article_outlined"), false},
        {LexemeTab::data, QStringLiteral("Data"), QStringLiteral("insights_outlined"), false},
        {LexemeTab::map, QStringLiteral("Connections"), QStringLiteral("hub_outlined"), false},
        {LexemeTab::occurrences, QStringLiteral("Occurrences"), QStringLiteral("format_list_bulleted"), true},
    };
    return tabs;
}

const LexemeTabSpec &lexemeTabSpec(LexemeTab tab)
{
    return lexemeTabs().at(qsizetype(tab));
}

bool useLexemeTabs(bool desktop, double windowWidth)
{
    // The limit itself is not narrow: off the desktop, 759 gives tabs and 760 the long column.
    const bool narrow = !std::isnan(windowWidth) && windowWidth < LexemePageLayout::kNarrowBelow;
    return desktop || narrow;
}

QList<LexemeSection> lexemeTabSections(LexemeTab tab, bool hasStats)
{
    QList<S> sections;
    switch (tab) {
    case LexemeTab::overview:
        // The notices stand without gaps between them, so one that shows nothing leaves no empty
        // space.
        sections = {S::indexPackNotice, S::dossier, S::sensesNotice, S::missingStatsNotice, S::gap, S::definition};
        if (hasStats) {
            sections += {S::gap, S::kpiRow};
        }
        sections += {S::peerGroup, S::rootFamily};
        if (hasStats) {
            sections += {S::gap, S::wordHistory};
        }
        sections += {S::gap, S::authorShare, S::gap, S::methodNote};
        break;
    case LexemeTab::data:
        sections = {S::filterRow, S::gap, S::comparison, S::gap, S::renderings};
        if (hasStats) {
            sections += {S::gap, S::canon, S::chapterLine};
        }
        sections += {S::gap, S::parsing, S::gap, S::collocation};
        break;
    case LexemeTab::map:
        sections = {S::connections};
        break;
    case LexemeTab::occurrences:
        sections = {S::filterRow, S::gap};
        // No gap follows the distribution; the one after the filter row serves whichever section
        // comes next.
        if (hasStats) {
            sections += S::distribution;
        }
        sections += S::concordance;
        break;
    }
    return sections;
}

QList<LexemeSection> lexemeWideSections(bool hasStats)
{
    QList<S> sections = {S::indexPackNotice, S::dossier, S::sensesNotice, S::missingStatsNotice, S::gap, S::definition, S::rootFamily};
    if (hasStats) {
        // Here the filter row depends on statistics, unlike in the data and occurrences tabs,
        // which list it either way.
        sections += {S::gap, S::kpiRow, S::gap, S::wordHistory, S::gap, S::filterRow};
    }
    sections += {S::gap, S::comparison, S::gap, S::renderings};
    if (hasStats) {
        sections += {S::gap, S::canon, S::chapterLine};
    }
    sections += {S::gap, S::parsing, S::gap, S::authorShare, S::gap, S::collocation, S::gap, S::concordance, S::gap, S::methodNote};
    return sections;
}
