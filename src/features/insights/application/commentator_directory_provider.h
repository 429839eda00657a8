#pragma once

#include "features/insights/data/commentator_directory.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

// The process's commentator directory: the built-in one once `start` has read it (the app
// starts it after its first frame). Views read `current()` and rebuild on `changed`; until
// there is a value they read the empty directory. Widening by the backend's catalogue and
// hosted copy is not built yet.
class CommentatorDirectoryProvider : public QObject
{
    Q_OBJECT

public:
    static CommentatorDirectoryProvider &instance();

    // None while there is no directory.
    std::shared_ptr<const CommentatorDirectory> value() const { return m_value; }
    // The value, or the empty directory.
    const CommentatorDirectory &current() const { return m_value ? *m_value : CommentatorDirectory::empty(); }
    void setValue(std::shared_ptr<const CommentatorDirectory> value);
    // Reads the built-in directory once and makes it the value (unless one was set meanwhile).
    void start();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadBuiltIn();

    std::shared_ptr<const CommentatorDirectory> m_value;
    bool m_started = false;
};

inline CommentatorDirectoryProvider &commentatorDirectoryProvider()
{
    return CommentatorDirectoryProvider::instance();
}
