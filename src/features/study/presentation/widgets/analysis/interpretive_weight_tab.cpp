/*
 * Shows the interpretive analysis of one study passage in a scrolling column: header, analysis
 * section, voices card and sources. Changes in the study or translation store lead to rebuild(),
 * which replaces the column only when the identity (translation plus passage id), the text or the
 * reference differs. A column starts with the text stored in the passage; if that is in another
 * translation, a coroutine loads the right text and hands it to the section. Loading and saving
 * both outlive a single turn of the event loop, so they hold the tab by QPointer and check it
 * after each await.
 */
#include "features/study/presentation/widgets/analysis/interpretive_weight_tab.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/interpretive_save.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_sources_panel.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

Task<> interpretiveTabLoadText(QPointer<InterpretiveWeightTab> tab, QString identity, BiblePassage passage)
{
    BibleTextSource &source = tab->m_deps.text ? *tab->m_deps.text : BibleTextSource::app();
    // Copied before the await, since rebuild() may assign m_translation while the text is being
    // read.
    const QString translation = tab->m_translation;
    auto reading = interpretiveAnalysisText(source, passage, translation);
    const InterpretiveAnalysisText text = co_await reading;
    // A new translation or passage has a load of its own.
    if (!tab || tab->m_identity != identity || !tab->m_section) {
        co_return;
    }
    tab->m_section->setPassageText(text.text, text.analysable);
}

Task<> interpretiveTabSave(QPointer<InterpretiveWeightTab> tab, BiblePassage passage, QString translation)
{
    InterpretiveStudySaveDeps deps;
    deps.study = &tab->study();
    deps.text = tab->m_deps.text;
    deps.activity = tab->m_deps.activity;
    deps.prefs = tab->m_deps.view.section.service.prefs;
    // Lets the save ask, while it runs, whether the tab still exists; the captured QPointer turns
    // null when the tab is destroyed.
    deps.onScreen = [tab] { return !tab.isNull(); };
    auto saving = saveInterpretiveToStudy(std::move(deps), std::move(passage), std::move(translation));
    const InterpretiveStudySave outcome = co_await saving;
    if (!tab) {
        co_return;
    }
    switch (outcome) {
    case InterpretiveStudySave::gone:
        co_return;
    case InterpretiveStudySave::noResult:
        tab->m_saving = false;
        tab->tell(QStringLiteral("Generate the analysis first, then save it here."));
        co_return;
    case InterpretiveStudySave::failed:
        // Logged where it failed; "Save" stays active for another try.
        tab->m_saving = false;
        co_return;
    case InterpretiveStudySave::added:
    // An analysis that was already in the study ends in the same saved state as a new one; only
    // the message differs.
    case InterpretiveStudySave::alreadyPresent:
        tab->tell(
            outcome == InterpretiveStudySave::added ? QStringLiteral("Saved to this study") : QStringLiteral("Already in this study"));
        tab->m_saving = false;
        tab->m_saved = true;
        // The header is null if the passage left the study during the save and the column was
        // replaced by the "not found" message.
        if (tab->m_header) {
            tab->m_header->setSaved(true);
        }
        co_return;
    }
}

InterpretiveWeightTab::InterpretiveWeightTab(QString passageId, QWidget *parent)
    : InterpretiveWeightTab(std::move(passageId), InterpretiveTabDeps{}, parent)
{ }

