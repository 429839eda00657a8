#pragma once

#include <QObject>

// A flag that tells its listeners when it changes (a slide's "download started", which
// the backdrop follows).
class BoolNotifier : public QObject
{
    Q_OBJECT

public:
    explicit BoolNotifier(bool value = false, QObject *parent = nullptr)
        : QObject(parent)
        , m_value(value)
    { }

    bool value() const { return m_value; }
    void setValue(bool value)
    {
        if (value == m_value) {
            return;
        }
        m_value = value;
        Q_EMIT changed(value);
    }

Q_SIGNALS:
    void changed(bool value);

private:
    bool m_value;
};
