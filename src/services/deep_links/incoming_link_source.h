#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

// The platform's links into the application: the one the process was started with, and
// every one that arrives while it runs.
class IncomingLinkSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual std::optional<QUrl> initialLink() const = 0;

Q_SIGNALS:
    void linkReceived(const QUrl &link);
};