InterpretiveWeightTab::InterpretiveWeightTab(QString passageId, InterpretiveTabDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
    , m_scroll(plainScrollArea(this))
{
    setObjectName(QStringLiteral("InterpretiveWeightTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // Must be set before rebuild() below, because the column is built for the current m_wide;
    // resizeEvent later acts only on a change.
    m_wide = width() >= kWideWidth;
    connect(&study(), &BibleStudyStore::changed, this, [this] { rebuild(); });
    TranslationStore &translations = m_deps.translations ? *m_deps.translations : AppStores::instance().translations();
    connect(&translations, &TranslationStore::changed, this, [this] { rebuild(); });
    rebuild();
}

InterpretiveWeightTab::~InterpretiveWeightTab() = default;

BibleStudyStore &InterpretiveWeightTab::study() const
{
    return m_deps.study ? *m_deps.study : AppStores::instance().study();
}

// Deleting m_content destroys its child widgets, so every pointer into it is reset along with it.
// The section owns its analysis state, which ends here too; that is why rebuild() avoids clearing
// a column that is still right. The emptied m_identity makes a pending text load drop its result.
void InterpretiveWeightTab::clearColumn()
{
    delete m_content;
    m_content = nullptr;
    m_notFound = nullptr;
    m_header = nullptr;
    m_section = nullptr;
    m_voicesCard = nullptr;
    m_sources = nullptr;
    m_identity.clear();
}

// Runs on every change of either store, including changes that don't touch this passage, so it
// compares before it builds. The result is one of three: the "not found" message, a fresh column,
// or nothing changed.
void InterpretiveWeightTab::rebuild()
{
    const std::optional<BiblePassage> passage = study().getPassageById(m_passageId);
    if (!passage) {
        // The message is already up; building it again on each store change would gain nothing.
        if (m_notFound) {
            return;
        }
        clearColumn();
        // An empty m_passage makes save() and rebuildVoices() return early while the message
        // shows, though m_content is set.
        m_passage.reset();
        m_content = new QWidget;
        auto *column = new QVBoxLayout(m_content);
        column->addStretch(1);
        auto *icon = new QLabel(m_content);
        icon->setPixmap(MaterialIcons::icon(QStringLiteral("balance"), toQColor(AppColors::textMuted()), 40).pixmap(40, 40));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        m_notFound = plainTextLabel(QStringLiteral("Passage not found."), fontPx(14), AppColors::textMuted(), m_content);
        column->addWidget(m_notFound, 0, Qt::AlignHCenter);
        column->addStretch(1);
        m_scroll->setWidget(m_content);
        return;
    }
    const TranslationStore &translations = m_deps.translations ? *m_deps.translations : AppStores::instance().translations();
    m_translation = resolveAnalysisTranslation(translations.translationId());
    const QString identity = InterpretiveAnalysisSection::identity(m_translation, m_passageId);
    // Both comparisons need the previous m_passage, so they come before it is overwritten. With no
    // previous passage both are false.
    const bool sameText = m_passage && m_passage->text == passage->text && m_passage->translationId == passage->translationId;
    const bool sameVerse = m_passage && m_passage->reference == passage->reference;
    m_passage = passage;
    // The same translation and passage id, with text and reference unchanged, keep the column and
    // any analysis running in it.
    if (identity == m_identity && m_section) {
        if (!sameVerse || !sameText) {
            // The passage was edited: read its text again and rebuild what shows it.
            buildColumn(*passage);
        }
        return;
    }
    buildColumn(*passage);
}

void InterpretiveWeightTab::buildColumn(const BiblePassage &passage)
{
    clearColumn();
    // Set after clearColumn(), which empties it, and before the text load below, which gets a copy
    // to compare with later.
    m_identity = InterpretiveAnalysisSection::identity(m_translation, m_passageId);
    const QString label = formatReference(passage);
    // The part of the id before the first underscore: an id starting "john_" gives "john". An id
    // without an underscore is taken whole.
    const QString bookId = m_passageId.section(QLatin1Char('_'), 0, 0);

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);
    m_header = new InterpretiveWeightHeader(InterpretiveWeightHeader::Inputs{label, [this] { save(); }, m_saved, false, {}}, m_content);
    column->addWidget(m_header);

    // At once with the stored text (sent only when it is in the analysis translation); the
    // loaded text replaces it when it arrives.
    const bool stored = passage.translationId.compare(m_translation, Qt::CaseInsensitive) == 0;
    InterpretiveAnalysisSection::Inputs inputs{
        label, passage.text, m_translation, false, interpretiveStoredResult(study(), passage, m_translation), stored};
    // No section is given, so this is the tab's full layout and not one sub-tab of the panel.
    m_section = new InterpretiveWeightSection(std::move(inputs), m_deps.view.sectionDeps(),
        InterpretiveWeightSection::Options{m_wide, std::nullopt, m_deps.view.ticker, m_deps.view.auth}, m_content);
    // Only the first result rebuilds the voices card, now marked ready; m_voicesReady makes later
    // signals do nothing.
    connect(m_section->state(), &InterpretiveAnalysisSection::resultReady, this, [this] {
        if (!m_voicesReady) {
            m_voicesReady = true;
            rebuildVoices();
        }
    });
    column->addWidget(m_section);
    // The comparison ignores case: text stored as "KJV" with the analysis translation "kjv" counts
    // as stored, and no load is started.
    if (!stored) {
        fireAndForget(interpretiveTabLoadText(QPointer<InterpretiveWeightTab>(this), m_identity, passage),
            QStringLiteral("[InterpretiveWeightTab] text"));
    }

    // Called before the sources are added, when the section is the last item, so the card lands
    // between the two.
    rebuildVoices();
    column->addSpacing(4);
    const InterpretiveSourcesInput sources{passage.reference.book, bookId, passage.reference.chapter, passage.reference.verseStart, m_wide};
    m_sources = new InterpretiveSources(
        m_deps.sources ? *m_deps.sources : InterpretiveSourcesDeps::app(study()), sources, m_content, m_deps.view.ticker);
    column->addWidget(m_sources);
    column->addStretch(1);
    m_scroll->setWidget(m_content);
}

// Replaces the voices card in place, since readiness and width are handed to the view when it is
// made. Called for a new column, on the first result and when the width crosses the threshold.
void InterpretiveWeightTab::rebuildVoices()
{
    if (!m_content || !m_passage) {
        return;
    }
    auto *column = qobject_cast<QVBoxLayout *>(m_content->layout());
    // Looked up before the delete, which takes the old card out of the layout. With the header at
    // 0 and the section at 1, a first card goes to 1 + 1 = 2, and later ones reuse the old card's
    // index.
    const int at = m_voicesCard ? column->indexOf(m_voicesCard) : column->indexOf(m_section) + 1;
    delete m_voicesCard;
    QVBoxLayout *inside = nullptr;
    DecoratedBox *card = interpretivePlainCard(m_content, inside);
    card->setObjectName(QStringLiteral("InterpretiveVoicesCard"));
    const BibleReference &ref = m_passage->reference;
    // A reference without an end verse becomes a range of one: 16 gives 16 to 16, while 16 with
    // end 18 gives 16 to 18.
    const ConsensusPassage passage{formatReference(*m_passage), m_passageId.section(QLatin1Char('_'), 0, 0), ref.chapter, ref.verseStart,
        ref.verseEnd.value_or(ref.verseStart)};
    inside->addWidget(m_deps.view.voicesView({passage}, m_wide, m_voicesReady, {}, card));
    m_voicesCard = card;
    column->insertWidget(at, card);
    // A child added to a parent that is already visible starts hidden, so the replacement card is
    // shown explicitly.
    card->show();
}

void InterpretiveWeightTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideWidth;
    // Most resizes stay on one side of kWideWidth and end here; only a crossing changes the
    // layout.
    if (wide == m_wide) {
        return;
    }
    m_wide = wide;
    if (m_section) {
        // The section and the sources take the new width in place, which keeps the analysis going.
        // The voices card is made anew and reads m_wide, assigned just above.
        m_section->setWide(wide);
        rebuildVoices();
    }
    if (m_sources && m_passage) {
        const QString bookId = m_passageId.section(QLatin1Char('_'), 0, 0);
        m_sources->setInput(InterpretiveSourcesInput{
            m_passage->reference.book, bookId, m_passage->reference.chapter, m_passage->reference.verseStart, wide});
    }
}

void InterpretiveWeightTab::save()
{
    if (m_saving || m_saved || !m_passage) {
        return;
    }
    m_saving = true;
    // The passage and translation are passed by value, so the save keeps those of the click even
    // if rebuild() changes the members meanwhile.
    fireAndForget(interpretiveTabSave(QPointer<InterpretiveWeightTab>(this), *m_passage, m_translation),
        QStringLiteral("[InterpretiveWeightTab] save"));
}

void InterpretiveWeightTab::tell(const QString &text)
{
    SnackSpec spec;
    spec.text = text;
    spec.duration = SnackDuration::brief;
    fireAndForget(SnackHost::show(this, std::move(spec)), QStringLiteral("[InterpretiveWeightTab]"));
}
