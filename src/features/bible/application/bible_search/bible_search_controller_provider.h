#pragma once

#include "features/bible/application/bible_search/bible_search_environment.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BibleSearchController;

// The search controllers of the open search views: one per translation id (lower-cased)
// with which a view opened, shared by every view of that id and disposed when the last
// holder lets go. A controller keeps its key when setTranslation moves it to another
// translation.
class BibleSearchControllerProvider
{
public:
    // `environment` is asked once, at the first controller.
    explicit BibleSearchControllerProvider(std::function<BibleSearchEnvironment()> environment);
    ~BibleSearchControllerProvider();
    BibleSearchControllerProvider(const BibleSearchControllerProvider &) = delete;
    BibleSearchControllerProvider &operator=(const BibleSearchControllerProvider &) = delete;

    std::shared_ptr<BibleSearchController> controller(const QString &translationId);
    // The controller of a key while someone holds it; none otherwise, and nothing is made.
    std::shared_ptr<BibleSearchController> existing(const QString &translationId) const;

private:
    std::function<BibleSearchEnvironment()> m_makeEnvironment;
    std::optional<BibleSearchEnvironment> m_environment;
    QHash<QString, std::weak_ptr<BibleSearchController>> m_controllers;
};
