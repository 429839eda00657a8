#pragma once

#include "features/insights/data/commentator_directory.h"

#include <QObject>

#include <memory>

// Stand-in: the process's commentator directory until its built-in asset and its hosted
// copy are read. It holds no value in the app, so every commentator reads as unknown
// (plain names, no links to their pages); tests give it one. Views read `current()` and
// rebuild on `changed`.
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

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<const CommentatorDirectory> m_value;
};

inline CommentatorDirectoryProvider &commentatorDirectoryProvider()
{
    return CommentatorDirectoryProvider::instance();
}
