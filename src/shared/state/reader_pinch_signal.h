#pragma once

#include <QObject>

// Whether a multi-touch pinch runs in the reader, so that words do not show their press
// feedback under a pinch. The end of a pinch is held back one event-loop turn, until the
// gesture arena has decided about the pointers that just lifted; a new pinch starting
// within that turn cancels the end.
class ReaderPinchSignal : public QObject
{
    Q_OBJECT

public:
    static ReaderPinchSignal &instance();
    using QObject::QObject;

    bool multiTouchActive() const { return m_active; }
    bool endPending() const { return m_endPending; }

    void beginMultiTouch();
    void endMultiTouch();
    void endMultiTouchAfterGestureResolution();

Q_SIGNALS:
    void changed();

private:
    bool m_active = false;
    bool m_endPending = false;
};
