/*
 * Turns a verse reference into an address on the configured notes site. `resolve` drives the rest:
 * it prepares the search address as its fallback, builds the candidate pages from the book table
 * through `slug` and `verseUri`, and asks the site with `headStatus` which of them exist. The
 * requests run one after another, because each answer decides whether the next is needed. Nothing
 * is remembered between calls, so every `resolve` asks the site again.
 */
#include "features/bible/application/translation/translation_tips.h"

#include "services/network/network_errors.h"
#include "services/network/reply_wait.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace TranslationTips {

namespace {

const QHash<QString, QString> &osisBooks()
{
    // Built on first use and kept for the life of the program, so iterators into it stay valid:
    // `slug` compares iterators taken from separate calls.
    static const QHash<QString, QString> books = [] {
        const char *pairs[][2] = {{"Genesis", "Gen"}, {"Exodus", "Exod"}, {"Leviticus", "Lev"}, {"Numbers", "Num"}, {"Deuteronomy", "Deut"},
            {"Joshua", "Josh"}, {"Judges", "Judg"}, {"Ruth", "Ruth"}, {"1 Samuel", "1Sam"}, {"2 Samuel", "2Sam"}, {"1 Kings", "1Kgs"},
            {"2 Kings", "2Kgs"}, {"1 Chronicles", "1Chr"}, {"2 Chronicles", "2Chr"}, {"Ezra", "Ezra"}, {"Nehemiah", "Neh"},
            {"Esther", "Esth"}, {"Job", "Job"}, {"Psalms", "Ps"}, {"Proverbs", "Prov"}, {"Ecclesiastes", "Eccl"}, {"Song of Songs", "Song"},
            {"Isaiah", "Isa"}, {"Jeremiah", "Jer"}, {"Lamentations", "Lam"}, {"Ezekiel", "Ezek"}, {"Daniel", "Dan"}, {"Hosea", "Hos"},
            {"Joel", "Joel"}, {"Amos", "Amos"}, {"Obadiah", "Obad"}, {"Jonah", "Jonah"}, {"Micah", "Mic"}, {"Nahum", "Nah"},
            {"Habakkuk", "Hab"}, {"Zephaniah", "Zeph"}, {"Haggai", "Hag"}, {"Zechariah", "Zech"}, {"Malachi", "Mal"}, {"Matthew", "Matt"},
            {"Mark", "Mark"}, {"Luke", "Luke"}, {"John", "John"}, {"Acts", "Acts"}, {"Romans", "Rom"}, {"1 Corinthians", "1Cor"},
            {"2 Corinthians", "2Cor"}, {"Galatians", "Gal"}, {"Ephesians", "Eph"}, {"Philippians", "Phil"}, {"Colossians", "Col"},
            {"1 Thessalonians", "1Thess"}, {"2 Thessalonians", "2Thess"}, {"1 Timothy", "1Tim"}, {"2 Timothy", "2Tim"}, {"Titus", "Titus"},
            {"Philemon", "Phlm"}, {"Hebrews", "Heb"}, {"James", "Jas"}, {"1 Peter", "1Pet"}, {"2 Peter", "2Pet"}, {"1 John", "1John"},
            {"2 John", "2John"}, {"3 John", "3John"}, {"Jude", "Jude"}, {"Revelation", "Rev"}};
        QHash<QString, QString> table;
        for (const auto &pair : pairs) {
            table.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        }
        return table;
    }();
    return books;
}

QUrl onSite(const QUrl &site, const QString &path)
{
    QUrl address = site;
    // The path is replaced, not extended, and any query or fragment of the setting is dropped.
    // Only scheme, host, port and user info carry over from the site.
    address.setPath(path);
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

} // namespace

std::optional<QUrl> site(PreferenceStore &prefs)
{
    const QUrl address(prefs.getString(kSiteKey).value_or(QString()).trimmed(), QUrl::StrictMode);
    // An unset or blank setting ends here, since an empty address has no host. So does one typed
    // without a scheme, which parses as a bare path.
    if (!address.isValid() || address.host().isEmpty()) {
        return std::nullopt;
    }
    // A host name does not parse as an IP address and so is not seen as loopback; `localhost`
    // therefore needs its own comparison.
    const bool loopback = QHostAddress(address.host()).isLoopback() || address.host() == QLatin1String("localhost");
    if (address.scheme() == QLatin1String("https") || (address.scheme() == QLatin1String("http") && loopback)) {
        return address;
    }
    return std::nullopt;
}

std::optional<QString> slug(const QString &bookName, int chapter, int verse, bool dashed)
{
    // The lookup is exact apart from outer spaces: `Psalms` is found, `Psalm` and `psalms` are
    // not.
    const auto osis = osisBooks().constFind(bookName.trimmed());
    if (osis == osisBooks().constEnd()) {
        return std::nullopt;
    }
    // Only the mark between chapter and verse varies; the dash after the book is in both forms. 1
    // John 3:16 gives `1john-316` plain and `1john-3-16` dashed.
    const QString between = dashed ? QStringLiteral("-") : QString();
    return osis->toLower() + QLatin1Char('-') + QString::number(chapter) + between + QString::number(verse);
}

std::optional<QUrl> verseUri(const QUrl &site, const QString &bookName, int chapter, int verse, bool dashed)
{
    const std::optional<QString> page = slug(bookName, chapter, verse, dashed);
    if (!page) {
        return std::nullopt;
    }
    return onSite(site, QStringLiteral("/tip_verse/") + *page + QLatin1Char('/'));
}

QUrl searchUri(const QUrl &site, const QString &bookName, int chapter, int verse)
{
    QString book = bookName.trimmed();
    if (book == QLatin1String("Psalms")) {
        book = QStringLiteral("Psalm");
    } else if (book == QLatin1String("Song of Songs")) {
        book = QStringLiteral("Song of Solomon");
    }
    QUrl address = onSite(site, QStringLiteral("/"));
    // Form encoding: spaces as "+", everything else outside the unreserved set escaped.
    const QString text = book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    // Spaces are exempted from escaping so that they can become `+` in the next step. A literal
    // plus would already be `%2B` by then, so the two cannot be confused. `1 John 3:16` ends as
    // `1+John+3%3A16`.
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    address.setQuery(QStringLiteral("s=") + QString::fromLatin1(encoded), QUrl::StrictMode);
    return address;
}

QList<QPair<int, int>> colliders(int chapter, int verse, const QList<int> &verseCounts)
{
    // Joins the digits and tries each place to cut them again. For 1:11 the digits are `111`: the
    // cut after one digit gives 1:11 itself and is skipped, the cut after two gives 11:1 and is
    // kept.
    const QString digits = QString::number(chapter) + QString::number(verse);
    QList<QPair<int, int>> found;
    for (int cut = 1; cut < digits.size(); ++cut) {
        // A verse number is not written with a leading zero. For 1:10 the digits `110` could be
        // cut into 11 and 0, which is no reference.
        if (digits.at(cut) == QLatin1Char('0')) {
            continue;
        }
        bool chapterOk = false;
        bool verseOk = false;
        const qlonglong c = digits.left(cut).toLongLong(&chapterOk);
        const qlonglong v = digits.mid(cut).toLongLong(&verseOk);
        if (!chapterOk || !verseOk || (c == chapter && v == verse)) {
            continue;
        }
        // The counts are indexed by chapter less one. The chapter is compared with the size first,
        // so that `at` is not reached with an index past the end.
        if (!verseCounts.isEmpty() && (c > verseCounts.size() || v > verseCounts.at(int(c) - 1))) {
            continue;
        }
        found.append(qMakePair(int(c), int(v)));
    }
    return found;
}

Task<int> headStatus(Deps deps, QUrl address)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(int(kHeadLimit.count()));
    // The reply belongs to Qt and may be destroyed during the wait, for instance together with its
    // network manager; the guarded pointer turns null then.
    QPointer<QNetworkReply> reply = deps.network->head(request);
    const bool answered = co_await ReplyWait::finished(reply, *deps.scheduler, kHeadLimit);
    if (!reply) {
        throw NetworkError(QStringLiteral("Tips site request ended"));
    }
    // Deletion is deferred to the event loop, so the reply can still be read and aborted below.
    // Scheduling it here covers both the return and the throw.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A request that finished without an HTTP response, such as a refused connection, has no
    // status and is reported in the same way as a timeout.
    if (!answered || !status.isValid()) {
        reply->abort();
        throw TimeoutError(QStringLiteral("Tips site did not answer"), kHeadLimit);
    }
    co_return status.toInt();
}

