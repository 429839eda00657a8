#include "features/confessions/application/confession_narration_track.h"

#include "features/confessions/application/confession_traditions.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kConfessionTrackPrefix = QStringLiteral("confession:");
const QString kModernTrackSuffix = QStringLiteral("::modern");

} // namespace

QString confessionTrackId(const QString &documentId)
{
    return kConfessionTrackPrefix + documentId;
}

bool isConfessionTrack(const std::optional<QString> &trackId, const QString &documentId)
{
    if (!trackId)
        return false;
    const QString own = confessionTrackId(documentId);
    return *trackId == own || *trackId == own + kModernTrackSuffix;
}

QString confessionDocIdFromTrackId(const QString &trackId)
{
    QString id = trackId;
    if (id.startsWith(kConfessionTrackPrefix))
        id.remove(0, kConfessionTrackPrefix.size());
    if (id.endsWith(kModernTrackSuffix))
        id.chop(kModernTrackSuffix.size());
    return id;
}

bool isModernConfessionTrack(const QString &trackId)
{
    return trackId.endsWith(kModernTrackSuffix);
}

std::optional<QString> confessionNarrationAuthorLine(const ConfessionMeta &meta)
{
    QStringList parts;
    if (auto tradition = ConfessionTraditions::primaryFor(meta); tradition && !tradition->trimmed().isEmpty())
        parts.append(*tradition);
    if (meta.period && !meta.period->trimmed().isEmpty())
        parts.append(*meta.period);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

int confessionNarrationIndex(int queueIndex, qsizetype sectionCount)
{
    if (sectionCount <= 0)
        return 0;
    return std::clamp(queueIndex, 0, int(sectionCount - 1));
}

std::optional<ConfessionSection> confessionNarratedSection(const ConfessionDocument &document, int queueIndex)
{
    const QList<ConfessionSection> sections = document.sections();
    if (sections.isEmpty())
        return std::nullopt;
    return sections.at(confessionNarrationIndex(queueIndex, sections.size()));
}

QString _speedLabel(double speed)
{
    if (std::floor(speed) == speed)
        return QString::number(qint64(speed)) + QLatin1Char('x');
    return QString::number(speed, 'g', 15) + QLatin1Char('x');
}
