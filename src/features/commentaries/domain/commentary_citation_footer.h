#pragma once

#include <QString>
#include <QUrl>

// Stand-in: the commentary card's citation footer is not built yet; its host label is
// what the source links beside the commentators share.
namespace CommentaryCitationFooter {

// The address's host without a leading "www.".
QString hostLabel(const QUrl &address);

} // namespace CommentaryCitationFooter
