/*
 * Builds the body of the interpretive sheet and opens it, either through a host's presenter or as
 * a modal bottom sheet. The body's constructor records the passage as recent and sets up a panel
 * that starts by itself; save() then sets m_saving and launches the coroutine
 * interpretiveSheetSave. That coroutine takes the result from the persisted analyses, not from the
 * panel, writes it to the studies and updates the flags on the body. The body can be destroyed
 * while the write is under way, so the coroutine holds it by QPointer and checks it again after
 * the await.
 */
#include "features/study/presentation/widgets/analysis/interpretive_weight_sheet.h"

#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/interpretive_save.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/presentation/widgets/analysis/analysis_back_button.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kInterpretiveSheetMaxHeight = 0.88;

} // namespace

Task<> interpretiveSheetSave(QPointer<InterpretiveWeightSheetBody> body)
{
    // A copy, because the log line in the catch block needs the label after the await, when the
    // body and its m_inputs may be gone.
    const InterpretiveSheetInputs inputs = body->m_inputs;
    const std::optional<InterpretiveWeight> result = InterpretiveWeightService::persistedFor(
        inputs.referenceLabel, inputs.analysisTranslationId, body->m_deps.view.section.service.prefs);
    // Nothing is persisted under this label and translation yet. Clearing m_saving lets the next
    // click start over; left set, save() would drop it.
    if (!result) {
        body->m_saving = false;
        body->tell(QStringLiteral("Still analyzing — try again in a moment."));
        co_return;
    }
    const AnalysisPassageInput input{inputs.referenceLabel, inputs.passageText, QString(), inputs.bookId, inputs.chapter, inputs.verse};
    AnalysisSaveHost stores;
    stores.study = body->m_deps.study;
    stores.activity = body->m_deps.activity;
    stores.text = body->m_deps.text;
    // Starts as failed, so an exception, which skips the assignment after the await, leaves the
    // body unsaved.
    AnalysisSaveResult outcome = AnalysisSaveResult::failed;
    try {
        // This activity carries the shares of the result, unlike the one recorded on opening. For
        // the label "John 3:16" the string built here reads "Interpretive Analysis · John 3:16".
        auto saving = saveAnalysisToStudies(body.data(), body->activity(interpretiveShares(*result)),
            interpretiveAnalysisBlocks(input, *result, inputs.analysisTranslationId), inputs.bookId, inputs.chapter, inputs.verse,
            QStringLiteral("Interpretive Analysis \u00B7 ") + inputs.referenceLabel, inputs.readerTranslationId, {}, stores);
        outcome = co_await saving;
    } catch (const std::exception &error) {
        // "Save" must come back for another try.
        debugPrint(QStringLiteral("[InterpretiveWeightSheet] save of %1 failed: %2").arg(inputs.referenceLabel, errorMessage(error)));
    }
    if (!body) {
        co_return;
    }
    body->m_saving = false;
    // Every outcome but failed counts as saved. Nothing resets m_saved, so from here on save()
    // returns at once for the life of this body.
    if (outcome != AnalysisSaveResult::failed) {
        body->m_saved = true;
        body->m_save->setSaved(true);
    }
}

InterpretiveWeightSheetBody::InterpretiveWeightSheetBody(
    InterpretiveSheetInputs inputs, std::function<void()> close, InterpretiveSheetDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("InterpretiveWeightSheetBody"));
    AnalysisActivityStore &activityStore = m_deps.activity ? *m_deps.activity : AnalysisActivityStore::instance();
    // Recorded on opening, before any result is looked up, so the entry has no shares. activity()
    // reads m_inputs and m_deps, which the initialiser list has already filled.
    fireAndForget(activityStore.recordRecent(activity()), QStringLiteral("[InterpretiveWeightSheet] recent"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(4);
    auto *bar = new QHBoxLayout;
    // The close action is empty when the modal sheet makes the body; showInterpretiveWeightSheet
    // then connects the button itself.
    m_back = analysisBackButton(AppColors::text(), std::move(close), this);
    bar->addWidget(m_back);
    bar->addStretch(1);
    m_save = new AnalysisSaveButton(
        false, [this] { save(); }, this);
    bar->addWidget(m_save, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    InterpretiveWeightInputs panel;
    panel.referenceLabel = m_inputs.referenceLabel;
    panel.verseText = m_inputs.passageText;
    panel.analysisTranslationId = m_inputs.analysisTranslationId;
    panel.readerTranslationId = m_inputs.readerTranslationId;
    panel.autoStart = true;
    // The first verse is both start and end: a sheet labelled "John 3:16-18" with verse 16 asks
    // for the voices on 16 to 16.
    panel.consensus = ConsensusPassage{m_inputs.referenceLabel, m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_inputs.verse};
    m_panel = new InterpretiveWeightPanel(std::move(panel), m_deps.view, this);
    column->addWidget(m_panel, 1);
}

AnalysisActivityEntry InterpretiveWeightSheetBody::activity(QList<AnalysisShare> shares) const
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("interpretive");
    entry.refs = {AnalysisActivityRef::fromLabel(m_inputs.bookId, m_inputs.chapter, m_inputs.referenceLabel, m_inputs.verse)};
    entry.shares = std::move(shares);
    entry.at = m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
    return entry;
}

void InterpretiveWeightSheetBody::save()
{
    if (m_saving || m_saved) {
        return;
    }
    m_saving = true;
    fireAndForget(interpretiveSheetSave(QPointer<InterpretiveWeightSheetBody>(this)), QStringLiteral("[InterpretiveWeightSheet] save"));
}

void InterpretiveWeightSheetBody::tell(const QString &text)
{
    SnackSpec spec;
    spec.text = text;
    spec.duration = SnackDuration::brief;
    fireAndForget(SnackHost::show(this, std::move(spec)), QStringLiteral("[InterpretiveWeightSheet]"));
}

Task<> showInterpretiveWeightSheet(
    QWidget *context, InterpretiveSheetInputs inputs, AnalysisPresenter presenter, InterpretiveSheetDeps deps)
{
    if (presenter) {
        // The builder keeps its own copies and copies them again for each body, so it outlives
        // this coroutine and can be called more than once.
        presenter([inputs, deps](std::function<void()> close) -> QWidget * {
            return new InterpretiveWeightSheetBody(inputs, std::move(close), deps);
        });
        co_return;
    }
    auto *body = new InterpretiveWeightSheetBody(std::move(inputs), {}, std::move(deps));
    QPointer<InterpretiveWeightSheetBody> guard(body);
    // The back arrow closes the sheet that holds the body.
    QObject::connect(body->backButton(), &QToolButton::clicked, body, [guard] {
        if (guard) {
            closePopup(guard, QVariant(true));
        }
    });
    SheetShape shape;
    shape.maxHeightFraction = kInterpretiveSheetMaxHeight;
    shape.radius = 20;
    shape.fill = AppColors::background();
    // The sheet's bool result is not used; awaiting it only keeps this task open until the sheet
    // is closed.
    auto showing = SheetHost::show<bool>(context, body, SheetHost::defaultOptions(), shape);
    co_await showing;
}
