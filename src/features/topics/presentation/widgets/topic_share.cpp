#include "features/topics/presentation/widgets/topic_share.h"

#include "features/share_card/presentation/share_card_capture.h"
#include "features/share_card/presentation/share_card_share_sheet.h"
#include "models/study_records.h"
#include "services/deep_links/deep_link_service.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<> shareTopic(QWidget *screen, Topic topic, ShareSheet &sheet)
{
    const std::optional<QRect> origin = screen && screen->isVisible() ? shareOriginFor(screen) : std::nullopt;
    const QString link = buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), topic.id}});
    co_await sheet.shareText(screen, link, topic.name, origin);
}

QCoro::Task<> shareTopic(QWidget *screen, Topic topic)
{
    co_await shareTopic(screen, std::move(topic), ShareSheet::desktop());
}
