#include "features/analytics/presentation/widgets/analytics_topic_picker.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QSignalBlocker>

AnalyticsTopicPicker::AnalyticsTopicPicker(const QString &objectName, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
    setFont(fontPx(14));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMaxVisibleItems(14);
    setAccessibleName(QStringLiteral("Topic"));
    // The palette's own field look, read when the card is made as every colour here is.
    setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 6px 12px; }"
                                 "QComboBox::drop-down { border: none; width: 26px; }"
                                 "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }")
                      .arg(cssColor(AppColors::surface()), cssColor(AppColors::text()), cssColor(AppColors::border()),
                          cssColor(AppColors::primary().withOpacity(0.3))));
}

void AnalyticsTopicPicker::setTopics(const QList<Topic> &topics, std::optional<qsizetype> current)
{
    QList<QPair<QString, QString>> entries;
    entries.reserve(topics.size());
    for (const Topic &topic : topics) {
        entries.append({topic.id, topic.name});
    }
    const QSignalBlocker quiet(this);
    // Hundreds of built-in topics: the entries are only made again when they changed.
    if (entries != m_entries) {
        m_entries = entries;
        clear();
        for (const auto &[id, name] : std::as_const(entries)) {
            addItem(name, id);
        }
    }
    // A vanished choice shows no entry and chooses nothing.
    setCurrentIndex(current ? int(*current) : -1);
    setVisible(!topics.isEmpty());
}
