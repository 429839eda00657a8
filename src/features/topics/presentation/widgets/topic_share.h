#pragma once

#include "utils/task.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
struct Topic;

// Where a shared text goes: a share sheet's text share.
using TopicTextShare = std::function<Task<>(QWidget *context, QString text, QString subject, std::optional<QRect> origin)>;

// Hands the topic's web link to `share`, with the topic's name as the subject and
// `screen`'s box on the screen as the anchor once it is laid out (none before).
Task<> shareTopic(QWidget *screen, Topic topic, TopicTextShare share);
// To the desktop's sheet.
Task<> shareTopic(QWidget *screen, Topic topic);
