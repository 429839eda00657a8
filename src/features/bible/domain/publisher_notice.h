#pragma once

#include <QString>

// What a publisher's notice link shows for its address: the host with "www." in front
// when it lacks it, then the path before any query, trailing slashes removed
// ("https://lockman.org/permissions/?x=1" gives "www.lockman.org/permissions"). Empty for
// an address without a host.
QString publisherNoticeText(const QString &address);