Task<QUrl> resolve(Deps deps, QUrl site, QString bookName, int chapter, int verse, QList<int> verseCounts)
{
    const QUrl search = searchUri(site, bookName, chapter, verse);
    const std::optional<QUrl> plain = verseUri(site, bookName, chapter, verse, false);
    const std::optional<QUrl> dashed = verseUri(site, bookName, chapter, verse, true);
    // Both are none together, when the book is not in the table. The search needs no table entry,
    // so it still works.
    if (!plain || !dashed) {
        co_return search;
    }
    try {
        // The lambda is a coroutine and reads `deps` through its own object, so that object must
        // outlive each await. As a local of this coroutine's frame it does.
        const auto exists = [deps](QUrl address) -> Task<bool> { co_return co_await headStatus(deps, address) == 200; };
        // The plain page of a shared slug may be another verse's: it is trusted only when
        // every other verse with that slug has its own dashed page.
        bool plainIsOurs = true;
        // For Genesis 1:11 this asks for `gen-11-1`. If that page is there, `gen-111` is taken to
        // belong to 1:11; if not, it may be about 11:1 and is passed over. The dereference holds
        // because the book was found above.
        for (const QPair<int, int> &other : colliders(chapter, verse, verseCounts)) {
            if (!co_await exists(*verseUri(site, bookName, other.first, other.second, true))) {
                plainIsOurs = false;
                break;
            }
        }
        // The `&&` keeps the request from being sent when the plain page is already ruled out.
        if (plainIsOurs && co_await exists(*plain)) {
            co_return *plain;
        }
        if (co_await exists(*dashed)) {
            co_return *dashed;
        }
    } catch (const std::exception &error) {
        // One failed request ends the whole attempt, so an unreachable site costs one wait and not
        // one for each candidate.
        debugPrint(QStringLiteral("[TranslationTips] %1").arg(QString::fromUtf8(error.what())));
    }
    co_return search;
}

} // namespace TranslationTips
