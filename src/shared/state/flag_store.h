#pragma once

#include <QObject>

// A store of one in-memory flag: setting the current value does nothing, any other value
// is stored and notified. The named stores below give the flag its meaning.
class FlagStore : public QObject
{
    Q_OBJECT

public:
    explicit FlagStore(bool initial, QObject *parent = nullptr)
        : QObject(parent)
        , m_flag(initial)
    { }

Q_SIGNALS:
    void changed();

protected:
    bool flag() const { return m_flag; }
    void setFlag(bool value)
    {
        if (value == m_flag) {
            return;
        }
        m_flag = value;
        Q_EMIT changed();
    }

private:
    bool m_flag;
};

// Whether the bottom navigation is shown; the tab scaffold hides it while the user
// scrolls down and brings it back.
class BottomNavVisibilityStore : public FlagStore
{
    Q_OBJECT

public:
    explicit BottomNavVisibilityStore(QObject *parent = nullptr)
        : FlagStore(true, parent)
    { }

    bool visible() const { return flag(); }
    void setVisible(bool visible) { setFlag(visible); }
};

// Whether the reader is in reading mode (the chrome stays out of the way).
class ReadingModeStore : public FlagStore
{
    Q_OBJECT

public:
    explicit ReadingModeStore(QObject *parent = nullptr)
        : FlagStore(false, parent)
    { }

    bool readingMode() const { return flag(); }
    void setReadingMode(bool on) { setFlag(on); }
};

// Carries no state; provided beside the others so that drawer listeners have one to watch.
class DrawerStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
