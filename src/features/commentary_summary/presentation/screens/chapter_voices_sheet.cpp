/*
 * Shows one list that is rebuilt whole from the model: a head, then a spinner, a note, an error
 * with its retry button, or the rows with their footer. Signals from the model and from the
 * commentator directory both request the same queued rebuild. A rebuild that finds its ids not
 * loaded yet schedules the load itself. Opening a row or the comparison leads away from the sheet,
 * and the standings are loaded again once that ends. Callbacks that can outlast the sheet hold it
 * in a QPointer and test it first.
 */
#include "features/commentary_summary/presentation/screens/chapter_voices_sheet.h"

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"
#include "features/commentary_summary/presentation/widgets/chapter_voices_rows.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

ElidedTextLabel *voicesNote(const QString &text)
{
    auto *label = new ElidedTextLabel(text, fontPx(13), toQColor(AppColors::textMuted()), 1000, 1.45);
    // A fixed vertical policy keeps the label at its own height, so spare room goes to the stretch
    // at the end of the list.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// Made without a parent; the list's layout adopts the box when it is added, and the next rebuild
// deletes it.
QWidget *voicesSpinner(TickerProvider *ticker)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 24, 0, 24);
    column->addWidget(new CircularProgress(28.0, 3.0, box, ticker), 0, Qt::AlignCenter);
    return box;
}

} // namespace

