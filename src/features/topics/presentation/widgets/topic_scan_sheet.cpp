/*
 * Shows one topic scan as three pages of a bottom sheet and returns the id of the saved topic, if
 * there is one. Edits and taps go from the views into the model; its signals come back to sync,
 * which picks the page for the phase, while progress goes straight to the run view. On leaving,
 * the route's veto asks the model, a refused pop leads to handleBlockedPop, and the answer to its
 * dialog stops the scan or closes the sheet. showTopicScanSheet sets this up in order: model,
 * sheet, catalogue, route, guard, then the wait.
 */
#include "features/topics/presentation/widgets/topic_scan_sheet.h"

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topic_scan_config_view.h"
#include "features/topics/presentation/widgets/topic_scan_run_view.h"
#include "features/topics/presentation/widgets/topic_scan_summary_view.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>

namespace {

constexpr double kScanSheetHeight = 0.88;
constexpr double kScanSheetMinHeight = 0.5;
constexpr double kScanSheetMaxHeight = 0.95;

// The values are stack indexes and must match the order in which the constructor adds the pages.
enum ScanSheetPage { kConfigPage = 0, kRunPage = 1, kSummaryPage = 2 };

// The answers of the two questions the sheet asks before it lets its scan go.
constexpr int kScanKeepAnswer = 0;
constexpr int kScanStopAnswer = 1;
constexpr int kScanDiscardAnswer = 2;

// The questions are built outside the coroutines that ask them: GCC 12 crashed compiling
// the lists of actions inside a coroutine frame under the sanitizers.
AlertDialogSpec abandonRunningScanSpec(const std::optional<TopicScanProgress> &progress)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Scan still running");
    spec.message = TopicScanConfigRules::abandonScanMessage(progress);
    spec.actions.append(AlertAction{QStringLiteral("Keep scanning"), kScanKeepAnswer, AlertAction::Tone::plain});
    spec.actions.append(AlertAction{QStringLiteral("Stop & review"), kScanStopAnswer, AlertAction::Tone::plain});
    spec.actions.append(AlertAction{QStringLiteral("Discard & close"), kScanDiscardAnswer, AlertAction::Tone::danger});
    spec.objectName = QStringLiteral("TopicScanAbandonDialog");
    return spec;
}

AlertDialogSpec discardScanResultsSpec(int matches)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Discard these matches?");
    spec.message = TopicScanConfigRules::discardScanMessage(matches);
    spec.actions.append(AlertAction{QStringLiteral("Keep reviewing"), kScanKeepAnswer, AlertAction::Tone::plain});
    // The second button carries 2, not its place in the list: confirmDiscardScanResults looks for
    // that value, which both dialogs share.
    spec.actions.append(AlertAction{QStringLiteral("Discard"), kScanDiscardAnswer, AlertAction::Tone::danger});
    spec.objectName = QStringLiteral("TopicScanDiscardDialog");
    return spec;
}

} // namespace

