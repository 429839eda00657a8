/*
 * Parses the generated-asset manifest, picks the names of the inputs that were absent out of its
 * "skipped" lines, and words them as one log line. Both entry points share readMissing, which
 * throws on bad JSON: fromManifest turns that into an empty list, while logOnce reports it.
 */
#include "services/assets/open_data_gaps.h"

#include "services/assets/asset_source.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QRegularExpression>

#include <atomic>

namespace OpenDataGaps {

namespace {

QStringList missingFrom(const Json &manifest)
{
    QStringList missing;
    const Json *skipped = JsonRead::optionalList(manifest, "skipped");
    if (!skipped) {
        return missing;
    }
    for (const Json &line : *skipped) {
        if (!line.is_string()) {
            continue;
        }
        const QString text = qs(line.get_ref<const std::string &>());
        // The generator's wording for an input that was not there: "<what>: shared data
        // absent" or "<what>: shared data <set> absent (...)".
        static const QRegularExpression absent(QStringLiteral("shared data(?: \\S+)? absent"));
        // The name is what stands before the first colon, and the match starts at that colon, so
        // the name itself cannot satisfy it. "web: shared data maps absent (x)" gives "web"; a
        // line with no colon, or starting with one, is skipped.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon <= 0 || !absent.match(text, colon).hasMatch()) {
            continue;
        }
        const QString what = text.left(colon).trimmed();
        if (!missing.contains(what)) {
            missing.append(what);
        }
    }
    return missing;
}

} // namespace

namespace {

// Only the "skipped" list is kept: the manifest's list of every generated file (most of its
// half megabyte) is read past, never built. Throws on a manifest that does not parse.
QStringList readMissing(const QByteArray &manifest)
{
    // Depth 1 with a key event is a key of the outermost object. Answering false drops that key
    // with its value; everything else is kept, including keys inside the "skipped" value.
    const Json::parser_callback_t onlySkipped = [](int depth, Json::parse_event_t event, Json &parsed) {
        return !(depth == 1 && event == Json::parse_event_t::key && parsed != "skipped");
    };
    return missingFrom(Json::parse(manifest.constData(), manifest.constData() + manifest.size(), onlySkipped));
}

} // namespace

QStringList fromManifest(const QByteArray &manifest)
{
    try {
        return readMissing(manifest);
    } catch (const std::exception &) {
        return {};
    }
}

QString describe(const QStringList &missing)
{
    if (missing.isEmpty()) {
        return QString();
    }
    return QStringLiteral("[boot] built without the open data for %1 (make data fetches it; the build reads it from ../shared/data)")
        .arg(missing.join(QStringLiteral(", ")));
}

Task<> logOnce(const AssetSource &source)
{
    static std::atomic_bool logged = false;
    // The exchange lets one caller through even when several arrive together. The flag is set
    // before the read, so a failed attempt is not repeated.
    if (logged.exchange(true)) {
        co_return;
    }
    std::optional<QByteArray> bytes = source.read(kManifestPath);
    if (!bytes) {
        debugPrint(QStringLiteral("[boot] the built-in assets carry no manifest: ") + kManifestPath);
        co_return;
    }
    try {
        // The bytes are moved into the task, which then depends on neither this frame nor the
        // source. The file itself was read before, on the calling thread; only the parsing is
        // handed over.
        std::function<QStringList()> work = [manifest = std::move(*bytes)] { return readMissing(manifest); };
        auto reading = runInBackground<QStringList>(std::move(work));
        const QString line = describe(co_await reading);
        if (!line.isEmpty()) {
            debugPrint(line);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[boot] the built-in manifest is unreadable: ") + errorMessage(error));
    }
}

} // namespace OpenDataGaps
