/*
 * Shows one of three stacked bodies, the offer, the progress or the outcome, and picks it from two
 * pieces of state: whether a restore is running and whether a result has arrived. Starting the
 * restore launches a coroutine that holds the sheet only through a QPointer, so the work can
 * outlast the sheet. Its callbacks feed the item count and fraction into the progress text and
 * bar, and its result switches the sheet to the outcome. The three buttons that dismiss the sheet
 * share one close path, which leaves a running restore alone.
 */
#include "features/library/presentation/widgets/library_restore_sheet.h"

#include "features/library/domain/library_restore_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The sheet's texts in the secondary colour with line height 1.45.
QLabel *restoreSheetText(QWidget *parent)
{
    QLabel *label = plainTextLabel(QString(), fontPx(15), AppColors::textSecondary(), parent, true);
    // A vertical Minimum policy makes the size hint the least height: a layout may give the text
    // more room, but does not squeeze it below its hint.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

QVBoxLayout *restoreSheetColumn(QWidget *body)
{
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

RaisedActionButton *restoreSheetPrimary(const QString &label, QWidget *parent)
{
    auto *button = new RaisedActionButton(label, RaisedActionButton::Style::raised, parent);
    button->setBold(true);
    return button;
}

RaisedActionButton *restoreSheetTextButton(const QString &label, QWidget *parent)
{
    auto *button = new RaisedActionButton(label, RaisedActionButton::Style::text, parent);
    button->setInk(AppColors::textSecondary());
    return button;
}

} // namespace

LibraryRestoreProgressBar::LibraryRestoreProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LibraryRestoreProgressBar::setValue(std::optional<double> value)
{
    // Equal reports cost no repaint. Two empty values count as equal, while an empty value differs
    // from 0.0: the first draws a third of the track, the second draws none.
    if (value == m_value) {
        return;
    }
    m_value = value;
    update();
}

void LibraryRestoreProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::borderLight()), 4);
    // On a bar 200 wide, a value of 0.25 fills 50 px and a missing value about 67. A share above 1
    // is cut off by the widget's own edge.
    const double share = m_value.value_or(1.0 / 3.0);
    if (share <= 0) {
        return;
    }
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(QRectF(0, 0, width() * share, height()), 4, 4);
}

