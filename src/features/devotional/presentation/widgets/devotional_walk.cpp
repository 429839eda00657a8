#include "features/devotional/presentation/widgets/devotional_walk.h"

#include <QVBoxLayout>

struct DevotionalWalk::Shown
{ };

DevotionalWalk::DevotionalWalk(QWidget *parent)
    : DevotionalWalk(Deps{}, parent)
{ }

DevotionalWalk::DevotionalWalk(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_shown(std::make_unique<Shown>())
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

DevotionalWalk::~DevotionalWalk() = default;

void DevotionalWalk::setDay(const QDate &date, const QList<DevotionalStep> &steps)
{
    m_date = date;
    m_dayKey = date.toString(QStringLiteral("yyyy-MM-dd"));
    m_steps = steps;
    m_dayGiven = true;
}

void DevotionalWalk::setIsStepDone(std::function<bool(const QString &stepId)> isStepDone)
{
    m_isStepDone = std::move(isStepDone);
}

void DevotionalWalk::setOnOpen(std::function<void(const DevotionalStep &step)> onOpen)
{
    m_onOpen = std::move(onOpen);
}

void DevotionalWalk::refreshDone()
{ }

QStringList DevotionalWalk::stopLabels() const
{
    return {};
}

void DevotionalWalk::watchProviders()
{ }

void DevotionalWalk::rebuildIfChanged()
{ }

void DevotionalWalk::rebuild()
{ }