TopicScanSheet::TopicScanSheet(TopicScanSheetModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    // The model becomes a child of the sheet and is deleted with it, so callbacks that capture
    // `this` can use m_model as long as the sheet lives.
    m_model->setParent(this);
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    TopicScanConfigView::Callbacks callbacks;
    callbacks.scopeChanged = [this](TopicScanScope scope) { m_model->setScope(scope); };
    callbacks.start = [this] { fireAndForget(m_model->start(), QStringLiteral("TopicScanSheet")); };
    callbacks.close = [this] {
        // The header's close is a back action: the route's veto decides.
        if (Route *route = Route::of(this); route && route->isCurrent() && route->navigator()) {
            route->navigator()->maybePop();
        }
    };
    m_config = new TopicScanConfigView(m_model->name(), m_model->definition(), m_model->scanInPlace(), std::move(callbacks));
    connect(m_config->nameField(), &QLineEdit::textChanged, m_model, &TopicScanSheetModel::setName);
    // This signal brings no text, unlike the name field's, so the text is read back from the
    // editor. Both are connected after the view is built, so only later edits reach the model.
    connect(m_config->definitionField(), &QPlainTextEdit::textChanged, this,
        [this] { m_model->setDefinition(m_config->definitionField()->toPlainText()); });
    m_configScroll = plainScrollArea(this);
    m_configScroll->setWidget(m_config);
    m_pages->addWidget(m_configScroll);

    m_runView = new TopicScanRunView([this] { m_model->stop(); });
    auto *runScroll = plainScrollArea(this);
    runScroll->setWidget(m_runView);
    m_pages->addWidget(runScroll);

    m_summaryScroll = plainScrollArea(this);
    m_pages->addWidget(m_summaryScroll);

    connect(m_model, &TopicScanSheetModel::changed, this, &TopicScanSheet::sync);
    // Progress skips sync, so a report neither changes the page nor touches the other views.
    connect(m_model, &TopicScanSheetModel::progressChanged, this, [this] { m_runView->setProgress(m_model->progress()); });
    connect(m_model, &TopicScanSheetModel::startFailed, this, [this](const QString &message) {
        fireAndForget(SnackHost::show(this, SnackSpec{.text = message}), QStringLiteral("TopicScanSheet"));
    });
    connect(m_model, &TopicScanSheetModel::saveFailed, this, [this](const QString &message) {
        fireAndForget(SnackHost::show(this, SnackSpec{.text = message}), QStringLiteral("TopicScanSheet"));
    });
    connect(m_model, &TopicScanSheetModel::saved, this, [this](const QString &topicId) { close(QVariant(topicId)); });
    sync();
}

// Brings the pages in line with the model. It runs on each change, so it compares with what was
// shown last and leaves alone what is the same.
void TopicScanSheet::sync()
{
    switch (m_model->phase()) {
    case TopicScanSheetModel::Phase::config:
        m_pages->setCurrentIndex(kConfigPage);
        break;
    case TopicScanSheetModel::Phase::running:
        // Only on entry: the view takes the model's present progress before it is shown, and later
        // reports arrive through progressChanged.
        if (m_pages->currentIndex() != kRunPage) {
            m_runView->setProgress(m_model->progress());
            m_pages->setCurrentIndex(kRunPage);
        }
        break;
    case TopicScanSheetModel::Phase::summary:
        // The view gets the saving flag at construction, so a flip of the flag needs a new view.
        // The phase must come with a run, as it is dereferenced here.
        if (!m_summary || m_shownSaving != m_model->saving()) {
            m_shownSaving = m_model->saving();
            m_summary = new TopicScanSummaryView(
                *m_model->run(), m_model->scanInPlace(), m_model->saving(),
                [this] { fireAndForget(m_model->saveResults(), QStringLiteral("TopicScanSheet")); }, [this] { handleBlockedPop(); });
            m_summaryScroll->setWidget(m_summary);
        }
        m_pages->setCurrentIndex(kSummaryPage);
        break;
    }
    // The configuration's cards are made again only for a new scope or the figures' arrival.
    if (m_shownScope != m_model->scope()) {
        // m_shownScope starts empty, and an empty optional differs from every scope, so the first
        // sync sets the cards too.
        m_shownScope = m_model->scope();
        m_config->setScope(m_model->scope());
    }
    if (!m_shownCatalog && m_model->catalogInfo()) {
        m_shownCatalog = true;
        m_config->setCatalogInfo(m_model->catalogInfo());
    }
}

void TopicScanSheet::guard(Route *route)
{
    if (!route) {
        return;
    }
    const QPointer<TopicScanSheet> self(this);
    // True lets the pop go on. A sheet that is gone no longer objects; while it lives, canPop
    // decides.
    route->addPopVeto(this, [self] {
        if (!self || self->m_model->canPop()) {
            return true;
        }
        // Asked from inside the navigator's pop: the question waits for the next turn.
        QTimer::singleShot(0, self, [self] {
            if (self) {
                self->handleBlockedPop();
            }
        });
        return false;
    });
}

