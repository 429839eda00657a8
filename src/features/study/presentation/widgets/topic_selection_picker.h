#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

class BibleStudyStore;
class QWidget;
class TopicIdSet;

// Stand-in: the study workspace's topic picker over a set of ids. A sheet lists the
// store's topics with tick boxes; each tick adds the topic's id to `ids` and each untick
// removes it, the store unchanged; completes when the sheet closes. The workspace's own
// picker (its search, colours and new topics) replaces it.
QCoro::Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store);

// Stand-in: the study workspace's topic picker for a stored passage: the same list with the
// passage's topics ticked, in a sheet, or on the desktop shell in a side panel titled
// "Add topics" at the window's right edge. When it closes, the topics ticked are assigned
// to the passage and those unticked taken off it through the store; completes then.
QCoro::Task<> openPassageTopicPicker(QWidget *context, QString passageId, BibleStudyStore &store);
