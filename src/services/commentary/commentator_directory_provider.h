#pragma once

#include "services/commentary/commentator_directory.h"
#include "utils/task.h"

#include <QObject>

#include <functional>
#include <memory>

// The process's commentator directory. `start` reads the built-in one (the app starts it
// after its first frame) and, unless a live copy has already arrived, asks
// CommentatorDirectoryLive for one without waiting; when that answers with records the
// provider rebuilds itself once and holds the built-in directory merged with them. Views
// read `current()` and rebuild on `changed`; until there is a value they read the empty
// directory, and while the rebuild runs they keep reading the built-in one.
class CommentatorDirectoryProvider : public QObject
{
    Q_OBJECT

public:
    static CommentatorDirectoryProvider &instance();
    CommentatorDirectoryProvider() = default;

    // None while there is no directory.
    std::shared_ptr<const CommentatorDirectory> value() const { return m_value; }
    // The value, or the empty directory.
    const CommentatorDirectory &current() const { return m_value ? *m_value : CommentatorDirectory::empty(); }
    // Sets the value from outside; a build still running is given up and changes nothing.
    void setValue(std::shared_ptr<const CommentatorDirectory> value);
    // Builds the value once; later calls do nothing.
    void start();
    // `current()` for a view that builds from it: the first read (`watching` still false)
    // also has each change run `rebuild` while `view` lives.
    const CommentatorDirectory &currentFor(QObject *view, bool &watching, std::function<void()> rebuild);

Q_SIGNALS:
    void changed();

private:
    Task<> build();
    Task<> awaitLive(int build);
    void assign(std::shared_ptr<const CommentatorDirectory> value);

    std::shared_ptr<const CommentatorDirectory> m_value;
    bool m_started = false;
    // The running build's number; a build whose number is no longer current is disposed.
    int m_build = 0;
};

inline CommentatorDirectoryProvider &commentatorDirectoryProvider()
{
    return CommentatorDirectoryProvider::instance();
}
