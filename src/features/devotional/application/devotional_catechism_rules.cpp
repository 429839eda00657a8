#include "features/devotional/application/devotional_catechism_rules.h"

#include "services/confessions/confession_library_service.h"

#include <QDebug>
#include <QUrl>

#include <exception>

std::optional<QUrlQuery> devotionalLinkQuery(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return QUrlQuery(url);
}

std::optional<DevotionalCatechismLink> DevotionalCatechismLink::parse(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QUrlQuery query(url);
    if (segments.size() < 2 || !query.hasQueryItem(QStringLiteral("section"))) {
        return std::nullopt;
    }
    return DevotionalCatechismLink{segments.at(1), query.queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded)};
}

Task<ConfessionDocument> loadDevotionalLibraryDocument(QString documentId)
{
    auto loading = ConfessionLibraryService::instance().loadDocument(std::move(documentId));
    co_return co_await loading;
}

Task<std::optional<DevotionalCatechismSection>> loadDevotionalCatechismSection(QString link, DevotionalConfessionLoader load)
{
    const std::optional<DevotionalCatechismLink> parsed = DevotionalCatechismLink::parse(link);
    if (!parsed) {
        co_return std::nullopt;
    }
    const DevotionalConfessionLoader loader = load ? load : DevotionalConfessionLoader(loadDevotionalLibraryDocument);
    try {
        auto loading = loader(parsed->documentId);
        const ConfessionDocument document = co_await loading;
        const std::optional<ConfessionSection> section = document.sectionById(parsed->sectionId);
        if (!section) {
            co_return std::nullopt;
        }
        co_return DevotionalCatechismSection{document.headingFor(*section), *section};
    } catch (const std::exception &error) {
        qWarning().noquote() << "[DevotionalCatechism] could not load" << parsed->documentId << ":" << error.what();
        co_return std::nullopt;
    }
}

std::optional<DevotionalCatechismPage> DevotionalCatechismPage::of(const std::optional<DevotionalCatechismSection> &loaded)
{
    if (!loaded || loaded->heading.isEmpty()) {
        return std::nullopt;
    }
    const ConfessionSection &section = loaded->section;
    // The original wording: the devotional reads the document as it was written.
    const QString text = section.text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    DevotionalCatechismPage page;
    page.question = !section.title.trimmed().isEmpty();
    if (!section.label.trimmed().isEmpty()) {
        page.kicker = section.label.trimmed().toUpper();
    }
    page.heading = page.question ? QStringLiteral("Q. ") + loaded->heading : loaded->heading;
    page.body = page.question ? QStringLiteral("A. ") + text : text;
    page.proofTexts = section.uniqueProofTexts();
    return page;
}
