#pragma once

#include "utils/scheduler.h"
#include "utils/task.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

class PreferenceStore;
class QNetworkAccessManager;

// Addresses on the outside translators' notes site: a verse's own page when the site has
// one, else the site's search for the reference. The site's address is a setting.
namespace TranslationTips {

inline const QString kSiteKey = QStringLiteral("translation_tips_site");
inline constexpr std::chrono::milliseconds kHeadLimit{4000};

// The site from the setting; none while it is unset or not an https (or loopback http)
// address.
std::optional<QUrl> site(PreferenceStore &prefs);

// "gen-111" (plain) or "gen-1-11" (dashed); none for a book outside the 66-book table
// (keyed "Genesis" … "Revelation", with "Psalms" and "Song of Songs").
std::optional<QString> slug(const QString &bookName, int chapter, int verse, bool dashed);
std::optional<QUrl> verseUri(const QUrl &site, const QString &bookName, int chapter, int verse, bool dashed = false);
// "/?s=Book chapter:verse", with "Psalms" and "Song of Songs" read as "Psalm" and "Song of
// Solomon".
QUrl searchUri(const QUrl &site, const QString &bookName, int chapter, int verse);
// The other references whose plain slug is this one's (1:11 and 11:1 are both "111"),
// in the order of their cut, kept only where the book has them when counts are given.
QList<QPair<int, int>> colliders(int chapter, int verse, const QList<int> &verseCounts);

struct Deps
{
    QNetworkAccessManager *network = nullptr;
    Scheduler *scheduler = nullptr;
};

// The HTTP status of a HEAD request; throws when no answer comes within 4 s.
Task<int> headStatus(Deps deps, QUrl address);
// The address to open for the verse; never fails: any error gives the search address.
Task<QUrl> resolve(Deps deps, QUrl site, QString bookName, int chapter, int verse, QList<int> verseCounts);

} // namespace TranslationTips
