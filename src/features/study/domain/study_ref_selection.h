#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The references of a study passage ticked for comparison: link ids in the order they were
// ticked, and the toggle the views call with a link id. The workspace screen owns it and
// hands it to its views by reference, so a view sees every change once the screen has
// rebuilt it. Nothing of it is stored.
struct StudyRefSelection
{
    static constexpr int kMaxSelected = 6;

    QStringList selectedIds;
    std::function<void(const QString &linkId)> onToggle;

    bool isEmpty() const { return selectedIds.isEmpty(); }
    bool contains(const QString &linkId) const { return selectedIds.contains(linkId); }
    void toggle(const QString &linkId) const
    {
        if (onToggle) {
            onToggle(linkId);
        }
    }
};

// The screen's toggle: a ticked id comes off; an unticked one goes on only while fewer than
// six are ticked (a seventh is ignored). True when the list changed.
bool toggleStudyRefId(QStringList &selectedIds, const QString &linkId);
