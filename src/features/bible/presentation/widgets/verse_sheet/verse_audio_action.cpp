/*
 * Shows a listen button for a verse once narration is known to be offered, and takes no room until
 * then. The constructor starts an asynchronous check whose answer reaches setOffered(); playback
 * changes come in through setState(). Both store the new value and call refresh(), which brings
 * icon, label, visibility and size in line with it.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_audio_action.h"

#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "utils/async.h"

#include <QPointer>

namespace {

Task<> askNarration(QPointer<VerseAudioAction> action, std::function<Task<bool>(QString)> ask, QString id)
{
    auto asking = ask(id);
    const bool offered = co_await asking;
    // The widget may have been destroyed during the wait; the answer is then dropped.
    if (action) {
        action->setOffered(offered);
    }
}

} // namespace

VerseAudioAction::VerseAudioAction(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    m_button = new SourceHeaderAction(
        QStringLiteral("volume_up"), QStringLiteral("Listen to this verse"),
        [this] {
            if (m_inputs.onTap) {
                // Passes the state at the time of the tap, so the host can choose between starting
                // and stopping.
                m_inputs.onTap(m_state);
            }
        },
        false, this);
    m_button->move(0, 0);
    refresh();
    if (m_inputs.hasNarration) {
        fireAndForget(askNarration(QPointer<VerseAudioAction>(this), m_inputs.hasNarration, m_inputs.translationId),
            QStringLiteral("VerseAudioAction"));
    }
}

QSize VerseAudioAction::sizeHint() const
{
    // 2 px of room at the end of the button.
    return m_offered ? m_button->sizeHint() + QSize(2, 0) : QSize(0, 0);
}

void VerseAudioAction::setOffered(bool offered)
{
    if (offered == m_offered) {
        return;
    }
    m_offered = offered;
    refresh();
}

void VerseAudioAction::setState(State state)
{
    if (state == m_state) {
        return;
    }
    m_state = state;
    refresh();
}

void VerseAudioAction::refresh()
{
    const bool idle = m_state == State::idle;
    m_button->set(m_state == State::playing ? QStringLiteral("stop") : QStringLiteral("volume_up"),
        idle ? QStringLiteral("Listen to this verse") : QStringLiteral("Stop listening"), m_state == State::loading);
    m_button->setVisible(m_offered);
    // The fixed size follows m_offered, so a hidden button leaves no gap: a 30 px wide button
    // gives 32, or 0 when not offered.
    setFixedSize(sizeHint());
    if (layoutDirection() == Qt::RightToLeft) {
        // In right-to-left layouts the end is on the left, so the button shifts by the 2 px of
        // spare room.
        m_button->move(2, 0);
    } else {
        m_button->move(0, 0);
    }
    updateGeometry();
}
