#pragma once

#include <QString>

#include <optional>

// Video links of the public video site, read wherever a link may name a sermon (the
// journal's entries, the suggested sermons, the assistant's offers).

// The 11-character id of a video of the site, or none. The link is trimmed and parsed; its
// host, lower-cased and without a leading "www." or "m.", must be the short-link host (the
// id is the first path segment), or the main domain or one of its subdomains (the "v"
// query value, else the segment after "shorts", "embed", "live" or "v"). The id is exactly
// 11 of A–Z, a–z, 0–9, "_" and "-".
std::optional<QString> youtubeVideoId(const QString &link);

// The still image of the link's video in that quality ("hqdefault", "mqdefault", ...), or
// none when the link names no video.
std::optional<QString> youtubeThumbnailUrl(const QString &link, const QString &quality = QStringLiteral("hqdefault"));

// The same link starting its video at `seconds`: its query read as a map ("t" replaced at
// its place, a repeated key kept once, where it first stood, with its last value), "t" set
// to the seconds and "s"; scheme, host, path and fragment stay. A link that does not parse
// comes back as given.
QString youtubeUrlAt(const QString &link, int seconds);

// The site's web domain and its short-link domain ("youtube.com", "youtu.be").
QString youtubeSiteHost();
QString youtubeShortLinkHost();
