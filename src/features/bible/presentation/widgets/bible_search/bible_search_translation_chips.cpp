/*
 * Shows one chip per edition the controller counts and rebuilds the whole row on each changed
 * signal. A tap asks the controller to switch translation, and the selection is read back from the
 * controller at the next rebuild.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_translation_chips.h"

#include "constants/bible_translations.h"
#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_view_texts.h"
#include "shared/widgets/bible_search_chip.h"

#include <QHBoxLayout>

#include <utility>

namespace {

constexpr int kTranslationChipGap = 8;
constexpr int kTranslationChipInset = 12;

} // namespace

BibleSearchTranslationChips::BibleSearchTranslationChips(BibleSearchController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    m_row = installBibleSearchChipRow(this, kTranslationChipInset, kTranslationChipGap);
    if (m_controller) {
        connect(m_controller, &BibleSearchController::changed, this, &BibleSearchTranslationChips::rebuild);
    }
    rebuild();
}

void BibleSearchTranslationChips::rebuild()
{
    for (BibleSearchChip *chip : std::as_const(m_chips)) {
        // Later: this may run inside one of the chips' own taps.
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    // Runs parallel to m_chips: both are cleared and appended together, so the id at an index
    // belongs to the chip at that index.
    m_ids.clear();
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item;
    }
    if (!m_controller) {
        return;
    }
    // Copied into each tap handler, so a chip still waiting for deletion does nothing once the
    // controller is gone.
    const QPointer<BibleSearchController> controller = m_controller;
    const BibleSearchStatus status = controller->status();
    // In other states, such as idle or offline, the chips keep their labels but carry no count.
    const bool counting = status == BibleSearchStatus::loading || status == BibleSearchStatus::ready;
    for (const BibleSearchEditionCount &edition : controller->counts()) {
        const QString id = edition.translationId;
        auto *chip = new BibleSearchChip(BibleSearchViewTexts::label(id),
            counting ? std::optional<QString>(bibleSearchCountText(edition.count)) : std::nullopt, id == controller->translationId(),
            [controller, id] {
                if (controller) {
                    controller->setTranslation(id);
                }
            });
        const BibleTranslation *entry = translationById(id);
        // Falls back to the raw id when the translation table has no entry for it.
        chip->setToolTip(QStringLiteral("Search ") + (entry ? entry->name : id));
        m_chips.append(chip);
        m_ids.append(id);
        m_row->addWidget(chip);
    }
    m_row->addStretch(1);
}
