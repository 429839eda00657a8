#pragma once

#include <QObject>

// The newsletter subscription's place in the screen tree: made at boot and provided to
// the screens, it holds nothing and offers nothing, as the newsletter is no account
// setting anywhere in the app.
class NewsletterSubscriptionStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
