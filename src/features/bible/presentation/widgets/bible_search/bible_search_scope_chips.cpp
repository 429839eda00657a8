/*
 * Builds a row of chips from the controller's current state, and discards and rebuilds the whole
 * row on each changed signal instead of updating chips in place. A tap calls back into the
 * controller, and the row reads the result at its next rebuild. shownFor() does not touch the row;
 * the owning view asks it whether to show this widget.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_scope_chips.h"

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "shared/widgets/bible_search_chip.h"

#include <QHBoxLayout>

#include <utility>

namespace {

constexpr int kScopeChipGap = 8;
constexpr int kScopeChipInset = 12;

struct ScopeChipChoice
{
    BibleSearchScope scope;
    const char *label;
};

constexpr ScopeChipChoice kScopeChipChoices[] = {
    {BibleSearchScope::all, "All"},
    {BibleSearchScope::oldTestament, "OT"},
    {BibleSearchScope::newTestament, "NT"},
};

} // namespace

BibleSearchScopeChips::BibleSearchScopeChips(BibleSearchController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    m_row = installBibleSearchChipRow(this, kScopeChipInset, kScopeChipGap);
    if (m_controller) {
        connect(m_controller, &BibleSearchController::changed, this, &BibleSearchScopeChips::rebuild);
    }
    rebuild();
}

bool BibleSearchScopeChips::shownFor(const BibleSearchController &controller)
{
    // A total without a value counts as 0. No hits in the "NT" scope still shows the row, so the
    // way back to "All" stays reachable; no hits under "All" hides it.
    return controller.status() == BibleSearchStatus::ready
        && (controller.total().value_or(0) >= 1 || controller.scope() != BibleSearchScope::all);
}

void BibleSearchScopeChips::rebuild()
{
    for (BibleSearchChip *chip : std::as_const(m_chips)) {
        // Later: this may run inside one of the chips' own taps.
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    // takeAt() hands over the layout item, not the chip, which deleteLater() frees. The loop also
    // removes the old trailing stretch, which would otherwise pile up with each rebuild.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item;
    }
    if (!m_controller) {
        return;
    }
    const QPointer<BibleSearchController> controller = m_controller;
    const std::optional<BibleSearchScopeCounts> counts = controller->scopeCounts();
    for (const ScopeChipChoice &choice : kScopeChipChoices) {
        const BibleSearchScope scope = choice.scope;
        auto *chip = new BibleSearchChip(QString::fromLatin1(choice.label),
            counts ? std::optional<QString>(QString::number(counts->of(scope))) : std::nullopt, controller->scope() == scope,
            [controller, scope] {
                if (controller) {
                    controller->setScope(scope);
                }
            });
        m_chips.append(chip);
    }
    const BibleSearchQuery &query = controller->query();
    // Without counts the phrase chip is left out too, even if the controller has phrase matches.
    if (counts && !query.quoted() && query.phrase() && controller->phraseCount() >= 1) {
        m_chips.append(new BibleSearchChip(
            QStringLiteral("Exact phrase"), QString::number(controller->phraseCount()), controller->phraseOnly(), [controller] {
                if (controller) {
                    controller->togglePhraseOnly();
                }
            }));
    }
    for (BibleSearchChip *chip : std::as_const(m_chips)) {
        m_row->addWidget(chip);
    }
    m_row->addStretch(1);
}
