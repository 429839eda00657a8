/*
 * Recognises video links of one site and rewrites them by parsing alone, with no network access. A
 * link is reduced to a bare host and path segments, matched against hosts from the build's
 * settings, and the id found is checked for length and characters before it is returned. The
 * thumbnail address is built from that checked id, while setting a start time edits the query of
 * any link that parses, whatever its host.
 */
#include "features/journal/domain/youtube_links.h"

#include "config/video_site_values.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// The site's hosts and image endpoint: settings of the build, lower-cased once.
struct YoutubeSite
{
    QString shortHost;
    QString mainDomain;
    QString thumbnailEndpoint;
};

const YoutubeSite &youtubeSite()
{
    // Built on the first call. The hosts are lower-cased because they are compared with a
    // lower-cased link host; the endpoint is kept as set.
    static const YoutubeSite site{QString::fromUtf8(BuildConfigValues::kVideoShortLinkHost).toLower(),
        QString::fromUtf8(BuildConfigValues::kVideoSiteHost).toLower(), QString::fromUtf8(BuildConfigValues::kVideoThumbnailEndpoint)};
    return site;
}

bool isYoutubeIdChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

std::optional<QString> acceptedYoutubeId(const QString &candidate)
{
    if (candidate.size() != 11 || !std::all_of(candidate.begin(), candidate.end(), isYoutubeIdChar)) {
        return std::nullopt;
    }
    return candidate;
}

} // namespace

std::optional<QString> youtubeVideoId(const QString &link)
{
    const QUrl url(link.trimmed());
    if (!url.isValid()) {
        return std::nullopt;
    }
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www."))) {
        host = host.mid(4);
    } else if (host.startsWith(QLatin1String("m."))) {
        host = host.mid(2);
    }
    // A link without a scheme, such as "youtu.be/ID", parses as a bare path with no host and ends
    // here.
    if (host.isEmpty()) {
        return std::nullopt;
    }
    const YoutubeSite &site = youtubeSite();
    // Segments as written: "/a//b" has an empty one, which is never an id.
    QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    const QStringList segments = path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
    if (host == site.shortHost) {
        return segments.isEmpty() ? std::nullopt : acceptedYoutubeId(segments.first());
    }
    // The added dot keeps out a host that merely ends in the same letters: with "youtube.com" as
    // the domain, "music.youtube.com" passes and "notyoutube.com" does not.
    if (host != site.mainDomain && !host.endsWith(QLatin1Char('.') + site.mainDomain)) {
        return std::nullopt;
    }
    const QUrlQuery query(url);
    // A "v" item settles the answer alone: if its value is malformed the result is none, and the
    // path is not searched.
    if (query.hasQueryItem(QStringLiteral("v"))) {
        return acceptedYoutubeId(query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded));
    }
    static const QStringList markers = {QStringLiteral("shorts"), QStringLiteral("embed"), QStringLiteral("live"), QStringLiteral("v")};
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (markers.contains(segments.at(i))) {
            // The first marker decides, even when the segment after it is no id; a marker in last
            // place gives none.
            return i + 1 < segments.size() ? acceptedYoutubeId(segments.at(i + 1)) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> youtubeThumbnailUrl(const QString &link, const QString &quality)
{
    const auto id = youtubeVideoId(link);
    if (!id) {
        return std::nullopt;
    }
    return youtubeSite().thumbnailEndpoint + QStringLiteral("/vi/") + *id + QLatin1Char('/') + quality + QStringLiteral(".jpg");
}

QString youtubeUrlAt(const QString &link, int seconds)
{
    QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        return link;
    }
    // A map of the query: one item per key, where the key first stood, with its last value.
    QList<std::pair<QString, QString>> items;
    // For "?t=10&v=X&t=20" the list becomes t=20, v=X, and 90 seconds then make it "t=90s&v=X".
    for (const auto &[key, value] : QUrlQuery(url).queryItems()) {
        const auto at = std::find_if(items.begin(), items.end(), [&key](const auto &item) { return item.first == key; });
        if (at == items.end()) {
            items.append({key, value});
        } else {
            at->second = value;
        }
    }
    const QString time = QString::number(seconds) + QLatin1Char('s');
    const auto at = std::find_if(items.begin(), items.end(), [](const auto &item) { return item.first == QLatin1String("t"); });
    if (at == items.end()) {
        items.append({QStringLiteral("t"), time});
    } else {
        at->second = time;
    }
    QUrlQuery query;
    query.setQueryItems(items);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString youtubeSiteHost()
{
    return youtubeSite().mainDomain;
}

QString youtubeShortLinkHost()
{
    return youtubeSite().shortHost;
}
