/*
 * Keeps a flag for a running multi-touch pinch and emits changed only when it flips; the end can
 * be immediate or queued.
 */
#include "shared/state/reader_pinch_signal.h"

ReaderPinchSignal &ReaderPinchSignal::instance()
{
    // Never deleted, so no destructor runs at exit.
    static ReaderPinchSignal *signal = new ReaderPinchSignal;
    return *signal;
}

void ReaderPinchSignal::beginMultiTouch()
{
    m_endPending = false;
    if (!m_active) {
        m_active = true;
        Q_EMIT changed();
    }
}

void ReaderPinchSignal::endMultiTouch()
{
    m_endPending = false;
    if (m_active) {
        m_active = false;
        Q_EMIT changed();
    }
}

void ReaderPinchSignal::endMultiTouchAfterGestureResolution()
{
    // Further calls while an end is pending queue nothing more.
    if (!m_active || m_endPending) {
        return;
    }
    m_endPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_endPending) {
                endMultiTouch();
            }
        },
        Qt::QueuedConnection);
}