void TopicScanSheet::handleBlockedPop()
{
    // The dialogs answer later, when the sheet may be gone, so their callbacks hold a QPointer and
    // test it first.
    const QPointer<TopicScanSheet> self(this);
    switch (m_model->blockedPop()) {
    case TopicScanSheetModel::BlockedPop::confirmAbandon:
        fireAndForget(confirmAbandonRunningScan(
                          this, m_model->progress(),
                          [self] {
                              if (self) {
                                  self->m_model->stop();
                              }
                          },
                          [self] {
                              if (self) {
                                  // The scan is stopped first: after the close the sheet, and the
                                  // model it owns, may no longer be there.
                                  self->m_model->stop();
                                  self->close();
                              }
                          }),
            QStringLiteral("TopicScanSheet"));
        break;
    case TopicScanSheetModel::BlockedPop::confirmDiscard:
        fireAndForget(confirmDiscardScanResults(this, m_model->matchCount(),
                          [self] {
                              if (self) {
                                  self->close();
                              }
                          }),
            QStringLiteral("TopicScanSheet"));
        break;
    case TopicScanSheetModel::BlockedPop::close:
        close();
        break;
    }
}

// Hides QWidget::close(), so a plain close() in this class ends the popup with an empty result
// instead of only closing the widget.
void TopicScanSheet::close(const QVariant &result)
{
    closePopup(this, result);
}

// Each store is filled in by itself, so a caller can give one and leave the other to the app.
TopicScanSheetModel::Deps topicScanSheetDeps(TopicScanSheetModel::Deps deps)
{
    if (!deps.study) {
        deps.study = &AppStores::instance().study();
    }
    if (!deps.results) {
        deps.results = &AppStores::instance().topicScanResults();
    }
    return deps;
}

Task<std::optional<QString>> showTopicScanSheet(
    QWidget *context, QString definition, QString name, std::optional<Topic> sourceTopic, TopicScanSheetModel::Deps deps)
{
    auto *model
        = new TopicScanSheetModel(std::move(name), std::move(definition), std::move(sourceTopic), topicScanSheetDeps(std::move(deps)));
    auto *sheet = new TopicScanSheet(model);
    // Called after the sheet has connected to the model, so a change signalled by the load reaches
    // sync.
    model->loadCatalog();
    PopupRoute::Options options = SheetHost::defaultOptions();
    // With this and dismissOnDrag off, leaving goes through back actions, which the veto can
    // refuse.
    options.barrierDismissible = false;
    SheetShape shape;
    shape.heightFraction = kScanSheetHeight;
    shape.minHeightFraction = kScanSheetMinHeight;
    shape.maxHeightFraction = kScanSheetMaxHeight;
    shape.radius = 20;
    shape.fill = AppColors::surface();
    shape.dismissOnDrag = false;
    SheetRoute *route = SheetHost::open(context, sheet, options, shape);
    if (route) {
        // The veto can only be added once the route exists; when none was opened there is nothing
        // to guard.
        sheet->guard(route);
    }
    auto waiting = awaitPopup<QString>(route);
    co_return co_await waiting;
}

Task<std::optional<QString>> runTopicAiScan(
    QWidget *context, QString definition, QString name, std::optional<Topic> sourceTopic, TopicScanSheetModel::Deps deps)
{
    // Trimmed here and not in showTopicScanSheet, which takes its texts as they are.
    auto showing = showTopicScanSheet(context, definition.trimmed(), name.trimmed(), std::move(sourceTopic), std::move(deps));
    co_return co_await showing;
}

Task<> confirmAbandonRunningScan(
    QWidget *context, std::optional<TopicScanProgress> progress, std::function<void()> onStop, std::function<void()> onDiscard)
{
    AlertDialogSpec spec = abandonRunningScanSpec(progress);
    auto asking = showAlertDialog(context, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // A dialog closed without an answer gives an empty optional, which equals neither constant, so
    // it counts as keeping the scan. Empty callbacks are skipped as well.
    if (answer == kScanStopAnswer && onStop) {
        onStop();
    } else if (answer == kScanDiscardAnswer && onDiscard) {
        onDiscard();
    }
}

Task<> confirmDiscardScanResults(QWidget *context, int matches, std::function<void()> onDiscard)
{
    AlertDialogSpec spec = discardScanResultsSpec(matches);
    auto asking = showAlertDialog(context, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // Only the discard answer acts; keeping, or no answer, leaves the matches and the sheet as
    // they are.
    if (answer == kScanDiscardAnswer && onDiscard) {
        onDiscard();
    }
}
