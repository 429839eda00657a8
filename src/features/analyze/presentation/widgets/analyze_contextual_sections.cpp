/*
 * Builds the hub's vertical column of sections and keeps it in step with new inputs. Both the
 * constructor and setInputs() go through build(), which picks the sections for the part fixed at
 * construction, records them in m_sections and lays them out in that order. The top card is the
 * one section kept across rebuilds, while the others are made afresh from the home data. Taps
 * travel through the callbacks in m_actions, which are handed to the sections as they are created.
 */
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"

#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"

#include <QBoxLayout>

namespace {

constexpr int kAnalyzeSectionsInset = 20;
constexpr int kAnalyzeSectionsGap = 26;

// The side inset is put on a wrapper because the history list itself has no side margins. The
// wrapper copies the list's object name, so that name has to be set before the call for
// sectionNames() to report it.
QWidget *analyzeInsetHistory(AnalyzeHistoryList *list)
{
    auto *box = new QWidget;
    box->setObjectName(list->objectName());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(kAnalyzeSectionsInset, 0, kAnalyzeSectionsInset, 0);
    row->addWidget(list);
    // A list without entries reports a height of 0, and the wrapper is then pinned to the same
    // height.
    if (list->sizeHint().height() == 0) {
        box->setFixedHeight(0);
    }
    return box;
}

} // namespace

AnalyzeContextualSections::AnalyzeContextualSections(const AnalyzeHomeData &home, const AnalyzeQueryState &state, AnalyzeSectionsPart part,
    AnalyzeContextualActions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_part(part)
    , m_actions(std::move(actions))
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
    , m_home(home)
{
    setObjectName(QStringLiteral("AnalyzeContextualSections"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kAnalyzeSectionsGap);
    build(home, state);
}

void AnalyzeContextualSections::setInputs(const AnalyzeHomeData &home, const AnalyzeQueryState &state)
{
    // With equal home data only the top card depends on what changed, so the other sections keep
    // their widgets. In the `setup` part there is no top card and the call does nothing.
    if (home == m_home) {
        if (m_topCard) {
            m_topCard->setInputs(state, home);
        }
        return;
    }
    m_home = home;
    build(home, state);
}

void AnalyzeContextualSections::build(const AnalyzeHomeData &home, const AnalyzeQueryState &state)
{
    // Deletion waits for the event loop, so a section whose own tap led here is not destroyed
    // while its handler still runs. Hiding it first keeps it off the screen until then.
    for (QWidget *section : std::as_const(m_sections)) {
        if (section != m_topCard) {
            section->hide();
            section->deleteLater();
        }
    }
    m_sections.clear();
    // Deleting a layout item leaves its widget alive. The top card's item goes too, so the card
    // can be added again at its place in the new order.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item;
    }

    const AnalyzeContextualActions &a = m_actions;
    // Creates the card on first use and afterwards only updates it, so a pointer taken from
    // topCard() outlives a change of home data.
    const auto topCard = [&]() -> QWidget * {
        if (!m_topCard) {
            m_topCard = new AnalyzeTopCard(state, home, a.top, this, m_ticker);
        } else {
            m_topCard->setInputs(state, home);
        }
        return m_topCard;
    };
    const auto verses = [&] {
        return analyzeClassicVersesRail(home.classicVerses, a.top.onFeaturedVerse, home.classicVersesTotal, a.onSeeAllVerses, this);
    };
    const auto pairs
        = [&] { return analyzeClassicRail(home.classicPairs, home.classicPairsTotal, a.onClassicPair, a.onSeeAllPairs, this); };
    const auto clusters = [&] {
        return analyzeStarterClustersRail(home.starterClusters, a.onStarterCluster, home.starterClustersTotal, a.onSeeAllClusters, this);
    };
    const auto saved = [&] {
        auto *list = new AnalyzeHistoryList(QStringLiteral("Saved"), home.savedVerses, home.savedPairs, home.savedClusters, a.history);
        list->setObjectName(QStringLiteral("AnalyzeHistorySaved"));
        return analyzeInsetHistory(list);
    };
    const auto recent = [&] {
        auto *list = new AnalyzeHistoryList(QStringLiteral("Recent"), home.recentVerses, home.recentPairs, home.recentClusters, a.history);
        list->setObjectName(QStringLiteral("AnalyzeHistoryRecent"));
        return analyzeInsetHistory(list);
    };

    // Only the lambdas named in the matching case run, and a braced list evaluates them left to
    // right, so sections are created in the order they are shown.
    switch (m_part) {
    case AnalyzeSectionsPart::all:
        m_sections = {topCard(), verses(), pairs(), clusters(), saved(), recent()};
        break;
    case AnalyzeSectionsPart::setup:
        m_sections = {saved(), recent(), verses(), clusters()};
        break;
    case AnalyzeSectionsPart::discovery:
        m_sections = {topCard(), pairs()};
        break;
    }
    for (QWidget *section : std::as_const(m_sections)) {
        // A rail with nothing to list hid itself (the verses and clusters rails): it stays
        // hidden, header and all, and takes no room.
        const bool hiddenByItself = section->isHidden();
        section->setParent(this);
        m_column->addWidget(section);
        section->setVisible(!hiddenByItself);
    }
}

QStringList AnalyzeContextualSections::sectionNames() const
{
    QStringList names;
    for (QWidget *section : m_sections) {
        // A rail is recognised by its type and read through its header. For a history section the
        // object name is that of the inset wrapper.
        const auto *rail = qobject_cast<const AnalyzeRail *>(section);
        names << (rail ? rail->header()->title() : section->objectName());
    }
    return names;
}
