#pragma once

#include "features/topics/application/topic_scan_service.h"

#include <QWidget>

#include <functional>

class QLabel;
class TopicScanSheetButton;

// The scan sheet when a scan has ended: "Scan complete" or "Scan stopped early", the
// failed parts, the verse, letter and hymn counts, "Create topic with N matches" (or
// "Update topic with …" when the scan saves into the user's own topic; "Saving…" while it
// saves; disabled with no match) and "Discard".
class TopicScanSummaryView : public QWidget
{
    Q_OBJECT

public:
    TopicScanSummaryView(const TopicScanRun &run, bool scanInPlace, bool saving, std::function<void()> onSave,
        std::function<void()> onDiscard, QWidget *parent = nullptr);

    QString titleText() const;
    QString failureText() const;
    TopicScanSheetButton *saveButton() const { return m_save; }
    TopicScanSheetButton *discardButton() const { return m_discard; }

private:
    QLabel *m_title;
    QLabel *m_failure;
    TopicScanSheetButton *m_save;
    TopicScanSheetButton *m_discard;
};
