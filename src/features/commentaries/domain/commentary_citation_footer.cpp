/*
 * Reduces an address to its bare host; one without a host gives an empty string.
 */
#include "features/commentaries/domain/commentary_citation_footer.h"

QString CommentaryCitationFooter::hostLabel(const QUrl &address)
{
    QString host = address.host();
    if (host.startsWith(QStringLiteral("www."))) {
        host.remove(0, 4);
    }
    return host;
}
