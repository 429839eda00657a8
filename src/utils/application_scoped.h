#pragma once

#include <QCoreApplication>

#include <utility>

// One object for the whole life of the application object: made at its first use and
// deleted as the application object goes, first thing in its destructor (a post routine),
// while its event dispatcher and threads are still there. What needs them to end its work
// (a network manager ends its connection threads and deletes its replies) cannot be a
// static that main's return destroys, after the application is gone, nor a heap object
// that is never deleted. A process that makes another application object afterwards (a
// test program) gets a new one at its next use. Used from the application's thread.
template<typename T>
class ApplicationScoped
{
public:
    static T &instance()
    {
        if (!s_object) {
            s_object = new T;
            qAddPostRoutine(&release);
        }
        return *s_object;
    }

private:
    static void release() { delete std::exchange(s_object, nullptr); }

    static inline T *s_object = nullptr;
};