_LibraryRestoreSheet::_LibraryRestoreSheet(RestorableLibrary library, LibraryRestoreRun run, QWidget *parent)
    : QWidget(parent)
    , m_library(std::move(library))
    , m_run(std::move(run))
{
    setObjectName(QStringLiteral("LibraryRestoreSheet"));
    // Calling an empty std::function throws, so the default is put in here once and startRestore()
    // can pass m_run on unchecked.
    if (!m_run) {
        m_run = [](RestorableLibrary library, std::function<void(double)> onItemProgress, std::function<void(int, int)> onItemDone) {
            return LibraryRecoveryService::instance().restoreAll(std::move(library), std::move(onItemProgress), std::move(onItemDone));
        };
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    m_title = plainTextLabel(QStringLiteral("Restore your library"), fontPx(20, QFont::Bold), AppColors::text(), this);
    column->addWidget(m_title);
    column->addSpacing(12);

    // All three bodies are built up front and live as long as the sheet. Hidden ones take no room
    // in the column, so switching phase is a matter of visibility alone.
    m_offer = new QWidget(this);
    QVBoxLayout *offer = restoreSheetColumn(m_offer);
    m_offerText = restoreSheetText(m_offer);
    m_offerText->setText(LibraryRestoreTexts::offer(m_library.count(), m_library.totalBytes()));
    offer->addWidget(m_offerText);
    offer->addSpacing(20);
    m_restoreAll = restoreSheetPrimary(QStringLiteral("Restore all"), m_offer);
    connect(m_restoreAll, &QPushButton::clicked, this, &_LibraryRestoreSheet::startRestore);
    offer->addWidget(m_restoreAll);
    m_later = restoreSheetTextButton(QStringLiteral("Later"), m_offer);
    connect(m_later, &QPushButton::clicked, this, &_LibraryRestoreSheet::close);
    offer->addWidget(m_later);
    column->addWidget(m_offer);

    m_progress = new QWidget(this);
    QVBoxLayout *progress = restoreSheetColumn(m_progress);
    m_progressText = restoreSheetText(m_progress);
    progress->addWidget(m_progressText);
    progress->addSpacing(16);
    m_bar = new LibraryRestoreProgressBar(m_progress);
    progress->addWidget(m_bar);
    progress->addSpacing(8);
    m_hide = restoreSheetTextButton(QStringLiteral("Hide \u2014 keep downloading"), m_progress);
    connect(m_hide, &QPushButton::clicked, this, &_LibraryRestoreSheet::close);
    progress->addWidget(m_hide);
    column->addWidget(m_progress);

    m_done = new QWidget(this);
    QVBoxLayout *done = restoreSheetColumn(m_done);
    m_doneText = restoreSheetText(m_done);
    done->addWidget(m_doneText);
    done->addSpacing(20);
    m_doneButton = restoreSheetPrimary(QStringLiteral("Done"), m_done);
    connect(m_doneButton, &QPushButton::clicked, this, &_LibraryRestoreSheet::close);
    done->addWidget(m_doneButton);
    column->addWidget(m_done);
    column->addStretch(1);
    // Comes last because it touches all three bodies, which must exist by then.
    showPhase();
}

_LibraryRestoreSheet::Phase _LibraryRestoreSheet::phase() const
{
    // A result outranks the running flag, so the outcome stays the phase once finish() has stored
    // it.
    if (m_result) {
        return Phase::done;
    }
    return m_restoring ? Phase::restoring : Phase::offer;
}

QString _LibraryRestoreSheet::bodyText() const
{
    switch (phase()) {
    case Phase::offer:
        return m_offerText->text();
    case Phase::restoring:
        return m_progressText->text();
    case Phase::done:
        break;
    }
    return m_doneText->text();
}

int _LibraryRestoreSheet::heightForWidth(int width) const
{
    // The column skips hidden bodies, so the answer changes with the phase; showPhase() therefore
    // calls updateGeometry().
    return layout()->totalHeightForWidth(width);
}

void _LibraryRestoreSheet::startRestore()
{
    // finish() clears m_restoring, so the flag alone would let a finished sheet start again. With
    // the result checked too, a sheet runs its restore at most once.
    if (m_restoring || m_result) {
        return;
    }
    // The flag and the view change before the run begins, so a report or result that comes at once
    // finds the restoring phase in place and is not overwritten by it.
    m_restoring = true;
    showPhase();
    fireAndForget(_restore(QPointer<_LibraryRestoreSheet>(this), m_library, m_run), QStringLiteral("[LibraryRestore] restore"));
}

// Static, with its arguments by value: the coroutine frame owns its copies of the library and the
// runner and needs nothing from the sheet, which may be deleted while the restore is suspended.
Task<> _LibraryRestoreSheet::_restore(QPointer<_LibraryRestoreSheet> self, RestorableLibrary library, LibraryRestoreRun run)
{
    std::function<void(double)> onProgress = [self](double fraction) {
        if (self) {
            self->setItemFraction(fraction);
        }
    };
    // The reported total is dropped; updateProgress() takes the total from the library the sheet
    // was given.
    std::function<void(int, int)> onItemDone = [self](int done, int) {
        if (self) {
            self->setItemsDone(done);
        }
    };
    // `run` lives in the coroutine frame until the end, which keeps the callable and its captures
    // alive while its task is suspended.
    auto restoring = run(std::move(library), std::move(onProgress), std::move(onItemDone));
    const RestoreResult result = co_await restoring;
    // The sheet may have gone during the await, so the pointer is tested again before the result
    // is delivered.
    if (self) {
        self->finish(result);
    }
}

void _LibraryRestoreSheet::setItemFraction(double fraction)
{
    m_itemFraction = fraction;
    updateProgress();
}

void _LibraryRestoreSheet::setItemsDone(int done)
{
    // The count is absolute, not a step. The fraction belonged to the item just finished; left at
    // 1.0, it would be passed on together with the higher count and claim progress on the next
    // item.
    m_doneItems = done;
    m_itemFraction = 0.0;
    updateProgress();
}

void _LibraryRestoreSheet::finish(RestoreResult result)
{
    // State first, then the view: showPhase() reads both fields through phase().
    m_restoring = false;
    m_result = result;
    m_doneText->setText(LibraryRestoreTexts::done(result.restored, result.failed));
    showPhase();
}

void _LibraryRestoreSheet::close()
{
    closePopup(this);
}

void _LibraryRestoreSheet::showPhase()
{
    const Phase shown = phase();
    m_offer->setVisible(shown == Phase::offer);
    m_progress->setVisible(shown == Phase::restoring);
    m_done->setVisible(shown == Phase::done);
    if (shown == Phase::restoring) {
        updateProgress();
    }
    // The bodies differ in height, so the surrounding layout has to ask for the size again.
    updateGeometry();
}

void _LibraryRestoreSheet::updateProgress()
{
    // Text and bar are fed the same three numbers, so they cannot drift apart.
    const int total = m_library.count();
    m_progressText->setText(LibraryRestoreTexts::progress(m_doneItems, total, m_itemFraction));
    m_bar->setValue(LibraryRestoreTexts::progressValue(m_doneItems, total, m_itemFraction));
}

Task<> showLibraryRestoreSheet(QWidget *context, RestorableLibrary library, LibraryRestoreRun run)
{
    auto *sheet = new _LibraryRestoreSheet(std::move(library), std::move(run));
    PopupRoute::Options options = SheetHost::defaultOptions();
    options.barrierDismissible = false;
    SheetShape shape;
    shape.fill = AppColors::background();
    shape.radius = 20;
    auto showing = SheetHost::show<bool>(context, sheet, options, shape);
    // The bool is not read. The caller learns that the sheet has closed, not whether a restore was
    // started or has ended.
    co_await showing;
}
