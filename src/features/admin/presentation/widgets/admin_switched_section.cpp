/*
 * Shows one of four views in a single column: the snapshot's card, the fetched card, a failure
 * line or a spinner. Changes of the switch and of the held member both lead to rebuild(), which
 * picks the view from their current state and returns early if it is already on show. Otherwise
 * clear() takes the old view away before the new one is built. The subclass has to call start()
 * from its own constructor, because the views come from its virtual methods.
 */
#include "features/admin/presentation/widgets/admin_switched_section.h"

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_format.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/transform_effect.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr auto kReloadFade = std::chrono::milliseconds(150);
constexpr double kReloadingOpacity = 0.55;

// What the section shows, so that a notification that changes nothing rebuilds nothing.
enum ShownState { snapshotCard = 0, fetchedCard = 1, failed = 2, waiting = 3 };

} // namespace

// --- AdminSwitchRow -------------------------------------------------------------------

AdminSwitchRow::AdminSwitchRow(const QString &caption, AdminIncludeMyRuns &state, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    row->addWidget(plainTextLabel(caption, fontPx(12), AppColors::textMuted(), this), 1);
    // The callback holds a guarded pointer, so a press after the state object is gone does nothing
    // instead of reaching a dead object.
    QPointer<AdminIncludeMyRuns> guarded(&state);
    m_switch = new SettingsSwitch(
        state.value(),
        [guarded](bool value) {
            if (guarded) {
                guarded->setValue(value);
            }
        },
        this);
    // The small switch of a card row.
    m_switch->setFixedSize(36, 21);
    row->addWidget(m_switch);
    // Brings in changes made elsewhere too, so that several rows bound to one state stay in step.
    connect(&state, &AdminIncludeMyRuns::changed, m_switch, &SettingsSwitch::setValue);
}

// --- AdminSwitchedSection -------------------------------------------------------------

AdminSwitchedSection::AdminSwitchedSection(
    QString title, QString failurePrefix, qint64 hours, AdminIncludeMyRuns &state, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_failurePrefix(std::move(failurePrefix))
    , m_hours(int(hours))
    , m_state(state)
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_state, &AdminIncludeMyRuns::changed, this, [this] {
        // The switch is turned inside the view that rebuilding replaces: rebuild after
        // its press has finished.
        QMetaObject::invokeMethod(this, &AdminSwitchedSection::rebuild, Qt::QueuedConnection);
    });
}

AdminSwitchedSection::~AdminSwitchedSection()
{
    // Cut before the fields are destroyed: the member is shared and may live on, and a change
    // arriving during teardown must not reach rebuild(), whose factories belong to the already
    // destroyed subclass.
    disconnect(m_memberConnection);
}

void AdminSwitchedSection::start()
{
    rebuild();
}

double AdminSwitchedSection::cardOpacity() const
{
    return m_fade ? m_fade->opacity() : 1.0;
}

void AdminSwitchedSection::clear()
{
    if (m_shown) {
        // Deletion waits for the event loop, so the old view is taken out of the column and hidden
        // now; otherwise it could still be seen beside its replacement.
        m_column->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    // These all point at the removed view or at objects it owns, such as the fade controller
    // parented to the card, so they are dropped together.
    m_shown = nullptr;
    m_card = nullptr;
    m_frame = nullptr;
    m_spinner = nullptr;
    m_failure = nullptr;
    m_fade = nullptr;
    m_fadeController = nullptr;
}

QWidget *AdminSwitchedSection::makeFrame(QWidget *child)
{
    auto *frame = new AdminCardFrame(this);
    frame->add(adminCardTitle(m_title, frame));
    // The failure line and the spinner are made without a parent; the frame owns them from here
    // on.
    child->setParent(frame);
    if (auto *line = qobject_cast<QLabel *>(child)) {
        // A wrapping line takes the full width, so that its height follows its lines.
        line->setAlignment(Qt::AlignHCenter);
        frame->add(line);
    } else {
        frame->content()->addWidget(child, 0, Qt::AlignHCenter);
    }
    frame->add(makeSwitch(frame));
    m_frame = frame;
    return frame;
}

void AdminSwitchedSection::rebuild()
{
    const QString window = formatWindowLabel(m_hours);
    if (m_state.value()) {
        // Letting go of the member drops the fetched record: switching off again fetches anew.
        disconnect(m_memberConnection);
        m_member.reset();
        // The snapshot is fixed for the section's life, so its card is never renewed while shown.
        // m_shownState starts at -1, which matches no view, so the first pass always builds one.
        if (m_shownState == snapshotCard) {
            return;
        }
        clear();
        m_shownState = snapshotCard;
        m_card = makeSnapshotCard(window);
        m_shown = m_card;
        m_column->addWidget(m_shown);
        return;
    }
    if (!m_member) {
        m_member = acquireMember(AdminSectionKey{m_hours, false});
        m_memberConnection = connect(m_member.get(), &AdminAsyncMemberBase::changed, this, &AdminSwitchedSection::rebuild);
    }
    // Tested before the error, so a member that still holds a record after a failed reload keeps
    // its card on show.
    if (memberHoldsRecord()) {
        const double target = m_member->isLoading() ? kReloadingOpacity : 1.0;
        // The same revision means the same record, so just the opacity moves, for example from 1.0
        // to 0.55 when a reload starts. A new revision gets a new card, which begins at its target
        // opacity without a fade.
        if (m_shownState == fetchedCard && m_shownRevision == m_member->valueRevision() && m_fadeController) {
            MotionPolicy::animate(*m_fadeController, target, kReloadFade, Curves::easeInOut());
            return;
        }
        clear();
        m_shownState = fetchedCard;
        m_shownRevision = m_member->valueRevision();
        m_card = makeFetchedCard(window);
        m_fade = new TransformEffect(m_card);
        m_card->setGraphicsEffect(m_fade);
        m_fadeController = new AnimationController(
            m_ticker ? *m_ticker : TickerProvider::system(), kReloadFade, AnimationController::Options{.value = target}, m_card);
        connect(m_fadeController, &AnimationController::valueChanged, m_fade,
            [fade = m_fade, controller = m_fadeController] { fade->setOpacity(controller->value()); });
        m_fade->setOpacity(target);
        m_shown = m_card;
        m_column->addWidget(m_shown);
        return;
    }
    if (m_member->hasError() && !m_member->isLoading()) {
        // The run number tells one failed attempt from the next, so a later failure shows its own
        // error. m_shownRevision holds a value revision for a card and a run number here; checking
        // the state first keeps the two from being compared.
        const int revision = m_member->run();
        if (m_shownState == failed && m_shownRevision == revision) {
            return;
        }
        clear();
        m_shownState = failed;
        m_shownRevision = revision;
        m_failure
            = plainTextLabel(m_failurePrefix + adminFailureDescription(m_member->error()), fontPx(13), AppColors::warning(), nullptr, true);
        m_shown = makeFrame(m_failure);
        m_column->addWidget(m_shown);
        return;
    }
    // Leaves the running spinner alone, so further notifications don't restart it.
    if (m_shownState == waiting) {
        return;
    }
    clear();
    m_shownState = waiting;
    m_spinner = new CircularProgress(18, 2, nullptr, m_ticker);
    m_shown = makeFrame(m_spinner);
    m_column->addWidget(m_shown);
}
