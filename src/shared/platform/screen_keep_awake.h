#pragma once

#include <QObject>

#include <optional>

// Keeps the screen from blanking while the reader asks for it, through the desktop's
// freedesktop screen-saver inhibit when a session bus offers one. Every failure (no bus,
// no service, a refused call) is ignored: the screen then blanks as usual.
class ScreenKeepAwake : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ScreenKeepAwake() override;

    // Requests or releases the inhibit; repeating the current state does nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

private:
    void release();

    bool m_enabled = false;
    std::optional<uint> m_cookie;
    // A release asked for while the inhibit's answer is still on its way.
    bool m_releaseWhenGranted = false;
};
