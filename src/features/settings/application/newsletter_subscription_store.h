#pragma once

#include <QObject>

// Whether the signed-in user takes the newsletter. Made at boot and loaded by the
// account screen when it opens.
//
// Stand-in: the subscription's state and its backend calls come with the account screen.
class NewsletterSubscriptionStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
