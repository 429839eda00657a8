#pragma once

#include <QString>

// What a publisher's notice link shows for its address: the host with "www." in front
// when it lacks it, then the path, trailing slashes removed; scheme, port, query and
// fragment never show ("https://lockman.org/permissions/?x=1" gives
// "www.lockman.org/permissions"). An address that does not parse is shown whole as the
// host. Empty for an empty address.
QString publisherNoticeText(const QString &address);
