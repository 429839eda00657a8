#pragma once

#include <QCoroTask>

class QWidget;
class ShareSheet;
struct Topic;

// Hands the topic's web link to the share sheet, with the topic's name as the subject and
// `screen`'s box on the screen as the anchor once it is laid out (none before).
QCoro::Task<> shareTopic(QWidget *screen, Topic topic, ShareSheet &sheet);
// To the desktop's sheet.
QCoro::Task<> shareTopic(QWidget *screen, Topic topic);