// The initialisers run in the order the members are declared: `deps` is moved into m_deps first,
// and the model then takes its service from m_deps, not from the emptied parameter. Moving m_model
// above m_deps in the class would hand it an unset service. The model is a child of the sheet and
// goes with it.
ChapterVoicesSheet::ChapterVoicesSheet(ChapterScope scope, QList<CommentaryVoice> voices, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(new ChapterVoicesModel(std::move(scope), std::move(voices), m_deps.service, this))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ChapterVoicesSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(this);
    auto *inner = new QWidget;
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(16, 8, 16, 32);
    m_list->setSpacing(0);
    scroll->setWidget(inner);
    // Has to follow setWidget(), which turns the background fill on; set earlier, it would be
    // undone and the sheet's surface colour would be covered.
    inner->setAutoFillBackground(false);
    outer->addWidget(scroll);
    // A request rather than a direct rebuild(): rebuilding deletes every child, and a change can
    // come from a load started inside the tap of one of them, such as the retry button.
    connect(m_model, &ChapterVoicesModel::changed, this, [this] { m_rebuild.request(); });
    connect(&commentatorDirectoryProvider(), &CommentatorDirectoryProvider::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

// Throws away every child and builds the list anew, so pointers got earlier from head(), footer(),
// rows() or retryButton() must not be kept across a rebuild.
void ChapterVoicesSheet::rebuild()
{
    m_rebuild.ran();
    // takeAt() gives up the layout item but an item does not own its widget, so both are deleted.
    // For spacings and the stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These would point at the widgets just deleted, and not every branch below sets them again.
    // m_head needs no reset because each rebuild replaces it.
    m_rows.clear();
    m_footer = nullptr;
    m_retry = nullptr;
    m_note.clear();
    const ChapterScope &scope = m_model->scope();
    const CommentatorDirectoryProvider &directory = commentatorDirectoryProvider();
    const QList<ChapterVoicesKnown> known = m_model->known(directory.current());
    const QStringList ids = ChapterVoicesModel::idsOf(known);
    // The ids of the voices found in the directory are the key of a load, so a directory that
    // comes to know more of them leads to a new one.
    if (m_model->needsLoad(ids)) {
        scheduleLoad(ids);
    }
    QPointer<ChapterVoicesSheet> self(this);
    m_head = new ChapterVoicesHead(scope.label(), int(known.size()), [self] {
        if (self) {
            self->close();
        }
    });
    m_list->addWidget(m_head);
    m_list->addSpacing(12);
    if (known.isEmpty()) {
        // No known voices can mean two things: the directory has no value yet, so the spinner
        // waits for its signal, or it has one and holds none of them, which the note says.
        if (!directory.value()) {
            m_list->addWidget(voicesSpinner(m_deps.ticker));
        } else {
            m_note = QStringLiteral("None of these commentators is in the directory yet.");
            auto *note = voicesNote(m_note);
            note->setContentsMargins(0, 24, 0, 24);
            m_list->addWidget(note);
        }
    } else if (m_model->error()) {
        // Tested before the result, so a failed reload shows its message even when an earlier
        // result exists.
        m_note = *m_model->error();
        m_list->addWidget(voicesNote(m_note));
        auto *retry = new KitTextButton(QStringLiteral("Try again"), QString(), 0, [self, ids] {
            if (self) {
                fireAndForget(self->m_model->load(ids), QStringLiteral("[ChapterVoices] load"));
            }
        });
        m_retry = retry;
        m_list->addWidget(retry, 0, Qt::AlignLeft);
    } else if (!m_model->result()) {
        m_list->addWidget(voicesSpinner(m_deps.ticker));
    } else {
        // standings[i] belongs to known[i]; the loop and the footer's ready lists rely on the two
        // having the same order and length.
        const QList<ChapterSummaryStanding> standings = m_model->standings(known);
        for (int i = 0; i < known.size(); ++i) {
            const ChapterVoicesKnown entry = known[i];
            std::function<void()> onTap;
            // A voice whose standing is `none` keeps an empty callback. The others capture copies
            // of the entry and ids, since both locals are gone by the time of a tap.
            if (standings[i].standing != ChapterStanding::none) {
                onTap = [self, entry, ids] {
                    if (self) {
                        self->open(entry, ids);
                    }
                };
            }
            auto *row = new ChapterVoiceRow(entry.voice, entry.commentator.name, standings[i], onTap);
            m_rows.append(row);
            m_list->addWidget(row);
        }
        m_list->addSpacing(20);
        const QStringList readyIds = ChapterVoicesModel::readyIds(known, standings);
        m_footer = new ChapterVoicesFooter(
            scope.label(), ChapterVoicesModel::readyNames(known, standings),
            [self, known, readyIds] {
                if (self) {
                    self->compare(known, readyIds);
                }
            },
            nullptr, m_deps.ticker);
        m_list->addWidget(m_footer);
        // This branch already has a result, so the bar marks a reload; a first load shows the
        // spinner instead.
        if (m_model->isLoading()) {
            m_list->addSpacing(8);
            auto *bar = new LinearProgressBar(nullptr, m_deps.ticker);
            bar->setFixedHeight(2);
            m_list->addWidget(bar);
        }
    }
    m_list->addStretch(1);
}

void ChapterVoicesSheet::scheduleLoad(const QStringList &ids)
{
    // Never from inside a build: after the frame, and only if the key still differs then.
    QPointer<ChapterVoicesSheet> self(this);
    FrameScheduler::instance().postFrame(this, [self, ids] {
        // A sheet hidden by then starts nothing. Any later rebuild that still finds the ids
        // unloaded schedules another try.
        if (self && self->isVisible() && self->m_model->needsLoad(ids)) {
            fireAndForget(self->m_model->load(ids), QStringLiteral("[ChapterVoices] load"));
        }
    });
}

void ChapterVoicesSheet::open(const ChapterVoicesKnown &entry, const QStringList &ids)
{
    QPointer<ChapterVoicesSheet> self(this);
    const ChapterScope scope = m_model->scope();
    // The coroutine gets everything as parameters, which are copied into its frame. The lambda
    // object itself dies at the end of this statement, so captures would dangle after the first
    // suspension.
    fireAndForget(
        [](QPointer<ChapterVoicesSheet> self, ChapterScope scope, QString id, QStringList ids, Deps deps) -> Task<> {
            auto opening = openChapterRow(
                self, scope.bookId, scope.chapter, id,
                [self] {
                    if (self) {
                        self->m_rebuild.request();
                    }
                },
                deps.service, deps.navigator);
            const bool ended = co_await opening;
            // The reload runs only if the opening reports true and the sheet is still there and
            // visible after the wait.
            if (ended && self && self->isVisible()) {
                auto loading = self->m_model->load(ids);
                co_await loading;
            }
        }(self, scope, entry.commentator.id, ids, m_deps),
        QStringLiteral("[ChapterVoices] open"));
}

// Opens the comparison through the given `push`, or else through the router around the sheet; with
// neither it returns and nothing happens.
void ChapterVoicesSheet::compare(const QList<ChapterVoicesKnown> &known, const QStringList &readyIds)
{
    const ChapterScope scope = m_model->scope();
    const QString path = chapterComparePath(scope.bookId, scope.chapter, ChapterVoicesModel::lead(known, readyIds));
    std::function<SharedFuture<QVariant>(const QString &)> push = m_deps.push;
    if (!push) {
        AppRouter *router = routerOf(this);
        if (!router) {
            return;
        }
        QPointer<AppRouter> target(router);
        push = [target](const QString &location) { return target ? target->pushForResult(location) : SharedFuture<QVariant>(); };
    }
    const SharedFuture<QVariant> closed = push(path);
    // All known voices, not just the ready ones: this is the list rebuild() loads with, and a page
    // opened from the comparison may have changed any of them.
    const QStringList ids = ChapterVoicesModel::idsOf(known);
    QPointer<ChapterVoicesSheet> self(this);
    whenSettled<QVariant>(this, closed, [self, ids] {
        if (self && self->isVisible()) {
            fireAndForget(self->m_model->load(ids), QStringLiteral("[ChapterVoices] load"));
        }
    });
}

void ChapterVoicesSheet::close()
{
    closePopup(this);
}

Task<> showChapterVoicesSheet(QWidget *context, ChapterScope scope, QList<CommentaryVoice> voices, ChapterVoicesSheetDeps deps)
{
    SheetShape shape;
    shape.heightFraction = 0.85;
    shape.minHeightFraction = 0.4;
    shape.maxHeightFraction = 0.95;
    shape.radius = 20;
    shape.fill = AppColors::surface();
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<bool>(
        context, new ChapterVoicesSheet(std::move(scope), std::move(voices), nullptr, std::move(deps)), SheetHost::defaultOptions(), shape);
    // The bool result is dropped, as close() gives no answer; the caller learns only that the
    // sheet is gone.
    co_await showing;
}
