#pragma once

#include <QObject>

#include <optional>

// Whether the signed-in account is an admin, as the pages that only show an entry for
// admins read it: none while the answer is being worked out. The admin feature answers it
// (AdminAccess); `changed` follows every new answer.
class AdminStatus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<bool> value() const = 0;

Q_SIGNALS:
    void changed();
};
