/*
 * Shares a topic as a link with its name as subject; the short overload supplies the sheet from
 * ViewFactory and passes on to the one that takes a share function.
 */
#include "features/topics/presentation/widgets/topic_share.h"

#include "models/study_records.h"
#include "services/deep_links/deep_link_service.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/share_origin.h"
#include "shared/widgets/view_factory.h"

#include <QPointer>
#include <QWidget>

// The topic and the share function are taken by value, so they live in the coroutine frame until
// the awaited sharing ends.
Task<> shareTopic(QWidget *screen, Topic topic, TopicTextShare share)
{
    // A null or hidden screen yields no origin.
    const std::optional<QRect> origin = screen && screen->isVisible() ? shareOriginFor(screen) : std::nullopt;
    const QString link = buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), topic.id}});
    auto sharing = share(screen, link, topic.name, origin);
    co_await sharing;
}

Task<> shareTopic(QWidget *screen, Topic topic)
{
    TopicTextShare desktop = [](QWidget *context, QString text, QString subject, std::optional<QRect> origin) {
        return ViewFactory<TextShareSheetView>::make(context, std::move(text), std::move(subject), origin);
    };
    auto sharing = shareTopic(screen, std::move(topic), std::move(desktop));
    co_await sharing;
}
