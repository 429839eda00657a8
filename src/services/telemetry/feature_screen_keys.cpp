/*
 * Turns a router location into a short screen key, and builds or checks the event keys derived
 * from one. A location loses its query and fragment, then runs down an ordered prefix table; one
 * that matches no row gets a key made from its first path segment. The same key pattern guards
 * that fallback and both event functions, so text that does not fit it ends as none or false.
 * Nothing is kept between calls except the compiled pattern.
 */
#include "services/telemetry/feature_screen_keys.h"

#include <QRegularExpression>

#include <array>

namespace {

struct ScreenRow
{
    // A trailing slash changes what matches: "/topics/" takes "/topics/grace" but not "/topics",
    // while "/topics" takes both. That is why the slashed row has to stand first.
    const char *prefix;
    const char *key;
};

// First match wins, so deeper prefixes come before the screens they sit under.
constexpr std::array<ScreenRow, 87> kScreens = {{
    {"/studies", "map"},
    {"/devotional/session", "devotional_session"},
    {"/devotional/synthesis", "devotional_synthesis"},
    {"/devotional", "devotional"},
    {"/paths/trivia/book", "paths_trivia_book"},
    {"/paths/trivia", "paths_trivia"},
    {"/paths/", "path_session"},
    {"/paths", "paths"},
    {"/bible-audio/catalog", "catalog_bible_audio"},
    {"/bible-translations/catalog", "catalog_translations"},
    {"/bible", "bible"},
    {"/commentaries/catalog", "catalog_commentaries"},
    {"/confessions/quiz", "confession_quiz"},
    {"/confessions/catalog", "catalog_confessions"},
    {"/confessions/compare", "confession_compare"},
    {"/confessions/saved", "confession_saved"},
    {"/confessions/westminster", "confession_reader"},
    {"/confessions/", "confession_reader"},
    {"/confessions", "confessions"},
    {"/councils/", "council"},
    {"/councils", "councils"},
    {"/topics/quiz", "topic_quiz"},
    {"/topics/", "topic_detail"},
    {"/topics", "topics"},
    {"/hymns/catalog", "catalog_hymns"},
    {"/hymns/score-demo", "hymn_score_demo"},
    {"/hymns", "hymns"},
    {"/now-playing", "now_playing"},
    {"/letters/catalog", "catalog_letters"},
    {"/letters/author/", "letters_by_author"},
    {"/letters/", "letter_reader"},
    {"/letters", "letters"},
    {"/lexicon/quiz", "lexicon_quiz"},
    {"/lexicon/", "lexeme"},
    {"/lexicon", "lexicon"},
    {"/grammar/places/", "grammar_places"},
    {"/grammar/rule/", "grammar_rule"},
    {"/grammar", "grammar"},
    {"/analyze/browse-topics", "analyze_browse_topics"},
    {"/analyze/my-analyses", "analyze_my_analyses"},
    {"/analyze/see-all", "analyze_see_all"},
    {"/analyze/themes", "analyze_themes"},
    {"/analyze/stub", "analyze_stub"},
    {"/analyze", "analyze"},
    {"/analytics/", "analytics_focus"},
    {"/analytics", "analytics"},
    {"/journal/", "journal_detail"},
    {"/journal", "journal"},
    {"/insights/", "insights"},
    {"/diagram/", "diagram"},
    {"/theologian/", "theologian"},
    {"/edition/", "edition"},
    {"/library/history", "library_story"},
    {"/library/timeline", "library_timeline"},
    {"/library", "library"},
    {"/notes", "notes"},
    {"/highlights", "highlights"},
    {"/history", "history"},
    {"/add-note", "add_note"},
    {"/add-reference", "add_reference"},
    {"/add-topic", "add_topic"},
    {"/settings/bottom-links", "settings_bottom_links"},
    {"/settings/legal", "settings_legal"},
    {"/settings/notifications", "settings_notifications"},
    {"/settings/reading", "settings_reading"},
    {"/settings", "settings"},
    {"/account", "account"},
    {"/sync-backup", "sync_backup"},
    {"/export", "export"},
    {"/about", "about"},
    {"/admin/billing", "admin_billing"},
    {"/tour/analyze", "tour_analyze"},
    {"/tour/studies", "tour_studies"},
    {"/tour/paths", "tour_paths"},
    {"/tour/library", "tour_library"},
    {"/tour/bible", "tour_bible"},
    {"/tour/topics", "tour_topics"},
    {"/tour/journal", "tour_journal"},
    {"/tour/devotional", "tour_devotional"},
    {"/tour/widgets", "tour_widgets"},
    {"/tour", "tour"},
    {"/profile-setup", "onboarding_profile"},
    {"/personalize", "onboarding_personalize"},
    {"/sign-in", "sign_in"},
    {"/sign-up", "sign_up"},
    {"/forgot-password", "forgot_password"},
    {"/verify-email", "verify_email"},
}};

// Wants a lowercase ASCII letter first, then up to 39 more lowercase letters, digits or
// underscores; empty text fails.
bool isKey(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9_]{0,39}$"));
    return pattern.match(text).hasMatch();
}

