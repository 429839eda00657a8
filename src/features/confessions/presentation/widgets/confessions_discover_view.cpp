/*
 * Assembles the browse page from top to bottom in the constructor, from one spec that holds both
 * data and callbacks. Whether a filter facet is set decides if the featured and saved blocks
 * appear and how the list is titled. The pills, quiz card and list are there in either case.
 * Blocks that are left out keep their pointers null. Nothing here updates the page afterwards;
 * changes to the filters leave through the spec's callback.
 */
#include "features/confessions/presentation/widgets/confessions_discover_view.h"

#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"

#include <QVBoxLayout>

// One facet is enough to make this false, and "Saved" counts as one.
bool ConfessionsDiscoverView::hasNoFacet(const ConfessionFilters &filters)
{
    return !filters.kindGroup && !filters.tradition && !filters.century && !filters.savedOnly;
}

ConfessionsDiscoverView::ConfessionsDiscoverView(ConfessionsDiscoverSpec spec, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsDiscoverView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Worked out once so that the featured block, the saved block and the list's title agree on
    // the same state.
    const bool noFacet = hasNoFacet(spec.filters);

    ConfessionsFilterPillsSpec pills;
    pills.filters = spec.filters;
    pills.traditions = spec.traditions;
    pills.centuries = spec.centuries;
    pills.onChange = spec.onChangeFilters;
    m_pills = new ConfessionsFilterPills(std::move(pills), this);
    column->addWidget(m_pills);
    column->addSpacing(24);

    if (noFacet && !spec.featured.isEmpty()) {
        column->addWidget(new ConfessionsSectionLabel(QStringLiteral("Featured"), nullptr, true, this));
        column->addSpacing(14);
        m_featured = new ConfessionsFeaturedRow(spec.featured, spec.onOpenDocument, spec.desktop, this);
        column->addWidget(m_featured);
        column->addSpacing(24);
    }

    if (noFacet && (!spec.saved.isEmpty() || !spec.savedSections.isEmpty())) {
        // Both rails live in a widget of their own with its own layout, so the label, rails and
        // gap can be reached as one block.
        m_savedBlock = new QWidget(this);
        m_savedBlock->setObjectName(QStringLiteral("ConfessionsSavedBlock"));
        auto *block = new QVBoxLayout(m_savedBlock);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(0);
        block->addWidget(new ConfessionsSectionLabel(QStringLiteral("Saved"), nullptr, true, m_savedBlock));
        block->addSpacing(14);
        if (!spec.saved.isEmpty()) {
            m_documentsRail
                = new ConfessionsSavedDocumentsRail(spec.saved, spec.onOpenDocument, spec.onOpenSaved, spec.desktop, m_savedBlock);
            block->addWidget(m_documentsRail);
        }
        // The gap belongs between two rails; with a single rail it would leave stray space at the
        // block's end.
        if (!spec.saved.isEmpty() && !spec.savedSections.isEmpty()) {
            m_railGap = new QWidget(m_savedBlock);
            m_railGap->setFixedHeight(16);
            block->addWidget(m_railGap);
        }
        if (!spec.savedSections.isEmpty()) {
            m_sectionsRail = new ConfessionsSavedSectionsRail(spec.savedSections, spec.onOpenSection, spec.onOpenSaved, m_savedBlock);
            block->addWidget(m_sectionsRail);
        }
        column->addWidget(m_savedBlock);
        column->addSpacing(24);
    }

    ConfessionsQuizCardSpec quiz;
    quiz.onOpenQuiz = spec.onOpenQuiz;
    quiz.teaser = spec.teaser;
    quiz.dueCount = spec.dueCount;
    quiz.learnedCount = spec.learnedCount;
    m_quiz = new ConfessionsQuizCard(std::move(quiz), this);
    column->addWidget(m_quiz);
    column->addSpacing(24);

    // Counts the same two lists that are handed to the list below, so the badge matches the cards:
    // 12 documents and 3 sections show 15.
    m_listCount = int(spec.browse.size() + spec.browseSavedSections.size());
    m_listLabel = new ConfessionsSectionLabel(
        noFacet ? QStringLiteral("All Documents") : QStringLiteral("Filtered"), new ConfessionCountBadge(m_listCount), false, this);
    column->addWidget(m_listLabel);
    column->addSpacing(14);

    ConfessionsBrowseListSpec list;
    list.documents = spec.browse;
    list.sections = spec.browseSavedSections;
    list.onOpenDocument = spec.onOpenDocument;
    list.onOpenSection = spec.onOpenSection;
    // The saved-only message wins even when other facets are set as well. It is shown only if both
    // lists are empty.
    list.emptyMessage = spec.filters.savedOnly ? kSavedOnlyEmpty : kNoMatch;
    list.desktop = spec.desktop;
    m_list = new ConfessionsBrowseList(std::move(list), this);
    column->addWidget(m_list);
}
