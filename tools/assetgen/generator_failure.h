#pragma once

#include <QString>

#include <stdexcept>

// The generator stops at the first input it cannot convert; its command line prints the
// message and exits with an error.
[[noreturn]] inline void failGeneration(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}