bool rowMatches(const QString &path, const QString &prefix)
{
    if (path == prefix) {
        return true;
    }
    if (prefix.endsWith(QLatin1Char('/'))) {
        return path.startsWith(prefix);
    }
    // The added slash keeps the match on a segment boundary: "/bible" takes "/bible/john" but not
    // "/bible-audio".
    return path.startsWith(prefix + QLatin1Char('/'));
}

bool isEventAction(const QString &action)
{
    return action == QLatin1String("tap") || action == QLatin1String("done");
}

} // namespace

std::optional<QString> featureScreenKey(const QString &location)
{
    // Cutting at "?" and then at "#" works in either order of the two: "/topics/quiz?n=5#top" and
    // "/topics/quiz#top?n=5" both leave "/topics/quiz".
    QString path = location.section(QLatin1Char('?'), 0, 0);
    path = path.section(QLatin1Char('#'), 0, 0);
    if (path.isEmpty() || path == QLatin1String("/")) {
        return QStringLiteral("bible");
    }
    // Has to come before the fallback, which would otherwise name this location "welcome".
    if (path == QLatin1String("/welcome")) {
        return std::nullopt;
    }
    for (const ScreenRow &row : kScreens) {
        if (rowMatches(path, QString::fromLatin1(row.prefix))) {
            return QString::fromLatin1(row.key);
        }
    }
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Reached by a path of slashes alone, such as "//", where first() would have no element to
    // return.
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    // A screen without a row is still counted: "/Daily-Plan/3" gives "daily_plan". Deeper segments
    // are dropped, so an id in the path does not create a key of its own.
    const QString fallback = segments.first().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    // Drops a first segment that starts with a digit, holds other characters or is too long:
    // "/2024/may" gives none.
    if (!isKey(fallback)) {
        return std::nullopt;
    }
    return fallback;
}

bool isFeatureEventKey(const QString &text)
{
    if (!isKey(text)) {
        return false;
    }
    for (const QLatin1String action : {QLatin1String("tap"), QLatin1String("done")}) {
        // Something must stand before the underscore: "hymns_done" passes with 10 characters
        // against 5, while a bare "tap" has no underscore to match. The screen part is not looked
        // up in the table.
        if (text.endsWith(QLatin1Char('_') + action) && text.size() > action.size() + 1) {
            return true;
        }
    }
    return false;
}

std::optional<QString> featureEventKey(const QString &screenKey, const QString &action)
{
    if (!isEventAction(action)) {
        return std::nullopt;
    }
    const QString key = screenKey + QLatin1Char('_') + action;
    // The 40-character limit covers the joined text, so the screen part can have at most 36
    // characters with "tap" and 35 with "done".
    if (!isKey(key)) {
        return std::nullopt;
    }
    return key;
}
