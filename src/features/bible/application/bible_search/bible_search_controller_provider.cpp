#include "features/bible/application/bible_search/bible_search_controller_provider.h"

#include "features/bible/application/bible_search/bible_search_controller.h"

BibleSearchControllerProvider::BibleSearchControllerProvider(std::function<BibleSearchEnvironment()> environment)
    : m_makeEnvironment(std::move(environment))
{ }

BibleSearchControllerProvider::~BibleSearchControllerProvider() = default;

std::shared_ptr<BibleSearchController> BibleSearchControllerProvider::existing(const QString &translationId) const
{
    return m_controllers.value(translationId.toLower()).lock();
}

std::shared_ptr<BibleSearchController> BibleSearchControllerProvider::controller(const QString &translationId)
{
    const QString key = translationId.toLower();
    if (std::shared_ptr<BibleSearchController> held = existing(key)) {
        return held;
    }
    if (!m_environment) {
        m_environment = m_makeEnvironment();
    }
    // The last holder may let go inside one of the controller's own notifications, so
    // the object goes on the next turn of the event loop; it notifies nobody from now.
    std::shared_ptr<BibleSearchController> made(new BibleSearchController(*m_environment, key), [](BibleSearchController *controller) {
        controller->dispose();
        controller->deleteLater();
    });
    // Forget the keys whose controllers are gone, so the map holds only open views.
    m_controllers.removeIf([](const auto &entry) { return entry.value().expired(); });
    m_controllers.insert(key, made);
    return made;
}
